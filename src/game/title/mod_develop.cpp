// Mod creation: the installed templates, the new mod's id and the copy.

#include "app/strutil.hpp"
#include "game/audio/audio.hpp"
#include "game/title/mod_menu.hpp"
#include "game/title/title_menu.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_id.hpp"
#include "lua_env/mod_manager.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "ui/prompt.hpp"
#include "game/screen/screen_effects.hpp"
#include "ui/simple_prompt.hpp"
#include "ui/ui_input.hpp"
#include "ui/ui_menu.hpp"
#include "ui/window.hpp"

namespace quarn
{

// Returns the i18n key of the message, not its text, so the caller can fill in the id. The form of
// the id is tested first, so exists() is asked only about well-formed ids.
std::optional<std::string> new_mod_id_fault(const std::string& id, const lua::ModManager& mods)
{
    if (!lua::is_valid_mod_id(id))
        return std::string{"core.main_menu.mod_develop.invalid_id"};
    if (mods.exists(id))
        return std::string{"core.main_menu.mod_develop.exist"};
    return std::nullopt;
}



namespace
{

void mod_develop_tell(const std::string& text)
{
    ui::NotificationPrompt prompt{text};
    prompt.init();
    while (!prompt.update())
    {
    }
}

// Paints the backdrop into the buffer of "void" and copies it to the screen, which wipes whatever
// window or prompt stood there. The caller has to draw the list window again afterwards.
void mod_develop_full_redraw()
{
    auto& c = ui::platform();
    // mod_screen_turn_page steps page without a range check, so this call has to come before the
    // row loop turns page into a template index.
    ui::wrap_menu_page();
    c.gmode(0, 255);
    c.asset_load("void");
    const auto [w, h] = c.asset_size("void");
    c.draw_region("void", 0, 0, 0, 0, w, h, windoww, windowh);
    c.gsel(0);
    c.gcopy(4, 0, 0, windoww, windowh, 0, 0);
    c.gmode(2, 255);
    ui_draw_caption(i18n::s.get("core.main_menu.mod_develop.lets_create"));
    windowshadow(0) = 1;
}

} // namespace



MainMenuResult main_menu_mods_develop()
{
    auto& mods = lua::lua->get_mod_manager();
    cs = 0;
    cs_bk = -1;
    page = 0;
    pagesize = 16;
    keyrange = 0;
    // A copy taken once: a mod created below does not alter the rows, and references into it stay
    // valid for the whole loop.
    const auto templates = mods.get_templates();
    listmax = static_cast<int>(templates.size());
    auto& c = ui::platform();

    bool full_redraw = true;
    for (;;)
    {
        // The window and rows are drawn on each pass, the backdrop only at the start, after a page
        // turn and after a notice has covered the screen.
        if (full_redraw)
            mod_develop_full_redraw();
        full_redraw = false;
        ui_display_window(
            i18n::s.get("core.main_menu.mod_develop.title"),
            i18n::s.get("core.main_menu.mod_develop.key_hint") + strhint2 + strhint3b,
            inf_screenx + (windoww - 440) / 2,
            winposy(288, 1),
            440,
            288);
        cs_listbk();
        keyrange = 0;
        // keyrange ends as the number of rows drawn: 20 templates at 16 a page give 16 on page 0
        // and 4 on page 1 (indices 16 to 19).
        for (int r = 0; r < pagesize && page * pagesize + r < listmax; ++r)
        {
            const auto& t = templates[static_cast<std::size_t>(page * pagesize + r)];
            key_list(r) = key_select(r);
            display_key(wx + 40, wy + 48 + 40 * r, r);
            c.font(11 - 2 * en, 0);
            c.mes(wx + 68, wy + 46 + 40 * r, t.id + " v" + t.version.to_string(), {0, 0, 0, 255});
            c.font(13 - 2 * en, 0);
            cs_list(r == cs, t.name, wx + 68, wy + 58 + 40 * r, 0, {10, 10, 10, 255});
            ++keyrange;
        }
        cs_bk = cs;
        if (templates.empty())
        {
            c.font(14 - 2 * en, 0);
            c.mes(wx + 140, wy + 120, i18n::s.get("core.main_menu.mod_develop.no_template"), {0, 0, 0, 255});
        }
        c.redraw();
        int row = -1;
        const auto action = ui::input::cursor_check_ex(row);
        // row stays -1 when nothing is chosen; the upper bound rejects the keys of rows that a
        // short page does not show.
        if (row >= 0 && row < keyrange)
        {
            const auto& t = templates[static_cast<std::size_t>(page * pagesize + row)];
            inputlog(0) = "";
            const bool canceled = input_text_dialog(inf_screenx + (windoww - 230) / 2, winposy(120, 0), 10, true);
            const std::string id = inputlog(0);
            // Backing out or entering nothing creates no mod and gives no message.
            if (canceled || id.empty())
                continue;
            if (const auto fault = new_mod_id_fault(id, mods))
            {
                mod_develop_tell(i18n::s.get(*fault, id));
            }
            else
            {
                mods.create_mod_from_template(id, t.id, t.version);
                snd("core.write1");
                mod_develop_tell(i18n::s.get("core.main_menu.mod_develop.created", id));
            }
            full_redraw = true;
            continue;
        }
        if (mod_screen_turn_page(action))
        {
            full_redraw = true;
        }
        else if (action == "cancel")
        {
            return main_menu::mods;
        }
    }
}

} // namespace quarn
