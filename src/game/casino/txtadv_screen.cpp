/*
 * Shows a column of coloured text lines with a paged list of choices below it and waits until one
 * is picked. Callers run atxinit first, then add lines and choices, set chatesc if cancel should
 * work, and call casino_choose_card, which leaves the picked value in rtval(0). Both animations
 * draw on buffer 2, which keeps the screen without choices and has the block of rows pasted into
 * its top left corner.
 */
#include "game/casino/txtadv_screen.hpp"

#include "game/audio/audio.hpp"
#include "game/casino/casino.hpp"
#include "game/state/variables.hpp"
#include "media/hsp_routines.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "ui/ui_input.hpp"
#include "ui/ui_menu.hpp"
#include "ui/window.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

std::string atbuff;
int txtadvmsgfix = 0;

namespace
{

constexpr snail::Color txtadv_text_colour{250, 240, 230, 255};
constexpr snail::Color txtadv_choice_colour{240, 240, 240, 255};

int txtadv_line_count()
{
    notesel(atbuff);
    return noteinfo();
}

// The top of the choice area.
int txtadv_choice_y()
{
    // Text rows start at 120 and are 20 apart, so with three lines and no offset the last row is
    // at 160 and the choices begin at 196.
    return txtadvmsgfix + 20 * txtadv_line_count() + 136;
}

void txtadv_choice_font()
{
    ui::platform().font(14 - 2 * en, 0);
}

// The rows of the current page; `highlight` marks the cursor row.
void txtadv_draw_rows(int y, bool highlight)
{
    auto& cv = ui::platform();
    for (int i = 0; i < pagesize; ++i)
    {
        const int n = page * pagesize + i;
        if (n >= listmax)
            break;
        cv.gmode(2, 255);
        display_key(170, y + 20 * i, i);
        cs_list(highlight && i == cs, listn(0, n), 200, y + 20 * i, 0, txtadv_choice_colour);
    }
}

// Buffer 2 receives a copy of the whole screen.
void txtadv_keep_screen()
{
    auto& cv = ui::platform();
    cv.gsel(2);
    cv.gmode(0, 255);
    cv.gcopy(0, 0, 0, windoww, windowh, 0, 0);
    cv.gsel(0);
    cv.gmode(2, 255);
}

// The strip reaches 50 above and below the rows and from x 120 to 520, which covers each position
// the sliding block takes.
void txtadv_restore_choice_surroundings(int y)
{
    auto& cv = ui::platform();
    cv.gmode(0, 255);
    cv.gcopy(2, 120, y - 50, 400, 20 * listmax + 100, 120, y - 50);
}

} // namespace




void txtadv_add_line(const std::string& line)
{
    notesel(atbuff);
    noteadd(line);
}

// Value and text share the index listmax. A value of -1 cannot be picked, since casino_choose_card
// reads it as no choice yet.
void txtadv_add_choice(int value, const std::string& text)
{
    list(0, listmax) = value;
    listn(0, listmax) = text;
    ++listmax;
}

// "@GRYou" gives "You" in green. An unknown code is cut off too, and its text keeps the default
// colour. The size check covers lines shorter than three characters, on which substr(3) would
// throw.
TxtadvLine txtadv_decode_line(const std::string& line)
{
    if (line.empty() || line[0] != '@')
        return {line, txtadv_text_colour};
    const std::string code = line.substr(1, 2);
    const std::string text = line.size() > 3 ? line.substr(3) : std::string{};
    if (code == "BL")
        return {text, {130, 130, 250, 255}};
    if (code == "GR")
        return {text, {130, 250, 130, 255}};
    if (code == "QM")
        return {text, {0, 100, 0, 255}};
    return {text, txtadv_text_colour};
}

void atxinit()
{
    atbuff.clear();
    notesel(atbuff);
    listmax = 0;
    cs = 0;
    page = 0;
    cs_bk = -1;
    pagesize = 16;
    chatesc = -1;
    if (atxbg == atxbgbk)
        return;

    // The map view under the backdrop, for the thumbnail.
    mode = 0;
    screenupdate = -1;
    update_screen();
    mode = 9;
    atxbgbk = atxbg;

    auto& cv = ui::platform();
    cv.gmode(0, 255);
    cv.asset_load(atxbg);
    const auto [bg_w, bg_h] = cv.asset_size("atx_background");
    cv.draw_region("atx_background", 0, inf_msgh, 0, 0, bg_w, bg_h, windoww, windowh - inf_msgh - inf_verh);
    cv.gmode(2, 255);
    for (int i = 0; i <= windoww / 192; ++i)
    {
        // The last tile takes the remainder: at width 800, four full tiles reach 768 and the fifth
        // is 32 wide. An exact multiple leaves 0, which is skipped.
        const int w = i == windoww / 192 ? windoww % 192 : 192;
        if (w > 0)
            cv.draw_region("message_window", 192 * i, 0, 0, 0, w, inf_msgh);
    }
    window2(windoww - 208, 0, 208, 98, 0, 0);
    cv.gcopy_stretched(0, 120, 88, windoww - 120, windowh - inf_verh - 112, windoww - 204, 4, 200, 90);
    cv.gsel(0);
}

