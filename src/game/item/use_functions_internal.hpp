#pragma once

// Shared by the files of the built-in use functions: how a use function
// ends, and the use functions that have a file of their own.

#include <string>

#include "app/enums.hpp"
#include "game/item/item.hpp"
#include "game/turn/turn_result.hpp"

namespace quarn
{

class Character;

namespace usefn
{

/// Time was spent: the burden is recomputed.
TurnResult spent();
/// No time was spent: the screen is redrawn.
TurnResult refused();
/// Says a message with a colour.
void say(const std::string& text, ColorIndex color = ColorIndex::none);
/// The small effect sheet `kind` over a character.
void animation(int kind, const Character& chara);
/// The character on the cell a direction prompt chose (`tlocx`, `tlocy`);
/// null when cancelled or when no one stands there.
Character* ask_direction_target(bool& cancelled);

// Devices aimed at a character.
TurnResult stethoscope();
TurnResult dresser();
TurnResult leash(const ItemRef& leash);
TurnResult sand_bag(const ItemRef& bag);

// Things set up on the map, and the weather.
TurnResult shelter(const ItemRef& shelter);
TurnResult mine(const ItemRef& mine);
TurnResult nuke(const ItemRef& bomb);
TurnResult gem_stone_of_vavazera();
TurnResult statue_of_vozev(const ItemRef& statue);
TurnResult chair(const ItemRef& chair);

// The gene machine.
TurnResult gene_machine();

} // namespace usefn

} // namespace quarn
