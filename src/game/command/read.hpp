#pragma once

// The read command: scrolls, spellbooks, ancient books, recipes, plain
// books and textbooks, for the player and for NPCs. The kind of the item
// picks the routine (game/magic/item_effects.hpp).

#include <string>

#include "game/item/item.hpp"
#include "game/turn/turn_result.hpp"

namespace quarn
{

class Character;

/// The reader reads the item; 7 (turn end) unless a deed builds.
TurnResult do_read_command(Character& reader, const ItemRef& item);
bool read_scroll(Character& reader, const ItemRef& scroll);
/// Starts, advances or finishes reading a spellbook, an ancient book or a
/// recipe.
bool decode_book(Character& reader, const ItemRef& book);
bool read_normal_book(Character& reader, ItemRef book);
bool read_textbook(Character& reader, ItemRef book);

} // namespace quarn
