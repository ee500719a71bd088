/*
 * Wraps the table an event's handlers gave back and reads single fields from it as optional
 * values, so the caller can tell an absent answer from 0 or false.
 */
#include "lua_env/event_result.hpp"

namespace quarn::lua
{

EventResult::EventResult(Table table)
    : _table(std::move(table))
    , _name("<Lua table>")
{
}

std::optional<int> EventResult::optional_int(const char* field) const
{
    // An invalid table is never indexed; it reads as a missing field.
    if (!_table.valid())
        return std::nullopt;
    return _table.get_optional<int>(field);
}

std::optional<bool> EventResult::optional_bool(const char* field) const
{
    if (!_table.valid())
        return std::nullopt;
    return _table.get_optional<bool>(field);
}

std::optional<std::string> EventResult::optional_string(const char* field) const
{
    if (!_table.valid())
        return std::nullopt;
    return _table.get_optional<std::string>(field);
}

} // namespace quarn::lua
