#include <optional>

#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "lua_api/classes/classes.hpp"

namespace quarn::lua::api::classes::class_LuaInventory
{

namespace
{

bool LuaInventory_has_free_slot(Inventory& inv)
{
    return inv.has_free_slot();
}

// Merges the whole of `item` into an equal item of the inventory; the
// item that took it, or nil when none could.
std::optional<ItemRef> LuaInventory_stack(Inventory& inv, const ItemRef& item, bool show_message)
{
    const auto [stacked, into] = inv_stack(inv, item, show_message);
    if (!stacked)
        return std::nullopt;
    return into;
}

// A snapshot sequence of the occupied slots, in slot order.
Table LuaInventory_as_table(Inventory& inv, ThisState state)
{
    Table list = create_table(state);
    long long n = 0;
    for (const auto& item : inv)
        list.raw_set(++n, item);
    return list;
}

} // namespace



void bind(State& state)
{
    state.new_usertype<Inventory>("LuaInventory")
        .method("has_free_slot", &LuaInventory_has_free_slot)
        .method("stack", &LuaInventory_stack)
        .method("as_table", &LuaInventory_as_table);
}

} // namespace quarn::lua::api::classes::class_LuaInventory
