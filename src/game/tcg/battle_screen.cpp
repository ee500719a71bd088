/*
 * Paints the match and moves its cards. A card keeps its present place in card_at_tcg(2) and (3)
 * and its target in (4) and (5); cardpos sets targets for a field row, and tcgdraw repeats frames
 * that step the cards towards them. A frame is painted from back to front: deck editor, piles,
 * cards, pile cursor, effects. The highlight and help text follow the cursor globals that the
 * action prompt moves. Lands and graves are not part of a frame: tcg_update_mana draws them into
 * the background picture.
 */
#include "game/tcg/battle_screen.hpp"

#include <algorithm>
#include <vector>

#include "game/draw/draw.hpp"
#include "game/tcg/card_info.hpp"
#include "game/tcg/deck_editor.hpp"
#include "game/tcg/match_state.hpp"
#include "game/tcg/rules.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "ui/platform.hpp"

namespace quarn
{

int cursor_at_tcg = 0, csline_at_tcg = 0, cs_at_tcg = -1, cc_at_tcg = 0;
quarn_vector1<int> dlist_at_tcg;
int dsc_at_tcg = 0;
quarn_vector1<std::string> phasen_at_tcg;
int rtval_at_tcg = 0;

namespace
{

const snail::Color tcg_screen_white{255, 255, 255, 255};
const snail::Color tcg_screen_black{0, 0, 0, 255};

// A card that never stops moving would keep the screen busy for ever; a
// card crosses the whole table in well under a hundred frames.
constexpr int tcg_screen_frame_limit = 600;

// Copies into the selected buffer with the current gmode, so callers set both beforehand.
void tcg_screen_sheet(int sx, int sy, int w, int h, int x, int y)
{
    ui::platform().gcopy(tcg_sheet_buffer, sx, sy, w, h, x, y);
}

void tcg_screen_highlight(int x, int y)
{
    tcg_screen_sheet(168, 144, 82, 106, x, y);
}

// Moves a sixth of the distance plus one pixel: from 0 to 60 the first step is 11, the next 9. The
// extra pixel matters below a distance of 6, where the division gives 0 and the card would never
// arrive. It cannot overshoot, as a distance of 1 gives a step of exactly 1.
int tcg_screen_step(int current, int target)
{
    const int d = target - current;
    if (d == 0)
        return current;
    return current + d / 6 + (d > 0 ? 1 : -1);
}

// The character chip of a card picture, at (x, y) of a card face.
void tcg_screen_chip(int picture, int x, int y)
{
    int offset = 0;
    const auto e = tcg_prepare_chara_picture(picture, offset);
    if (!e)
        return;
    ui::platform().gcopy(e->buffer, e->x, e->y, e->frame_width, e->height, x + 13, y + e->height / 6 - offset + 32);
}

void tcg_screen_art_cell(int picture, int x, int y)
{
    // Art pictures are numbered zero or below, and the sheet holds 22 cells to a row. Picture -23
    // gives column 1 and row 1, the cell at (72, 96).
    const int n = std::abs(picture);
    ui::platform().gcopy(tcg_art_buffer, (n % 22) * 72, (n / 22) * 96, 72, 96, x, y);
}

void tcg_screen_number(int x, int y, int value)
{
    ui::platform().mes(x, y, std::to_string(value), tcg_screen_white);
}

// One painting of a card; `detail` is the enlarged-help copy.
void tcg_screen_paint_card(int slot, int x, int y, bool detail)
{
    auto& cv = ui::platform();
    if (detail)
    {
        // The enlarged copy is left out as soon as field 6 is set, for example while a card fades.
        if (card_at_tcg(6, slot) != 0)
            return;
        cv.gmode(2, 140);
        tcg_screen_highlight(x - 6, y - 6);
    }
    // State 2 fades with the countdown in field 7: 10 gives alpha 150, 0 gives 0, and from 17
    // upwards the card is opaque.
    cv.gmode(2, card_at_tcg(6, slot) == 2 ? std::clamp(15 * card_at_tcg(7, slot), 0, 255) : 255);
    // A face-down card with field 1 at 0 shows its back on the table but its face in the enlarged
    // copy. The early return below also keeps the numbers off a card back.
    const bool face = cdbit(1, slot) == 1 || (detail && card_at_tcg(1, slot) == 0);
    if (!face)
    {
        tcg_screen_sheet(0, 0, 72, 96, x, y);
        return;
    }
    const int picture = card_at_tcg(17, slot);
    if (picture <= 0)
    {
        tcg_screen_art_cell(picture, x, y);
    }
    else
    {
        tcg_screen_sheet(72 + 72 * card_at_tcg(19, slot), 0, 72, 96, x, y);
        tcg_screen_chip(picture, x, y);
    }
    if (card_at_tcg(9, slot) == 10)
    {
        const int hp = card_at_tcg(12, slot);
        const int attack = card_at_tcg(11, slot);
        tcg_screen_sheet(48, 96, 36, 26, x + 39, y - 8);
        // A value above 9 is shifted 4 pixels left to stay centred on its plate: 9 is written at x
        // + 56 - en, 10 at x + 52 - en.
        tcg_screen_number(x + 56 - en - 4 * (hp > 9), y - 1 - en, hp);
        tcg_screen_sheet(0, 96, 36, 26, x - 3, y - 8);
        tcg_screen_number(x + 11 - en - 4 * (attack > 9), y - 1 - en, attack);
        if (card_at_tcg(13, slot) != 0)
        {
            tcg_screen_sheet(144, 96, 36, 26, x + 39, y + 78 - en);
            tcg_screen_number(x + 56 - en, y + 86 - en, card_at_tcg(20, slot));
        }
    }
    const int cost = card_at_tcg(10, slot);
    if (cost != 0)
    {
        tcg_screen_sheet(96, 96, 36, 26, x - 3, y + 78);
        tcg_screen_number(x + 11 - en - 4 * (cost > 9), y + 86 - en, cost);
    }
    if (!detail && card_at_tcg(9, slot) == 10 && card_at_tcg(0, slot) == tcg_zone_field)
    {
        const int status = card_at_tcg(14, slot);
        // A status outside -1 to -4 has no icon. The prompt reads the same field: -1 rules out an
        // attack, and -4 allows a block.
        const int icon_x = status == -4 ? 240 : status == -3 ? 264 : status == -1 ? 288 : status == -2 ? 312 : -1;
        if (icon_x != -1)
            tcg_screen_sheet(icon_x, 120, 24, 24, x, y + 18);
    }
}

void tcg_screen_piles()
{
    auto& cv = ui::platform();
    cv.font(12 - en, 0);
    cv.gmode(2, 255);
    for (int side = 0; side < 2; ++side)
    {
        const int x = holderix_at_tcg(side) - tcg_holderspace;
        const int y = holderiy_at_tcg(side);
        tcg_screen_sheet(96, 144, 72, 96, x, y);
        cv.mes(x + 14, y + 75,
            std::to_string(cpdata_at_tcg(7, side)) + "/" + std::to_string(cpdata_at_tcg(8, side)),
            tcg_screen_white);
    }
}

// Moves and paints every visible card; true when any card moved.
bool tcg_screen_cards()
{
    ui::platform().font(13 - en, 0);
    bool moving = false;
    // A slot out of range counts as 0, which means that no card is raised.
    const int acting = cc_at_tcg >= 0 && cc_at_tcg < maxcard_at_tcg ? cc_at_tcg : 0;
    for (int k = maxcard_at_tcg - 1; k >= 0; --k)
    {
        // Slots are painted downwards, so slot 0 ends on top. Swapping it with the acting card
        // puts that card on top and still paints each slot at most once: with slot 5 acting, slot
        // 0 is painted at k = 5 and slot 5 at k = 0.
        int s = k;
        if (acting != 0)
        {
            if (k == 0)
                s = acting;
            else if (k == acting)
                s = 0;
        }
        const int zone = card_at_tcg(0, s);
        // A card in no zone is still painted while its countdown runs, so that it can fade out.
        // Lands are left to tcg_update_mana.
        if (!((zone >= 1 || card_at_tcg(7, s) != 0) && zone != tcg_zone_land))
            continue;
        // A running countdown counts as movement even for a card at its target; otherwise tcgdraw
        // could stop in the middle of a fade.
        if (card_at_tcg(2, s) != card_at_tcg(4, s) || card_at_tcg(3, s) != card_at_tcg(5, s)
            || card_at_tcg(7, s) >= 1)
        {
            card_at_tcg(2, s) = tcg_screen_step(card_at_tcg(2, s), card_at_tcg(4, s));
            card_at_tcg(3, s) = tcg_screen_step(card_at_tcg(3, s), card_at_tcg(5, s));
            moving = true;
            if (card_at_tcg(7, s) > 0)
                --card_at_tcg(7, s);
        }
        tcgdrawcard(s, 0);
    }
    return moving;
}

// Complements tcgdrawcard, which highlights a card and writes the help text when cs_at_tcg is not
// -1. Outside phase 2 the pile is highlighted but the help text is left alone.
void tcg_screen_pile_cursor()
{
    auto& cv = ui::platform();
    cv.font(14 - 2 * en, 0);
    cv.gmode(2, 255);
    if (cursor_at_tcg == 0 || cs_at_tcg != -1)
        return;
    if (phase_at_tcg == 2)
        helpmsg_at_tcg(0) = i18n::s.get(selectmode_at_tcg != 0 ? "core.tcg.no_blocker" : "core.tcg.end_main_phase");
    tcg_screen_highlight(holderix_at_tcg(0) - tcg_holderspace - 5, holderiy_at_tcg(0) - 5);
}

// Advances each running effect by one frame. Effects do not keep tcgdraw going: once the cards
// stand still it returns, and the rest plays in later calls.
void tcg_screen_effects()
{
    auto& cv = ui::platform();
    for (int e = 0; e < efllistmax_at_tcg; ++e)
    {
        if (efllist_at_tcg(4, e) <= 0)
            continue;
        const int t = --efllist_at_tcg(4, e);
        // The countdown t picks the sprite cell: 60 gives 0, 45 gives 5, and from 36 down it stays
        // at 8. The sprite's alpha reaches 0 at t = 30, while the number stays until the end and
        // rises a pixel every three frames.
        const int k = std::clamp(10 - (t - 30) / 3, 0, 8);
        const int kind = efllist_at_tcg(0, e);
        const int ex = efllist_at_tcg(5, e), ey = efllist_at_tcg(6, e);
        const int dx = efllist_at_tcg(2, e), dy = efllist_at_tcg(3, e);
        const std::string number = std::to_string(std::abs(efllist_at_tcg(1, e)));
        const int fade = std::clamp(8 * t - 240, 0, 255);
        if (kind == 1)
        {
            cv.font(20 - 2 * en, 1);
            // The black copy, one pixel off, must come first to lie behind the coloured number as
            // its shadow.
            cv.mes(ex + 11, ey + t / 3 + 21, number, tcg_screen_black);
            cv.mes(ex + 10, ey + t / 3 + 20, number, {255, 100, 100, 255});
            cv.font(13 - 2 * en, 0);
            cv.gmode(5, fade);
            tcg_screen_sheet(64 * k, 360, 48, 64, ex - 12, ey + 10);
        }
        else if (kind == 2)
        {
            cv.font(20 - 2 * en, 1);
            cv.mes(dx + 31, dy + t / 3 + 26, number, tcg_screen_black);
            cv.mes(dx + 30, dy + t / 3 + 25, number, {100, 100, 255, 255});
            cv.font(13 - 2 * en, 0);
            cv.gmode(5, fade);
            tcg_screen_sheet(64 * k, 416, 64, 64, ex, ey + 24);
            tcg_screen_sheet(64 * k, 416, 64, 64, dx, dy + 24);
        }
    }
}

} // namespace

// Each result points at the same corner of the scratch buffer, so copy the chip before preparing
// another. When nothing is returned `offset` keeps its value, which is why callers set it to 0.
std::optional<Extent> tcg_prepare_chara_picture(int picture, int& offset)
{
    auto e = chara_preparepic(picture);
    if (!e)
        return e;
    offset = chara_chip_offset_y(picture);
    // The prepared chip lies at the corner of the scratch buffer.
    e->buffer = chara_chip_scratch_buffer();
    e->x = 0;
    e->y = 0;
    return e;
}

// Sets targets only; the cards travel in the next tcgdraw. The new slot is placed in a local copy
// of the row, and the card list itself stays unchanged.
void cardpos(int side, int new_slot)
{
    const int row = side == 0 ? 1 : 2;
    std::vector<int> slots;
    for (int k = 0; k < clistmax_at_tcg(row); ++k)
        slots.push_back(clist_at_tcg(k, row));
    if (new_slot != -1)
    {
        // Without a non-creature in the row, find_if gives the end and the new card goes last.
        auto at = std::find_if(slots.begin(), slots.end(), [](int s) { return card_at_tcg(9, s) != 10; });
        slots.insert(at, new_slot);
    }
    const int n = static_cast<int>(slots.size());
    // Centres the row on 466: three cards start at 466 - 120 = 346 and stand at 346, 426 and 506,
    // relative to the table.
    const int x0 = basex_at_tcg + 466 - n * tcg_spotspace / 2;
    for (int k = 0; k < n; ++k)
    {
        card_at_tcg(4, slots[k]) = x0 + k * tcg_spotspace;
        card_at_tcg(5, slots[k]) = spotiy_at_tcg(side);
    }
}

void tcgdraw()
{
    auto& cv = ui::platform();
    // Drawn cards start at the deck's place, right of the table: in a window
    // wider than the table their path crosses the surround, which is then
    // painted again with every frame so that they leave no trail.
    const bool surround = windoww > 800 || windowh > 600;
    // 600 frames at 15 ms are about nine seconds. On reaching the limit the function returns with
    // cards possibly still short of their targets.
    for (int frame = 0; frame < tcg_screen_frame_limit; ++frame)
    {
        // The tiles cover the whole window, so they have to be painted before the rest of the
        // frame.
        if (surround)
            tcgdrawbg();
        tcg_draw_deck_editor();
        tcg_screen_piles();
        const bool moving = tcg_screen_cards();
        tcg_screen_pile_cursor();
        tcg_screen_effects();
        cv.gmode(2, 255);
        cv.await(15);
        cv.redraw();
        // A key pressed while a self-playing match animates is kept for the
        // AI's next choice: it only looks between its moves.
        if (player_at_tcg == -1 && cardmode_at_tcg == 0 && tcg_stop_key_pressed())
            stopkey_at_tcg = 1;
        if (!moving)
            return;
    }
}

void tcgdrawcard(int slot, int menu)
{
    bool highlighted = false;
    // With an empty menu dsc_at_tcg may be negative, and clamping it keeps the index valid for the
    // cast to an unsigned type.
    if (menu == 1)
        highlighted = dlist_at_tcg(static_cast<std::size_t>(std::max(dsc_at_tcg, 0))) == slot;
    else if (cursor_at_tcg != 0 && cs_at_tcg != -1 && csline_at_tcg >= 0 && cs_at_tcg >= 0)
        highlighted = clist_at_tcg(cs_at_tcg, csline_at_tcg) == slot;
    const int x = card_at_tcg(2, slot);
    const int y = card_at_tcg(3, slot);
    if (highlighted)
    {
        ui::platform().gmode(2, 255);
        tcg_screen_highlight(x - 5, y - 5);
        // A face-down card of the other side clears the help text, so the highlight does not give
        // away what it is.
        helpmsg_at_tcg(0) = cdbit(1, slot) == 1 || card_at_tcg(1, slot) == 0 ? carddetailn_at_tcg(slot) : "";
    }
    tcg_screen_paint_card(slot, x, y, false);
    if (highlighted)
        tcg_screen_paint_card(slot, basex_at_tcg + 20, basey_at_tcg + 490, true);
}

void tcgdrawbg()
{
    auto& cv = ui::platform();
    const auto [tw, th] = cv.asset_size("deco_card_a");
    // A zero size would make the remainders below divide by zero and the loops never advance.
    if (tw <= 0 || th <= 0)
        return;
    // Finds the first tile at or left of the window's edge that still lines up with the table.
    // With basex_at_tcg = 100 and tiles 64 wide, the remainder 36 becomes -28, and tiles start at
    // -28, 36 and 100.
    int x0 = basex_at_tcg % tw;
    if (x0 > 0)
        x0 -= tw;
    int y0 = basey_at_tcg % th;
    if (y0 > 0)
        y0 -= th;
    cv.gmode(0, 255);
    for (int y = y0; y < windowh; y += th)
        for (int x = x0; x < windoww; x += tw)
            cv.draw("deco_card_a", x, y);
}

// The index is the skill number that card_ref looks up, and 0 stands for no skill. Call it before
// card_ref, or the skill texts come out empty.
void tcg_show_refs()
{
    cdrefn_at_tcg.assign(4, std::string{});
    cdrefn_at_tcg[1] = i18n::s.get("core.tcg.ref.choose_one_card");
    cdrefn_at_tcg[2] = i18n::s.get("core.tcg.ref.draws_two_cards");
    cdrefn_at_tcg[3] = i18n::s.get("core.tcg.ref.return_creature");
}

void cardhelp(const std::string& text, int)
{
    helpmsg_at_tcg(0) = text;
}

void tcg_clear_cursor()
{
    cursor_at_tcg = 0;
}

int tcg_draw_background()
{
    auto& cv = ui::platform();
    cv.asset_load("bg_card");
    cv.gmode(2, 180);
    cv.gsel(0);
    return rtval_at_tcg;
}

void tcg_update_mana()
{
    auto& cv = ui::platform();
    // The lands and graves are drawn into the picture itself, which the side
    // panel copies to the table's corner: positions are taken relative to it.
    cv.asset_load("bg_card");
    // Kept because preparing a chip can select another buffer; the grave loop selects this one
    // again before it copies.
    const int picture_buffer = cv.current_buffer();
    cv.gmode(2, 255);
    cv.font(14 - 2 * en, 0);
    for (int side = 0; side < 2; ++side)
    {
        cv.gmode(0, 255);
        const int lx = landix_at_tcg(side) - basex_at_tcg;
        const int ly = landiy_at_tcg(side) - basey_at_tcg;
        const int count = landsum_at_tcg(side);
        const int spacing = tcg_land_spacing(count);
        int by_domain[10] = {};
        for (int j = 0; j < count; ++j)
        {
            const int slot = landlist_at_tcg(j, side);
            tcg_screen_art_cell(card_at_tcg(17, slot), lx + j * spacing, ly);
            const int domain = card_at_tcg(23, slot);
            if (domain >= 0 && domain < 10)
                ++by_domain[domain];
        }
        int x = lx - 16;
        // Side 0 lists its counts upwards from 80 and side 1 downwards from 0. Domains without
        // lands take no room: with only domains 0 and 3, side 0 writes at ly + 80 and ly + 60.
        int y = ly + (side == 0 ? 80 : 0);
        for (int d = 0; d < 10; ++d)
        {
            if (by_domain[d] == 0)
                continue;
            tcg_screen_sheet(12 * d, 126, 12, 18, x - 15, y - 2);
            cv.mes(x, y, std::to_string(by_domain[d]), tcg_screen_white);
            y += side == 0 ? -20 : 20;
        }
        const int gx = graveix_at_tcg(side) - basex_at_tcg;
        const int gy = graveiy_at_tcg(side) - basey_at_tcg;
        for (int j = 0; j < gravesum_at_tcg(side); ++j)
        {
            const int slot = gravelist_at_tcg(j, side);
            // Pieces are 72 wide but only 22 apart, so each covers most of the one before and the
            // last lies on top.
            const int x = gx + tcg_gravespace * j;
            if (card_at_tcg(17, slot) <= 0)
            {
                cv.gmode(0, 255);
                tcg_screen_art_cell(card_at_tcg(17, slot), x, gy);
                continue;
            }
            cv.gmode(2, 255);
            tcg_screen_sheet(72 * card_at_tcg(19, slot) + 72, 0, 72, 96, x, gy);
            int offset = 0;
            const auto e = tcg_prepare_chara_picture(card_at_tcg(17, slot), offset);
            cv.gsel(picture_buffer);
            cv.gmode(2, 255);
            if (e)
                cv.gcopy(e->buffer, e->x, e->y, e->frame_width, e->height, x + 13, gy + 32 + e->height / 6 - offset);
        }
    }
    // Later drawing expects the window to be selected, not the background picture.
    cv.gsel(0);
}

} // namespace quarn
