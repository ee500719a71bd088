#pragma once

// The world: the entrances and buildings laid out on the world map, the
// random dungeons that come and go with earthquakes, the first set-up of
// the world and its economy, the players' rankings, the regeneration and
// restock of maps with the reload of the fixed towns, the steps of world
// map travel and the Return destinations.
//
//     initialize_world_map();      // a new world map: forty dungeons
//     modrank(0, 100, 2);          // a quest improved the arena rank
//
// It works on the areas, the map header and cells, the characters, items
// and the messages; map entry, the activities, the commands and the
// deferred events call it directly.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/enums.hpp"
#include "game/turn/turn_result.hpp"

namespace quarn
{

class Character;

/// The most random dungeons the world keeps, and their area slots.
inline constexpr int random_dungeon_goal = 40;
inline constexpr int first_random_dungeon_slot = 450;
inline constexpr int last_random_dungeon_slot = 499;
/// The rings an entrance looks through for a free cell before it falls
/// back to a scan of the map.
inline constexpr int max_entrance_ring_tries = 5000;

// World map.
void map_clear_material_spots_and_light();
void map_global_place_entrances();
/// Creates one random dungeon near (`cxinit`, `cyinit`); its area index,
/// or -1 (also left in `p(0)`).
int map_global_place_random_zavors();
void map_global_prepare();
void map_global_proc_diastrophism();
/// Places random dungeons until there are forty (at least one), then lays
/// out the entrances; 1.
int initialize_world_map();
/// The random dungeons that live (area id 8, not conquered).
int count_random_dungeons();

// World set-up and ranks.
void initialize_economy();
void initialize_building_data();
/// Changes ranking `id` (0 to 19) by `amount` (positive: better) with the
/// cap; std::out_of_range for a bad id.
void modrank(int id, std::int64_t amount, int cap);

// Regeneration.
void map_proc_regen_and_update();
int map_random_site_amount();
/// Re-reads the current map's tiles and fixed objects from the map file
/// `name`; a refused file leaves the map as it was and logs an error.
void map_reload(const std::string& name);
void map_reload_zorav();

// Travel and Return.
void map_global_proc_travel_events(Character& c);
/// A turn of the travel activity: the step's events; the turn it ends, the
/// step itself is taken (its result, else nothing).
std::optional<TurnResult> activity_travel(Character& c);
void map_prepare_for_travel(int area, int level);
void map_prepare_for_travel_with_prev(int area, int level);
struct ReturnChoice
{
    int area;
    int level;
    std::string text;
};
/// The Return spell's destinations: the home when it lies on the world map
/// in use, then every visited returnable place from the highest index down.
std::vector<ReturnChoice> return_destinations();
void try_to_return();

/// The deferred event that sets up the towns' economy at the first
/// chance after a new game.
void initialize_economy_event();

/// Prints a message of the world's routines in the colour (none: the
/// window's own).
void world_message(const std::string& text, ColorIndex color = ColorIndex::none);

} // namespace quarn
