#include "ui/key_labels.hpp"

#include "game/state/variables.hpp"
#include "ui/platform.hpp"

namespace quarn
{

void draw_select_key(const std::string& text, int x, int y)
{
    auto& c = ui::platform();
    c.gmode(0, 255);
    c.font(13, 0);
    c.draw("select_key", x, y);
    const auto [w, h] = c.asset_size("select_key");
    const auto [tw, th] = c.text_size(text);
    bmes(text, x + (w - tw) / 2 - 2, y + (h - th) / 2, {250, 240, 230, 255}, {50, 60, 80, 255});
    c.gmode(2, 255);
}

void draw_init_key_select_buffer()
{
    auto& c = ui::platform();
    const int previous = c.current_buffer();
    c.gsel(3);
    for (int i = 0; i < 18; ++i)
        draw_select_key(key_select(i), 72 + 24 * i, 30);
    c.gsel(previous);
}

} // namespace quarn
