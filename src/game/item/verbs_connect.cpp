// Where the item verbs, meals and curses meet the inventory menu, the NPC
// turns, the turn loop, map entry and the effect dispatcher.

#include "game/activity/activity.hpp"
#include "game/chara/character.hpp"
#include "game/combat/combat_steps.hpp"
#include "game/item/food.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/item/item_seams.hpp"
#include "game/item/item_verbs.hpp"
#include "game/magic/magic.hpp"
#include "game/map/map_entry.hpp"
#include "game/state/variables.hpp"
#include "game/state/game_data.hpp"
#include "lua_env/api/api_seams.hpp"
#include "ui/map_view.hpp"
#include "ui/prompt.hpp"

namespace quarn
{

void connect_item_verbs()
{
    auto& inventory = inventory_steps();
    inventory.do_drink_command = [](Character& c, const ItemRef& item) { return do_drink_command(c, item); };
    inventory.do_use_command = [](const ItemRef& item) { return do_use_command(item); };
    inventory.do_dip_command = [](const ItemRef& ingredient, const ItemRef& target) {
        return do_dip_command(ingredient, target);
    };

    magic_handlers().liquids = [](Character& caster, Character& target, int id) {
        return liquid_effect(caster, target, id);
    };

    map_entry::hooks().foods_get_rotten = [] { foods_get_rotten(); };
    lua::api::seams::chara_steps().eat_rotten_food = [](Character& c) { eat_rotten_food(c); };
    combat_steps().make_dish = [](const ItemRef& food, int quality) { make_dish(food, quality); };
    item_seams::foodname() = [](int type, const std::string& origin, int quality, int chara_id) {
        return foodname(type, origin, quality, chara_id);
    };

    item_verb_steps().use_function = [](const ItemRef& item, int function) {
        return run_use_function(item, function);
    };
    map_view_seams::torch_lit() = [] { return player_torch_lit(); };

    // The living weapon's choice of growth, at the prompt position.
    item_verb_steps().choose = [](const std::vector<std::string>& entries) {
        Prompt prompt;
        for (const auto& entry : entries)
            prompt.append(entry, snail::Key::none);
        return prompt.query(promptx, prompty, 400);
    };
}

} // namespace quarn
