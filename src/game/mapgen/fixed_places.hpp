#pragma once

#include "game/item/item.hpp"

namespace quarn
{

class Character;

/// Builds the current map of a fixed place outside the towns (the field 2,
/// the main dungeon 3, the world map 4, the arena 6, the home 7, the open
/// yard 9, the graveyard 10, and the places of `build_fixed_dungeon` and
/// `build_fixed_hall`); false for an instance without a builder here.
bool build_fixed_place(int instance);

/// The dungeons with fixed floors (13, 16 to 19, 26, 28, 37, 38, 42) and
/// the pet arena (40); false for another instance.
bool build_fixed_dungeon(int instance);

/// The single-floor places built from a map file on every level: the
/// shrine, the cyberdome, the god rooms, the high mountain, the sister's
/// house, the office, the smithy, the jail, the stations, the two other
/// world maps, the inn and the test town; false for another instance.
bool build_fixed_hall(int instance);

// The quest maps the floor generator hands over to on the quest site.
/// The harvest quest's farm; 1.
int initialize_quest_map_crop();
/// The party quest's hall; 1.
int initialize_quest_map_party();
/// The town of the conquer and hunt-ex quests, read from the custom map of
/// the area the player came from.
void initialize_quest_map_town();

// Row helpers of the fixed places. A creation by legacy id skips a kind the
// loaded mods do not define.
Character* fixed_place_chara(int legacy_id, int x, int y);
OptionalItemRef fixed_place_item(int legacy_id, int x, int y);
/// `count` random characters by the map's creature filter at random cells.
void fixed_place_filtered_population(int count);
/// Fills the grid with the tileset's default floor and its variants.
void fill_default_floor();

} // namespace quarn
