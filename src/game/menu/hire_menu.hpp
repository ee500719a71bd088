#pragma once

// The hire list: the characters of the current map that the player may
// move (operation 0), the hiring candidates of the day with their fees (1),
// or the dead who may be brought back (2), highest level first. The caller
// does the moving, paying or reviving:
//
//     const int slot = show_hire_menu(1);   // -1: cancelled

#include <string>

namespace quarn
{

class Character;

/// Whether the operation lists the character.
bool hire_menu_shows(int operation, const Character& chara);

/// The cost column of a row: the wage for operation 0, the fee with the
/// wage in parentheses for 1, nothing for 2.
std::string hire_menu_cost_text(int operation, const Character& chara);

/// Builds the list of the operation in `list` and `listmax`.
void hire_menu_populate(int operation);

/// Runs the menu: the chosen slot, or -1 when cancelled.
int show_hire_menu(int operation);

} // namespace quarn
