#pragma once

// One copy of a batch that the drawing API draws at once
// (snail::hsp::gcopy_all), kept apart so that the code that gathers a batch
// does not include the whole drawing API.

#include "media/color.hpp"

namespace quarn::snail::hsp
{

/// One unscaled copy of a rectangle of buffer `source` to (dst_x, dst_y).
struct Copy
{
    int source;
    int src_x;
    int src_y;
    int width;
    int height;
    int dst_x;
    int dst_y;
};

/// An additive copy of a batch drawn by snail::hsp::gcopy_all before its
/// other copies: the copy as gcopy draws it in copy mode 5 at `alpha`.
struct AddedCopy
{
    Copy copy;
    int alpha;
};

/// One step of a batch drawn by snail::hsp::gdraw_all: a copy as gcopy
/// draws it, or, with `fill`, a box of `colour` over the rectangle the copy
/// would cover (its destination and size), as boxf draws it.
struct Step
{
    Copy copy;
    bool fill = false;
    Color colour{0, 0, 0, 0};
};

} // namespace quarn::snail::hsp
