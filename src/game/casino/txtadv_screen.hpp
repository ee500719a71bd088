#pragma once

// The text-adventure screen: a backdrop over the map area (buffer 4, from
// which the mode-9 screen update restores the screen), four header lines
// (`atxinfon`), a column of text lines kept in the note buffer `atbuff`,
// and a short list of choices that slides in, is picked by key or cursor
// and fades out. A line may open with a colour code that is not shown:
// "@BL" blue, "@GR" green, "@QM" dark green.
//
//     atxbg = "bg14";
//     atxinit();                          // text lines and choices emptied
//     noteadd("@GRYou feel lucky.");
//     list(0, 0) = 7;
//     listn(0, 0) = "Go on";
//     listmax = 1;
//     chatesc = -1;
//     txtadvmsgfix = 0;
//     txtadvscreenupdate = 1;
//     casino_choose_card();               // rtval(0) == 7

#include <string>

#include "media/color.hpp"

namespace quarn
{

/// The text lines, one per line.
extern std::string atbuff;
/// Vertical offset of the text lines and the choices: 0 or 240.
extern int txtadvmsgfix;

/// Empties the text lines and the choice list; draws the backdrop again
/// when `atxbg` differs from the one drawn last (`atxbgbk`).
void atxinit();
/// Draws the text lines and runs the choice list until a choice is made;
/// the chosen value is left in `rtval(0)`.
void casino_choose_card();
/// The current page of choices, without cursor, at (0, 0) of buffer 2.
void casino_prepare_choice_graphic();
/// The choices slide in.
void casino_adv_draw_mat();
/// The choices fade out.
void casino_fade_in_choices();

/// The text of a line without its colour code, and the colour it is drawn
/// in.
struct TxtadvLine
{
    std::string text;
    snail::Color color;
};
TxtadvLine txtadv_decode_line(const std::string& line);

/// Adds a text line (it may open with a colour code).
void txtadv_add_line(const std::string& line);
/// Adds a choice of the value with its text.
void txtadv_add_choice(int value, const std::string& text);

} // namespace quarn
