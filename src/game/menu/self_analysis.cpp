// The self-analysis screen: where the player's skill, attribute and
// resistance bonuses come from (the god's blessing, the equipment, traits
// and special states), paged from a text put together once in `buff(0)`.

#include "game/menu/self_analysis.hpp"

#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/god/god.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "text/look_texts.hpp"
#include "ui/platform.hpp"
#include "ui/markup.hpp"
#include "ui/ui_input.hpp"
#include "ui/ui_menu.hpp"
#include "ui/window.hpp"

namespace quarn
{

namespace
{

constexpr int analysis_lines_per_page = 14;

void analysis_draw_page()
{
    ui::wrap_menu_page();
    ui_display_window(
        i18n::s.get("core.ui.analysis.title"),
        strhint2 + strhint3b,
        inf_screenx + (windoww - 400) / 2,
        winposy(448, 0),
        400,
        448);
    display_topic(i18n::s.get("core.ui.analysis.result"), wx + 28, wy + 36);
    ui::platform().font(14 - en * 2, 0);
    for (int i = 0; i < pagesize; ++i)
    {
        const int index = page * pagesize + i;
        if (index >= listmax)
            break;
        std::string line;
        noteget(line, index);
        gmes(line, wx, wy + 68 + 19 * i, 600, {30, 30, 30, 255}, false);
    }
    ui::platform().redraw();
}

} // namespace

// Measures the blessing on the scratch character, whose slot is wiped and given the player's god
// and piety. Its skill records are set to level 1 before the blessing is applied, so whatever
// exceeds 1 is the bonus: a skill that ends at 6 counts as 5.
std::string self_analysis_text()
{
    buff(0) = "";
    auto& player = cdata.player();
    auto& scratch = cdata[CData::scratch_slot];
    chara_delete(scratch);
    scratch.god = player.god;
    scratch.piety = player.piety;
    for (auto& ability : scratch.skills.records())
        ability.level = 1;
    god_apply_blessing(scratch);
    if (!player.god.empty())
    {
        buff(0) += "<title1>◆ " + god_name(player.god) + "による能力の恩恵<def>\n";
        for (int id = 0; id < 600; ++id)
            cnvbonus(id, scratch.skills.level(id) - 1);
    }
    // The refresh writes its section only while this is 1, so it must run between the two headers;
    // the mode is reset at once so that later refreshes are ordinary ones.
    refreshmode = 1;
    chara_refresh(player);
    refreshmode = 0;
    buff(0) += "\n<title1>◆ 特徴と特殊状態による能力の恩恵<def>\n";
    return buff(0);
}

void screen_analyze_self()
{
    listmax = 0;
    page = 0;
    pagesize = analysis_lines_per_page;
    cs = 0;
    cs_bk = -1;
    snd("core.pop2");
    self_analysis_text();
    // The text must be complete before it is selected, and its line count must be in `listmax`
    // before the first draw. With 30 lines the pages hold 14, 14 and 2.
    notesel(buff(0));
    listmax = noteinfo();
    analysis_draw_page();
    for (;;)
    {
        int chosen = -1;
        const std::string action = ui::input::cursor_check_ex(chosen);
        if (ui::turn_page(action, "core.pop1"))
        {
            analysis_draw_page();
            continue;
        }
        if (action == "cancel")
            break;
        ui::platform().redraw();
    }
    // Ends the selection made above; page drawing reads from it until then.
    noteunsel();
}

} // namespace quarn
