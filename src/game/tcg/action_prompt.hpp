#pragma once

// How a human side acts in a card match: a cursor over the four card rows
// and side 0's deck pile, and the three-icon chooser that opens on a card.
// Input comes from the menu context's key check; the rules carry out what
// is chosen.

#include "app/quarn_vector.hpp"

namespace quarn
{

// Which chooser entries the current card offers (1) or not (0): 0 put,
// declare attack or block, 1 sacrifice, 2 use skill.
extern quarn_vector1<int> act_at_tcg;
// The chooser's answer: 0, 1, 2, or -1 for none.
extern int f_at_tcg;

// Runs until the phase or the answer is over (see the rules for each way
// out); the match state tells what happened.
void tcg_prompt_action();
void cslineup();
void cslinedown();
void csfix();
// The chooser for `cc_at_tcg`; leaves its answer in `f_at_tcg`.
void tcg_update_selection();

} // namespace quarn
