/*
 * Runs a keyboard cursor over the card rows, opens a three-way chooser on a card and hands the
 * choice to the rules. tcg_prompt_action reads a key and moves csline_at_tcg and cs_at_tcg, which
 * csfix brings back into range. On enter it stores the card in cc_at_tcg; tcg_prompt_offers then
 * fills act_at_tcg, tcg_update_selection leaves the answer in f_at_tcg, and tcg_prompt_carry_out
 * acts on it. The steps pass their results through globals, so their order matters.
 */
#include "game/tcg/action_prompt.hpp"

#include <algorithm>
#include <string>

#include "game/audio/audio.hpp"
#include "game/tcg/battle_screen.hpp"
#include "game/tcg/card_info.hpp"
#include "game/tcg/match_state.hpp"
#include "game/tcg/rules.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/input.hpp"
#include "ui/platform.hpp"
#include "ui/prompt.hpp"
#include "ui/ui_input.hpp"

namespace quarn
{

quarn_vector1<int> act_at_tcg;
int f_at_tcg = -1;

namespace
{

int tcg_prompt_row_length(int row)
{
    return clistmax_at_tcg(row);
}

// Puts the position at the start of the row: the pile on row 0.
void tcg_prompt_row_start()
{
    const int n = tcg_prompt_row_length(csline_at_tcg);
    cs_at_tcg = csline_at_tcg == 0 ? -1 : 0;
    if (cs_at_tcg >= n)
        cs_at_tcg = n - 1;
}

// Used after an action, when cards may have left the row. Position 2 in a row that now holds 2
// cards becomes 1, the new last card; csfix alone would send it to the start. An emptied row gives
// -1, and csfix then moves to the pile.
void tcg_prompt_clamp()
{
    const int n = tcg_prompt_row_length(csline_at_tcg);
    if (cs_at_tcg >= n)
        cs_at_tcg = n - 1;
    csfix();
}

bool tcg_prompt_both_alive()
{
    return cpdata_at_tcg(4, 0) >= 1 && cpdata_at_tcg(4, 1) >= 1;
}

// The actions that the card at the cursor offers; false when none.
bool tcg_prompt_offers()
{
    act_at_tcg(0) = act_at_tcg(1) = act_at_tcg(2) = 0;
    // The names go into the shared scratch string that card_ref and cnvrare also overwrite, so the
    // caller must copy them before a card text is built.
    std::string& names = s_at_tcg.at(0);
    names.clear();
    const int c = cc_at_tcg;
    auto offer = [&names](int entry, const char* key) {
        act_at_tcg(entry) = 1;
        names += i18n::s.get(key) + "\n";
    };
    if (csline_at_tcg == 0)
    {
        // A spell (type 20) may be put in any select mode, other cards only in mode 0. A card of
        // cost 3 is offered from cpdata_at_tcg(5) = 3 upwards.
        if (card_at_tcg(10, c) <= cpdata_at_tcg(5, cp_at_tcg) && (card_at_tcg(9, c) == 20 || selectmode_at_tcg == 0))
            offer(0, "core.tcg.action.put");
        if (selectmode_at_tcg == 0 && sac_at_tcg == 0)
            offer(1, "core.tcg.action.sacrifice");
    }
    else if (csline_at_tcg == 1)
    {
        const bool creature = card_at_tcg(0, c) == tcg_zone_field && card_at_tcg(9, c) == 10;
        if (selectmode_at_tcg == 0 && card_at_tcg(14, c) != -1 && creature && cdbit(0, c) == 0)
            offer(0, "core.tcg.action.declare_attack");
        // Status -4 lets a creature block even when its bit 0 is set; declaring an attack has no
        // such exception.
        if (selectmode_at_tcg == 1 && creature && (cdbit(0, c) == 0 || card_at_tcg(14, c) == -4))
            offer(0, "core.tcg.action.block");
        if (cardcanuseskill(c))
            offer(2, "core.tcg.action.use_skill");
    }
    // Rows 2 and 3 enter neither branch, so a card there offers nothing and the caller plays the
    // fail sound.
    return act_at_tcg(0) + act_at_tcg(1) + act_at_tcg(2) > 0;
}

// What the loop does after an action: next_pass goes on, end leaves the prompt, and escape_test
// leaves only if key_escape is set at that moment.
enum class TcgPromptNext
{
    next_pass,
    end,
    escape_test,
};

// Queues the spell of card `c`. Inside a chain that only marks the spell
// used, and false says the prompt ends without running the actions.
bool tcg_prompt_push_spell(int c)
{
    tcg_push_action(c, -3);
    if (chainmode_at_tcg != 1)
        return true;
    spellused_at_tcg = 1;
    return false;
}

// The caller has already checked the answer against act_at_tcg, so 1 can only come from row 0 and
// 2 only from row 1. That is why the last branch can treat any answer other than 0 as a skill.
TcgPromptNext tcg_prompt_carry_out()
{
    const int c = cc_at_tcg;
    const int side = cp_at_tcg;
    if (csline_at_tcg == 0 && f_at_tcg == 0)
    {
        cursor_at_tcg = 0;
        putcard(c, side);
        // Putting the card can already decide the match, so this is tested before a spell is
        // queued and again after the queue has run.
        if (!tcg_prompt_both_alive())
            return TcgPromptNext::end;
        if (card_at_tcg(9, c) == 20)
        {
            if (!tcg_prompt_push_spell(c))
                return TcgPromptNext::end;
            actionproc();
        }
        if (!tcg_prompt_both_alive())
            return TcgPromptNext::end;
        tcg_prompt_clamp();
        return TcgPromptNext::escape_test;
    }
    if (csline_at_tcg == 0 && f_at_tcg == 1)
    {
        cursor_at_tcg = 0;
        saccard(c, side);
        tcg_prompt_clamp();
        return TcgPromptNext::next_pass;
    }
    if (f_at_tcg == 0 && selectmode_at_tcg == 1)
    {
        // A block queues nothing: the blocker's slot is left in attacktarget_at_tcg and the prompt
        // ends.
        attacktarget_at_tcg = c;
        return TcgPromptNext::end;
    }
    if (f_at_tcg == 0)
        tcg_push_action(c, -1);
    else if (!tcg_prompt_push_spell(c))
        return TcgPromptNext::end;
    actionproc();
    if (!tcg_prompt_both_alive())
        return TcgPromptNext::end;
    tcg_prompt_clamp();
    return TcgPromptNext::next_pass;
}

// True when the player confirmed giving up.
bool tcg_prompt_surrender()
{
    Prompt prompt;
    prompt.append(i18n::s.get("core.tcg.action.surrender"), snail::Key::none);
    rtval(0) = prompt.query(basex_at_tcg + 420, basey_at_tcg + 230, 200);
    if (rtval(0) != 0)
        return false;
    // Value 4 at zero is what tcg_prompt_both_alive takes as a lost side.
    cpdata_at_tcg(4, 0) = 0;
    return true;
}

} // namespace

// Skips empty rows and wraps past row 3 to row 0, which is accepted even when empty because the
// pile is there. From row 1 with rows 2 and 3 empty, r runs 2, 3, 4 and ends at 0.
void cslineup()
{
    int r = csline_at_tcg + 1;
    while (r != 4 && tcg_prompt_row_length(r) == 0)
        ++r;
    if (r >= 4)
        r = 0;
    csline_at_tcg = r;
    tcg_prompt_row_start();
}

void cslinedown()
{
    int r = csline_at_tcg == 0 ? 3 : csline_at_tcg - 1;
    while (r > 0 && tcg_prompt_row_length(r) == 0)
        --r;
    csline_at_tcg = r;
    tcg_prompt_row_start();
}

// Wraps the position at both ends of a row. With 3 cards on row 0, stepping east from 2 gives 3
// and then -1, the pile; stepping west from the pile gives -2 and then 2. Other rows have no -1
// place, and when empty they send the cursor to the pile.
void csfix()
{
    const int n = tcg_prompt_row_length(csline_at_tcg);
    if (csline_at_tcg != 0 && n == 0)
    {
        csline_at_tcg = 0;
        cs_at_tcg = -1;
    }
    else if (cs_at_tcg == -1 && csline_at_tcg != 0)
    {
        cs_at_tcg = 0;
    }
    const int m = tcg_prompt_row_length(csline_at_tcg);
    if (cs_at_tcg >= m)
        cs_at_tcg = csline_at_tcg == 0 ? -1 : 0;
    else if (cs_at_tcg < -1)
        cs_at_tcg = m - 1;
}

// The icons slide out from the card for six frames (d is 3, 6, ... up to 16) and fade in over
// eight, while the arrows pulse between alpha 48 and 112. A key without an entry closes the
// chooser with -1.
void tcg_update_selection()
{
    auto& cv = ui::platform();
    const int cx = card_at_tcg(2, cc_at_tcg);
    const int cy = card_at_tcg(3, cc_at_tcg);
    int frames = 0;
    int pulse = 0;
    int step = 1;
    // Arrows of the entries: up, down, confirm.
    const int arrow_x[3] = {336, 336, 348};
    const int arrow_y[3] = {96, 120, 96};
    while (true)
    {
        ++frames;
        pulse += step;
        if (pulse > 30)
            step = -1;
        else if (pulse < 0)
            step = 1;
        const int d = std::min(3 * frames, 16);
        int ix[3], iy[3];
        for (int k = 0; k < 3; ++k)
        {
            ix[k] = cx + 20;
            iy[k] = k == 0 ? cy - d : k == 1 ? cy + 60 + d : cy + 30;
            // Saves the window under the icon in a spare part of the sheet. It is put back after
            // redraw, so moving icons leave no trail and none remains when the chooser returns.
            cv.gmode(0, 255);
            cv.gsel(tcg_sheet_buffer);
            cv.gcopy(0, ix[k], iy[k], 36, 36, 48 * k, 264);
            cv.gsel(0);
            if (act_at_tcg(k) == 0)
                continue;
            cv.gmode(2, std::min(30 * frames + 20, 255));
            cv.gcopy(tcg_sheet_buffer, 192, 96, 36, 36, ix[k], iy[k]);
            cv.gmode(2, std::clamp(2 * pulse + 50, 0, 255));
            cv.gcopy(tcg_sheet_buffer, arrow_x[k], arrow_y[k], 12, 12, ix[k] + 13, iy[k] + 11);
        }
        cv.redraw();
        cv.gmode(0, 255);
        for (int k = 0; k < 3; ++k)
            if (act_at_tcg(k) != 0)
                cv.gcopy(tcg_sheet_buffer, 48 * k, 264, 36, 36, ix[k], iy[k]);
        cv.await(15);
        const std::string action = ui::input::key_check(0);
        if (action.empty())
            continue;
        f_at_tcg = action == "north" ? 0 : action == "south" ? 1 : action == "enter" ? 2 : -1;
        return;
    }
}

// In select mode 1 a cursor left on a card restarts on row 1; mode 0 restarts on the pile, and
// other modes keep the old position.
void tcg_prompt_action()
{
    if (selectmode_at_tcg == 1)
    {
        csline_at_tcg = cs_at_tcg != -1 ? 1 : 0;
    }
    else if (selectmode_at_tcg == 0)
    {
        cs_at_tcg = -1;
        csline_at_tcg = 0;
    }
    auto& cv = ui::platform();
    while (true)
    {
        tcgdraw();
        cursor_at_tcg = 1;
        cv.await(15);
        const std::string action = ui::input::key_check(0);
        if (action == "east")
        {
            ++cs_at_tcg;
            snd("core.cursor1");
            if (cs_at_tcg == 0 && tcg_prompt_row_length(csline_at_tcg) == 0)
                cslineup();
            csfix();
            continue;
        }
        if (action == "west")
        {
            --cs_at_tcg;
            snd("core.cursor1");
            // Has to come before csfix, which would turn -1 on this row into 0 and so keep the
            // cursor from wrapping to the last card.
            if (cs_at_tcg == -1 && csline_at_tcg != 0)
                cs_at_tcg = tcg_prompt_row_length(csline_at_tcg) - 1;
            else if (cs_at_tcg == -2 && tcg_prompt_row_length(csline_at_tcg) == 0)
                cslinedown();
            csfix();
            continue;
        }
        if (action == "north" || action == "south")
        {
            if (action == "north")
                cslineup();
            else
                cslinedown();
            snd("core.cursor1");
            csfix();
            continue;
        }
        if (action == "enter")
        {
            if (cs_at_tcg == -1)
                break;
            cc_at_tcg = clist_at_tcg(cs_at_tcg, csline_at_tcg);
            if (!tcg_prompt_offers())
            {
                snd("core.fail1");
                helpmsg_at_tcg(0) = i18n::s.get("core.tcg.action.no_action_available");
                continue;
            }
            snd("core.click1");
            helpmsg_at_tcg(0) = s_at_tcg.at(0);
            tcgdraw();
            tcg_update_selection();
            // The range is tested first, so that -1 is never used as an index into act_at_tcg.
            if (f_at_tcg < 0 || f_at_tcg > 2 || act_at_tcg(f_at_tcg) == 0)
                continue;
            const auto next = tcg_prompt_carry_out();
            if (next == TcgPromptNext::end)
                break;
            if (next == TcgPromptNext::escape_test && key_escape)
                break;
            continue;
        }
        if (action == "cancel" || key_escape)
            break;
        if (action == "tcg_surrender" && tcg_prompt_surrender())
            break;
    }
    cursor_at_tcg = 0;
}

} // namespace quarn
