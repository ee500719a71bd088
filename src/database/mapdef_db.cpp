/*
 * Converts a "core.map" definition into a MapDefData record. The fields that describe the map
 * itself, such as its levels and turn cost, are mostly required and throw when missing, while the
 * special rules are optional flags. Lua functions of the definition are wrapped together with the
 * map's id before they are stored.
 */
#include "database/mapdef_db.hpp"

#include "database/base_database_impl.hpp"

namespace quarn
{

template class data::BaseDatabase<MapDefDB>;
template class data::BaseDatabaseWithLegacyIdTable<MapDefDB>;

namespace
{
// Pairs an optional Lua function with the id of the map it belongs to. The function is taken by
// value so that it can be moved into the wrapper.
std::optional<lua::WrappedFunction> wrap(
    std::optional<lua::ProtectedFunction> function,
    const std::string& id)
{
    // No function gives no wrapper, so an empty field in the record means that the map defines
    // none.
    if (!function)
    {
        return std::nullopt;
    }
    return lua::WrappedFunction{id, std::move(*function)};
}
} // namespace

MapDefData MapDefDB::convert(const lua::ConfigTable& data, const std::string& id)
{
    using lua::LuaEnums::MapEntranceTypeTable;
    using lua::LuaEnums::MapTilesetTable;
    using lua::LuaEnums::MapTypeTable;

    MapDefData r;
    r.id = data::InstanceId{id};
    // A map without a number gets -1 here, whereas a MapDefData made without a definition holds 0.
    r.legacy_id = data.optional_or<int>("legacy_id", -1);
    r.appearance = data.required<int>("appearance");
    r.map_type = data.enum_or("map_type", MapTypeTable, MapType::world_map);
    r.outer_map = data::InstanceId{data.required<std::string>("outer_map")};
    // The table itself is required, so leaving it out throws here, before the rest is read; only
    // the numbers inside it are lenient.
    const auto position = data.required<lua::Table>("outer_map_position");
    // The fallbacks here and for the tile set are plain integers because both fields are stored as
    // int, not as enum values.
    r.entrance_type = data.enum_or("entrance_type", MapEntranceTypeTable, 8);
    r.tile_set = data.enum_or("tile_set", MapTilesetTable, 2);
    r.tile_type = data.required<int>("tile_type");
    r.base_turn_cost = data.required<int>("base_turn_cost");
    r.danger_level = data.required<int>("danger_level");
    r.deepest_level = data.required<int>("deepest_level");
    r.is_indoor = data.required<bool>("is_indoor");
    r.is_generated_every_time = data.required<bool>("is_generated_every_time");
    r.default_ai_calm = data.required<int>("default_ai_calm");
    r.quest_town_id = data.optional_or<int>("quest_town_id", 0);
    r.quest_custom_map = data.optional<std::string>("quest_custom_map");
    // The id is built only when a deed is named, so maps without one keep an empty optional
    // instead of an empty id.
    if (const auto deed = data.optional<std::string>("deed"))
    {
        r.deed = data::InstanceId{*deed};
    }
    r.can_return_to = data.optional_or<bool>("can_return_to", false);
    // The one flag here that defaults to true: a definition has to say false to make its map not
    // fixed.
    r.is_fixed = data.optional_or<bool>("is_fixed", true);
    r.reveals_fog = data.optional_or<bool>("reveals_fog", false);
    r.shows_floor_count_in_name = data.optional_or<bool>("shows_floor_count_in_name", false);
    r.prevents_teleport = data.optional_or<bool>("prevents_teleport", false);
    r.prevents_return = data.optional_or<bool>("prevents_return", false);
    r.prevents_domination = data.optional_or<bool>("prevents_domination", false);
    r.prevents_monster_ball = data.optional_or<bool>("prevents_monster_ball", false);
    r.prevents_building_shelter = data.optional_or<bool>("prevents_building_shelter", false);
    r.prevents_random_events = data.optional_or<bool>("prevents_random_events", false);
    r.villagers_make_snowmen = data.optional_or<bool>("villagers_make_snowmen", false);
    r.is_hidden_in_world_map = data.optional_or<bool>("is_hidden_in_world_map", false);
    r.generator = wrap(data.optional<lua::ProtectedFunction>("generator"), id);
    r.chara_filter = wrap(data.optional<lua::ProtectedFunction>("chara_filter"), id);
    // The position's numbers are read without a check: a missing or
    // non-numeric one is 0.
    r.outer_map_position = Position{
        lua::to_int_unchecked(position.get<lua::Object>("x")),
        lua::to_int_unchecked(position.get<lua::Object>("y"))};
    return r;
}

} // namespace quarn
