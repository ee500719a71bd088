#include <optional>
#include <string>

#include "database/item_db.hpp"
#include "game/combat/calc_economy.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/item/enchantment.hpp"
#include "game/item/item_create.hpp"
#include "game/item/item_name.hpp"
#include "game/item/randomgen.hpp"
#include "game/item/item_functions.hpp"
#include "game/map/position.hpp"
#include "game/state/variables.hpp"
#include "lua_env/api/modules/modules.hpp"
#include "lua_env/enums.hpp"
#include "lua_env/lua_env.hpp"
#include "text/text_convert.hpp"

namespace quarn::lua::api::modules::module_Item
{

namespace
{

constexpr int trade_goods_category = 92000;

// An option of the wrong Lua type counts as absent.
std::optional<int> item_number_option(const Table& options, const char* key)
{
    const auto value = options.get<Object>(key);
    const auto kind = value.get_type();
    if (kind != Type::integer && kind != Type::number)
        return std::nullopt;
    return value.as<int>();
}

std::optional<std::string> item_string_option(const Table& options, const char* key)
{
    const auto value = options.get<Object>(key);
    if (value.get_type() != Type::string)
        return std::nullopt;
    return value.as<std::string>();
}

std::optional<bool> item_bool_option(const Table& options, const char* key)
{
    const auto value = options.get<Object>(key);
    if (value.get_type() != Type::boolean)
        return std::nullopt;
    return value.as<bool>();
}

} // namespace

/// How many items lie on the ground of the current map.
int Item_count()
{
    return inv_count(g_inv.ground());
}

/// Whether the item has the enchantment `id` (its legacy id).
bool Item_has_enchantment(const ItemRef& item, int id)
{
    return enchantment_find(item, id).has_value();
}

/// The item's name as messages give it, for `number` of them, with the article
/// when `with_article` is true.
std::string Item_itemname(const ItemRef& item, int number, bool with_article)
{
    return itemname(item, number, with_article);
}

// Options are read in a fixed order; those applied before a step that
// raises stay applied.
std::optional<ItemRef> Item_create_xy(int x, int y, Table options)
{
    objlv = 0;
    fixlv = 0;
    if (const auto v = item_bool_option(options, "nostack"))
        nostack = *v ? 1 : 0;
    if (const auto v = item_number_option(options, "mode"))
        mode = *v;
    const int number = item_number_option(options, "number").value_or(0);
    Inventory* inv = &g_inv.ground();
    if (const auto value = options.get<Object>("inventory"); value.is<Inventory>())
        inv = value.as<Inventory*>();
    if (const auto v = item_number_option(options, "level"))
        objlv = calcobjlv(*v);
    if (const auto v = item_string_option(options, "quality"))
        fixlv = calcfixlv(LuaEnums::QualityTable.ensure_from_string(*v));
    flt(objlv, fixlv);
    if (const auto v = item_number_option(options, "objlv"))
        objlv = *v;
    if (const auto v = item_string_option(options, "fixlv"))
        fixlv = static_cast<int>(LuaEnums::QualityTable.ensure_from_string(*v));
    if (const auto v = item_number_option(options, "flttypemajor"))
        flttypemajor = *v;
    if (const auto v = item_number_option(options, "flttypeminor"))
        flttypeminor = *v;
    if (const auto v = item_number_option(options, "fltselect"))
        fltselect = *v;
    if (const auto v = item_string_option(options, "fltn"))
        fltn(*v);
    int kind = 0;
    if (const auto v = item_string_option(options, "id"))
        kind = the_item_db.ensure(data::InstanceId{*v}).legacy_id;
    auto created = itemcreate(*inv, kind, x, y, number);
    if (!created)
        return std::nullopt;
    return created.unwrap();
}

std::optional<ItemRef> Item_create(const Position& position, Table options)
{
    return Item_create_xy(position.x, position.y, options);
}

/// Makes an item at the cell (on the ground of the current map, or in
/// `options.inventory`): of the kind `id`, `number` of them, or as `options`
/// say (`id`, `number`, `level`, `quality`...; a kind drawn at random under the
/// filter when no `id` is given). Nil when none could be made.
std::optional<ItemRef> Item_create_with_id_xy(int x, int y, const std::string& id)
{
    Table options = lua->get_state()->create_table();
    options.set("id", id);
    return Item_create_xy(x, y, options);
}

std::optional<ItemRef> Item_create_with_id(const Position& position, const std::string& id)
{
    return Item_create_with_id_xy(position.x, position.y, id);
}

std::optional<ItemRef> Item_create_with_number_xy(int x, int y, const std::string& id, int number)
{
    Table options = lua->get_state()->create_table();
    options.set("id", id);
    options.set("number", number);
    return Item_create_xy(x, y, options);
}

std::optional<ItemRef> Item_create_with_number(const Position& position, const std::string& id, int number)
{
    return Item_create_with_number_xy(position.x, position.y, id, number);
}

/// What the game remembers of the kind `id`: `element` 0 whether the kind is
/// known (identified), 1 how many were generated, 2 whether the player has
/// read one (a spellbook). 0 for another element or an unknown kind.
int Item_memory(int element, const std::string& id)
{
    if (element < 0 || element > 2)
        return 0;
    const auto* kind = the_item_db[data::InstanceId{id}];
    if (!kind)
        return 0;
    return itemmemory(static_cast<std::size_t>(element), static_cast<std::size_t>(kind->legacy_id));
}

// A trade good's rate in the current town. A negative `param1`, which
// scripts can set, names no trade good: 0, and the rate table is left as
// it is.
int Item_trade_rate(const ItemRef& item)
{
    const auto* kind = the_item_db[static_cast<int>(item->id)];
    if (!kind || kind->category != trade_goods_category)
        return 0;
    if (item->param1 < 0)
        return 0;
    return trate(static_cast<std::size_t>(item->param1));
}

/// The first item of the kind `id` in `location`
/// ([ItemFindLocation](#itemfindlocation)); nil when there is none.
std::optional<ItemRef> Item_find(const std::string& id, const std::string& location)
{
    const auto& kind = the_item_db.ensure(data::InstanceId{id});
    const auto where = LuaEnums::ItemFindLocationTable.ensure_from_string(location);
    auto found = item_find(static_cast<ItemId>(kind.legacy_id), where);
    if (!found)
        return std::nullopt;
    return found.unwrap();
}

/// A weight as the game writes it ("1.2s").
std::string Item_weight_string(int weight)
{
    return cnvweight(weight);
}

void bind(const Table& module)
{
    module.set_function("count", overload(&Item_count));
    module.set_function("has_enchantment", overload(&Item_has_enchantment));
    module.set_function("itemname", overload(&Item_itemname));
    module.set_function(
        "create",
        overload(
            &Item_create,
            &Item_create_xy,
            &Item_create_with_id,
            &Item_create_with_id_xy,
            &Item_create_with_number,
            &Item_create_with_number_xy));
    module.set_function("memory", overload(&Item_memory));
    module.set_function("trade_rate", overload(&Item_trade_rate));
    module.set_function("find", overload(&Item_find));
    module.set_function("weight_string", overload(&Item_weight_string));
}

} // namespace quarn::lua::api::modules::module_Item
