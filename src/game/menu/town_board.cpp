// The town board's three tabs: post chart, economy and politics.

#include "game/menu/town_board.hpp"

#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/place_titles.hpp"
#include "ui/platform.hpp"
#include "game/screen/hud.hpp"
#include "game/screen/map_view.hpp"
#include "ui/list_draw.hpp"
#include "ui/ui_menu.hpp"
#include "ui/window.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

constexpr snail::Color town_black{0, 0, 0, 255};

// The basic tax rate in percent. The game data keeps no such figure yet:
// until the economy's taxes are connected it reads 0.
int town_basic_tax_rate()
{
    return 0;
}


void town_background()
{
    auto& c = ui::platform();
    c.asset_load("deco_politics");
    c.gsel(0);
    const auto [tile_w, tile_h] = c.asset_size("deco_politics_a");
    // Both size tests sit in the loop conditions because a tile of size 0 would never advance the
    // counter, and the loop would not end.
    for (int y = 0; tile_h > 0 && y < inf_ver; y += tile_h)
        for (int x = 0; tile_w > 0 && x < windoww; x += tile_w)
            c.draw("deco_politics_a", x, y);
    // The last tile row starts above inf_ver but can run past it, so the HUD is drawn after the
    // tiles to end up on top.
    render_hud();
}

// Opens a scroll window of `width` x `height` over the board's background.
void town_open_scroll(int width, int height)
{
    town_background();
    ui::platform().asset_load("ie_scroll");
    windowshadow(0) = 1;
    snd("core.scroll");
    // ww, wh, wx and wy are shared variables, not members. The economy and politics pages set them
    // through this call in init(), and their draw() reads them back. With windoww at 800 and a
    // width of 540, wx is 130 plus inf_screenx.
    ww = width;
    wh = height;
    wx = (windoww - width) / 2 + inf_screenx;
    wy = winposy(height);
}

int town_quest_id()
{
    return area_data.current().quest_town_id;
}

} // namespace

bool town_has_economy()
{
    return town_quest_id() != 0 && game_data.current_dungeon_level == 1;
}

