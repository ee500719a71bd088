#pragma once

// Item verbs: using, dipping and drinking an item (wells included), the
// effects of liquids on whoever drinks them or is hit by them, cursed
// equipment, cursed dips and passive identification. The inventory menu
// and the NPC turns call the commands; the effect dispatcher reaches the
// liquids through `magic`.
//
//     const auto result = do_drink_command(cdata.player(), potion);
//     // the potion's effect ran through `magic`; 150 nutrition were added

#include <optional>
#include <string>
#include <vector>

#include "app/enums.hpp"
#include "game/turn/turn_result.hpp"
#include "game/item/item.hpp"

namespace quarn
{

class Character;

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


} // namespace quarn
