/*
 * Draws the tab strip for composite menus and holds the other helpers that need no template
 * parameter, so the class template in the header can call them for any result type. The
 * composite's update() redraws the game screen when a tab is entered, then draws the strip after
 * the tab's own update.
 */
#include "game/menu/ui_menu_composite.hpp"

#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "ui/platform.hpp"
#include "ui/window.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn::ui::composite_detail
{

namespace
{

void draw_single_menu_item(std::size_t index, const std::pair<int, std::string>& tab, bool current, int x, int y)
{
    auto& c = platform();
    const int i = static_cast<int>(index);
    c.draw_indexed("inventory_icon", x + 50 * i + 20, y - 24, tab.first);
    if (current)
    {
        c.gmode(5, 70);
        c.draw_indexed("inventory_icon", x + 50 * i + 20, y - 24, tab.first);
        c.gmode(2, 255);
    }
    // Centres the name under its icon by moving it left 3 pixels per unit of strlen_u: a length of
    // 8 shifts it by 24.
    bmes(tab.second,
         x + 50 * i - 3 * strlen_u(tab.second) + 46,
         y + 7,
         current ? snail::Color{255, 255, 255, 255} : snail::Color{165, 165, 165, 255},
         {0, 0, 0, 255});
}

} // namespace

std::string tab_name(const std::string& key)
{
    return i18n::s.get(key);
}

void redraw_game_screen()
{
    screenupdate = -1;
    update_screen();
    screenupdate = 0;
}

void draw_menu_icons(const std::vector<std::pair<int, std::string>>& tabs, std::size_t current)
{
    auto& c = platform();
    const int n = static_cast<int>(tabs.size());
    // Anchors the strip to the right edge: three tabs in a window 800 wide start at 590.
    const int x = windoww - 60 - 50 * n;
    c.font(sizefix - en * 2 + 12, 0);
    window2(x, 34, 50 * n + 40, 22, 5, 5);
    c.draw("radar_deco", x - 28, 26);
    for (std::size_t i = 0; i < tabs.size(); ++i)
        draw_single_menu_item(i, tabs[i], i == current, x, 34);
    bmes(key_prev + "," + key_next + ",Tab,Ctrl+Tab [" + i18n::s.get("core.ui.menu.change") + "]",
         windoww - 235,
         62,
         {255, 255, 255, 255},
         {0, 0, 0, 255});
}

} // namespace quarn::ui::composite_detail
