#include "ui/key_labels.hpp"

#include "legacy/globals.hpp"
#include "ui/platform.hpp"

namespace quarn
{

namespace
{

// The text of a label on the plate of w x h pixels at (x, y).
void draw_key_text(const std::string& text, int x, int y, int w, int h)
{
    auto& c = ui::platform();
    c.font(13, 0);
    const auto [tw, th] = c.text_size(text);
    bmes(text, x + (w - tw) / 2 - 2, y + (h - th) / 2, {250, 240, 230, 255}, {50, 60, 80, 255});
}

} // namespace

void draw_select_key(const std::string& text, int x, int y)
{
    auto& c = ui::platform();
    c.gmode(0, 255);
    const auto size = c.asset_size("select_key");
    const auto [w, h] = size;
    // The labels are drawn into the interface sheet, which holds the plate
    // itself; a copy within one buffer goes through the scratch texture.
    // The plate's copy that start-up made is the same pixels from another
    // buffer.
    if (c.buffer_size(key_plate_buffer) == size)
        c.gcopy(key_plate_buffer, 0, 0, w, h, x, y);
    else
        c.draw("select_key", x, y);
    draw_key_text(text, x, y, w, h);
    c.gmode(2, 255);
}

void draw_init_key_select_buffer()
{
    auto& c = ui::platform();
    const int previous = c.current_buffer();
    // A copy within one buffer goes through the scratch texture, switching
    // the render target twice, and each switch waits for the renderer to
    // finish: the plate is copied out of buffer 3 once and the eighteen
    // labels are copied from there.
    const auto [w, h] = c.asset_size("select_key");
    c.buffer(key_plate_buffer, w, h);
    c.gmode(0, 255);
    c.draw("select_key", 0, 0);
    c.gsel(3);
    for (int i = 0; i < 18; ++i)
    {
        const int x = 72 + 24 * i;
        c.gmode(0, 255);
        c.gcopy(key_plate_buffer, 0, 0, w, h, x, 30);
        draw_key_text(key_select(i), x, 30, w, h);
    }
    c.gmode(2, 255);
    c.gsel(previous);
}

} // namespace quarn
