/*
 * Converts buff definitions into records that hold their Lua functions, each wrapped together with
 * the buff's id, next to the definition table they work on. Duration, refresh and description
 * functions are required; without one of them the buff gets no record.
 */
#include "database/buff_db.hpp"

#include "database/base_database_impl.hpp"

namespace quarn
{

template class data::BaseDatabase<BuffDB>;
template class data::BaseDatabaseWithLegacyIdTable<BuffDB>;

BuffData BuffDB::convert(const lua::ConfigTable& data, const std::string& id)
{
    const int legacy_id = data.optional_or<int>("legacy_id", -1);
    const auto type = data.enum_or("buff_type", lua::LuaEnums::BuffTypeTable, BuffType::buff);
    auto duration = data.required<lua::ProtectedFunction>("duration");
    auto on_refresh = data.required<lua::ProtectedFunction>("on_refresh");
    auto on_removal = data.optional<lua::ProtectedFunction>("on_removal");
    auto description = data.required<lua::ProtectedFunction>("description");

    BuffData r;
    r.id = data::InstanceId{id};
    r.legacy_id = legacy_id;
    // Keeps a handle to the definition's table, since the functions receive it as their first
    // argument.
    r.self = data.table;
    r.type = type;
    r.duration = lua::WrappedFunction{id, std::move(duration)};
    r.on_refresh = lua::WrappedFunction{id, std::move(on_refresh)};
    // Left empty when not given, so callers must test it before the call.
    if (on_removal)
    {
        r.on_removal = lua::WrappedFunction{id, std::move(*on_removal)};
    }
    r.description = lua::WrappedFunction{id, std::move(description)};
    return r;
}

} // namespace quarn
