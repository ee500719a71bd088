#include "game/item/inventory.hpp"
#include "lua_env/api/modules/modules.hpp"

namespace quarn::lua::api::modules::module_Inventory
{

// Each gives the live inventory, which lives as long as the game.

/// The player's inventory.
Inventory* Inventory_player()
{
    return &g_inv.pc();
}

/// The items on the ground of the current map.
Inventory* Inventory_map()
{
    return &g_inv.ground();
}

/// The scratch inventory the game fills for shops and containers.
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
