#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "lua_env/binding/binding.hpp"

// Conversions between JSON5 text and Lua values, for scripts (the JSON5
// module) and for the option object (json5_parse, json5_stringify).
namespace quarn::lua::api::modules::module_JSON5
{

/// The Lua value of the text and nil; or nil and the reader's message when
/// the text is not JSON5.
std::tuple<Object, std::optional<std::string>> JSON5_parse(
    const std::string& text,
    ThisState state);

/// The value as JSON5 text under the options table (prettify,
/// indentation_width, insert_trailing_comma, unquote_key, sort_by_key,
/// line_ending). Raises a Lua error for a value without a JSON5 form: a
/// function, userdata or thread anywhere in it, a table that contains
/// itself, or nesting deeper than the JSON5 reader accepts.
std::string JSON5_stringify(const Object& value, const Object& options);

/// Fills the module table: `parse` and `stringify`.
void bind(const Table& module);

} // namespace quarn::lua::api::modules::module_JSON5
