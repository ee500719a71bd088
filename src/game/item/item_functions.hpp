#pragma once

#include <functional>

#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "app/position.hpp"

namespace quarn
{

class Character;



/// The last item (highest slot) of kind `id` in the player's inventory, on
/// the ground at the player's position, or in either (the player's first).
OptionalItemRef item_find(ItemId id, ItemFindLocation where);

/// The same, for items whose kind has `category`.
OptionalItemRef item_find(ItemCategory category, ItemFindLocation where);

/// The last occupied slot's item satisfying `predicate`; on the ground only
/// items lying at the player's position count.
OptionalItemRef inv_find_last_match(
    Inventory& inv,
    const std::function<bool(const Item&)>& predicate);

/// The slot of the first living character whose activity (with turns left,
/// kind neither 0 nor 11) works on `item`; -1 when none.
int itemusingfind(const ItemRef& item, bool exclude_player = false);

/// The first item (lowest slot) of kind `id`.
OptionalItemRef itemfind(Inventory& inv, ItemId id);

/// The first item whose kind has this subcategory.
OptionalItemRef itemfind(Inventory& inv, int subcategory);

/// The first ground item of kind `id` lying at `pos`.
OptionalItemRef mapitemfind(const Position& pos, ItemId id);



InventoryOwner item_get_owner(const ItemRef& item);
bool item_is_on_ground(const ItemRef& item);

/// Takes an equipped item off its owner's body. False (and no change) for
/// an item that is not equipped or lies on the ground or in the temporary
/// inventory.
bool chara_unequip(const ItemRef& item);



/// A copy of every field of `item` in `slot`, announced under its own id.
ItemRef item_copy(const ItemRef& item, const InventorySlot& slot);

/// Moves `n` pieces (at most all of them) of `item` into `slot`; returns
/// the moved item.
ItemRef item_separate(const ItemRef& item, const InventorySlot& slot, int n);

/// Splits one piece off a stack: `item` keeps exactly one piece and the
/// rest, returned, goes to a free slot of its inventory or else to the
/// ground. A single piece is returned as it is.
ItemRef item_separate(const ItemRef& item);

/// Stamps `item` with the next value of the game-wide item counter.
void itemturn(const ItemRef& item);



/// Raises the identification to `level` (never lowers it); the result
/// (also left in `idtresult`) is the new state, or 0 when nothing changed.
int item_identify(const ItemRef& item, IdentifyState level);

/// Identifies completely when `power` reaches the item's difficulty.
int item_identify(const ItemRef& item, int power);

/// Marks an unidentified item of a known kind as partly identified.
void item_checkknown(const ItemRef& item);



/// Recomputes what the cell (x, y) of the current map shows of the ground
/// items lying on it, and its light.
void cell_refresh(int x, int y);

} // namespace quarn
