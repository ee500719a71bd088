#pragma once

// What a wish can grant: the sixteen special wishes, a creature's card or
// figure (or, in wizard mode, the creature itself), an item and a skill.
// Wishing (game/wish/wish.hpp) calls these stages in its fixed order,
// and the text prompt that asks for a wish.
//
//     fix_wish("Skill mining") == "mining" // in English

#include <string>

namespace quarn
{

class Character;

/// The wish as the item and skill searches compare it: in Japanese without
/// commas and blanks, in every other language lower-cased; always without
/// the words that name the kind of wish.
std::string fix_wish(const std::string& wish);

/// The character kind whose name best matches the wish (the words of cards
/// and figures removed); 37 when none matches.
int select_wished_character(const std::string& wish);

/// The special wishes: true when the wish was one of them and was granted.
bool grant_special_wishing(const std::string& wish);

/// The card, summoning and figure wishes; true when one was granted.
bool grant_character_wish(const std::string& wish);

/// The item wish: the best-matching kind is created at the wisher's feet.
bool grant_item_wish(Character& wisher);

/// The skill wish: the best-matching skill is learned or improved.
bool grant_skill_wish();

/// The text box in which the player types a wish; the text typed.
std::string ask_wish_text();

} // namespace quarn
