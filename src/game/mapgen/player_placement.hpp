#pragma once

// Where the party arrives on a map: the entrance kinds (1 up stairs, 2 down
// stairs, 3 the side walked in from, 4 centre, 5 random, 6 the world-map
// position, 7 `mapstartx`/`mapstarty`, 8 south) turned into a cell, then
// `chara_place` on it or nearby.

#include "app/position.hpp"

namespace quarn
{

class Character;

/// The cell a character aims at when it arrives through the entrance kind.
Position map_entrance_cell(const Character& c, int entrance_type);
void map_place_chara_on_entrance(Character& c, int entrance_type);
/// Puts a pet-arena fighter on its side of the ring (x 5 to 11 for the
/// opponents, 13 to 19 for the player's side, y 6 to 11); the retries are
/// bounded, and the last try's cell is kept past the bound.
void map_place_chara_on_pet_arena(Character& c, bool opponent);
/// The player and the living allies onto the current map by
/// `game_data.entrance_type`; nobody moves while the economy is set up
/// (`mode` 11).
void place_party_on_map();

} // namespace quarn
