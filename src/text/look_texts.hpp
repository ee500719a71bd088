#pragma once

// Texts that describe what the player looks at or what changes in a
// character: the items on a cell, the location at a world-map cell, the
// panel drawn while the player looks at or targets a cell, the danger of a
// target compared with its attacker, skill changes, the armour class name
// and the bonus lines of the self-analysis and blessing lists. The words
// come from the localisation store; only the look panel draws.

#include <string>

#include "game/item/item.hpp"

namespace quarn
{

class Character;

/// The items on cell (x, y) of the current map; empty when there are none.
std::string txtitemoncell(int x, int y);

/// "You see ..." for the world-map location of record (a, b) of `bddata`;
/// empty when there is none.
std::string txtbuilding(int a, int b);

/// The danger grade 0 (harmless) to 10 of a target of level `target` for an
/// attacker of level `attacker`.
int target_danger_grade(int attacker, int target);

/// The target's danger for the attacker, in words.
std::string txttargetlevel(const Character& attacker, const Character& target);

/// Draws the look panel for cell (x, y) above the message window and sets
/// `cansee` to whether the cell is in sight.
void txttargetnpc(int x, int y);

/// The message of a skill of `c` rising (`increase`) or falling.
std::string txtskillchange(const Character& c, int skill, bool increase);

/// "(Light)", "(Medium)" or "(Heavy)" by the weight of the worn armour.
std::string get_armor_class_name(const Character& c);

/// Appends one line of an ability's bonus to `buff(0)`; nothing for 0.
void cnvbonus(int ability, int bonus);

} // namespace quarn
