/*
 * Copies a kind's charge level and category into globals that later item routines read.
 */
#include "game/item/item_db.hpp"

#include "database/item_db.hpp"
#include "game/variables.hpp"

namespace quarn
{

void item_db_get_charge_level(const ItemRef&, int id)
{
    const auto& data = the_item_db.ensure(id);
    ichargelevel = data.chargelevel;
    reftype = data.category;
}

} // namespace quarn
