#pragma once

// Timed effects on characters: blessings, hexes and food effects. Much of a
// buff stays in Lua: its definition's functions give the duration and the
// description and run when the buff is applied or ends.

#include <optional>
#include <string>

#include "database/base_database.hpp"
#include "app/enums.hpp"
#include "lua_env/wrapped_function.hpp"

namespace quarn
{

struct BuffData
{
    data::InstanceId id;
    int legacy_id = -1;
    /// The definition table itself, the first argument of `on_refresh`,
    /// `on_removal` and `description`.
    lua::Table self;
    BuffType type = BuffType::buff;
    /// Gives the duration from the buff's power.
    lua::WrappedFunction duration;
    /// Runs when the buff is applied to a character.
    lua::WrappedFunction on_refresh;
    /// Runs when the buff ends, if given.
    std::optional<lua::WrappedFunction> on_removal;
    /// Gives the description text for a power.
    lua::WrappedFunction description;
};

class BuffDB;

template <>
struct data::DatabaseTraits<BuffDB>
{
    using DataType = BuffData;
    static constexpr const char* type_id = "core.buff";
};

class BuffDB : public data::BaseDatabaseWithLegacyIdTable<BuffDB>
{
public:
    static BuffData convert(const lua::ConfigTable& data, const std::string& id);
};

extern BuffDB the_buff_db;

} // namespace quarn
