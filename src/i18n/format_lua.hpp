#pragma once

// `parse_fmt` as the localisation script sees it: the compiled pieces as a
// Lua table.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "lua_env/binding/reference.hpp"

namespace quarn::lua::fmt
{

/// Compiles `text` into a table of pieces made in `L`: literal pieces as
/// strings, arguments as {"v", index}, integers and booleans as themselves,
/// nil as the empty string and calls as {"f", namespace, name, args...}.
/// Gives the table and nothing, or nil and the error message.
std::pair<Object, std::optional<std::string>>
parse_fmt(std::string_view text, lua_State* L);

} // namespace quarn::lua::fmt
