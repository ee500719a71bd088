#pragma once

// Readers of an item kind's data for the routines that work on items.

#include "game/item.hpp"

namespace quarn
{

/// Sets `ichargelevel` to the kind's charge level and `reftype` to its
/// category; the item itself is not touched. An unknown legacy id throws
/// the data layer's error.
void item_db_get_charge_level(const ItemRef& item, int id);

} // namespace quarn
