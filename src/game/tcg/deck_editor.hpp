#pragma once

// The left side panel of the card screen (the turn, both sides' life and
// mana and the phase list in a match; the edited deck's numbers in the deck
// editor) and the card-list menu.

#include <string>

#include "game/state/quarn_vector.hpp"

namespace quarn
{

// What the card-list menu lists: entry 0 is its mode (0 deck editing, 1 the
// deck cards of the race `deckrefn_at_tcg`, 2 the whole deck).
extern quarn_vector1<int> deckmode_at_tcg;
extern std::string deckrefn_at_tcg;

// Draws "bg_card" at the table's corner, the panel of the current mode and
// the help line.
void tcg_draw_deck_editor();

// The card-list menu over the current side's deck slots, by the mode in
// `deckmode_at_tcg`; gives `rtval_at_tcg`: 1 when a card was taken in a
// match (the slot at the cursor), 0 otherwise.
int tcg_draw_menu();
// One frame of the menu's tabs, cards, hint and page number, not presented.
void tcg_draw_selection();

// What the deck editor's card list says when the current tab lists nothing:
// that no card is owned yet and how one is added, or that none belongs to
// the tab.
// Wraps the cursor and recomputes the first row shown.
void tcg_update_page();

// The listed entries' count (the slots are `dlist_at_tcg`), the first card
// row shown, the tabs (filter and text of each), the current tab.
extern int dlistmax_at_tcg, page_at_tcg, cfmax_at_tcg, ccf_at_tcg;
extern quarn_vector1<int> cflist_at_tcg;
extern quarn_vector1<std::string> cfname_at_tcg;
extern int rtval_at_tcg;

// Fills the list for the current tab and puts the cursor on its first
// entry.
void tcg_build_card_list();

// The deck editor: the list of the five decks, editing one from the
// collection or setting it as the main deck, until the list is cancelled.
void tcgdeck();
// The deck list's line of deck `deck_number`.
std::string tcg_deck_list_line(int deck_number);

} // namespace quarn
