#pragma once

// For tests only: the program itself trusts nothing but the system's
// certificate store.

#include <string>

namespace spider::http::testing
{

// Trusts the CA certificates in `pem` beside the system's store, for every
// exchange from now on and after a later `init`.
void trust_certificate_authority(const std::string& pem);

} // namespace spider::http::testing
