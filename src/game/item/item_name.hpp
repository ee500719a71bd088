#pragma once

// Item names: the display name of an item in the player's language, built
// in the buffer `s_` from how many there are, how far the item is
// identified, its curse state, material, ego words, the kind's true or
// unidentified name, the per-kind words (corpse owners, book titles,
// recipes ...) and a tail of facts (dice, bonuses, charges, countdowns).
//
//     txt(i18n::s.get("core.action.pick_up.execute", itemname(item, 0, true)));
//
// Naming may change the item: a kind the player knows makes it partly
// identified, and an out-of-range furniture word is cleared. The routines
// share `s_` and `skip_` and are not re-entrant: keep a copy of one name
// before asking for the next.

#include <string>

#include "game/item/item.hpp"
#include "media/color.hpp"

namespace quarn
{

class Character;

/// Set while a cooked dish is named by its dish name (so that the prefix
/// and base name are left out); 0 after every name.
extern int skip_;

/// The item's name; a number of 0 takes the item's own count.
/// `with_article` asks for the English article.
std::string itemname(const ItemRef& item, int number = 0, bool with_article = true);

/// Appends the per-kind words of the name to `s_`.
void itemname_additional_info(const ItemRef& item);

/// Makes a corpse or other remains carry the character kind it came from,
/// with the weight and worth that follow from the character.
void remain_make(const ItemRef& item, const Character& chara);

/// The colour of the item's row in a list: a no-drop mark, else its known
/// curse state, else black.
snail::Color cs_list_get_item_color(const Item& item);

} // namespace quarn
