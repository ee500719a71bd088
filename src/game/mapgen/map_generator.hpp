#pragma once

#include <string>

namespace quarn
{

/// What a map definition's Lua generator builds the current map through.
struct MapGenerator
{
    /// One random dungeon floor of the current area and level.
    void generate_dezoz();

    /// The custom map file set `name` of the map folder.
    void load_custom(const std::string& name);
};

/// Builds the current map anew by the current area's definition, its area
/// id and its instance id: a Lua generator alone, else a random dungeon
/// floor or a building, then the fixed map of the instance or the debug
/// map.
void initialize_map_from_map_type();

/// The debug map: an empty 50 x 50 room, the player at its centre.
void generate_debug_map();

/// The field kind 0 to 5 of the world-map tile under the player.
int map_get_field_type();

/// The item limit and home value of the home's scale.
void initialize_home_mdata();

} // namespace quarn
