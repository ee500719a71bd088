#pragma once

// Materials that items are made of.

#include <string>
#include <unordered_map>

#include "database/base_database.hpp"

namespace quarn
{

struct ItemMaterialData
{
    data::InstanceId id;
    int legacy_id = -1;
    /// Percentages applied to the weight and value of an item of it.
    int weight = 0;
    int value = 0;
    int hit_bonus = 0;
    int damage_bonus = 0;
    int dv = 0;
    int pv = 0;
    int dice_y = 0;
    /// Colour number given to items of it whose own colour is 0.
    int color = 0;
    /// Enchantment id to power, added to every item of it.
    std::unordered_map<int, int> enchantments;
    bool fireproof = false;
    bool acidproof = false;
};

class ItemMaterialDB;

template <>
struct data::DatabaseTraits<ItemMaterialDB>
{
    using DataType = ItemMaterialData;
    static constexpr const char* type_id = "core.item_material";
};

class ItemMaterialDB : public data::BaseDatabaseWithLegacyIdTable<ItemMaterialDB>
{
public:
    static ItemMaterialData convert(const lua::ConfigTable& data, const std::string& id);
};

extern ItemMaterialDB the_item_material_db;

} // namespace quarn
