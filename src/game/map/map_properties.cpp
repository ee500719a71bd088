/*
 * Answers yes-or-no questions about the current map for rules such as teleporting, returning or
 * sheltering, and supplies a custom map name. Most answers start from a flag in the area's
 * definition, read through definition_says, and some add the map type, the area record or the
 * current quest. Nothing is cached, so an answer follows the global state at the moment of the
 * call.
 */
#include "game/map/map_properties.hpp"

#include "database/mapdef_db.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

namespace
{

// A flag of the current area's definition; false without one.
bool definition_says(bool MapDefData::*flag)
{
    // Without the null test, an area that has no definition would be dereferenced here.
    const auto* def = area_data.current_mapdef();
    return def && def->*flag;
}

bool map_type_is(std::initializer_list<MapType> types)
{
    for (const auto type : types)
    {
        if (map_data.type == static_cast<int>(type))
            return true;
    }
    return false;
}

constexpr int quest_map_area = 13;
constexpr int party_quest_type = 1009;
constexpr int random_dungeon_id = 8;
constexpr int shelter_area = 30;

} // namespace

bool map_is_town_or_guild()
{
    return map_type_is({MapType::guild, MapType::town});
}

bool map_should_reveal_fog()
{
    // On the quest map the quest type alone decides; neither the definition nor dbg_revealmap is
    // consulted.
    if (game_data.current_map == quest_map_area)
    {
        return game_data.executing_immediate_quest_type == party_quest_type;
    }
    return definition_says(&MapDefData::reveals_fog) || dbg_revealmap != 0 ||
        map_type_is(
               {MapType::world_map,
                MapType::guild,
                MapType::town,
                MapType::player_owned});
}

bool map_shows_floor_count_in_name()
{
    const auto& area = area_data.current();
    // Tested first, so a town area never shows a floor count, even if its definition asks for one.
    if (area.type == static_cast<int>(MapType::town))
        return false;
    if (definition_says(&MapDefData::shows_floor_count_in_name))
        return true;
    if (area.id == random_dungeon_id)
        return true;
    // A range test, so it relies on the dungeon types being numbered consecutively from dungeon to
    // dungeon_castle.
    return map_data.type >= static_cast<int>(MapType::dungeon) &&
        map_data.type <= static_cast<int>(MapType::dungeon_castle);
}

bool map_prevents_teleport()
{
    return definition_says(&MapDefData::prevents_teleport) ||
        map_type_is({MapType::world_map});
}

bool map_prevents_return()
{
    return definition_says(&MapDefData::prevents_return) ||
        map_type_is({MapType::temporary});
}

bool map_prevents_domination()
{
    return definition_says(&MapDefData::prevents_domination);
}

bool map_prevents_monster_ball()
{
    return definition_says(&MapDefData::prevents_monster_ball);
}

bool map_prevents_building_shelter()
{
    return map_data.is_persistent == 0 ||
        definition_says(&MapDefData::prevents_building_shelter);
}

bool map_prevents_random_events()
{
    return definition_says(&MapDefData::prevents_random_events);
}

bool map_villagers_make_snowmen()
{
    return definition_says(&MapDefData::villagers_make_snowmen);
}

bool map_can_use_bad_weather_in_study()
{
    return game_data.current_map != shelter_area && map_data.indoors_flag == 1 &&
        map_type_is({MapType::player_owned, MapType::guild, MapType::town});
}

std::string map_get_custom_map_name(int area)
{
    // Looks up the area passed in, which need not be the current one.
    const auto* def = mapdef_of(area_data[area]);
    if (def && def->quest_custom_map)
    {
        return *def->quest_custom_map;
    }
    return "rozare";
}

} // namespace quarn
