/*
 * Draws a bar sized to its text from 128-pixel pieces of the caption asset, writes the text over
 * it and leaves the canvas in copy mode 2.
 */
#include "ui/caption.hpp"

#include <algorithm>

#include "game/variables.hpp"
#include "media/hsp_routines.hpp"
#include "ui/canvas.hpp"

namespace quarn
{

void ui_draw_caption(const std::string& text)
{
    auto& c = ui::canvas();
    c.gmode(0, 255);
    c.font(16 - en * 2, 0);
    const int width = std::min(8 * strlen_u(text) + 45, 760);
    for (int i = 0; i <= width / 128; ++i)
    {
        const int x = 20 + 128 * i;
        // A text length of 20 gives a width of 205, drawn as pieces of 128 and 77. A width of 256
        // leaves a last piece of 0, which is skipped.
        const int segment = i == width / 128 ? width % 128 : 128;
        if (segment <= 0)
            continue;
        c.draw_region("caption", x, 30, 0, 0, segment, 3);
        c.draw_region("caption", x, 32, 0, 3, segment, 22);
        c.draw_region("caption", x, 52, 0, 0, segment, 2);
    }
    c.mes(38, 30 + vfix + 4, text, {245, 245, 245, 255});
    c.gmode(2, 255);
    s(0) = text;
}

} // namespace quarn
