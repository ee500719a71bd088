#pragma once

// Item verbs: using, dipping and drinking an item (wells included), the
// effects of liquids on whoever drinks them or is hit by them, cursed
// equipment, cursed dips and passive identification. The inventory menu
// and the NPC turns call the commands; the effect dispatcher reaches the
// liquids through `magic`. What belongs to subsystems built elsewhere goes
// through item_verb_steps(), whose empty entries are steps left out.
//
//     const auto result = do_drink_command(cdata.player(), potion);
//     // the potion's effect ran through `magic`; 150 nutrition were added

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/enums.hpp"
#include "game/turn/turn_result.hpp"
#include "game/item/item.hpp"

namespace quarn
{

class Character;

struct ItemVerbSteps
{
    /// The character becomes pregnant. Empty: nothing.
    std::function<void(Character&)> get_pregnant;
    /// A love miracle leaves its gifts. Empty: nothing.
    std::function<void(Character&)> lovemiracle;
    /// A map effect on a cell. Empty: none placed.
    std::function<void(int x, int y, int type, int image, int turns, int power, int owner)> mef_add;
    /// The choice prompt at the prompt position: the index chosen, -1
    /// when cancelled. Empty: always cancelled.
    std::function<int(const std::vector<std::string>& entries)> choose;
    /// The blending and crafting menus and the casino. Empty: nothing opens.
    std::function<TurnResult()> blending_menu;
    std::function<void()> crafting_menu;
    std::function<void()> casino_dealer;
    /// Planting a seed and the gacha machine. Empty: nothing happens.
    std::function<TurnResult(const ItemRef&)> do_plant;
    std::function<TurnResult(const ItemRef&)> do_gatcha;
    /// The built-in behaviour of use functions 5 to 49; empty result: the
    /// function has none. Empty: none has one.
    std::function<std::optional<TurnResult>(const ItemRef&, int function)> use_function;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("get_pregnant", get_pregnant);
        v("lovemiracle", lovemiracle);
        v("mef_add", mef_add);
        v("choose", choose);
        v("blending_menu", blending_menu);
        v("crafting_menu", crafting_menu);
        v("casino_dealer", casino_dealer);
        v("do_plant", do_plant);
        v("do_gatcha", do_gatcha);
        v("use_function", use_function);
    }
};

ItemVerbSteps& item_verb_steps();

/// The "use" verb on one item of the player.
TurnResult do_use_command(ItemRef item);
/// The built-in behaviour of use function `function`; empty when it has
/// none here.
std::optional<TurnResult> run_use_function(const ItemRef& item, int function);
/// Whether the player's torch is lit (it lightens dungeons).
bool player_torch_lit();
/// The "dip" verb: the ingredient is applied to the target.
TurnResult do_dip_command(const ItemRef& ingredient, const ItemRef& target);
/// Drinks a potion or draws from a well.
TurnResult do_drink_command(Character& drinker, const ItemRef& item);
/// A potion acting on its drinker (also thrown or spilled potions).
bool drink_potion(Character& drinker, const OptionalItemRef& potion);
bool drink_well(Character& drinker, const ItemRef& well);

/// The effects of liquids by id (milk, alcohol, water, ailment potions,
/// acid, molotov, love potion, salt, prayer); empty when `id` is not one.
std::optional<bool> liquid_effect(Character& caster, Character& target, int id);

/// One passive identification pass over the player's inventory.
void auto_identify();
void damage_by_cursed_equipments(Character& c);
/// A cursed liquid spoils or rusts the item.
void dipcursed(const ItemRef& item);
/// The argument that matches the curse state in `efstatus`.
int efstatusfix(int doomed, int cursed, int none, int blessed);

/// Installs the verbs into the inventory menu, the NPC turns, the turn
/// loop, map entry and the effect dispatcher. Called once at start-up.
void connect_item_verbs();

} // namespace quarn
