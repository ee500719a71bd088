#pragma once

// Kinds of items.

#include <optional>
#include <string>

#include "database/base_database.hpp"
#include "app/enums.hpp"

namespace quarn
{

struct ItemData
{
    data::InstanceId id;
    int legacy_id = -1;
    /// Number of the item's picture.
    int image = 0;
    int value = 0;
    int weight = 0;
    int dice_x = 0;
    int dice_y = 0;
    int hit_bonus = 0;
    int damage_bonus = 0;
    int pv = 0;
    int dv = 0;
    /// Legacy id of the item's material.
    int material = 0;
    int chargelevel = 0;
    bool is_readable = false;
    bool is_zappable = false;
    bool is_drinkable = false;
    bool is_cargo = false;
    /// Also true whenever the definition has a use callback.
    bool is_usable = false;
    int appearance = 0;
    int expiration_date = 0;
    int level = 0;
    int fltselect = 0;
    /// A multiple of 1000.
    int category = 0;
    int subcategory = 0;
    int rarity = 0;
    int coefficient = 0;
    int light = 0;
    std::string originalnameref2;
    bool has_random_name = false;
    ColorIndex color = ColorIndex::none;
    /// "/a/b/" as the tag conversion gives.
    std::string tags;
    std::string rftags;
    std::string locale_key_prefix;
    /// Exported Lua function run when the item is used.
    std::optional<std::string> on_use_callback;
};

class ItemDB;

template <>
struct data::DatabaseTraits<ItemDB>
{
    using DataType = ItemData;
    static constexpr const char* type_id = "core.item";
};

class ItemDB : public data::BaseDatabaseWithLegacyIdTable<ItemDB>
{
public:
    static ItemData convert(const lua::ConfigTable& data, const std::string& id);
};

extern ItemDB the_item_db;

} // namespace quarn
