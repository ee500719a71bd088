/*
 * Copies an item kind's database record into an item, or into the legacy globals that callers read
 * afterwards. The full stats start from the basic ones and apply the fixed table's row last, so
 * whatever that row writes overrides the database.
 */
#include "game/item/kind_data.hpp"

#include "app/random.hpp"
#include "database/item_db.hpp"
#include "game/item/item_stats_table.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

void item_db_set_basic_stats(const ItemRef& item, int id)
{
    const auto& data = the_item_db.ensure(id);
    item->value = data.value;
    item->weight = data.weight;
    item->dice_x = data.dice_x;
    item->dice_y = data.dice_y;
    item->hit_bonus = data.hit_bonus;
    item->damage_bonus = data.damage_bonus;
    item->pv = data.pv;
    item->dv = data.dv;
    item->material = data.material;
}



void item_db_set_full_stats(const ItemRef& item, int id)
{
    const auto& data = the_item_db.ensure(id);
    item_db_set_basic_stats(item, id);
    item->id = ItemId{id};
    item->set_number(1);
    item->identify_difficulty = 0;
    item->image = data.image;
    // Cleared before the table row is applied; otherwise a kind whose row writes no enchantment
    // would show the value left by the item made before.
    fixeditemenc(0) = 0;
    reftype = data.category;
    reftypeminor = data.subcategory;
    // Ids outside 1 to 792 keep just what the database gave.
    if (id >= 1 && id <= stats_table_last_id)
    {
        apply_stats_table_row(item, id);
    }
}



void item_db_get_charge_level(const ItemRef&, int id)
{
    const auto& data = the_item_db.ensure(id);
    ichargelevel = data.chargelevel;
    reftype = data.category;
}



void item_db_get_description(const ItemRef&, int id)
{
    const auto& data = the_item_db.ensure(id);
    for (int k = 0; k < 4; ++k)
    {
        if (auto text = i18n::s.get_optional(
                data.locale_key_prefix + ".description_" + std::to_string(k)))
        {
            description(static_cast<std::size_t>(k)) = *text;
        }
    }
}



int discsetmc()
{
    return rnd(47);
}

} // namespace quarn