void casino_choose_card()
{
    auto& cv = ui::platform();
    bool rebuild = true;
    // A player who never chooses keeps the list up; the bound only keeps
    // a broken input source from spinning for ever.
    for (long pass = 0; pass < 100'000'000L; ++pass)
    {
        const int y = txtadv_choice_y();
        if (rebuild)
        {
            screenupdate = -1;
            update_screen();
            notesel(atbuff);
            const int lines = noteinfo();
            cv.font(16 - 2 * en, 0);
            for (int j = 0; j < lines; ++j)
            {
                std::string raw;
                noteget(raw, j);
                const auto line = txtadv_decode_line(raw);
                cv.mes(170, txtadvmsgfix + 120 + 20 * j, line.text, line.color);
            }
            ui::wrap_menu_page();
            // Taken after the text but before this page's rows, so that later passes can erase the
            // rows by copying from it.
            txtadv_keep_screen();
            keyrange = 0;
            for (int k = 0; k < pagesize; ++k)
            {
                if (page * pagesize + k >= listmax)
                    break;
                key_list(k) = key_select(k);
                ++keyrange;
            }
            casino_adv_draw_mat();
            rebuild = false;
        }

        cv.gmode(0, 255);
        cv.gcopy(2, 170, y, 400, 20 * listmax, 170, y);
        cv.gmode(2, 255);
        txtadv_choice_font();
        cs_listbk();
        txtadv_draw_rows(y, true);
        if (keyrange != 0)
            cs_bk = cs;
        cv.redraw();

        int row = -1;
        const auto action = ui::input::cursor_check_ex(row);
        // The row counts within the page, so page and row together give the list entry. Rows past
        // the page's last choice give -1, which keeps the loop waiting.
        rtval(0) = row >= 0 && row < keyrange ? list(0, page * pagesize + row) : -1;
        if (chatesc != -1 && action == "cancel")
        {
            snd("core.click1");
            rtval(0) = chatesc;
        }
        if (rtval(0) == -1)
        {
            if (action == "next_page" && pagemax != 0)
            {
                snd("core.pop1");
                ++page;
                rebuild = true;
            }
            else if (action == "previous_page" && pagemax != 0)
            {
                snd("core.pop1");
                --page;
                rebuild = true;
            }
            continue;
        }
        snd("core.click1");
        casino_fade_in_choices();
        return;
    }
    rtval(0) = chatesc;
}

// Draws the rows on the screen itself before copying them to buffer 2, so the animations have to
// erase them there first. It leaves cs at 0, which puts the cursor on the first row after each
// rebuild.
void casino_prepare_choice_graphic()
{
    auto& cv = ui::platform();
    const int y = txtadv_choice_y();
    cs = -1;
    cv.boxf(170, y, 300, 20 * listmax, {0, 0, 0, 0});
    txtadv_choice_font();
    cs_listbk();
    txtadv_draw_rows(y, false);
    cv.gsel(2);
    cv.gmode(0, 255);
    cv.gcopy(0, 170, y, 300, 20 * listmax, 0, 0);
    cv.gsel(0);
    cv.gmode(2, 255);
    cs = 0;
}

void casino_adv_draw_mat()
{
    auto& cv = ui::platform();
    casino_prepare_choice_graphic();
    const int y = txtadv_choice_y();
    // Opacity climbs from 0 to 250 while the centre moves from 310 to 320, where the 300-wide
    // block has its left edge at 170 like the live rows. The twelfth pass only erases the block;
    // casino_choose_card then draws the live rows.
    for (int i = 0; i < 12; ++i)
    {
        txtadv_restore_choice_surroundings(y);
        if (i == 11)
            break;
        cv.gmode(2, 25 * i);
        cv.gcopy_c(2, 0, 0, 300, 20 * listmax, 310 + i, y + 10 * listmax);
        cv.await(20);
        cv.redraw();
    }
    cv.gmode(2, 255);
}

void casino_fade_in_choices()
{
    auto& cv = ui::platform();
    casino_prepare_choice_graphic();
    const int y = txtadv_choice_y();
    // Opacity falls from 250 to 0 while the centre moves from 320 to 300.
    for (int i = 0; i <= 10; ++i)
    {
        txtadv_restore_choice_surroundings(y);
        cv.gmode(2, 250 - 25 * i);
        cv.gcopy_c(2, 0, 0, 300, 20 * listmax, 320 - 2 * i, y + 10 * listmax);
        cv.await(15);
        cv.redraw();
    }
}

} // namespace quarn
