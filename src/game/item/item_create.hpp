#pragma once

// Item creation: every item comes into being through `do_create_item`,
// reached through the `itemcreate` wrappers. A legacy id of 0 asks for a
// random kind drawn under the generation filter (randomgen.hpp). The new
// item gets its kind's stats and table row, its colour, quality, curse
// state, material and enchantments, per-kind extras, and is stacked with
// an equal item of the inventory.
//
//     flt();                                       // filter of this map
//     if (auto item = itemcreate_map_inv(0, pos, 0)) ...
//     itemcreate_player_inv(54, 100);              // 100 gold pieces
//
// A number of 0 leaves the count at the kind's default.

#include "game/item/item.hpp"

namespace quarn
{

class Character;

OptionalItemRef itemcreate(Inventory& inv, int id, int x, int y, int number);
OptionalItemRef itemcreate(Inventory& inv, int id, const Position& pos, int number);
OptionalItemRef itemcreate_player_inv(int id, int number);
OptionalItemRef itemcreate_chara_inv(Character& chara, int id, int number);
/// x = -1 asks for a random cell of the current map.
OptionalItemRef itemcreate_map_inv(int id, int x, int y, int number);
OptionalItemRef itemcreate_map_inv(int id, const Position& pos, int number);
OptionalItemRef itemcreate_tmp_inv(int id, int number);
/// `number` pieces of kind `id` in the player's inventory under a fresh
/// filter (the starting kit).
void create_player_item(int id, int number);

/// The creation itself; id -1 is a random kind. Returns the new item, the
/// stack it was merged into, the removed gold of a character (whose money
/// it became), or nothing when no slot or no cell was free.
OptionalItemRef do_create_item(int id, Inventory& inv, int x, int y);

/// Whether a creation into `inv` earns one step of quality: never for
/// another character's inventory, otherwise by the player's luck of
/// finding (ability 19).
bool upgrade_item_quality(Inventory& inv);

} // namespace quarn
