#pragma once

#include <optional>
#include <string>

#include "lua_env/binding/binding.hpp"

namespace quarn::lua
{

/// What the handlers of an event returned: a table read by field, like a
/// definition table. A value of another kind than asked counts as absent,
/// as does every field where no handler ran (no Lua environment).
class EventResult
{
public:
    /// No handler ran.
    EventResult() = default;
    explicit EventResult(Table table);

    const Table& table() const noexcept
    {
        return _table;
    }
    /// "<Lua table>", the name error messages give it.
    const std::string& name() const noexcept
    {
        return _name;
    }

    std::optional<int> optional_int(const char* field) const;
    std::optional<bool> optional_bool(const char* field) const;
    std::optional<std::string> optional_string(const char* field) const;

private:
    Table _table;
    std::string _name;
};

} // namespace quarn::lua
