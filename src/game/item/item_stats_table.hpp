#pragma once

// The fixed per-kind table behind item_db_set_full_stats.

#include "game/item/item.hpp"

namespace quarn
{

/// Applies the table row of legacy id `id` (1 to 792) to a new item, when
/// the kind has one: skill, use handler, parameters, charges, flags,
/// identification difficulty, special quality (`fixlv`) and fixed
/// enchantments (`fixeditemenc`). A kind without a row is left alone.
void apply_stats_table_row(const ItemRef& item, int id);

/// Whether the kind has a row in the table.
bool stats_table_has_row(int id);

} // namespace quarn
