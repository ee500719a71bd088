#pragma once

// The economy's formulas: item prices and medal values, service costs,
// recurring bills, money, random object and quality levels, and fame.
// They read the player (slot 0), `game_data` and the item records; the ones
// that draw from the global random engine say so.

#include <string>

#include "game/item/item.hpp"

namespace quarn
{

class Character;

/// Price of an item: mode 0 the player buys, 1 the player sells, 2 the
/// player's own shop sells. At least 1.
int calcitemvalue(const ItemRef& item, int mode);

/// Price in small medals.
int calcmedalvalue(const ItemRef& item);

int calcinvestvalue(const Character& shopkeeper);
int calcguiltvalue();
int calc_adventurer_hire_cost(const Character& chara);
/// Monthly wage of a servant by its role.
int calc_servant_hire_cost(const Character& chara);
/// Gives the character money (draws).
void generatemoney(Character& chara);
/// Wages of all staff of the current map; also stored in `game_data`.
int calccosthire();
int calccostbuilding();
int calccosttax();
int calcmealvalue();
/// Cost to refill the character's special ammunition; refills it when
/// `reload`.
int calc_ammo_reloading_cost(Character& owner, bool reload);
int calccargoupdate();
int calccargoupdatecost();
/// Identification fee: kind 0 one item, 1 all items, 2 full analysis.
int calcidentifyvalue(int kind);
int calc_skill_training_cost(int skill, const Character& chara, bool discount);
int calc_skill_learning_cost(int skill, const Character& chara, bool discount);
int calc_resurrection_value(const Character& chara);
int calc_slave_value(const Character& chara);
int calcrestorecost();
/// Money of a new character, or floor money for an owner below 0 (draws).
int calcinitgold(int owner);
int calcshopreform();
/// A random object level near `level` (draws).
int calcobjlv(int level);
/// A random quality level 1 to 5 near `quality` (draws).
int calcfixlv(Quality quality);
/// Fame gained from a base amount (may draw).
int calc_gained_fame(const Character& chara, int base);
/// Takes fame away and returns how much (may draw).
int decrease_fame(Character& chara, int divisor);
/// The character's age as text.
std::string calc_age(const Character& chara);

} // namespace quarn
