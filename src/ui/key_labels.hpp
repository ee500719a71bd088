#pragma once

// The key labels: small plates naming a selection key, drawn at run time
// into the interface sheet (buffer 3, row y = 30) so that list rows and
// prompts copy them from there.

#include <string>

namespace quarn
{

/// One label: the "select_key" plate at (x, y) of the selected buffer with
/// `text` centred on it.
void draw_select_key(const std::string& text, int x, int y);

/// The labels of rows 0 ... 17 from `key_select`, at (72 + 24 * i, 30) of
/// buffer 3; the selected buffer is kept.
void draw_init_key_select_buffer();

/// The buffer that holds a copy of the plate under the labels, the size of
/// the "select_key" picture: draw_init_key_select_buffer makes it, and every
/// label drawn after is copied from it (from the interface sheet's own plate
/// while it has not been made).
inline constexpr int key_plate_buffer = 10;

} // namespace quarn
