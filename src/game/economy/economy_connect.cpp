// Where the economy's routines are called from: map entry,
// sleeping, dropping and picking up, the plant and pick-up commands and the
// container shops.

#include "game/activity/activity.hpp"
#include "game/economy/economy.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/item/item_seams.hpp"
#include "game/town/shop_stock.hpp"

namespace quarn
{

void connect_economy()
{
    item_seams::update_museum() = [] { update_museum(); };
}

} // namespace quarn
