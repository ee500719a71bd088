/*
 * Runs the card list shown over the table, for editing a deck as well as for taking a card in a
 * match. tcg_draw_menu sets up the tabs and then loops: draw a frame, read one key, move the
 * cursor or change the tab, act on enter or cancel. tcg_build_card_list turns the current tab into
 * a sorted list of slots in dlist_at_tcg, and tcg_update_page fits cursor and page to it before
 * the next frame is drawn. The outcome is left in rtval_at_tcg.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "app/filesystem.hpp"
#include "game/audio/audio.hpp"
#include "game/state/game_data.hpp"
#include "game/tcg/action_prompt.hpp"
#include "game/tcg/battle_screen.hpp"
#include "game/tcg/card_info.hpp"
#include "game/tcg/collection.hpp"
#include "game/tcg/deck_editor.hpp"
#include "game/tcg/match_state.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "saves/ctrl_file.hpp"
#include "ui/platform.hpp"
#include "ui/prompt.hpp"
#include "ui/ui_input.hpp"

namespace quarn
{

int dlistmax_at_tcg = 0, page_at_tcg = 0, cfmax_at_tcg = 0, ccf_at_tcg = 0;
quarn_vector1<int> cflist_at_tcg;
quarn_vector1<std::string> cfname_at_tcg;

namespace
{

const snail::Color tcg_menu_white{255, 255, 255, 255};

// Filter 0 lets every slot through, 1 keeps the cards with copies in the edited deck, and 2 to 6
// keep domains 0 to 4, so filter 4 shows domain 2.
bool tcg_menu_passes_filter(int slot, int filter)
{
    if (filter == 1)
        return deck(static_cast<std::size_t>(std::clamp(card_at_tcg(18, slot), 0, 999))) != 0;
    if (filter >= 2 && filter <= 6)
        return card_at_tcg(23, slot) == filter - 2;
    return true;
}

// Leaves buffer 0 selected with copy mode 2 at 180, so a caller that wants opaque drawing has to
// set the mode again.
void tcg_menu_close()
{
    auto& cv = ui::platform();
    cv.asset_load("bg_card");
    cv.gmode(2, 180);
    cv.gsel(0);
}

// The copies of the current card are added and removed in the chooser until
// another key leaves it.
void tcg_menu_edit_copies()
{
    // The list must have an entry at the cursor; tcg_draw_menu checks that it is not empty before
    // calling.
    cc_at_tcg = dlist_at_tcg(static_cast<std::size_t>(dsc_at_tcg));
    const int id = card_at_tcg(18, cc_at_tcg);
    // At most one change for each copy owned and each copy in the deck,
    // and one more for the key that leaves.
    const int bound = 2 * (card(0, std::clamp(id, 0, 999)) + 1) + 1;
    // With 3 copies owned the bound is 2 * (3 + 1) + 1 = 9 rounds.
    for (int round = 0; round < bound; ++round)
    {
        // Recounted in each round because the panel drawn next shows the size and domains after
        // the last change.
        calcdecksize();
        tcg_draw_deck_editor();
        tcg_draw_selection();
        act_at_tcg(0) = tcg_deck_can_add(id) ? 1 : 0;
        act_at_tcg(1) = tcg_deck_can_remove(id) ? 1 : 0;
        act_at_tcg(2) = 0;
        if (act_at_tcg(0) == 0 && act_at_tcg(1) == 0)
        {
            snd("core.fail1");
            break;
        }
        tcg_update_selection();
        // Testing act_at_tcg again keeps the copies in the deck between 0 and the number owned,
        // whatever entry was chosen.
        if (f_at_tcg == 0 && act_at_tcg(0) == 1)
            ++deck(static_cast<std::size_t>(id));
        else if (f_at_tcg == 1 && act_at_tcg(1) == 1)
            --deck(static_cast<std::size_t>(id));
        else
            break;
        snd("core.card1");
    }
    // Matters when the bound ends the loop right after a change; both breaks leave with the
    // numbers already current.
    calcdecksize();
}

// The save question when the deck editor's list is left; true when the
// menu ends.
bool tcg_menu_save_question()
{
    Prompt prompt("core.tcg.menu");
    prompt.append("save_and_exit", snail::Key::none);
    prompt.append("just_exit", snail::Key::none);
    rtval(0) = prompt.query(basex_at_tcg + 420, basey_at_tcg + 230, 240);
    // Cancelling the question goes back to the list with the edits kept.
    if (rtval(0) == -1)
        return false;
    // calcdecksize has been writing the edited size into the game data all along, so leaving
    // without saving has to put back the size recorded before the edit.
    if (rtval(0) == 0)
        ctrl_file(FileOperation2::deck_write, filesystem::dirs::tmp() / tcg_deck_file(curdeck));
    else
        game_data.tcg_decks.at(static_cast<std::size_t>(curdeck)) = decksizebk_at_tcg;
    rtval_at_tcg = 0;
    return true;
}

} // namespace

// Needs cflist_at_tcg and ccf_at_tcg to be set first, as tcg_draw_menu does. The cursor returns to
// 0 and the closing tcg_update_page moves the page after it.
void tcg_build_card_list()
{
    dlistmax_at_tcg = 0;
    dsc_at_tcg = 0;
    const int mode = deckmode_at_tcg(0);
    const int filter = cflist_at_tcg(static_cast<std::size_t>(std::max(ccf_at_tcg, 0)));
    std::vector<int> listed;
    for (int s = 0; s < maxcard_at_tcg; ++s)
    {
        if (card_at_tcg(0, s) != tcg_zone_deck || card_at_tcg(1, s) != cp_at_tcg)
            continue;
        if (!tcg_menu_passes_filter(s, filter))
            continue;
        if (mode == 1 && cardn_at_tcg(0, s) != deckrefn_at_tcg)
            continue;
        // Several slots may hold the same card, so modes 1 and 2 list just the first slot of each
        // id. Mode 0 skips the test: tcgdeck makes one row per id.
        if ((mode == 1 || mode == 2)
            && std::any_of(listed.begin(), listed.end(), [s](int o) { return card_at_tcg(18, o) == card_at_tcg(18, s); }))
            continue;
        cdbitmod(1, s, 1);
        listed.push_back(s);
    }
    // A stable sort gives what neighbour swaps give.
    std::stable_sort(listed.begin(), listed.end(), [](int a, int b) {
        // Cost decides and the id breaks ties: cost 2 with id 28 gives 20028 and comes before cost
        // 3 with id 5, 30005. This holds while ids stay below 10000.
        return card_at_tcg(10, a) * 10000 + card_at_tcg(18, a) < card_at_tcg(10, b) * 10000 + card_at_tcg(18, b);
    });
    for (const int s : listed)
        dlist_at_tcg(static_cast<std::size_t>(dlistmax_at_tcg++)) = s;
    tcg_update_page();
}

// page_at_tcg counts rows of 8 cards, not screens of 24, and is kept a multiple of 3. Moving to
// entry 30 gives row 30 / 8 = 3, so entry 24 is shown first; moving back to 23 gives row 2,
// rounded down to 0.
void tcg_update_page()
{
    // Leaving the list at either end wraps without keeping the column: one row up from entry 3
    // gives -5, which becomes the last entry.
    if (dsc_at_tcg < 0)
        dsc_at_tcg = dlistmax_at_tcg - 1;
    if (dsc_at_tcg >= dlistmax_at_tcg)
        dsc_at_tcg = 0;
    if (dsc_at_tcg < page_at_tcg * 8 || dsc_at_tcg >= page_at_tcg * 8 + 24)
        page_at_tcg = dsc_at_tcg / 8;
    page_at_tcg = page_at_tcg / 3 * 3;
}

void tcg_draw_selection()
{
    auto& cv = ui::platform();
    const int bx = basex_at_tcg, by = basey_at_tcg;
    cv.font(12 - en, 0);
    cv.gmode(2, 255);
    for (int i = 0; i < cfmax_at_tcg; ++i)
    {
        const bool current = i == ccf_at_tcg;
        const int x = bx + 180 + 80 * i;
        const int y = by + 26 + (current ? 3 : 0);
        cv.gmode(2, current ? 255 : 120);
        cv.gcopy(tcg_sheet_buffer, 360, 96, 79, 20, x, y);
        cv.gmode(2, 255);
        cv.mes(x + 10, y + 4, cfname_at_tcg(static_cast<std::size_t>(cflist_at_tcg(static_cast<std::size_t>(i)))),
            current ? tcg_menu_white : snail::Color{200, 200, 200, 255});
        if (current)
            cv.gcopy(tcg_sheet_buffer, 288, 96, 24, 24, x + 65, y - 5);
    }
    cv.font(13 - en, 0);
    for (int j = 0; j < 24 && page_at_tcg * 8 + j < dlistmax_at_tcg; ++j)
    {
        const int s = dlist_at_tcg(static_cast<std::size_t>(page_at_tcg * 8 + j));
        const int id = std::clamp(card_at_tcg(18, s), 0, 999);
        const int x = bx + 144 + 80 * (j % 8);
        const int y = by + 70 + 150 * (j / 8);
        if (deckmode_at_tcg(0) == 0)
        {
            // Two copies in the deck out of three owned read "2(3)"; with none in the deck the
            // label is "(3)".
            const int in_deck = deck(static_cast<std::size_t>(id));
            const std::string label =
                (in_deck == 0 ? std::string{} : std::to_string(in_deck)) + "(" + std::to_string(card(0, id)) + ")";
            cv.mes(x + 1, y + 111, label, {0, 0, 0, 255});
            cv.mes(x, y + 110, label, in_deck != 0 ? snail::Color{150, 255, 150, 255} : snail::Color{200, 200, 200, 255});
        }
        // tcgdrawcard is given no coordinates, so the slot's position is stored before the call.
        // For j = 10 that is bx + 304, by + 220.
        card_at_tcg(2, s) = x;
        card_at_tcg(3, s) = y;
        tcgdrawcard(s, 1);
    }
    cv.font(13 - 2 * en, 0);
    // The page numbers below count from 0: with 50 entries and the cursor on 30 they are 1 and 2.
    cv.mes(bx + 160, by + 510, key_next + "," + key_prev + i18n::s.get("core.tcg.select.hint"), tcg_menu_white);
    cv.mes(bx + 700, by + 510,
        i18n::s.get("core.tcg.select.page", dsc_at_tcg / 24, (dlistmax_at_tcg - 1) / 24), tcg_menu_white);
}

int tcg_draw_menu()
{
    auto& cv = ui::platform();
    cv.asset_load("bg_card");
    cv.gsel(0);
    allocate_and_clear_vector(cflist_at_tcg, 10);
    allocate_and_clear_vector(cfname_at_tcg, 10);
    cfname_at_tcg(0) = i18n::s.get("core.tcg.menu.list");
    cfname_at_tcg(1) = i18n::s.get("core.tcg.menu.deck");
    for (int d = 0; d < 5; ++d)
        cfname_at_tcg(static_cast<std::size_t>(2 + d)) = domname_at_tcg.size() > static_cast<std::size_t>(d) ? domname_at_tcg[d] : "";
    const bool editing = deckmode_at_tcg(0) == 0;
    cfmax_at_tcg = editing ? 6 : 1;
    // Editing gets filters 1 to 6, starting on the deck's own cards; otherwise there is one tab
    // with filter 0.
    for (int i = 0; i < cfmax_at_tcg; ++i)
        cflist_at_tcg(static_cast<std::size_t>(i)) = editing ? i + 1 : 0;
    ccf_at_tcg = 0;
    tcg_build_card_list();
    // The current card puts its details into the help line at every frame;
    // a refusal stays there instead until the next key.
    std::string refusal;
    while (true)
    {
        // This call draws the help line, so a refusal written after tcg_draw_selection shows up in
        // the following frame.
        tcg_draw_deck_editor();
        tcg_draw_selection();
        if (!refusal.empty())
            helpmsg_at_tcg(0) = refusal;
        cv.redraw();
        cv.await(30);
        const std::string action = ui::input::key_check(0);
        if (!action.empty())
            refusal.clear();
        // The hint names the keys of "northeast" and "northwest"; Tab and
        // Ctrl+Tab change the tab as well.
        const bool next_tab = action == "next_menu" || action == "northeast";
        if (next_tab || action == "previous_menu" || action == "northwest")
        {
            // Adding cfmax_at_tcg - 1 steps back without going negative: from tab 0 of 6, (0 + 5)
            // % 6 = 5.
            ccf_at_tcg = (ccf_at_tcg + (next_tab ? 1 : cfmax_at_tcg - 1)) % cfmax_at_tcg;
            snd("core.cursor1");
            tcg_build_card_list();
            continue;
        }
        const int step = action == "west" ? -1 : action == "east" ? 1 : action == "north" ? -8 : action == "south" ? 8 : 0;
        if (step != 0)
        {
            dsc_at_tcg += step;
            snd("core.cursor1");
        }
        tcg_update_page();
        if (action == "enter" && dlistmax_at_tcg > 0)
        {
            if (!editing)
            {
                // The taken slot is dlist_at_tcg at dsc_at_tcg, which both stay as they are after
                // the return.
                rtval_at_tcg = 1;
                break;
            }
            if (tcg_card_refused_in_decks(dlist_at_tcg(static_cast<std::size_t>(dsc_at_tcg))))
            {
                snd("core.fail1");
                refusal = i18n::s.get("core.tcg.card_not_available");
                helpmsg_at_tcg(0) = refusal;
                continue;
            }
            // The list is not rebuilt afterwards, so on the deck tab a card whose last copy was
            // taken out stays listed until the tab changes.
            tcg_menu_edit_copies();
            continue;
        }
        if (action == "cancel")
        {
            if (!editing)
            {
                rtval_at_tcg = 0;
                break;
            }
            if (tcg_menu_save_question())
                break;
        }
    }
    tcg_menu_close();
    return rtval_at_tcg;
}

} // namespace quarn
