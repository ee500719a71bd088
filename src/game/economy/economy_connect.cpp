// Where the economy's routines are called from: map entry,
// sleeping, dropping and picking up, the plant and pick-up commands and the
// container shops.

#include "game/activity/activity.hpp"
#include "game/command/map_commands.hpp"
#include "game/economy/economy.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/item/item_seams.hpp"
#include "game/town/shop_stock.hpp"

namespace quarn
{

void connect_economy()
{
    item_seams::update_museum() = [] { update_museum(); };

    auto& commands = map_command_steps();
    commands.try_to_grow_plant = [](bool on_field) { try_to_grow_plant(on_field ? 1 : 0); };
    commands.shop_sell_item = [] { shop_sell_item(nullptr); };
}

} // namespace quarn
