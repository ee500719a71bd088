#pragma once

// The card collection and the player's five decks: the deck rules, the deck
// analysis (size, domains, starting life and hand), the deck files and what
// using a card or the card deck does. The collection `card` (column 0: the
// copies owned, by card id) and the edited deck `deck` (copies by card id)
// are game-state tables; the deck sizes and the main deck are game data.

#include <string>

#include "game/item/item.hpp"
#include "app/quarn_vector.hpp"

namespace quarn
{

// The deck being edited (0 to 4) and its recorded size when editing began.
extern int curdeck;
extern int decksizebk_at_tcg;
// Scratch: entry k is 1 when domain k occurs.
extern quarn_vector1<int> domain_at_tcg;

// The file name of deck n among the save's files: "deck_" n ".s2".
std::string tcg_deck_file(int deck_number);
bool tcg_deck_exists(int deck_number);

// Size and domains of deck `curdeck` over the listed instance rows; writes
// its size and player 0's domains, starting life and max mana.
void calcdecksize();
int calcstartcard(int side);
void calcstartattb(int side);

// Whether one more copy of the card may go into the edited deck, and
// whether one may come out.
bool tcg_deck_can_add(int id);
bool tcg_deck_can_remove(int id);
// A creature of cost 0 never goes into a deck.
bool tcg_card_refused_in_decks(int slot);

// Use function 38: the used card enters the collection while the player
// holds a card deck. Use function 37: the deck editor.
void tcg_use_card(const ItemRef& card_item);
void tcg_use_card_deck();

} // namespace quarn
