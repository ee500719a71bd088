#pragma once

// Food: what one meal does to its eater, the player's hunger clock,
// vomiting and anorexia, cooking a food into a dish, dish names and the
// rotting of raw food. A meal builds its attribute list in `fdlist` and
// its nutrition in `nutrition`, then turns both into experience and
// fullness:
//
//     apply_general_eating_effect(eater, food); // the caller removes a piece
//     show_eating_message(eater);

#include <string>

#include "game/item/item.hpp"
#include "app/quarn_vector.hpp"

namespace quarn
{

class Character;

/// The attribute list of the meal being eaten: skill id in row 0,
/// experience in row 1; at most 10 entries.
extern quarn_vector2<int> fdlist;
extern int fdmax;
/// The nutrition of the meal being eaten.
extern int nutrition;

/// One meal's effects on the eater; the food stays where it is.
void apply_general_eating_effect(Character& eater, const ItemRef& food);
/// The message of the hunger band the character is in, green.
void show_eating_message(const Character& c);
/// One tick of the hunger clock; speaks when a band boundary is crossed.
void get_hungry(Character& c);
void chara_vomit(Character& c);
/// Vomits when the character has anorexia.
void chara_anorexia(Character& c);
void cure_anorexia(Character& c);
void food_apply_curse_state(Character& c, CurseState state);
void get_sick_if_cursed(CurseState state, Character& c);

/// Makes `food` a dish of `quality` (picture, weight, freshness).
void make_dish(const ItemRef& food, int quality);
/// Cooks one piece of `food` with the cooking tool.
void food_cook(Character& cook, const ItemRef& tool, const ItemRef& food);
/// The name of a food of `type` made from `origin` at `quality`;
/// `chara_id` names the kind of a corpse, egg or milk (0 none).
std::string foodname(int type, const std::string& origin, int quality, int chara_id);
/// Lets every overdue raw food of every inventory rot (or dry).
void foods_get_rotten();
/// What rotten food does to its eater; replaces the meal's list.
void eat_rotten_food(Character& c);

/// Rotten: raw food past its date.
bool is_rotten(const Item& food);

} // namespace quarn
