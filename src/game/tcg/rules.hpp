#pragma once

// The rules of a card match: putting and sacrificing hand cards, damage to
// cards and sides, the grave, the action stack, dealing, drawing and the
// turn loop, and the AI that plays a side. State lives in match_state.hpp;
// every change the user should see is followed by tcgdraw().


namespace quarn
{

int putcard(int slot, int side);
void saccard(int slot, int side);
void gravecard(int slot);
void dmgcard(int slot, int damage);
void dmgplayer(int side, int damage);
void tcg_push_action(int slot, int code);
void actionproc();

// Deals 30 random cards to each side; false (logged) when no card id costs
// more than 0, so no match can start.
bool tcg_deal_cards();
void getrandomcard(int side);
void delbottomcard(int side);
// Cards a side draws before its first turn: fewer with more domains.
int tcg_start_hand_size(int domains);
// Sets up and plays one match between two AI sides on a table centred in
// the game window; returns gameover(), or 0 when no match could start.
int tcgmain();

// The score of a put option of the current side's hand card.
int tcg_ai_put_score(int slot);
void tcg_proc_ai_elist();
int tcg_try_sacrifice();
void tcg_proc_ai();
// Whether a key or mouse button was newly pressed, which makes side 0 of a
// self-playing match lose.
bool tcg_stop_key_pressed();
// 1 when such a key came while the table was animating.
extern int stopkey_at_tcg;

} // namespace quarn
