#pragma once

// The left side panel of the card screen (the turn, both sides' life and
// mana and the phase list in a match; the edited deck's numbers in the deck
// editor) and the card-list menu.

#include <string>

#include "game/quarn_vector.hpp"

namespace quarn
{

// What the card-list menu lists: entry 0 is its mode (0 deck editing, 1 the
// deck cards of the race `deckrefn_at_tcg`, 2 the whole deck).
extern quarn_vector1<int> deckmode_at_tcg;
extern std::string deckrefn_at_tcg;

// Draws "bg_card" at the table's corner, the panel of the current mode and
// the help line.
void tcg_draw_deck_editor();

// The card-list menu over the current side's cards; gives the chosen slot or
// 0.
int tcg_draw_menu();

} // namespace quarn
