#pragma once

// One copy of a batch that the drawing API draws at once
// (snail::hsp::gcopy_all), kept apart so that the code that gathers a batch
// does not include the whole drawing API.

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

} // namespace quarn::snail::hsp
