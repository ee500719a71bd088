// The mod screens of the title: the mods menu, the mod list with its
// switches for the next start, a mod's information and readme, and mod
// creation from a template.

#include "game/title/mod_menu.hpp"

#include <algorithm>

#include <boost/filesystem/operations.hpp>

#include "app/log.hpp"
#include "app/natural_order.hpp"
#include "game/audio/audio.hpp"
#include "game/title/title_menu.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_id.hpp"
#include "lua_env/mod_manager.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "ui/simple_prompt.hpp"
#include "ui/ui_input.hpp"
#include "ui/ui_menu.hpp"
#include "ui/window.hpp"

namespace quarn
{

// Moves page by one and returns true if the action was a page key. page may end up at -1 or past
// pagemax, so the caller has to wrap it before using it as an index. With a single page (pagemax
// 0) the key is ignored, without a sound.
bool mod_screen_turn_page(const std::string& action)
{
    if ((action != "next_page" && action != "previous_page") || pagemax == 0)
        return false;
    snd("core.pop1");
    page += action == "next_page" ? 1 : -1;
    return true;
}

// Builds the rows of the list: reserved ids are left out, and the rest are sorted by id in natural
// order, where mod2 comes before mod10.
std::vector<ModRow> mod_list_rows(
    const std::vector<lua::ModManifest>& installed,
    const std::unordered_map<std::string, semver::Version>& loaded)
{
    std::vector<ModRow> rows;
    for (const auto& manifest : installed)
    {
        if (lua::is_reserved_mod_id(manifest.id))
            continue;
        rows.push_back(ModRow{manifest, loaded.count(manifest.id) != 0});
    }
    const lib::basic_natural_order_comparator<std::string> less;
    std::sort(rows.begin(), rows.end(), [&](const ModRow& a, const ModRow& b) {
        return less(a.manifest.id, b.manifest.id);
    });
    return rows;
}



// Returns the finished message when the switch is refused or fails, nothing on success. It has to
// work on the listed row itself, not on a copy, since the row's flag decides the direction of the
// next switch.
std::optional<std::string> switch_mod_row(ModRow& row, lua::ModManager& mods)
{
    if (row.manifest.id == "core")
        return i18n::s.get("core.main_menu.mod_list.toggle.cannot_disable");
    // The game loads a mod from the folder named by its id and version: a
    // folder named otherwise (a template copied without changing the id in
    // its mod.json) would load another folder, or none.
    if (!row.enabled && row.manifest.path)
    {
        // Id foo at version 1.2.0 must lie in foo-1.2.0; in a folder named bar-1.0.0 it is
        // refused. Only switching on is checked, so a mod in a misnamed folder can still be
        // switched off.
        const auto folder = lib::filesystem::to_u8string(row.manifest.path->filename());
        const auto expected = row.manifest.id + "-" + row.manifest.version.to_string();
        if (folder != expected)
        {
            return i18n::s.get(
                "core.main_menu.mod_list.toggle.folder_mismatch", folder, row.manifest.id, expected);
        }
    }
    try
    {
        // The file follows the row's colour, so switching a row twice
        // undoes the first switch.
        mods.set_mod_enabled(row.manifest.id, row.manifest.version, !row.enabled);
    }
    catch (const std::exception& e)
    {
        log::warn("lua.mod") << "Could not switch mod " << row.manifest.id << ": " << e.what();
        return i18n::s.get("core.main_menu.mod_list.toggle.failed", std::string{e.what()});
    }
    // Flipped only after the manager has accepted the change, so a thrown error leaves the row
    // showing its former state.
    row.enabled = !row.enabled;
    return std::nullopt;
}



namespace
{

void mod_menu_notify(const std::string& text)
{
    ui::NotificationPrompt prompt{text};
    prompt.init();
    while (!prompt.update())
    {
    }
}

// Repaints the whole screen with the backdrop by way of buffer 4, and leaves the screen (buffer 0)
// selected as the target for what is drawn next.
void mod_menu_draw_void()
{
    auto& c = ui::platform();
    c.gmode(0, 255);
    c.asset_load("void");
    const auto [w, h] = c.asset_size("void");
    c.draw_region("void", 0, 0, 0, 0, w, h, windoww, windowh);
    c.gsel(0);
    c.gcopy(4, 0, 0, windoww, windowh, 0, 0);
    c.gmode(2, 255);
}

// The list of installed mods; Enter or a row's key switches the row, the
// identify key shows the mod.
class UIMenuMods : public ui::UIMenu<ui::DummyResult>
{
public:
    bool init() override
    {
        snd("core.pop2");
        _download_mode = false;
        _load_mods();
        return true;
    }

