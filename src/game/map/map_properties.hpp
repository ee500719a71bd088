#pragma once

#include <string>

namespace quarn
{

// What kind of place the current map is, from the current area's map
// definition, the map header and the area record. None has side effects;
// an area without a definition counts every definition flag as false.

bool map_is_town_or_guild();
bool map_should_reveal_fog();
bool map_shows_floor_count_in_name();
bool map_prevents_teleport();
bool map_prevents_return();
bool map_prevents_domination();
bool map_prevents_monster_ball();
bool map_prevents_building_shelter();
bool map_prevents_random_events();
bool map_villagers_make_snowmen();
bool map_can_use_bad_weather_in_study();

/// The custom map file name of an area's definition; "rozare" when it has
/// none.
std::string map_get_custom_map_name(int area);

} // namespace quarn
