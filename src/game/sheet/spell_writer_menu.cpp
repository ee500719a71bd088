// The spell writer's list: every spellbook kind the player has decoded,
// each marked reserved or not in row 2 of the item memory (1 decoded, 2
// reserved), where the mods read the marks.

#include "game/draw/draw.hpp"
#include "game/audio/audio.hpp"
#include "game/sheet/sheet_menus.hpp"
#include "game/command/zap_and_actions.hpp"
#include "game/draw/draw.hpp"
#include "game/god/god.hpp"
#include "game/item/inventory_menu.hpp"
#include "ui/map_view.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "ui/ui_menu.hpp"
#include "ui/window.hpp"

namespace quarn::ui
{

namespace
{

// The drawing calls below pass no row count, so the default they use has to agree with this
// number.
constexpr int spell_writer_rows_per_page = 16;

// Returns a reference into the item memory, so an assignment through it changes the stored mark at
// once.
int& spell_writer_mark(int id)
{
    return itemmemory(2, static_cast<std::size_t>(id));
}

} // namespace

// Items 732 and 289 can still appear in the list, but choosing one only plays the failure sound
// and prints a message.
bool spell_writer_can_reserve(int id)
{
    return id != 732 && id != 289;
}

bool UIMenuSpellWriter::init()
{
    snd("core.pop2");
    listmax = 0;
    page = 0;
    pagesize = spell_writer_rows_per_page;
    cs = 0;
    cs_bk = -1;
    windowshadow(0) = 1;
    for (int id = 0; id < maxitemid; ++id)
    {
        // 0 means not decoded, so the item gets no row.
        if (spell_writer_mark(id) == 0)
            continue;
        list(0, listmax) = id;
        list(1, listmax) = id;
        ++listmax;
    }
    sort_list_by_column1();
    return true;
}

void UIMenuSpellWriter::update()
{
    ui::wrap_menu_page();
}

void UIMenuSpellWriter::draw()
{
    ui_display_window(
        i18n::s.get("core.ui.reserve.title"),
        strhint2 + strhint3,
        inf_screenx + (windoww - 540) / 2,
        winposy(448, 0),
        540,
        448);
    display_topic(i18n::s.get("core.ui.reserve.name"), wx + 28, wy + 36);
    display_topic(i18n::s.get("core.ui.reserve.status"), wx + 390, wy + 36);

    auto& c = platform();
    list_page_keys({.key_x = wx + 58, .key_y = wy + 64, .stripe_x = wx + 70, .stripe_y = wy + 66, .stripe_width = 440});

    c.font(14 - en * 2, 0);
    draw_list_page_rows([&c](int row, int index) {
        const int id = list(0, index);
        // Each row shows the picture of item 429, whichever book it stands for.
        draw_item_with_portrait(429, 0, std::nullopt, wx + 38, wy + row * 19 + 73);
        cs_list(row == cs, ioriginalnameref(id), wx + 84, wy + row * 19 + 65, 0, list_row_text_color);
        if (spell_writer_mark(id) == 1)
            c.mes(wx + 400, wy + row * 19 + 68, i18n::s.get("core.ui.reserve.not_reserved"), {120, 120, 120, 255});
        else
            c.mes(wx + 400, wy + row * 19 + 68, i18n::s.get("core.ui.reserve.reserved"), {55, 55, 255, 255});
    });
}

std::optional<UIMenuSpellWriter::Result> UIMenuSpellWriter::on_key(const std::string& action)
{
    if (cursor != -1 && cursor < keyrange)
    {
        // Page 2 with 16 rows a page and cursor 4 reads list entry 36.
        const int id = list(0, page * pagesize + cursor);
        if (!spell_writer_can_reserve(id))
        {
            snd("core.fail1");
            sheet_message(i18n::s.get("core.ui.reserve.unavailable"), false);
        }
        else
        {
            snd("core.ok1");
            auto& mark = spell_writer_mark(id);
            // Switches between 1 and 2 and never writes 0, so the row stays in the list and a
            // redraw is enough, with no need to rebuild it.
            mark = mark == 1 ? 2 : 1;
        }
        update_requested = true;
        return std::nullopt;
    }
    if (turn_page_and_update(action))
        return std::nullopt;
    if (action == "cancel")
        return Result::finish();
    return std::nullopt;
}

} // namespace quarn::ui

namespace quarn
{

// The menu's result is ignored because on_key has already stored each change; cancelling closes
// the list and undoes nothing. The return value is -1 in either case.
int show_spell_writer_menu()
{
    ui::UIMenuSpellWriter menu;
    menu.show();
    return -1;
}

} // namespace quarn