    // Wraps the page that on_key may have pushed out of range and marks the list for drawing;
    // draw() returns at once while _redraw is false.
    void update() override
    {
        ui::wrap_menu_page();
        page_bk = page;
        _redraw = true;
    }

    void draw() override
    {
        if (!_redraw)
            return;
        _draw_window();
        _draw_mod_list();
        _redraw = false;
    }

    std::optional<Result> on_key(const std::string& action) override
    {
        if (cursor != -1 && cursor < keyrange)
        {
            cs = cursor;
            // Choosing a row other than the one in cs_bk only moves the cursor: with cs_bk at 2,
            // row 5 becomes current and keeps its setting. Choosing the row that cs_bk already
            // names switches its mod.
            if (cs == cs_bk)
            {
                _try_to_toggle_mod(page * pagesize + cs);
            }
            else
            {
                snd("core.pop1");
            }
            update_requested = true;
        }
        if (cs != cs_bk)
            update_requested = true;

        if (mod_screen_turn_page(action))
        {
            update_requested = true;
        }
        else if (action == "identify")
        {
            const int index = page * pagesize + cs;
            // With no row under the cursor there is nothing to show.
            if (index >= 0 && index < static_cast<int>(_rows.size()))
            {
                // The information menu fills the list globals for itself;
                // ours come back when it ends, also by an exception.
                struct ListStateGuard
                {
                    int cs_ = cs, page_ = page, listmax_ = listmax, pagesize_ = pagesize;
                    ~ListStateGuard()
                    {
                        cs = cs_;
                        page = page_;
                        listmax = listmax_;
                        pagesize = pagesize_;
                    }
                };
                {
                    // The guard copies the globals when it is built and writes them back when this
                    // inner block ends, before the redraw below depends on them.
                    const ListStateGuard guard;
                    show_mod_info(_rows[static_cast<std::size_t>(index)]);
                }
                // Clears the information window off the screen before the list is drawn again.
                mod_menu_draw_void();
                update_requested = true;
            }
        }
        else if (action == "switch_mode")
        {
            cs = 0;
            _download_mode = !_download_mode;
            _load_mods();
            update_requested = true;
        }
        else if (action == "cancel")
        {
            return Result::finish();
        }
        return std::nullopt;
    }

private:
    // Resets the list globals and reads the installed mods. In download mode the first pass draws
    // an empty list under the download title, shows the notice and drops the mode; the second pass
    // resets everything again, so the method ends with the installed list either way. In installed
    // mode the first pass is enough.
    void _load_mods()
    {
        for (int pass = 0; pass < 2; ++pass)
        {
            mod_menu_draw_void();
            _rows.clear();
            listmax = 0;
            page = 0;
            cs = 0;
            cs_bk = -1;
            page_bk = -1;
            cs_bk2 = 0;
            pagesize = 18;
            windowshadow(0) = 1;
            if (!_download_mode)
                break;
            // Downloading is not offered: the mode is its notice.
            _redraw = true;
            // _rows and listmax are already emptied here, so only the window appears behind the
            // notice.
            draw();
            mod_menu_notify(i18n::s.get("core.main_menu.mod_list.download.failed"));
            _download_mode = false;
        }
        auto& mods = lua::lua->get_mod_manager();
        _rows = mod_list_rows(mods.installed_mods(), mods.mod_versions);
        listmax = static_cast<int>(_rows.size());
    }

    void _draw_window()
    {
        // The mode key's hint names the mode it leads to, not the current one.
        const std::string hint = key_enter + " " + i18n::s.get("core.main_menu.mod_list.hint.toggle") + "  " +
            key_identify + " " + i18n::s.get("core.main_menu.mod_list.hint.info") + "  " + key_mode + " " +
            i18n::s.get(
                _download_mode ? "core.main_menu.mod_list.hint.installed" : "core.main_menu.mod_list.hint.download");
        ui_display_window(
            i18n::s.get(
                _download_mode ? "core.main_menu.mod_list.title.download" : "core.main_menu.mod_list.title.installed"),
            strhint2 + strhint3b + hint,
            inf_screenx + (windoww - 730) / 2,
            winposy(510, 1),
            730,
            530);
        list_page_keys(
            {.key_x = wx + 58, .key_y = wy + 64, .stripe_x = wx + 57, .stripe_y = wy + 66, .stripe_width = 640});
        display_topic(i18n::s.get("core.main_menu.mod_list.info.name"), wx + 46, wy + 36);
        display_topic(i18n::s.get("core.main_menu.mod_list.info.version"), wx + 255, wy + 36);
    }

