#pragma once

// Small helpers that several usertypes share.

#include <string>

#include "lua_env/binding/binding.hpp"

namespace quarn::lua::api::classes
{

/// The definition table that the data registry keeps for an entry (the
/// table itself, not a copy); nil when it holds none.
Object definition_table(const std::string& prototype, const std::string& id);

} // namespace quarn::lua::api::classes
