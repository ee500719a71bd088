// The adventurers list: ranks, names, fame and level, whereabouts.

#include "game/menu/adventurers_menu.hpp"

#include "game/chara/character.hpp"
#include "game/draw/draw.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "text/place_titles.hpp"
#include "text/text_convert.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "ui/ui_menu.hpp"
#include "ui/window.hpp"

namespace quarn
{

namespace ui
{

namespace
{

// Cut before the character that would pass `columns` display columns.
std::string adventurers_cut(const std::string& text, int columns)
{
    std::size_t at = 0;
    int used = 0;
    while (at < text.size())
    {
        const auto byte = static_cast<unsigned char>(text[at]);
        // The lead byte alone gives the length, so the text must be valid UTF-8.
        std::size_t length = byte < 0x80 ? 1 : byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : 2;
        // Anything beyond ASCII counts as two columns. With a limit of 26 and 25 used, such a
        // character would make 27, so the cut falls before it.
        const int width = length == 1 ? 1 : 2;
        if (used + width > columns)
            break;
        used += width;
        at += length;
    }
    return text.substr(0, at);
}

} // namespace

bool UIMenuAdventurers::init()
{
    listmax = 0;
    page = 0;
    pagesize = 16;
    cs = 0;
    cs_bk = -1;
    // Starts at slot 0, so the player is ranked among the adventurers. Dead ones are listed too,
    // since only empty slots are skipped.
    for (int slot = 0; slot < 56; ++slot)
    {
        const auto& c = cdata[slot];
        if (c.state() == Character::State::empty)
            continue;
        list(0, listmax) = slot;
        // Negated so that an ascending sort puts the greatest fame first: 500 and 200 become -500
        // and -200.
        list(1, listmax) = -c.fame;
        ++listmax;
    }
    sort_list_by_column1();
    windowshadow(0) = 1;
    return true;
}

void UIMenuAdventurers::update()
{
    ui::wrap_menu_page();
}

void UIMenuAdventurers::draw()
{
    ui_display_window(
        i18n::s.get("core.ui.adventurers.title"),
        strhint2 + strhint3,
        inf_screenx + (windoww - 640) / 2,
        winposy(448),
        640,
        448);
    display_topic(i18n::s.get("core.ui.adventurers.name_and_rank"), wx + 28, wy + 36);
    display_topic(i18n::s.get("core.ui.adventurers.fame_lv"), wx + 320, wy + 36);
    display_topic(i18n::s.get("core.ui.adventurers.location"), wx + 420, wy + 36);
    auto& c = platform();
    list_page_keys({.key_x = wx + 58, .key_y = wy + 64, .stripe_x = wx + 70, .stripe_y = wy + 66, .stripe_width = 540});
    c.font(14 - en * 2, 0);
    const snail::Color black{0, 0, 0, 255};
    // Here i is the row on the page and k the place in the whole sorted list, so ranks run on over
    // the pages: with 16 rows each, the second page starts at k = 16, rank 17.
    draw_list_page_rows([&](int i, int k) {
        const auto& chara = cdata[list(0, k)];
        draw_chara_scale_height(chara, wx + 40, wy + 66 + 19 * i);
        c.mes(wx + 84, wy + 68 + 19 * i, cnvrank(k + 1) + i18n::s.get("core.ui.adventurers.rank_counter"), black);
        cs_list(i == cs, adventurers_cut(chara.alias + " " + chara.basename, 26), wx + 118, wy + 65 + 19 * i, 0,
                list_row_text_color);
        const std::string fame = std::to_string(chara.fame) + "(" + std::to_string(chara.level) + ")";
        // Lines the text up on its right edge at 7 pixels a character: "1200(15)" has 8, so it
        // starts 56 pixels left of wx + 402.
        c.mes(wx + 402 - 7 * strlen_u(fame), wy + 68 + 19 * i, fame, black);
        std::string where = mapname(chara.current_map);
        if (where.empty())
            where = i18n::s.get("core.ui.adventurers.unknown");
        // Tested after the map name so that the hospital replaces whatever place was found.
        if (chara.state() == Character::State::adventurer_dead)
            where = i18n::s.get("core.ui.adventurers.hospital");
        c.mes(wx + 435, wy + 68 + 19 * i, where, black);
    });
}

std::optional<UIMenuAdventurers::Result> UIMenuAdventurers::on_key(const std::string& action)
{
    // Page keys are used up first. Of the rest only "cancel" closes the list, as the rows offer
    // nothing to choose.
    if (turn_page_and_update(action))
        return std::nullopt;
    if (action == "cancel")
        return Result::finish();
    return std::nullopt;
}

} // namespace ui

void list_adventurers()
{
    ui::UIMenuAdventurers menu;
    menu.show();
}

} // namespace quarn
