#pragma once

// Fire burns and broils items, cold shatters them and acid corrodes worn
// equipment; blankets made against fire or cold take the blow for their
// owner's items.

#include "game/item/item.hpp"

namespace quarn
{

class Character;
class Inventory;

/// Fire on one item of `inv`, or on random ones when `item` is empty; true
/// when something burnt or was broiled.
bool item_fire(Inventory& inv, const OptionalItemRef& item = nullptr);

/// Cold on one item of `inv`, or on random ones; true when something broke.
bool item_cold(Inventory& inv, const OptionalItemRef& item = nullptr);

/// Acid on `item`, or on a random worn item of the victim when empty.
void item_acid(const Character& victim, OptionalItemRef item = nullptr);

/// Fire and cold on the items lying on a cell.
void mapitem_fire(Character* origin, int x, int y);
void mapitem_cold(int x, int y);

} // namespace quarn
