#include "game/item/inventory.hpp"
#include "lua_api/modules/modules.hpp"

namespace quarn::lua::api::modules::module_Inventory
{

// Each gives the live inventory, which lives as long as the game.
Inventory* Inventory_player()
{
    return &g_inv.pc();
}

Inventory* Inventory_map()
{
    return &g_inv.ground();
}

Inventory* Inventory_tmp()
{
    return &g_inv.tmp();
}

void bind(const Table& module)
{
    module.set_function("player", overload(&Inventory_player));
    module.set_function("map", overload(&Inventory_map));
    module.set_function("tmp", overload(&Inventory_tmp));
}

} // namespace quarn::lua::api::modules::module_Inventory
