#pragma once

// The casino: using a casino table opens it on the text-adventure screen
// (txtadv_screen.hpp), where the player sits down at a simplified
// blackjack played on the card table (casino_card.hpp) for casino chips,
// the crafting material 1 (`mat(1)`). The first visit of a game gives ten
// chips. Prizes won by a streak wait in the temporary inventory until the
// player leaves, when the inventory menu's take operation hands them over;
// what is left there is gone.
//
// It owns the screen's globals (`atbuff`, `txtadvmsgfix`), the card table
// and the rules of the game. It calls the screen update, the messages,
// item creation (`flt`, `itemcreate_tmp_inv`), `calcobjlv`,
// `modify_karma`, the autosave request, the inventory menu, the music and
// the map atlas.
//
//     casino_dealer();     // the use command's casino tables open it; runs
//                          // until the player leaves

namespace quarn
{

/// Opens the casino and runs the lobby until the player leaves.
void casino_dealer();
/// One showing of the lobby: true when the player left (the winnings were
/// handed over), false after a game of blackjack.
bool casino_start();
/// Hands the prizes over and closes the casino.
void casino_acquire_items();
/// One game of blackjack, from the bet to the payout; always true.
bool casino_blackjack();

// The rules of the blackjack table.

/// The round's result for the player: 1 win, 0 loss, -1 draw.
int blackjack_judge(int player_score, int dealer_score);
/// Whether the bet of `bet` chips is offered to a player holding `chips`.
bool blackjack_bet_offered(int bet, int chips);
/// The cheat's threshold: a cheat passes when a draw up to the cheating
/// skill is at least a draw up to it.
int blackjack_cheat_threshold(int bet);
/// Draws whether a cheat at the given skill level and bet passes.
bool blackjack_cheat_passes(int skill_level, int bet);
/// The quality (`Quality`) of the streak's prize.
int blackjack_prize_quality(int wins, int bet);
/// The attempts at creating the streak's prize before it is given up (the
/// temporary inventory may be full).
inline constexpr int blackjack_prize_attempts = 100;

} // namespace quarn