namespace ui
{

namespace
{

// A town page leaves with the screen behind it redrawn when `closes`.
std::optional<UIMenu<DummyResult>::Result> town_page_closes(bool closes)
{
    // An empty optional keeps the page open. A result is passed on by the composite and so ends
    // the whole board, not just this tab.
    if (!closes)
        return std::nullopt;
    update_screen();
    return UIMenu<DummyResult>::Result::cancel();
}

} // namespace

void show_economy_info(int x, int y, const std::string& label, int now, int before)
{
    auto& c = platform();
    c.mes(x, y, label, town_black);
    const std::string value = std::to_string(now);
    c.mes(x + 130, y, value, town_black);
    const int w = c.text_size(value).first;
    const int change = now - before;
    // The value starts at x + 130, so the bracket begins 12 pixels after its right edge. With 950
    // now and 1000 before, the change is -50 and "(-50)" comes out red; an unchanged figure gives
    // a blue "(0)".
    c.mes(x + w + 142, y, "(" + std::to_string(change) + ")",
          change < 0 ? snail::Color{150, 0, 0, 255} : snail::Color{0, 0, 150, 255});
}

bool UIMenuTownChart::init()
{
    return true;
}

void UIMenuTownChart::update()
{
    // This page's init() sets nothing up, so it happens here, and an update puts the cursor back
    // on the first post. listmax stays 0 because draw() takes its boxes from pochart and not from
    // the list.
    listmax = 0;
    page = 0;
    pagesize = 16;
    cs = 0;
    cs_bk = -1;
    snd("core.chat");
    town_background();
    windowshadow(0) = 1;
    _town = town_quest_id();
    lv = 0;
    ui::wrap_menu_page();
}

void UIMenuTownChart::draw()
{
    ui_display_window(
        i18n::s.get("core.ui.town_chart.title"), strhint3b, inf_screenx + (windoww - 580) / 2, winposy(400), 580, 400);
    // Counted up again below, one for each box drawn. The early return for a place without an
    // economy leaves it at 0.
    keyrange = 0;
    cs_listbk();
    auto& c = platform();
    if (!town_has_economy())
    {
        c.font(14 - en * 2, 0);
        c.mes(wx + 40, wy + 50, i18n::s.get("core.ui.town_chart.no_economy"), town_black);
        return;
    }
    display_topic(i18n::s.get("core.ui.town_chart.chart", mapname(game_data.current_map)), wx + 40, wy + 34);
    int j = 0;
    for (std::size_t row = 0; row < 10; ++row)
    {
        int count = 0;
        // The count takes in the whole row, while the drawing loop stops at the first zero. Posts
        // therefore have to fill a row from the left without gaps, and the first empty row ends
        // the chart.
        for (std::size_t col = 0; col < 10; ++col)
            count += pochart(col, row, static_cast<std::size_t>(lv)) != 0;
        if (count == 0)
            break;
        const int y = wy + 70 + 55 * static_cast<int>(row);
        for (std::size_t col = 0; col < 10; ++col)
        {
            const int post = pochart(col, row, static_cast<std::size_t>(lv));
            if (post == 0)
                break;
            // Spreads the boxes evenly by the number of posts in the row. With ww at 580 and two
            // posts the step is 510 / 3 = 170, which puts them at wx + 170 and wx + 340.
            const int x = (ww - 70) / (count + 1) * (static_cast<int>(col) + 1) + wx;
            c.draw("deco_politics_b", x - 26, y - 3);
            key_list(j) = key_select(j);
            ++keyrange;
            display_key(x - 30, y + 21, j);
            c.font(sizefix - en * 2 + 12, 0);
            bmes(i18n::s.get_enum("core.politics.post", post), x - 2, y + 2 * jp);
            c.font(14 - en * 2, 0);
            cs_list(j == cs, i18n::s.get("core.ui.town_chart.empty"), x - 2, y + 20, 0, {10, 10, 10, 255});
            ++j;
        }
    }
    if (keyrange != 0)
        cs_bk = cs;
}

std::optional<UIMenuTownChart::Result> UIMenuTownChart::on_key(const std::string& action)
{
    if (turn_page_and_update(action))
        return std::nullopt;
    return town_page_closes(action == "cancel");
}

bool UIMenuTownEconomy::init()
{
    key_list(0) = key_enter;
    keyrange = 0;
    // One entry a page with listmax at 2 makes two pages: draw() shows the summary on page 0 and
    // the detail headings on the other.
    pagesize = 1;
    listmax = 2;
    town_open_scroll(540, 440);
    // The figures shown are always those of the first town.
    _town = 1;
    return true;
}

void UIMenuTownEconomy::update()
{
    ui::wrap_menu_page();
}

void UIMenuTownEconomy::draw()
{
    showscroll(strhint2 + strhint3b, wx, wy, ww, wh);
    auto& c = platform();
    c.font(14 - en * 2, 0);
    if (!town_has_economy())
    {
        c.mes(wx + 40, wy + 60, i18n::s.get("core.ui.city_chart.no_economy"), town_black);
        return;
    }
    const auto t = static_cast<std::size_t>(_town);
    if (page == 0)
    {
        display_topic(i18n::s.get("core.ui.economy.information"), wx + 65, wy + 50);
        display_topic(i18n::s.get("core.ui.economy.finance"), wx + 65, wy + 150);
        c.font(14 - en * 2, 0);
        // The figures lie in pairs, the present value at the even index and the earlier one right
        // after it: 100 and 101 for population, 102 and 103 for the basic tax, 104 and 105 for the
        // excise tax. Index 150 is the excise rate in percent.
        show_economy_info(wx + 50, wy + 80, i18n::s.get("core.ui.economy.population"), podata(100, t), podata(101, t));
        show_economy_info(
            wx + 50,
            wy + 180,
            i18n::s.get("core.ui.economy.basic_tax") + " (" + std::to_string(town_basic_tax_rate()) + "%)",
            podata(102, t),
            podata(103, t));
        show_economy_info(
            wx + 50,
            wy + 196,
            i18n::s.get("core.ui.economy.excise_tax") + " (" + std::to_string(podata(150, t)) + "%)",
            podata(104, t),
            podata(105, t));
        return;
    }
    display_topic(i18n::s.get("core.ui.economy.population_detail"), wx + 65, wy + 50);
    display_topic(i18n::s.get("core.ui.economy.finance_detail"), wx + 65, wy + 200);
    c.font(14 - en * 2, 0);
}

std::optional<UIMenuTownEconomy::Result> UIMenuTownEconomy::on_key(const std::string& action)
{
    if (turn_page_and_update(action))
        return std::nullopt;
    // Here every named action that did not turn the page closes the board, while the chart and
    // politics pages wait for "cancel".
    return town_page_closes(!action.empty());
}

bool UIMenuTownPolitics::init()
{
    const auto t = static_cast<std::size_t>(town_quest_id());
    listmax = 0;
    page = 0;
    pagesize = 13;
    cs = 0;
    cs_bk = -1;
    const auto add = [](int icon, const std::string& text) {
        // listmax is both the row count and the next free row, so it must be 0 before the first
        // call.
        list(0, listmax) = icon;
        listn(0, listmax) = text;
        ++listmax;
    };
    // The first number is the icon, matching the legend in draw(): 1 marks a global law, 0 a law
    // of the current town.
    add(1, i18n::s.get("core.ui.politics.name", mapname(game_data.politics_map_id)));
    if (map_data.type == 3)
    {
        add(0, i18n::s.get("core.ui.politics.taxes", podata(150, t)));
        // Rolled again on each init(), so the figure can differ every time the tab is entered.
        p(0) = rnd(1000);
        add(0, i18n::s.get("core.ui.politics.well_pollution", p(0)));
        add(0, i18n::s.get("core.ui.politics.lawless"));
    }
    town_open_scroll(480, 400);
    return true;
}

void UIMenuTownPolitics::update()
{
    ui::wrap_menu_page();
}

void UIMenuTownPolitics::draw()
{
    showscroll(strhint2 + strhint3b, wx, wy, ww, wh);
    display_topic(i18n::s.get("core.ui.politics.law"), wx + 65, wy + 45);
    auto& c = platform();
    c.font(sizefix - en * 2 + 12, 0);
    c.mes(wx + 185, wy + 52, i18n::s.get("core.ui.politics.global"), town_black);
    if (map_data.type == 3)
        c.mes(wx + 285, wy + 52, i18n::s.get("core.ui.politics.law_of", mapname(game_data.current_map)), town_black);
    c.draw_indexed("politics_law", wx + 155, wy + 46, 1);
    c.draw_indexed("politics_law", wx + 255, wy + 46, 0);
    c.font(14 - en * 2, 0);
    list_page_keys({.key_x = wx + 72, .key_y = wy + 74, .stripe_x = wx + 74, .stripe_y = wy + 76, .stripe_width = 365});
    draw_list_page_rows([&c](int i, int k) {
        // i is the row on the page and k the entry in the whole list, so the cursor and the
        // position use i and the texts use k.
        cs_list(i == cs, listn(0, k), wx + 100, wy + 75 + 19 * i, 0, list_row_text_color);
        c.draw_indexed("politics_law", wx + 42, wy + 70 + 19 * i, list(0, k));
    });
}

std::optional<UIMenuTownPolitics::Result> UIMenuTownPolitics::on_key(const std::string& action)
{
    if (turn_page_and_update(action))
        return std::nullopt;
    return town_page_closes(action == "cancel");
}

void UIMenuCompositeTown::add_menus()
{
    // The order of these calls gives the tab numbers, so the 0 in show_city_chart() opens the
    // chart. The number passed here picks the tab's picture from "inventory_icon".
    push_back(std::make_unique<UIMenuTownChart>(), 19, "core.ui.menu.town.chart");
    push_back(std::make_unique<UIMenuTownEconomy>(), 20, "core.ui.menu.town.economy");
    push_back(std::make_unique<UIMenuTownPolitics>(), 21, "core.ui.menu.town.politics");
}

} // namespace ui

void show_city_chart()
{
    ui::UIMenuCompositeTown menu{0};
    menu.show();
}

} // namespace quarn
