#pragma once

// The colour modulation by which chips and sprite parts are drawn in one of
// the text colours: 255 minus the row of `c_col` for each channel.

namespace quarn
{

/// Sets the modulation of `buffer` to colour index `color` (below 0 counts
/// as 0).
void tint_by_color_index(int buffer, int color);

/// Puts the modulation of `buffer` back to none.
void reset_tint(int buffer);

} // namespace quarn
