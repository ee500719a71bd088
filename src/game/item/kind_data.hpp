#pragma once

// Readers of an item kind's data for the routines that work on items, and
// the program's own table of what the data do not give: the skill a kind
// is used with, its use handler, its parameters, charges, special flags,
// fixed enchantments and the special quality of unique kinds.

#include "game/item/item.hpp"

namespace quarn
{

/// The highest legacy item id that the fixed stats table covers.
inline constexpr int stats_table_last_id = 792;

/// Copies value, weight, dice, bonuses, DV, PV and material from the kind
/// of legacy id `id`. An unknown legacy id throws the data layer's error
/// before anything is written.
void item_db_set_basic_stats(const ItemRef& item, int id);

/// Everything a new item takes from its kind: the basic stats, the kind id,
/// the first piece (which announces the item), the picture, the category
/// globals `reftype` and `reftypeminor`, then the kind's row of the fixed
/// table (skill, handler, parameters, charges, flags, fixed enchantments in
/// `fixeditemenc`, and `fixlv` special for unique kinds).
void item_db_set_full_stats(const ItemRef& item, int id);

/// Sets `ichargelevel` to the kind's charge level and `reftype` to its
/// category; the item itself is not touched. An unknown legacy id throws
/// the data layer's error.
void item_db_get_charge_level(const ItemRef& item, int id);

/// Fills `description(0..3)` from the kind's description texts; an element
/// whose text does not exist keeps its old text.
void item_db_get_description(const ItemRef& item, int id);

/// A random music disc number, 0 to 46.
int discsetmc();

} // namespace quarn
