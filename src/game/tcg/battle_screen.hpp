#pragma once

// The battle screen of a card match: the field row layout and the frame
// painting of the table.

namespace quarn
{

// Recomputes the targets of `side`'s field row; `new_slot` enters the row
// before its first non-creature, or -1.
void cardpos(int side, int new_slot);
// Paints the table until every card has reached its target.
void tcgdraw();
// Redraws the table background with the land rows and grave piles.
void tcg_update_mana();

} // namespace quarn
