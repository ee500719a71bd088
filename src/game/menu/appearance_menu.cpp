// The appearance editor and the dresser: two list screens with a preview
// box of the character's portrait or composed sprite.

#include "game/menu/appearance_menu.hpp"

#include <array>
#include <iterator>

#include <boost/filesystem.hpp>

#include "app/filesystem.hpp"
#include "config/config.hpp"
#include "database/portrait_db.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/draw/draw.hpp"
#include "game/state/game_data.hpp"
#include "game/title/title_menu.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/input.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "ui/ui_input.hpp"
#include "ui/window.hpp"
#include "media/hsp_routines.hpp"

namespace quarn
{

namespace
{

// What a row of the editor changes.
enum class AppearanceRowKind
{
    finish, // "done"
    page_switch,
    portrait,
    own_sprite,
    // The portrait and own-sprite rows change the character itself; the part and colour rows
    // change one number in `pcc`.
    part, // the part number of a `pcc` slot
    colour, // the colour of a `pcc` slot
};

// One selectable row: the locale key of its label, what it changes and, for part and colour rows,
// the `pcc` slot. The other kinds leave the slot at 0 and nothing reads it for them.
struct AppearanceRow
{
    const char* label;
    AppearanceRowKind kind;
    int slot = 0;
};

// The first page in display order. An entry's position is also its cursor position, and the editor
// relies on that: cursor 1 shows the portrait preview and cursor 8 is the switch to the detail
// page. Moving rows means changing those numbers too.
constexpr std::array<AppearanceRow, 10> appearance_basic_rows{{
    {"core.ui.appearance.basic.done", AppearanceRowKind::finish},
    {"core.ui.appearance.basic.portrait", AppearanceRowKind::portrait},
    {"core.ui.appearance.basic.hair", AppearanceRowKind::part, 1},
    {"core.ui.appearance.basic.sub_hair", AppearanceRowKind::part, 10},
    {"core.ui.appearance.basic.hair_color", AppearanceRowKind::colour, 1},
    {"core.ui.appearance.basic.body", AppearanceRowKind::part, 15},
    {"core.ui.appearance.basic.cloth", AppearanceRowKind::part, 9},
    {"core.ui.appearance.basic.pants", AppearanceRowKind::part, 7},
    {"core.ui.appearance.basic.set_detail", AppearanceRowKind::page_switch},
    // Row 9 depends on the character: see appearance_row().
    {"", AppearanceRowKind::finish},
}};

// The second page. The switch row has to stay last, because the editor puts the cursor on size() -
// 1, here 7, when it turns to this page.
constexpr std::array<AppearanceRow, 8> appearance_detail_rows{{
    {"core.ui.appearance.detail.body_color", AppearanceRowKind::colour, 15},
    {"core.ui.appearance.detail.cloth_color", AppearanceRowKind::colour, 9},
    {"core.ui.appearance.detail.pants_color", AppearanceRowKind::colour, 7},
    {"core.ui.appearance.detail.etc_1", AppearanceRowKind::part, 11},
    {"core.ui.appearance.detail.etc_2", AppearanceRowKind::part, 12},
    {"core.ui.appearance.detail.etc_3", AppearanceRowKind::part, 13},
    {"core.ui.appearance.detail.eyes", AppearanceRowKind::part, 14},
    {"core.ui.appearance.detail.set_basic", AppearanceRowKind::page_switch},
}};

// The highest colour a row can step to. A `pcc` value holds colour * 1000 + part number, so 21003
// is colour 21 of part 3.
constexpr int appearance_max_colour = 21;
// The part slot that cannot simply be taken off: see the step down in appearance_step().
constexpr int appearance_body_slot = 15;
constexpr int appearance_riding_slot = 16;

// The file stem of a part slot's images.
const char* appearance_part_stem(int slot)
{
    // Slots 11, 12 and 13 share one stem, so all three choose from the same set of images.
    switch (slot)
    {
    case 1: return "hair";
    case 7: return "pants";
    case 9: return "cloth";
    case 10: return "subhair";
    case 11:
    case 12:
    case 13: return "etc";
    case 14: return "eye";
    case 15: return "body";
    case 16: return "ride";
    default: return "";
    }
}

// Only the tenth row of the first page is optional. An ally has it in any case, the player only
// while `mount` is not 0; otherwise the page ends after nine rows. appearance_row() decides what
// that tenth row is, so the two functions have to change together.
int appearance_row_count(const Character& chara, int on_page)
{
    if (on_page == 1)
        return static_cast<int>(appearance_detail_rows.size());
    if (!chara.is_player() || game_data.mount != 0)
        return 10;
    return 9;
}

// The row of the current page, or a finish row with no label for one that
// does not exist.
AppearanceRow appearance_row(const Character& chara, int on_page, int row)
{
    // Besides keeping the table lookups below in bounds, this check is what hides row 9 from a
    // player without a mount.
    if (row < 0 || row >= appearance_row_count(chara, on_page))
        return {"", AppearanceRowKind::finish};
    if (on_page == 1)
        return appearance_detail_rows[static_cast<std::size_t>(row)];
    // The table holds only a placeholder for row 9, so it is answered before the lookup. An ally
    // gets the own-sprite switch; a player who passed the check above has a mount and gets the
    // part number of slot 16.
    if (row == 9)
    {
        if (!chara.is_player())
            return {"core.ui.appearance.basic.custom", AppearanceRowKind::own_sprite};
        return {"core.ui.appearance.basic.riding", AppearanceRowKind::part, appearance_riding_slot};
    }
    return appearance_basic_rows[static_cast<std::size_t>(row)];
}

// The value shown after a row's label: "" for rows without one.
std::string appearance_row_value(const Character& chara, const AppearanceRow& row)
{
    switch (row.kind)
    {
    case AppearanceRowKind::portrait:
    {
        // The portrait's place among all portraits, not its data id.
        const auto& table = the_portrait_db.sorted_portrait_table;
        const auto found = table.find(chara.portrait);
        // A portrait that is set but not in the table shows a question mark, an unset one a dash.
        if (found == table.end())
            return chara.portrait.empty() ? " -" : " ?";
        // The distance counts from 0, hence the added 1: the third of 40 portraits reads " 3/40".
        return " " + std::to_string(std::distance(table.begin(), found) + 1) + "/" + std::to_string(table.size());
    }
    case AppearanceRowKind::own_sprite: return chara.flag(CharaFlag::has_own_sprite) ? " 1" : " 0";
    // The two halves of one `pcc` value: 4012 shows 12 on the slot's part row and 4 on its colour
    // row.
    case AppearanceRowKind::part: return " " + std::to_string(pcc(row.slot, chara.index) % 1000);
    case AppearanceRowKind::colour: return " " + std::to_string(pcc(row.slot, chara.index) / 1000);
    default: return "";
    }
}

// Whether the part image "pcc_<stem>_<number>.bmp" exists in the graphic
// folder; the editor offers only parts that have one.
bool pcc_part_exists(const std::string& stem, int number)
{
    // With an error code the check does not throw; a path that cannot be examined counts as a
    // missing image, and the step to it is refused.
    boost::system::error_code ec;
    const auto path = filesystem::dirs::graphic() / ("pcc_" + stem + "_" + std::to_string(number) + ".bmp");
    return boost::filesystem::exists(path, ec) && !ec;
}

// Moves a part number or colour one step; true when it changed.
bool appearance_step(const Character& chara, const AppearanceRow& row, bool forward)
{
    // A reference into `pcc`, so a step is stored at once. The composed sprite does not follow by
    // itself: the caller has to build it again when the answer is true.
    int& value = pcc(row.slot, chara.index);
    if (row.kind == AppearanceRowKind::colour)
    {
        // Colour moves in thousands and leaves the part number alone: 3012 goes forward to 4012.
        // Stepping stops at colour 21 upwards and at colour 0 downwards.
        if (forward && value / 1000 < appearance_max_colour)
            value += 1000;
        else if (!forward && value >= 1000)
            value -= 1000;
        else
            return false;
        return true;
    }
    const int part = value % 1000;
    const char* stem = appearance_part_stem(row.slot);
    if (forward)
    {
        // Only the next number is tried, so a gap in the numbering ends the range: with images 1
        // to 5 and 7, part 5 cannot go forward.
        if (!pcc_part_exists(stem, part + 1))
            return false;
        ++value;
        return true;
    }
    // Taking a part off needs no picture; the body always has one.
    if (part == 1 && row.slot != appearance_body_slot)
    {
        --value;
        return true;
    }
    // At part 0 there is nothing to take away. Subtracting anyway would borrow from the colour:
    // 2000 would become 1999, which reads as colour 1 and part 999.
    if (part <= 0 || !pcc_part_exists(stem, part - 1))
        return false;
    --value;
    return true;
}

// Fills the shared list globals with the labels of one page. The values are not part of these
// texts; the drawing loop appends them, so only a page switch calls for a new list.
void appearance_build_list(const Character& chara, int on_page)
{
    listmax = 0;
    const int rows = appearance_row_count(chara, on_page);
    for (int i = 0; i < rows; ++i)
    {
        list(0, i) = i;
        listn(0, i) = i18n::s.get(appearance_row(chara, on_page, i).label);
        key_list(i) = key_enter;
        ++listmax;
    }
    keyrange = rows;
}

// The composed sprite's four walking directions, centred on a 2 x 2 grid
// whose top-left cell is centred at (x, y).
void appearance_draw_sprite_preview(const Character& chara, int x, int y, int frame)
{
    // The source frames are 32 x 48; unless the option asks for full scale they are shrunk to 24 x
    // 40, and the centring below uses the reduced size.
    const bool full = g_config.pcc_graphic_scale == "fullscale";
    const int width = full ? 32 : 24;
    const int height = full ? 48 : 40;
    // The walking step changes every 5 frames and wraps after 4 steps, a cycle of 20 frames: frame
    // 12 shows column 2, frame 20 column 0 again.
    const int column = (frame / 5) % 4;
    auto& c = ui::platform();
    const int centres[4][2] = {{x, y}, {x + 40, y}, {x, y + 56}, {x + 40, y + 56}};
    for (int dir = 0; dir < 4; ++dir)
    {
        // The sprite sheet is in buffer 40 + the character's index, with one row of 48 pixels per
        // direction and one column of 32 per step. Directions 0 and 1 fill the upper row of the
        // preview, 2 and 3 the lower.
        c.gcopy_stretched(
            40 + chara.index,
            column * 32,
            dir * 48,
            32,
            48,
            centres[dir][0] - width / 2,
            centres[dir][1] - height / 2,
            width,
            height);
    }
}

// F1 counts only while `mode` is 1, so in other modes the editor cannot return 2.
bool appearance_help_asked()
{
    return mode == 1 && getkey(snail::Key::f1);
}

} // namespace

// Runs the editor as one loop: draw the list and the preview, read one action, apply it. As steps
// go straight into `chara` and `pcc`, cancelling undoes nothing; the result only tells the caller
// which way the player left. The page, cursor and list are globals shared with other list screens,
// which is why they are all set before the loop.
int menu_change_appearance(Character& chara)
{
    // The sprite is composed with false while editing and once more with true when the player
    // leaves by "done" or cancel.
    create_pcpic(chara, false);
    // Two pages; the page label must not read the last list screen's count.
    page = 0;
    pagemax = 1;
    pagesize = 19;
    cs = 0;
    cs_bk = -1;
    auto& c = ui::platform();
    const int x = (windoww - 380) / 2 + inf_screenx;
    snd("core.port");
    window_animation(x, winposy(340, 0), 380, 340, 9, 7);
    c.asset_load("deco_mirror");
    c.gsel(0);
    windowshadow(0) = 1;
    int frame = 0;
    bool rebuild = true;
    for (;;)
    {
        if (rebuild)
        {
            appearance_build_list(chara, page);
            rebuild = false;
        }
        ui_display_window(
            i18n::s.get("core.ui.appearance.basic.title"),
            i18n::s.get("core.ui.appearance.hint"),
            x,
            winposy(340, 0) - 12,
            380,
            340);
        // All rows fit on one screen, so the page size follows the row count. `page` selects one
        // of the two row tables here; it is not an offset into the list.
        pagesize = listmax;
        display_topic(i18n::s.get("core.ui.appearance.basic.category"), wx + 34, wy + 36);
        ++frame;
        c.draw("deco_mirror_a", wx + ww - 40, wy);
        window2(wx + 234, wy + 71, 88, 120, 1, 1);
        // On the portrait row the box shows the portrait and stays empty when none is set or its
        // picture is not found. On the other rows it shows the sprite.
        if (page == 0 && cs == 1)
        {
            if (!chara.portrait.empty())
            {
                if (const auto rect = draw_get_rect_portrait(chara.portrait))
                    c.gcopy(rect->buffer, rect->x, rect->y, rect->width, rect->height, wx + 238, wy + 75);
            }
        }
        else if (chara.flag(CharaFlag::has_own_sprite))
        {
            c.gmode(2, 255);
            appearance_draw_sprite_preview(chara, wx + 258, wy + 103, frame);
        }
        else
        {
            // Without the own-sprite flag the character is drawn in its ordinary form, so changes
            // to the parts need not be visible here.
            draw_chara(chara, wx + 280, wy + 130);
        }
        c.gmode(2, 255);
        c.font(14 - en * 2, 0);
        cs_listbk();
        for (int i = 0; i < pagesize && i < listmax; ++i)
        {
            const auto row = appearance_row(chara, page, i);
            // The value is read afresh on each pass, so a step shows up without rebuilding the
            // list.
            cs_list(i == cs, listn(0, i) + appearance_row_value(chara, row), wx + 60, wy + 65 + 21 * i, 0, {10, 10, 10, 255});
            // Left and right do nothing on a finish row, so it gets no arrows.
            if (row.kind != AppearanceRowKind::finish)
            {
                c.draw("arrow_left", wx + 30, wy + 61 + 21 * i);
                c.draw("arrow_right", wx + 175, wy + 61 + 21 * i);
            }
        }
        if (keyrange != 0)
            cs_bk = cs;
        c.redraw();
        int chosen = -1;
        std::string action = ui::input::cursor_check_ex(chosen);
        // Looked up after the input call, so that the action applies to the row the cursor is on
        // now.
        const auto row = appearance_row(chara, page, cs);
        if (action == "enter")
        {
            // Enter ends the editor on a finish row; on the others it is turned into a step to the
            // right.
            if (row.kind == AppearanceRowKind::finish)
            {
                create_pcpic(chara, true);
                return 0;
            }
            action = "next_page";
        }
        if (action == "cancel")
        {
            // Cancel leaves the editor only from the first page. From the second it goes back to
            // the first, onto the switch row.
            if (page == 0)
            {
                create_pcpic(chara, true);
                return 1;
            }
            page = 0;
            cs = 8;
            rebuild = true;
            continue;
        }
        // The kind test also covers a cursor outside the list, for which appearance_row() gives a
        // finish row.
        if ((action == "next_page" || action == "previous_page") && row.kind != AppearanceRowKind::finish)
        {
            const bool forward = action == "next_page";
            snd("core.cursor1");
            // `continue` in these cases starts the next pass of the outer loop and skips the F1
            // check; the default case breaks out of the switch and reaches it.
            switch (row.kind)
            {
            case AppearanceRowKind::page_switch:
                // The cursor stays on the switch row of the other page.
                page = page == 0 ? 1 : 0;
                cs = page == 0 ? 8 : static_cast<int>(appearance_detail_rows.size()) - 1;
                rebuild = true;
                continue;
            case AppearanceRowKind::own_sprite:
                // The direction sets the state rather than toggling it: right twice leaves the
                // flag on.
                if (forward)
                    chara.set_flag(CharaFlag::has_own_sprite);
                else
                    chara.set_flag(CharaFlag::has_own_sprite, false);
                continue;
            case AppearanceRowKind::portrait:
                chara.portrait = forward ? the_portrait_db.get_next_portrait(chara.portrait)
                                         : the_portrait_db.get_previous_portrait(chara.portrait);
                continue;
            default:
                // At an end of the range the cursor sound has already played, but nothing changed
                // and the sprite is not composed again.
                if (appearance_step(chara, row, forward))
                    create_pcpic(chara, false);
                break;
            }
        }
        if (appearance_help_asked())
            return 2;
    }
}

// Runs the dresser until cancel or enter on row 0; both keep the switches as they are. Each switch
// is written to `pcc` and the sprite composed again at once, so the animated preview shows the
// result on the next pass.
void change_appearance_equipment(Character& chara)
{
    create_pcpic(chara, true);
    auto& c = ui::platform();
    snd("core.pop2");
    page = 0;
    pagemax = 0;
    pagesize = 18;
    cs = 0;
    cs_bk = -1;
    windowshadow(0) = 1;
    // The order is tied to the `pcc` slots: row i switches slot i + 19, so chest, row 1, is slot
    // 20 and mantle, row 5, is slot 24.
    static constexpr const char* labels[] = {
        "core.ui.appearance.equipment.done",
        "core.ui.appearance.equipment.chest",
        "core.ui.appearance.equipment.leg",
        "core.ui.appearance.equipment.belt",
        "core.ui.appearance.equipment.glove",
        "core.ui.appearance.equipment.mantle",
    };
    listmax = 0;
    for (const char* label : labels)
    {
        list(0, listmax) = listmax;
        listn(0, listmax) = i18n::s.get(label);
        key_list(listmax) = key_enter;
        ++listmax;
    }
    keyrange = listmax;
    int frame = 0;
    for (;;)
    {
        ui_display_window(
            i18n::s.get("core.ui.appearance.equipment.title"),
            i18n::s.get("core.ui.appearance.hint"),
            inf_screenx + (windoww - 360) / 2,
            winposy(289, 0) - 12,
            360,
            289);
        pagesize = listmax;
        display_topic(i18n::s.get("core.ui.appearance.equipment.part"), wx + 34, wy + 36);
        window2(wx + 234, wy + 60, 88, 120, 1, 1);
        ++frame;
        c.gmode(2, 255);
        appearance_draw_sprite_preview(chara, wx + 258, wy + 92, frame);
        c.font(14 - en * 2, 0);
        cs_listbk();
        for (int i = 0; i < listmax; ++i)
        {
            std::string text = listn(0, i);
            // Row 0 is "done" and has neither a state nor arrows.
            if (i >= 1)
            {
                // The slot marks a hidden layer, so the words are the reverse of the number: 0
                // reads "On".
                text += pcc(i + 19, chara.index) != 0 ? "Off" : "On";
                c.draw("arrow_left", wx + 30, wy + 61 + 21 * i);
                c.draw("arrow_right", wx + 175, wy + 61 + 21 * i);
            }
            cs_list(i == cs, text, wx + 60, wy + 65 + 21 * i, 0, {10, 10, 10, 255});
        }
        if (keyrange != 0)
            cs_bk = cs;
        c.redraw();
        int chosen = -1;
        std::string action = ui::input::cursor_check_ex(chosen);
        if (action == "cancel" || (action == "enter" && cs == 0))
            break;
        // A layer has only two states, so left, right and enter all do the same: flip it.
        if (cs >= 1 && (action == "enter" || action == "next_page" || action == "previous_page"))
        {
            int& value = pcc(cs + 19, chara.index);
            // Whatever non-zero value was stored, the slot holds exactly 0 or 1 after a flip.
            value = value != 0 ? 0 : 1;
            create_pcpic(chara, true);
            snd("core.cursor1");
        }
    }
    snd("core.ok1");
    create_pcpic(chara, true);
}

} // namespace quarn
