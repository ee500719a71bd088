#pragma once

// The battle screen of a card match: the table frame with its piles, cards,
// cursor and effects, one card on its own, the field row layout, the
// window's surround and the table background with its land rows and grave
// pieces. Drawing goes through ui::platform(); buffer 7 holds the card sprite
// sheet ("deco_card") and buffer 2 the card-art sheet "card0.bmp".

#include <optional>
#include <string>

#include "database/extent.hpp"
#include "app/quarn_vector.hpp"

namespace quarn
{

// The cursor of the action prompt: 1 while it waits for a key, its card-list
// row and its place in the row (-1 on row 0: side 0's deck pile).
extern int cursor_at_tcg, csline_at_tcg, cs_at_tcg;
// The card being acted on; painted over every other card.
extern int cc_at_tcg;
// The card-list menu's rows and its cursor.
extern quarn_vector1<int> dlist_at_tcg;
extern int dsc_at_tcg;
// "Begin", "Draw", "Main", "End" and an empty fifth entry.
extern quarn_vector1<std::string> phasen_at_tcg;

inline constexpr int tcg_sheet_buffer = 7;
inline constexpr int tcg_art_buffer = 2;
inline constexpr int tcg_holderspace = 80;
inline constexpr int tcg_spotspace = 80;
inline constexpr int tcg_gravespace = 22;

// Recomputes the targets of `side`'s field row; `new_slot` enters the row
// before its first non-creature, or -1.
void cardpos(int side, int new_slot);
// Paints frames 15 ms apart until every card has reached its target (at
// least one frame).
void tcgdraw();
// One card at its place; `menu` 1 highlights the card-list menu's cursor,
// 0 the action prompt's.
void tcgdrawcard(int slot, int menu);
// Tiles "deco_card_a" over the whole window, aligned on the table.
void tcgdrawbg();
// Fills the skill texts of the card details.
void tcg_show_refs();
void cardhelp(const std::string& text, int unused = 0);
void tcg_clear_cursor();
// Reloads "bg_card", selects buffer 0 and gives the last prompt result.
int tcg_draw_background();
// Redraws "bg_card" with both sides' land rows, land counts and graves.
void tcg_update_mana();

// Prepares the character chip of a card picture (chip + 1000 × colour) and
// tells where the prepared picture lies (buffer, x, y, frame width, height)
// and the chip's vertical offset in `offset`; nothing for a chip without a
// picture.
std::optional<Extent> tcg_prepare_chara_picture(int picture, int& offset);

} // namespace quarn
