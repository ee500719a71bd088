#pragma once

// Moving an item (or part of its stack) into an inventory, with everything
// that follows from an item changing hands: coins become money, trading
// pays, stolen goods lose their mark, kept food keeps its remaining time,
// the player's traits react, built structures are taken down, and the
// museum, the home rank and the campfire's sound are updated.
//
//     in = item->number;                        // how many pieces to move
//     const auto [status, picked] = pick_up_item(g_inv.pc(), item, nullptr, true);
//     if (status == 1 && picked) ...            // coins leave no item

#include <utility>

#include "game/item/item.hpp"

namespace quarn
{

class Character;

/// 1 done, 0 nothing happened, -1 a harvest was started instead.
using PickUpResult = std::pair<int, OptionalItemRef>;

/// Moves `in` pieces of `item` into `inventory` (`in` holds the number
/// moved afterwards). `shopkeeper` is the partner of a purchase or sale;
/// `play_sound` false silences the coin, building and payment sounds.
PickUpResult pick_up_item(
    Inventory& inventory,
    const ItemRef& item,
    Character* shopkeeper,
    bool play_sound);

} // namespace quarn
