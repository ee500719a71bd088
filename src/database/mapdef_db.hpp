#pragma once

// Maps and areas of the world: towns, dungeons, fields, the player's places
// and the world map itself.

#include <optional>
#include <string>

#include "database/base_database.hpp"
#include "app/enums.hpp"
#include "app/position.hpp"
#include "lua_env/wrapped_function.hpp"

namespace quarn
{

struct MapDefData
{
    data::InstanceId id;
    int legacy_id = 0;
    /// Picture of the map's entrance on its outer map.
    int appearance = 0;
    MapType map_type{};
    /// The map that contains this one.
    data::InstanceId outer_map;
    Position outer_map_position;
    /// A MapEntranceType value.
    int entrance_type = 0;
    /// A MapTileset value.
    int tile_set = 0;
    int tile_type = 0;
    int base_turn_cost = 0;
    int danger_level = 0;
    int deepest_level = 0;
    bool is_indoor = false;
    bool is_generated_every_time = false;
    int default_ai_calm = 0;
    int quest_town_id = 0;
    std::optional<std::string> quest_custom_map;
    /// The deed item that builds this map; such maps are not created with
    /// the world.
    std::optional<data::InstanceId> deed;
    bool can_return_to = false;
    bool is_fixed = false;
    bool reveals_fog = false;
    bool shows_floor_count_in_name = false;
    bool prevents_teleport = false;
    bool prevents_return = false;
    bool prevents_domination = false;
    bool prevents_monster_ball = false;
    bool prevents_building_shelter = false;
    bool prevents_random_events = false;
    bool villagers_make_snowmen = false;
    bool is_hidden_in_world_map = false;
    /// Generates the map, called with a map generator object.
    std::optional<lua::WrappedFunction> generator;
    /// Gives the character generation filter of the map.
    std::optional<lua::WrappedFunction> chara_filter;
};

class MapDefDB;

template <>
struct data::DatabaseTraits<MapDefDB>
{
    using DataType = MapDefData;
    static constexpr const char* type_id = "core.map";
};

class MapDefDB : public data::BaseDatabaseWithLegacyIdTable<MapDefDB>
{
public:
    static MapDefData convert(const lua::ConfigTable& data, const std::string& id);
};

extern MapDefDB the_mapdef_db;

} // namespace quarn
