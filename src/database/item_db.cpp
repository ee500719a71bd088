/*
 * Converts a "core.item" definition into an ItemData record. Nearly every field falls back to 0,
 * false or an empty text, the locale key prefix being the exception. Usability is worked out from
 * two fields of the definition, and the tag lists are flattened into texts.
 */
#include "database/item_db.hpp"

#include "database/base_database_impl.hpp"

namespace quarn
{

template class data::BaseDatabase<ItemDB>;
template class data::BaseDatabaseWithLegacyIdTable<ItemDB>;

ItemData ItemDB::convert(const lua::ConfigTable& data, const std::string& id)
{
    ItemData r;
    r.id = data::InstanceId{id};
    r.legacy_id = data.optional_or<int>("legacy_id", -1);
    r.image = data.optional_or<int>("image", 0);
    r.value = data.optional_or<int>("value", 0);
    r.weight = data.optional_or<int>("weight", 0);
    r.dice_x = data.optional_or<int>("dice_x", 0);
    r.dice_y = data.optional_or<int>("dice_y", 0);
    r.hit_bonus = data.optional_or<int>("hit_bonus", 0);
    r.damage_bonus = data.optional_or<int>("damage_bonus", 0);
    r.pv = data.optional_or<int>("pv", 0);
    r.dv = data.optional_or<int>("dv", 0);
    r.material = data.optional_or<int>("material", 0);
    r.chargelevel = data.optional_or<int>("chargelevel", 0);
    r.is_readable = data.optional_or<bool>("is_readable", false);
    r.is_zappable = data.optional_or<bool>("is_zappable", false);
    r.is_drinkable = data.optional_or<bool>("is_drinkable", false);
    r.is_cargo = data.optional_or<bool>("is_cargo", false);
    // Kept in a local for now, because the final flag also depends on the callback, which is read
    // further down.
    const bool is_usable = data.optional_or<bool>("is_usable", false);
    r.appearance = data.optional_or<int>("appearance", 0);
    r.expiration_date = data.optional_or<int>("expiration_date", 0);
    r.level = data.optional_or<int>("level", 0);
    r.fltselect = data.optional_or<int>("fltselect", 0);
    r.category = data.optional_or<int>("category", 0);
    r.subcategory = data.optional_or<int>("subcategory", 0);
    r.rarity = data.optional_or<int>("rarity", 0);
    r.coefficient = data.optional_or<int>("coefficient", 0);
    r.light = data.optional_or<int>("light", 0);
    r.originalnameref2 = data.optional_or<std::string>("originalnameref2", "");
    r.has_random_name = data.optional_or<bool>("has_random_name", false);
    r.color = data.enum_or("color", lua::LuaEnums::ColorIndexTable, ColorIndex::none);
    // Required: a definition without it throws, and no record is made for the item.
    r.locale_key_prefix = data.required<std::string>("locale_key_prefix");
    // Stays empty when no callback is given, which the flag below relies on.
    r.on_use_callback = data.optional<std::string>("on_use_callback");
    r.tags = data::convert_tags(data, "tags");
    r.rftags = data::convert_tags(data, "rftags");
    // A callback alone makes an item usable: with "is_usable" false or left out and
    // "on_use_callback" given, the result is true. With neither, it is false.
    r.is_usable = is_usable || r.on_use_callback.has_value();
    return r;
}

} // namespace quarn
