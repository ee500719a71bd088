#pragma once

// The window that shows one item's description lines (what
// `item_dump_desc` prepares in the legacy list arrays), fifteen a page,
// each with its enchantment mark and colour; the inventory and equipment
// menus open it and rebuild their own list afterwards.

#include "game/item/item.hpp"

namespace quarn
{

/// Shows the description of the item until closed, then sets
/// `returnfromidentify` for the menu that called it.
void item_show_description(const ItemRef& item);

} // namespace quarn
