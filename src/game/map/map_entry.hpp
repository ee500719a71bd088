#pragma once

// Entering and leaving maps: `initialize_map` brings the current map
// (`game_data.current_map` on `game_data.current_dungeon_level`) into memory
// from a save, from its kept files, or by generating or rebuilding it, then
// places every character and runs the arrival work; `exit_map` works out the
// destination of the map being left, takes the party off it, saves or
// discards it and hands over to `initialize_map`. Both are turn steps:
//
//     levelexitby = 4;                 // by stairs
//     return TurnResult::exit_map;     // the turn loop does the rest
//
// They call the map records, map generation, the characters, the save files,
// the deferred event queue, the quests, the shops and museum, the weather,
// the message window, the screen and Lua events directly.

#include "game/turn/turn_result.hpp"

namespace quarn
{

class Character;

/// Enters the current map; `TurnResult::turn_begin`, or
/// `TurnResult::pc_turn_no_advance` after a save load with no deferred event
/// queued. Throws std::runtime_error "failed to load map" when the map has
/// no width or height afterwards.
TurnResult initialize_map();

/// Leaves the current map for the destination `levelexitby` names; always
/// `TurnResult::initialize_map`, with `mode` 2.
TurnResult exit_map();

/// Drops the activities and item references of the global characters and
/// takes the adventurers off a map that is about to be discarded.
void prepare_charas_for_map_unload();

namespace map_entry
{

/// The tries of the search for a new position of an area that collides
/// with a fixed place on a rebuilt world map.
inline constexpr int max_area_move_tries = 10000;

/// Moves the areas 300 to 499 that stand on a fixed place (0 to 299) on the
/// current (world) map to a free cell nearby; an area that finds none keeps
/// its position.
void move_colliding_areas();

/// Moves the character to a free cell when its own is blocked or taken:
/// first near its position, then anywhere, then by a scan of every cell.
/// False when the map has no free cell (it keeps its position).
bool place_on_free_cell(Character& chara);

/// Empties the map-local character slots, the mods' map stores and
/// handles and the map's items, before a map is built.
void forget_old_map();

/// Builds the minimap picture of the map just entered and scrolls the view
/// to the player.
void show_view_of_new_map();

/// The second half of `initialize_map`: placement and arrival. Entry kind
/// 0 generated, 1 kept (both from the arrival steps), 2 restored while a
/// save is loaded (from the placement).
TurnResult finish_map_entry(int entry_kind, bool regenerated);

} // namespace map_entry

} // namespace quarn
