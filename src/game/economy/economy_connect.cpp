// Where the economy's routines are called from: the hourly tick, map entry,
// sleeping, dropping and picking up, the plant and pick-up commands and the
// container shops.

#include "game/activity/activity.hpp"
#include "game/economy/economy.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/item/item_seams.hpp"
#include "game/map/map_entry.hpp"
#include "game/town/shop_stock.hpp"
#include "game/turn/hourly_tick.hpp"

namespace quarn
{

void connect_economy()
{
    auto& hourly = hourly_steps();
    hourly.update_museum = [] { update_museum(); };
    hourly.update_shop_and_report = [] { update_shop_and_report(); };
    hourly.supply_income = [] { supply_income(); };

    auto& entry = map_entry::hooks();
    entry.update_shop = [] { update_shop(); };
    entry.update_museum = [] { update_museum(); };
    item_seams::update_museum() = [] { update_museum(); };
}

} // namespace quarn
