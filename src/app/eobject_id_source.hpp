#pragma once

#include "app/eobject.hpp"

namespace quarn::eobject
{

/// From now on Id::generate counts its ids up from 1 (the count in the
/// id's last eight bytes, most significant first) instead of drawing them
/// from the operating system's random device: a measuring run writes the
/// same save twice.
void count_ids_from_one();

} // namespace quarn::eobject
