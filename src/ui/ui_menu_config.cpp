/*
 * Runs the option screens: one class shows either a list of sections or a page of options, and the
 * outcome travels back through `query()` as an optional result. `init` copies the item names into
 * the shared list globals, and each `draw` paints the window first because the later steps place
 * themselves by the `wx`, `wy`, `ww` and `wh` it sets. Choosing a section or leaving a submenu
 * ends the screen with a result that names a menu index. Cancelling the top menu writes the
 * configuration and ends without a value.
 */
#include "ui/ui_menu_config.hpp"

#include "app/log.hpp"
#include "config/config.hpp"
#include "game/audio/audio.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "ui/screen_update.hpp"
#include "ui/window.hpp"

namespace quarn::ui
{

namespace
{

constexpr snail::Color config_row_color{10, 10, 10, 255};
constexpr snail::Color config_text_color{0, 0, 0, 255};
constexpr int config_rows_per_page = 18;

} // namespace



void config_menu_draw_background()
{
    auto& c = platform();
    // The pictures go to buffer 2 in mode 10 and to buffer 4 otherwise; `_draw_deco` reads them
    // back by the same test, so the two must change together.
    load_background_variants(mode == 10 ? 2 : 4);
    c.gsel(0);
    if (mode == 0)
    {
        screenupdate = -1;
        update_screen();
    }
    if (mode == 10)
    {
        // The title picture fills the window behind the menu.
        c.gmode(0, 255);
        c.asset_load("title");
        // Selects the screen again after the load, so the title is drawn there.
        c.gsel(0);
        const auto [w, h] = c.asset_size("title");
        c.draw_region("title", 0, 0, 0, 0, w, h, windoww, windowh);
        // Puts back the mode that the other drawing helpers here also return to.
        c.gmode(2, 255);
    }
}



// Logs the failure and blocks in a notice of its own until the player answers it, so the caller
// goes on only afterwards.
void config_menu_report_failure(const std::string& what)
{
    log::error("config") << "Option menu: " << what;
    NotificationPrompt prompt{i18n::s.get("core.config.common.failed", what)};
    prompt.init();
    // A notice ends at the first action.
    while (!prompt.update())
    {
    }
}



bool UIMenuConfig::init()
{
    listmax = 0;
    page = 0;
    pagesize = config_rows_per_page;
    cs_bk = -1;
    page_bk = 0;
    cs_bk2 = 0;
    _draw_background();
    for (std::size_t i = 0; i < _menu.items.size(); ++i)
    {
        list(0, static_cast<int>(i)) = static_cast<int>(i);
        listn(0, static_cast<int>(i)) = _menu.items[i]->name;
    }
    listmax = static_cast<int>(_menu.items.size());
    windowshadow(0) = 1;
    // The first item decides for the whole menu: if it has a submenu, every row is treated as a
    // section and `on_key` reads a submenu from whichever is chosen. Sections and plain options
    // must therefore not be mixed.
    _section_list = !_menu.items.empty() && _menu.items.front()->submenu().has_value();
    // A cursor left beyond the rows (a shorter page) comes back to the top.
    if (cs < 0 || cs >= std::max(listmax, 1))
        cs = 0;
    return true;
}

void UIMenuConfig::update()
{
    cs_bk = -1;
    // An earlier `draw` sets `pagesize` to `listmax`, which is 0 for an empty menu; the guards
    // keep the division valid. With 5 rows drawn, 4 / 5 = 0 leaves one page.
    pagemax = listmax > 0 ? (listmax - 1) / std::max(pagesize, 1) : 0;
    if (page < 0)
        page = pagemax;
    else if (page > pagemax)
        page = 0;
}

void UIMenuConfig::draw()
{
    _draw_window(_menu.title, _menu.width, _menu.height);
    _draw_deco();
    // `_draw_window` set `pagesize` to 0 to keep the page label out of the window; from here it
    // covers all rows again.
    pagesize = listmax;
    _draw_keys(_section_list);
    _draw_items(_section_list);
    _menu.draw();
    if (keyrange != 0)
        cs_bk = cs;
}

std::optional<UIMenuConfig::Result> UIMenuConfig::on_key(const std::string& action)
{
    // `cs` is checked against the items because an empty menu still has `cs` at 0.
    const bool has_row = cs >= 0 && cs < static_cast<int>(_menu.items.size());
    if (cursor >= 0 && cursor < keyrange)
    {
        cs = cursor;
        // On a page of plain options the choice only moves `cs`; the value is changed by the page
        // keys below.
        if (_section_list)
        {
            snd("core.ok1");
            return Result::finish(UIMenuConfigResult{false, *_menu.items[static_cast<std::size_t>(cs)]->submenu()});
        }
    }
    else if (action == "next_page" || action == "previous_page")
    {
        // These menus show all rows at once, so the page keys step the value of the current row:
        // +1 for next, -1 for previous.
        if (has_row)
            _menu.items[static_cast<std::size_t>(cs)]->change(action == "next_page" ? 1 : -1);
        snd("core.ok1");
        update_requested = true;
        return std::nullopt;
    }
    else if (action == "switch_mode_2")
    {
        const auto desc = has_row ? _menu.items[static_cast<std::size_t>(cs)]->get_desc()
                                  : i18n::s.get("core.config.common.no_desc");
        ConfigItemDescPrompt prompt{desc};
        prompt.init();
        while (!prompt.update())
        {
        }
        // Ends the screen after the description and hands back the menu's own index.
        return Result::finish(UIMenuConfigResult{false, _own_index});
    }

    if (action == "cancel")
    {
        // A submenu leaves with a result and writes nothing; only index 0, the top menu, reaches
        // the save.
        if (_own_index != 0)
            return Result::finish(UIMenuConfigResult{true, 0});
        // A file that cannot be written is told to the player, and the
        // options stay in force for this session: the write's error left
        // to end the program would lose the play since the last save (lost
        // data).
        try
        {
            config_save();
        }
        catch (const std::exception& e)
        {
            config_menu_report_failure(e.what());
        }
        return Result::finish();
    }
    return std::nullopt;
}

void UIMenuConfig::_draw_background()
{
    config_menu_draw_background();
}

void UIMenuConfig::_draw_window(const std::string& title, int width, int height)
{
    // With 0 here `ui_display_window` draws no page label.
    pagesize = 0;
    const int y = mode == 1 ? winposy(height, 1) : winposy(height, 0) - 12;
    const int x = (windoww - width) / 2 + inf_screenx;
    ui_display_window(title, strhint3 + key_mode2 + i18n::s.get("core.ui.hint.help"), x, y, width, height, 0, 0);
}

void UIMenuConfig::_draw_deco()
{
    auto& c = platform();
    display_topic(i18n::s.get("core.config.common.menu"), wx + 34, wy + 36);
    c.gmode(2, 50);
    // Picks one of the eight pictures laid out by `load_background_variants`, four across and two
    // down. For `cmbg` 20, 20 / 4 % 4 = 1 gives x 180 and 20 / 16 % 2 = 1 gives y 300. The picture
    // is centred on a third of the window's width.
    c.gcopy_stretched(
        mode == 10 ? 2 : 4,
        ((cmbg / 4) % 4) * 180,
        ((cmbg / 16) % 2) * 300,
        180,
        300,
        wx + ww / 3 - (ww / 5 * 3) / 2,
        wy + wh / 2 - (wh - 80) / 2,
        ww / 5 * 3,
        wh - 80);
    c.gmode(2, 255);
}

void UIMenuConfig::_draw_keys(bool section_list)
{
    keyrange = 0;
    for (int i = 0; i < listmax; ++i)
    {
        if (section_list)
        {
            key_list(i) = key_select(i);
            display_key(wx + 32, wy + 64 + 19 * i, i);
        }
        else
        {
            // Plain option rows get no selection key of their own and show no key label.
            key_list(i) = key_cancel;
        }
        ++keyrange;
    }
}

void UIMenuConfig::_draw_items(bool section_list)
{
    auto& c = platform();
    c.font(14 - 2 * en, 0);
    cs_listbk();
    for (int i = 0; i < listmax; ++i)
    {
        const int y = wy + 61 + 19 * i;
        auto& row = *_menu.items[static_cast<std::size_t>(i)];
        cs_list(i == cs, row.name, wx + 56, y + 4, section_list ? 8 : 0, config_row_color);
        if (!section_list)
            _draw_arrows(i);
        c.mes(wx + 250, y + 5, row.get_message(), config_text_color);
    }
}

void UIMenuConfig::_draw_arrows(int row)
{
    auto& c = platform();
    const int y = wy + 61 + 19 * row;
    c.draw("arrow_left", wx + 220, y);
    c.draw("arrow_right", wx + 358, y);
}

} // namespace quarn::ui



namespace quarn
{

std::optional<ui::UIMenuConfigResult> ConfigMenu::query()
{
    ui::UIMenuConfig screen{*this};
    // Only the value is passed on, so a cancelled screen and one finished without a value both
    // reach the caller as an empty optional.
    return screen.show().value;
}

std::optional<ui::UIMenuConfigResult> ConfigMenuKeybindings::query()
{
    ui::UIMenuKeybindings screen;
    return screen.show().value;
}

} // namespace quarn
