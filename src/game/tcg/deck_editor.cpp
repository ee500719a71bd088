/*
 * Draws the left panel of the card screen and runs the deck editor around it. tcgdeck builds one
 * table row for each owned card, then loops over the five decks: it loads the chosen one into
 * `deck`, computes its numbers and hands control to tcg_draw_menu. The panel shows either match or
 * editor figures depending on cardmode_at_tcg, and reads them from the shared tables, so they must
 * be computed before it is drawn.
 */
#include "game/tcg/deck_editor.hpp"

#include <string>

#include <algorithm>

#include "app/filesystem.hpp"
#include "game/audio/audio.hpp"
#include "game/state/game_data.hpp"
#include "game/tcg/battle_screen.hpp"
#include "game/tcg/card_info.hpp"
#include "game/tcg/collection.hpp"
#include "game/tcg/match_state.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "saves/ctrl_file.hpp"
#include "ui/prompt.hpp"
#include "ui/platform.hpp"

namespace quarn
{

quarn_vector1<int> deckmode_at_tcg;
std::string deckrefn_at_tcg;

namespace
{

const snail::Color tcg_panel_white{255, 255, 255, 255};
const snail::Color tcg_panel_black{0, 0, 0, 255};
const snail::Color tcg_panel_grey{215, 215, 215, 255};

// A number centred 36 pixels from the left edge of a side box.
void tcg_panel_centred(int box_x, int y, const std::string& text)
{
    // Each character is taken as 6 pixels wide, so half the text is 3 per character: "30" starts
    // at 36 - 6 = 30.
    ui::platform().mes(box_x + 36 - 3 * strlen_u(text), y, text, tcg_panel_white);
}

void tcg_panel_match()
{
    auto& cv = ui::platform();
    const int bx = basex_at_tcg, by = basey_at_tcg;
    const std::string turn = "Turn " + std::to_string(turn_at_tcg);
    cv.mes(bx + 39, by + 58, turn, tcg_panel_black);
    cv.mes(bx + 38, by + 57, turn, tcg_panel_white);
    for (int p = 0; p < 2; ++p)
    {
        const int x = cpx_at_tcg(p), y = cpy_at_tcg(p);
        cv.gcopy(tcg_sheet_buffer, 264, 144, 72, 120, x, y);
        tcg_panel_centred(x, y + 9 - en, std::to_string(cpdata_at_tcg(4, p)));
        const std::string max_mana = std::to_string(cpdata_at_tcg(6, p));
        // Only the side of player_at_tcg has its current mana shown; the other side gets a "?" in
        // its place.
        tcg_panel_centred(
            x, y + 95, p == player_at_tcg ? std::to_string(cpdata_at_tcg(5, p)) + "/" + max_mana : "?/" + max_mana);
    }
    for (int l = 0; l < 5; ++l)
    {
        // Row 0 names whose turn it is and rows 1 to 4 are phases 0 to 3, hence the shift by one:
        // phase 2 lights row 3, at by + 430.
        if (phase_at_tcg == l - 1)
            cv.gcopy(tcg_sheet_buffer, 360, 216, 106, 18, bx + 4, by + 370 + 20 * l);
        const int y = by + 373 + 20 * l;
        if (l == 0)
        {
            const bool human = ct_at_tcg == player_at_tcg;
            cv.mes(bx + 36, y, human ? "Player" : "Opponent",
                human ? snail::Color{150, 150, 255, 255} : snail::Color{255, 150, 150, 255});
        }
        else
        {
            cv.mes(bx + 36, y, phasen_at_tcg(l - 1), tcg_panel_grey);
        }
    }
}

void tcg_panel_editor()
{
    auto& cv = ui::platform();
    const int bx = basex_at_tcg, by = basey_at_tcg;
    // A shadowed title on the portrait, where a match shows the turn.
    cv.mes(bx + 41, by + 53, "Deck\n Editor", tcg_panel_black);
    cv.mes(bx + 40, by + 52, "Deck\n Editor", tcg_panel_white);
    const int size = game_data.tcg_decks.at(static_cast<std::size_t>(std::clamp(curdeck, 0, 4)));
    cv.mes(bx + 24, by + 120, "Deck " + std::to_string(size) + "/30",
        size == 30 ? snail::Color{100, 255, 100, 255} : snail::Color{255, 100, 100, 255});
    // Life, mana and the domain count are player 0's entries, as calcdecksize last left them.
    cv.mes(bx + 24, by + 140, "Life " + std::to_string(cpdata_at_tcg(4, 0)), tcg_panel_grey);
    cv.mes(bx + 24, by + 160, "Mana " + std::to_string(cpdata_at_tcg(6, 0)), tcg_panel_grey);
    cv.mes(bx + 24, by + 180, "Card " + std::to_string(calcstartcard(0)), tcg_panel_grey);
    cv.mes(bx + 24, by + 220, "Domain * " + std::to_string(cpdata_at_tcg(9, 0)), tcg_panel_grey);
    // The domains the deck draws on, one line each, as one text.
    std::string domains;
    // The names may be fewer than the domains, in which case the line stays empty.
    for (int d = 0; d < 5; ++d)
        if (domain_at_tcg(static_cast<std::size_t>(d)) != 0)
            domains += (static_cast<std::size_t>(d) < domname_at_tcg.size() ? domname_at_tcg[d] : "") + "\n";
    if (!domains.empty())
        cv.mes(bx + 24, by + 240, domains, tcg_panel_black);
}

} // namespace

void tcg_draw_deck_editor()
{
    auto& cv = ui::platform();
    const int bx = basex_at_tcg, by = basey_at_tcg;
    // The background is copied with mode 0; the pictures after it use mode 2.
    cv.gmode(0, 255);
    cv.draw("bg_card", bx, by);
    cv.font(en ? 11 : 13, 0);
    cv.gmode(2, 255);
    // The second portrait appears only in a match and only while the turn is not the player's.
    const bool opponent_turn = cardmode_at_tcg == 0 && ct_at_tcg != player_at_tcg;
    cv.gcopy(tcg_sheet_buffer, opponent_turn ? 456 : 360, 120, 88, 84, bx + 20, by + 22);
    if (cardmode_at_tcg == 1)
    {
        tcg_panel_editor();
    }
    else
    {
        tcg_panel_match();
    }
    cv.font(en ? 11 : 12, 0);
    cv.mes(bx + 146, by + 545, helpmsg_at_tcg(0), tcg_panel_grey);
}

// Reads the colour name from s_at_tcg, which tcgdeck fills just before; at() throws if the entry
// is not there. A deck without a file is marked as new and gets no size. An unfinished main deck
// carries both marks, for example " (NG 25/30) [Use]".
std::string tcg_deck_list_line(int deck_number)
{
    std::string line = i18n::s.get("core.tcg.deck.name", s_at_tcg.at(static_cast<std::size_t>(deck_number)));
    if (!tcg_deck_exists(deck_number))
        return line + " (" + i18n::s.get("core.tcg.deck.new") + ")";
    const int size = game_data.tcg_decks.at(static_cast<std::size_t>(deck_number));
    if (size != 30)
        line += " (NG " + std::to_string(size) + "/30)";
    if (deck_number == game_data.main_card_deck)
        line += " [Use]";
    return line;
}

void tcgdeck()
{
    // Set before tcginit, which sizes the card tables by it; the collection can need a row for
    // each of the 1000 ids.
    maxcard_at_tcg = 1000;
    tcginit();
    // Has to follow tcginit, which resets the mode to 0, the match panel.
    cardmode_at_tcg = 1;
    // The collection is listed as side 0's deck, whichever side a match
    // left current.
    cp_at_tcg = 0;
    ct_at_tcg = 0;
    // The domains of the deck edited last time are not this listing's.
    allocate_and_clear_vector(domain_at_tcg, 5);
    int next_row = 0;
    for (int id = 0; id < 1000; ++id)
    {
        // Ids that are not owned take no row, so the used rows are contiguous and the rest stay in
        // zone 0.
        if (card(0, id) == 0)
            continue;
        create_card(next_row, id);
        // create_card fills in the card's definition but not its zone or side, and the list
        // accepts just the rows that are in the deck zone of the current side.
        card_at_tcg(0, next_row) = tcg_zone_deck;
        card_at_tcg(1, next_row) = 0;
        // A listed creature shows its full hit points.
        card_at_tcg(12, next_row) = card_at_tcg(16, next_row);
        ++next_row;
    }
    const char* const colors[5] = {"white", "blue", "silver", "red", "black"};
    // Each choice goes back to the list; a bound keeps a broken input from
    // holding the game here for ever.
    for (int round = 0; round < 10000; ++round)
    {
        // The card screen's surround, over what the card list left.
        tcgdrawbg();
        // The scratch list is filled again in each round and must have five entries before
        // tcg_deck_list_line reads it.
        s_at_tcg.resize(std::max<std::size_t>(s_at_tcg.size(), 5));
        for (int i = 0; i < 5; ++i)
            s_at_tcg[static_cast<std::size_t>(i)] = i18n::s.get(std::string{"core.tcg.deck.color."} + colors[i]);
        Prompt decks;
        for (int i = 0; i < 5; ++i)
            decks.append(tcg_deck_list_line(i), snail::Key::none);
        const int chosen = decks.query(basex_at_tcg + 400, basey_at_tcg + 230, 300);
        if (chosen == -1)
            break;
        // Emptied before anything is loaded, so that a new deck starts with no cards and copies
        // from the deck edited before do not carry over.
        allocate_and_clear_vector(deck, 1000);
        curdeck = chosen;
        if (tcg_deck_exists(curdeck))
        {
            Prompt what;
            what.append(i18n::s.get("core.tcg.deck.choices.edit"), snail::Key::none);
            what.append(i18n::s.get("core.tcg.deck.choices.set_as_main"), snail::Key::none);
            const int choice = what.query(basex_at_tcg + 400, basey_at_tcg + 230, 240);
            if (choice == -1)
                continue;
            // Setting the main deck changes just this number; the next round shows it as "[Use]"
            // in the list.
            if (choice == 1)
            {
                game_data.main_card_deck = curdeck;
                continue;
            }
            ctrl_file(FileOperation2::deck_read, filesystem::dirs::tmp() / tcg_deck_file(curdeck));
        }
        // Must be read before calcdecksize, which overwrites the stored size. The menu restores
        // this value when the player leaves without saving.
        decksizebk_at_tcg = game_data.tcg_decks.at(static_cast<std::size_t>(curdeck));
        snd("core.wear");
        calcdecksize();
        // Mode 0 makes the menu list the collection with copy counts and ask about saving on
        // cancel. Its return value is of no use here, since no card is taken.
        deckmode_at_tcg(0) = 0;
        tcg_draw_menu();
    }
    // The map screen draws next: it gets buffer 0 with the usual copy mode,
    // not the table's faded one.
    auto& cv = ui::platform();
    cv.gsel(0);
    cv.gmode(2, 255);
}

} // namespace quarn
