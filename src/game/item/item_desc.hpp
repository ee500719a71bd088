#pragma once

// The lines of an item's description page: what it is made of, its
// properties, how it fights or protects, its enchantments and the kind's
// description paragraphs, prepared in the legacy list arrays (`listn(0, n)`
// the text, `list(0, n)` the mark code, `list(1, n)` an enchantment's
// second value) for the description window and the character sheet dump.

#include <functional>
#include <vector>

#include "game/item/item.hpp"

namespace quarn
{

/// Fills the page for the item: `reftype` = the kind's category, `listmax`
/// and `p(0)` = the number of lines, `pagemax` = (lines - 1) / `pagesize`,
/// which it returns. A kind without a data record gives a page without the
/// kind's texts.
int item_dump_desc(const ItemRef& item);

/// Writes the lines from line 0; returns how many (at least 1). Reads
/// `reftype` as the kind's category.
int item_load_desc(const ItemRef& item);


} // namespace quarn
