/*
 * Exposes an item record to Lua through ItemRef, which the accessors dereference to reach the Item
 * itself. bind registers the usertype, and the helpers before it either add one kind of property
 * or hold a conversion that several steps need. Material, curse state, identify state and colour
 * are strings on the Lua side but numbers or enum values in the record, so each has a conversion
 * in both directions. Some setters assign the member directly, while those for pos and number go
 * through the item's own functions.
 */
#include <string>

#include "database/item_material_db.hpp"
#include "game/item/item.hpp"
#include "game/item/item_material.hpp"
#include "game/item/item_name.hpp"
#include "game/state/variables.hpp"
#include "lua_env/api/classes/classes.hpp"
#include "lua_env/api/classes/lua_record_support.hpp"
#include "lua_env/enums.hpp"

namespace quarn::lua::api::classes::class_LuaItem
{

namespace
{

using ItemUsertype = Usertype<ItemRef>;

// Both lambdas capture the member pointer by value, so they stay valid after this call returns.
// The value is stored as given, with no range check.
void item_int_field(ItemUsertype& ut, const char* name, int Item::*field)
{
    ut.property(
        name,
        [field](const ItemRef& item) { return (*item).*field; },
        [field](ItemRef& item, int value) { (*item).*field = value; });
}

// The flag's enum value doubles as its index into flags: the setter writes that slot directly,
// while the getter asks has_flag.
void item_flag_field(ItemUsertype& ut, const char* name, ItemFlag flag)
{
    ut.property(
        name,
        [flag](const ItemRef& item) { return item->has_flag(flag); },
        [flag](ItemRef& item, bool value) {
            item->flags[static_cast<std::size_t>(flag)] = value;
        });
}

std::string item_material_id(const Item& item)
{
    auto& db = the_item_material_db;
    // The item holds only the integer legacy id, so the string id is looked up in the database's
    // table first and requested from Lua only on a miss. When neither knows the number, the result
    // is an empty string.
    if (const auto it = db.legacy_id_table.find(item.material); it != db.legacy_id_table.end())
        return it->second.get();
    if (const auto id = db.retrieve_legacy_id_from_lua(item.material))
        return id->get();
    return "";
}

// An id the database does not find leaves the material as it was and raises no error. Only the
// stored number is replaced; change_material goes through change_item_material instead.
void set_item_material_id(Item& item, const std::string& id)
{
    if (const auto* material = the_item_material_db[data::InstanceId{id}])
        item.material = material->legacy_id;
}

std::string item_basename(const Item& item)
{
    const int legacy_id = static_cast<int>(item.id);
    // Must come before the cast to size_t, which would turn -1 into a huge index.
    if (legacy_id < 0)
        return "";
    return ioriginalnameref(static_cast<std::size_t>(legacy_id));
}

std::string item_to_string(const ItemRef& item)
{
    return "LuaItem(" + item->object_id.to_string() + ")";
}

void LuaItem_remove(ItemRef& item)
{
    item->remove();
}

void LuaItem_change_material(ItemRef& item, const std::string& id)
{
    // Uses ensure where the property setter uses a lookup that may give null, so there is no
    // silent "unknown id" path here.
    const auto& material = the_item_material_db.ensure(data::InstanceId{id});
    change_item_material(item, material.legacy_id);
}

} // namespace



void bind(State& state)
{
    auto ut = state.new_usertype<ItemRef>("LuaItem");
    ut.equality_by_operator();

    ut.property("lua_type", [](const ItemRef&) { return std::string{"LuaItem"}; });
    // Assigning legacy_id replaces the id member alone; the item's other fields keep their values.
    ut.property(
        "legacy_id",
        [](const ItemRef& item) { return static_cast<int>(item->id); },
        [](ItemRef& item, int value) { item->id = static_cast<ItemId>(value); });
    ut.property(
        "pos",
        [](const ItemRef& item) { return item->pos; },
        [](ItemRef& item, const Position& pos) { item->set_pos(pos); });
    // These are plain stores into the record; number, further down, is written through set_number.
    item_int_field(ut, "count", &Item::count);
    item_int_field(ut, "subname", &Item::subname);
    item_int_field(ut, "image", &Item::image);
    item_int_field(ut, "value", &Item::value);
    item_int_field(ut, "param1", &Item::param1);
    item_int_field(ut, "param2", &Item::param2);
    item_int_field(ut, "param3", &Item::param3);
    item_int_field(ut, "param4", &Item::param4);
    item_int_field(ut, "own_state", &Item::own_state);
    ut.property(
        "material",
        [](const ItemRef& item) { return item_material_id(*item); },
        [](ItemRef& item, std::string id) { set_item_material_id(*item, id); });
    // The full id of its kind ("core.bread").
    ut.property("id", [](const ItemRef& item) { return item->new_id(); });
    // Its name as messages give it, with the article and the count.
    ut.property("name", [](const ItemRef& item) { return itemname(item, 0, true); });
    ut.property("basename", [](const ItemRef& item) { return item_basename(*item); });
    ut.property(
        "number",
        [](const ItemRef& item) { return item->number; },
        [](ItemRef& item, int value) { item->set_number(value); });
    // The name is converted before the assignment, so a conversion that throws leaves the item's
    // state unchanged. identify_state and color follow the same order.
    ut.property(
        "curse_state",
        [](const ItemRef& item) {
            return LuaEnums::CurseStateTable.convert_to_string(item->curse_state);
        },
        [](ItemRef& item, std::string name) {
            item->curse_state = LuaEnums::CurseStateTable.ensure_from_string(name);
        });
    ut.property(
        "identify_state",
        [](const ItemRef& item) {
            return LuaEnums::IdentifyStateTable.convert_to_string(item->identify_state);
        },
        [](ItemRef& item, std::string name) {
            item->identify_state = LuaEnums::IdentifyStateTable.ensure_from_string(name);
        });
    // The record keeps the colour as an int, hence the casts to and from ColorIndex around the
    // name table.
    ut.property(
        "color",
        [](const ItemRef& item) {
            return LuaEnums::ColorIndexTable.convert_to_string(static_cast<ColorIndex>(item->color));
        },
        [](ItemRef& item, std::string name) {
            item->color = static_cast<int>(LuaEnums::ColorIndexTable.ensure_from_string(name));
        });
    item_flag_field(ut, "is_acidproof", ItemFlag::is_acidproof);
    item_flag_field(ut, "is_fireproof", ItemFlag::is_fireproof);
    item_flag_field(ut, "has_charge", ItemFlag::has_charge);
    item_flag_field(ut, "is_precious", ItemFlag::is_precious);
    item_flag_field(ut, "is_aphrodisiac", ItemFlag::is_aphrodisiac);
    item_flag_field(ut, "has_cooldown_time", ItemFlag::has_cooldown_time);
    item_flag_field(ut, "is_blessed_by_rovodez", ItemFlag::is_blessed_by_rovodez);
    item_flag_field(ut, "is_stolen", ItemFlag::is_stolen);
    item_flag_field(ut, "is_alive", ItemFlag::is_alive);
    item_flag_field(ut, "is_quest_target", ItemFlag::is_quest_target);
    item_flag_field(ut, "is_marked_as_no_drop", ItemFlag::is_marked_as_no_drop);
    item_flag_field(ut, "is_poisoned", ItemFlag::is_poisoned);
    item_flag_field(ut, "is_eternal_force", ItemFlag::is_eternal_force);
    item_flag_field(ut, "is_showroom_only", ItemFlag::is_showroom_only);
    item_flag_field(ut, "is_handmade", ItemFlag::is_handmade);
    // The definition table of its kind, as its data script wrote it.
    ut.property("prototype", [](const ItemRef& item) {
        // Looked up on each read by the item's current id, so a changed legacy_id is not hidden by
        // a cached table.
        return definition_table("core.item", item->new_id());
    });

    ut.method("remove", &LuaItem_remove);
    ut.method("change_material", &LuaItem_change_material);
    ut.to_string(&item_to_string);
}

} // namespace quarn::lua::api::classes::class_LuaItem
