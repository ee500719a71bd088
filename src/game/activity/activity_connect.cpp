// Where the activities meet the turn loop and the item commands.

#include "game/activity/activity.hpp"
#include "game/activity/steal_sex_perform.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/item/item_ops.hpp"
#include "game/item/item.hpp"
#include "game/item/pick_up.hpp"
#include "text/message.hpp"

namespace quarn
{

void connect_activities()
{
    connect_steal_sex_perform();
}

} // namespace quarn