    void _draw_mod_list()
    {
        auto& c = ui::platform();
        c.font(14 - 2 * en, 0);
        // r is the row on the screen, index its place in _rows. Rows are 19 pixels apart, so the
        // last of 18 (r = 17) has its name at wy + 388.
        draw_list_page_rows([this, &c](int r, int index) {
            const auto& row = _rows[static_cast<std::size_t>(index)];
            const snail::Color colour = row.enabled ? snail::Color{0, 0, 255, 255} : snail::Color{0, 0, 0, 255};
            cs_list(r == cs, row.manifest.name, wx + 84, wy + 65 + 19 * r, 0, colour);
            c.mes(wx + 270, wy + 65 + 19 * r, row.manifest.version.to_string(), {0, 0, 0, 255});
        });
    }

    void _try_to_toggle_mod(int index)
    {
        // The index comes from the page and the cursor, for example 1 * 18 + 3 = 21, and need not
        // name a row.
        if (index < 0 || index >= static_cast<int>(_rows.size()))
            return;
        auto& row = _rows[static_cast<std::size_t>(index)];
        // switch_mod_row refuses core, so that row gets no confirming sound.
        if (row.manifest.id != "core")
            snd("core.ok1");
        if (const auto fault = switch_mod_row(row, lua::lua->get_mod_manager()))
            mod_menu_notify(*fault);
    }

    std::vector<ModRow> _rows;
    // Set when the list has to be drawn again and cleared by draw(), so unchanged frames cost no
    // drawing.
    bool _redraw = false;
    // Stays true only until the download notice has been shown; _load_mods clears it before it
    // returns.
    bool _download_mode = false;
};

} // namespace



MainMenuResult main_menu_mods()
{
    cs = 0;
    cs_bk = -1;
    keyrange = 2;
    listmax = 2;
    auto& c = ui::platform();
    // The background and the window go into the buffer of "void" (buffer
    // 4), which every pass copies to the screen.
    c.gmode(0, 255);
    c.asset_load("void");
    const auto [void_w, void_h] = c.asset_size("void");
    c.draw_region("void", 0, 0, 0, 0, void_w, void_h, windoww, windowh);
    c.gmode(2, 255);
    windowshadow(0) = 1;
    ui_display_window(
        i18n::s.get("core.main_menu.mods.title"),
        strhint3b,
        inf_screenx + (windoww - 440) / 2,
        winposy(288, 1),
        440,
        288);
    const std::string rows[] = {
        i18n::s.get("core.main_menu.mods.menu.list"),
        i18n::s.get("core.main_menu.mods.menu.develop"),
    };
    // Must follow the window call above, which belongs in the buffer; from here on drawing goes to
    // the screen.
    c.gsel(0);
    for (;;)
    {
        c.gmode(0, 255);
        // Copying backdrop and window back on each pass wipes the previous highlight.
        c.gcopy(4, 0, 0, windoww, windowh, 0, 0);
        c.gmode(2, 255);
        cs_listbk();
        for (int i = 0; i < 2; ++i)
        {
            display_key(wx + 40, wy + 50 + 35 * i, i);
            c.font(14 - 2 * en, 0);
            cs_list(cs == i, rows[i], wx + 80, wy + 51 + 35 * i, 0);
        }
        cs_bk = cs;
        c.redraw();
        int row = -1;
        const auto action = ui::input::cursor_check_ex(row);
        if (row == 0 || row == 1)
        {
            snd("core.ok1");
            return row == 0 ? main_menu::mods_list : main_menu::mods_develop;
        }
        if (action == "cancel")
            return main_menu::title;
    }
}

MainMenuResult main_menu_mods_list()
{
    // Switches go through the mod manager as they are made, so nothing is left to collect from the
    // menu's result.
    UIMenuMods menu;
    menu.show();
    return main_menu::mods;
}

} // namespace quarn
