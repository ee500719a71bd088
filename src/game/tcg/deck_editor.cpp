#include "game/tcg/deck_editor.hpp"

#include <string>

#include "game/tcg/battle_screen.hpp"
#include "game/tcg/match_state.hpp"
#include "game/variables.hpp"
#include "media/hsp_routines.hpp"
#include "ui/canvas.hpp"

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
    ui::canvas().mes(box_x + 36 - 3 * strlen_u(text), y, text, tcg_panel_white);
}

void tcg_panel_match()
{
    auto& cv = ui::canvas();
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
        tcg_panel_centred(
            x, y + 95, p == player_at_tcg ? std::to_string(cpdata_at_tcg(5, p)) + "/" + max_mana : "?/" + max_mana);
    }
    for (int l = 0; l < 5; ++l)
    {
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

} // namespace

void tcg_draw_deck_editor()
{
    auto& cv = ui::canvas();
    const int bx = basex_at_tcg, by = basey_at_tcg;
    cv.gmode(0, 255);
    cv.draw("bg_card", bx, by);
    cv.font(en ? 11 : 13, 0);
    cv.gmode(2, 255);
    const bool opponent_turn = cardmode_at_tcg == 0 && ct_at_tcg != player_at_tcg;
    cv.gcopy(tcg_sheet_buffer, opponent_turn ? 456 : 360, 120, 88, 84, bx + 20, by + 22);
    if (cardmode_at_tcg == 1)
    {
        // The deck editor's numbers: filled with the deck collection.
    }
    else
    {
        tcg_panel_match();
    }
    cv.font(en ? 11 : 12, 0);
    cv.mes(bx + 146, by + 545, helpmsg_at_tcg(0), tcg_panel_grey);
}

int tcg_draw_menu()
{
    // The card-list menu over the deck: an empty step until the deck
    // collection and its menu exist; nothing is chosen.
    return 0;
}

} // namespace quarn
