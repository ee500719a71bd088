// Where the item verbs, meals and curses meet the inventory menu, the NPC
// turns, the turn loop, map entry and the effect dispatcher.

#include "game/activity/activity.hpp"
#include "game/chara/character.hpp"
#include "game/item/food.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/item/item_seams.hpp"
#include "game/item/item_verbs.hpp"
#include "game/magic/magic.hpp"
#include "game/state/variables.hpp"
#include "game/state/game_data.hpp"
#include "ui/map_view.hpp"
#include "ui/prompt.hpp"

namespace quarn
{

void connect_item_verbs()
{
    magic_handlers().liquids = [](Character& caster, Character& target, int id) {
        return liquid_effect(caster, target, id);
    };

    item_seams::foodname() = [](int type, const std::string& origin, int quality, int chara_id) {
        return foodname(type, origin, quality, chara_id);
    };

    map_view_seams::torch_lit() = [] { return player_torch_lit(); };
}

} // namespace quarn
