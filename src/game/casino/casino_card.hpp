#pragma once

// The card table behind the casino's blackjack: one shuffled deck of 52
// playing cards in a pile on the screen, a few players with a row of holder
// slots each, and the animations of serving, turning and discarding a card.
// Nothing of it is saved; every round starts a fresh deck.
//
//     initcard(60, 160, 0);
//     cardplayerinit(2, 5);
//     cardplayeradd(0, 220, 124);
//     cardplayeradd(1, 220, 240);
//     opencard2(servecard(1), 0);     // one card to player 1, face up
//     const int score = cpscore(1);   // its blackjack value

#include "app/quarn_vector.hpp"

namespace quarn
{

/// card_at_cardcontrol(field, card), cards 0 to 51 (entry 52 stays zero):
/// fields rank 1-13, suit 0-3, face-down flag, x, y, owner (-1: the pile).
enum CardField : int
{
    card_rank = 0,
    card_suit = 1,
    card_face_down = 2,
    card_x = 3,
    card_y = 4,
    card_owner = 5,
};

/// The holder slot fields of cardplayer_at_cardcontrol(field, player): the
/// first slot's x and y, then the card in slot k at field 10 + k (-1 empty).
inline constexpr int cardplayer_x = 1;
inline constexpr int cardplayer_y = 2;
inline constexpr int cardplayer_slot0 = 10;
inline constexpr int cardplayer_slots = 10;

// The table's state, read and arranged by its tests.
extern quarn_vector2<int> card_at_cardcontrol;
extern quarn_vector2<int> cardplayer_at_cardcontrol;
extern int cardplayermax_at_cardcontrol;
extern int cardholdermax_at_cardcontrol;
extern int cardmax_at_cardcontrol;
extern int pilex_at_cardcontrol;
extern int piley_at_cardcontrol;

/// A new shuffled deck with its pile at (x, y); `n` has no effect.
void initcard(int x, int y, int n);
/// A new table of `players` players using `holders` slots each.
void cardplayerinit(int players, int holders);
/// Places a player's first holder slot and empties its slots.
void cardplayeradd(int player, int x, int y);
/// Slides the top card of the pile into the player's first empty slot,
/// face down; the card, or 0 when the pile is empty.
int servecard(int player);
/// Turns a card face up with the flip animation.
int opencard2(int card, int mode);
/// The discard animation; the card leaves every holder slot.
int trashcard(int card);
void showcardpile();
void showcardholder();
void showcard();
/// The blackjack value of the player's hand (face-down cards count).
int cpscore(int player);
/// The card in the player's last filled slot; 0 when slot 0 is empty.
int lastcard(int player);
/// The player's first face-down card.
int cpblackcard(int player);
int cpcardnum(int player);
/// Cards still in the pile.
int pileremain();

} // namespace quarn
