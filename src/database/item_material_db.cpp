/*
 * Converts a "core.item_material" definition into an ItemMaterialData record, with defaults of 0
 * and false for the plain fields.
 */
#include "database/item_material_db.hpp"

#include "database/base_database_impl.hpp"

namespace quarn
{

template class data::BaseDatabase<ItemMaterialDB>;
template class data::BaseDatabaseWithLegacyIdTable<ItemMaterialDB>;

ItemMaterialData ItemMaterialDB::convert(const lua::ConfigTable& data, const std::string& id)
{
    ItemMaterialData r;
    r.id = data::InstanceId{id};
    r.legacy_id = data.optional_or<int>("legacy_id", -1);
    // The default for both percentages is 0, not 100, so a material has to state them even when it
    // means to leave an item's weight and value as they are.
    r.weight = data.optional_or<int>("weight", 0);
    r.value = data.optional_or<int>("value", 0);
    r.hit_bonus = data.optional_or<int>("hit_bonus", 0);
    r.damage_bonus = data.optional_or<int>("damage_bonus", 0);
    r.dv = data.optional_or<int>("dv", 0);
    r.pv = data.optional_or<int>("pv", 0);
    r.dice_y = data.optional_or<int>("dice_y", 0);
    r.color = data.optional_or<int>("color", 0);
    // Both the keys and the values are read as integers, so enchantments are named by number here,
    // not by a "core." id.
    r.enchantments = data.unordered_map<int, int>("enchantments");
    r.fireproof = data.optional_or<bool>("fireproof", false);
    r.acidproof = data.optional_or<bool>("acidproof", false);
    return r;
}

} // namespace quarn
