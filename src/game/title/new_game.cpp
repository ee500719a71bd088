// New game, the incarnation screen, and the Mods entry.

#include "game/title/title_menu.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "saves/save_game.hpp"
#include "ui/platform.hpp"
#include "ui/screen_effects.hpp"
#include "ui/list_draw.hpp"
#include "ui/ui_input.hpp"
#include "ui/window.hpp"

namespace quarn
{

namespace
{

// Scales the "void" picture from its own size to the full window, into whichever buffer is
// selected at the time.
void draw_void_over_window()
{
    auto& c = ui::platform();
    c.asset_load("void");
    const auto [w, h] = c.asset_size("void");
    c.draw_region("void", 0, 0, 0, 0, w, h, windoww, windowh);
}

} // namespace



// Sets mode and draws the backdrop, then hands over to the race step without an input loop of its
// own.
MainMenuResult main_menu_new_game()
{
    auto& c = ui::platform();
    if (!geneuse.empty())
        load_gene_files();
    mode = 1;
    cm = 1;
    draw_void_over_window();
    load_background_variants(2);
    c.asset_load("deco_cm");
    // Leaves buffer 0 selected for the step that runs next.
    c.gsel(0);
    return main_menu::select_race;
}

MainMenuResult main_menu_incarnate()
{
    auto& c = ui::platform();
    cs = 0;
    // -1 matches no row, so the first pass has no previously drawn cursor row.
    cs_bk = -1;
    draw_void_over_window();
    c.gsel(0);
    c.gmode(0, 255);
    c.gcopy(4, 0, 0, windoww, windowh, 0, 0);
    c.gmode(2, 255);
    ui_draw_caption(i18n::s.get("core.main_menu.incarnate.which_gene"));
    // With no keys and no list entries there is nothing to choose here.
    keyrange = 0;
    listmax = 0;
    windowshadow(0) = 1;
    for (;;)
    {
        // The window is centred across the screen: a windoww of 800 gives (800 - 440) / 2 = 180
        // pixels on the left.
        ui_display_window(
            i18n::s.get("core.main_menu.incarnate.title"),
            strhint3b,
            inf_screenx + (windoww - 440) / 2,
            winposy(288, 1),
            440,
            288);
        cs_listbk();
        cs_bk = cs;
        c.font(14 - en * 2, 0);
        c.mes(wx + 140, wy + 120, "Incarnation is disabled in this version. Please wait for a future release",
              {0, 0, 0, 255});
        c.redraw();
        int cursor = -1;
        // Any action other than "cancel" draws the window again.
        if (ui::input::cursor_check_ex(cursor) == "cancel")
            return main_menu::title;
    }
}

} // namespace quarn
