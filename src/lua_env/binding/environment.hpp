#pragma once

// Environments of functions: the `_ENV` upvalue of Lua functions, and the
// environment and source of the Lua function calling into C++.

#include <optional>
#include <string>

#include "lua_env/binding/reference.hpp"

namespace quarn::lua
{

/// Sets the `_ENV` upvalue of a Lua function; false when it has none (a C
/// function, or a Lua function that reads no global).
bool set_environment(const Reference& function, const Table& env);

/// The `_ENV` upvalue of a Lua function, when it has one and it is a table.
std::optional<Table> get_environment(const Reference& function);

/// The environment of the Lua function `level` levels up the call stack of
/// `L` (1: the function calling the running C function).
std::optional<Table> calling_environment(lua_State* L, int level = 1);

/// The source of that function ("@path" for a file, the text or "=name"
/// for a string), empty when there is none.
std::string calling_source(lua_State* L, int level = 1);

} // namespace quarn::lua
