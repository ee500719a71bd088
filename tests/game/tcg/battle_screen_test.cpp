/*
 * Checks what the card table paints by comparing the text of recorded drawing calls. A test writes
 * cells straight into the shared card and side tables, calls a drawing function, then searches
 * screen.calls or hooks screen.on_await to see the state at each frame. Cells 2 and 3 of
 * card_at_tcg hold where a card is shown and cells 4 and 5 where it is heading, so a test that
 * needs a still card sets the pairs alike.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tcg/battle_screen.hpp"
#include "game/tcg/deck_editor.hpp"
#include "game/tcg/tcg_fixture.hpp"

namespace
{

using namespace quarn;
using BattleScreenTest = quarn_tcg_test::CardTableTest;

// Compares whole strings, so a call counts only when its arguments match too.
std::size_t count_of(const std::vector<std::string>& calls, const std::string& call)
{
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
}

// Shown and wanted places agree on both axes, so tcgdraw has nothing to move and stops after the
// frame it paints in any case.
TEST_F(BattleScreenTest, NothingMovingPaintsOneFrame)
{
    const int slot = place(3, 500, 0, tcg_zone_hand);
    card_at_tcg(2, slot) = card_at_tcg(4, slot) = 300;
    card_at_tcg(3, slot) = card_at_tcg(5, slot) = 420;
    tcgdraw();
    EXPECT_EQ(count_of(screen.calls, "redraw"), 1u);
    EXPECT_EQ(count_of(screen.calls, "await 15"), 1u);
}

TEST_F(BattleScreenTest, CardsMoveASixthOfTheWayAndAtLeastAPixel)
{
    // The steps agree with offset / 6 plus one pixel in the direction of travel: 13 gives 2 + 1 =
    // 3, 5 gives 0 + 1 = 1, -6 gives -1 - 1 = -2. Without the extra pixel a card less than 6 away
    // would never arrive.
    const struct
    {
        int offset, first_step;
    } cases[] = {{6, 2}, {5, 1}, {1, 1}, {-6, -2}, {13, 3}, {-1, -1}};
    for (const auto& c : cases)
    {
        tcg_reset_tables();
        const int slot = place(3, 500, 0, tcg_zone_hand);
        card_at_tcg(4, slot) = 300;
        card_at_tcg(2, slot) = 300 - c.offset;
        card_at_tcg(3, slot) = card_at_tcg(5, slot) = 420;
        std::vector<int> xs;
        // Samples the shown x at each frame wait. Offset 1 gives the shortest run, 300 and 300:
        // the arriving frame and the still one.
        screen.on_await = [&xs, slot] { xs.push_back(card_at_tcg(2, slot)); };
        tcgdraw();
        ASSERT_GE(xs.size(), 2u) << c.offset;
        EXPECT_EQ(xs.front(), 300 - c.offset + c.first_step) << c.offset;
        // It reaches its place without passing it, then one still frame.
        for (const int x : xs)
            EXPECT_TRUE(c.offset > 0 ? x <= 300 : x >= 300) << c.offset;
        EXPECT_EQ(xs.back(), 300) << c.offset;
        EXPECT_EQ(xs[xs.size() - 2], 300) << c.offset;
    }
}

TEST_F(BattleScreenTest, TheActingCardIsPaintedLast)
{
    for (const int s : {0, 2, 5})
    {
        place(s, 500 + s, 0, tcg_zone_field);
        cdbitmod(1, s, 1);
        card_at_tcg(2, s) = card_at_tcg(4, s) = 100 + s;
    }
    auto painted = [this] {
        screen.calls.clear();
        tcgdraw();
        std::vector<int> order;
        for (const auto& call : screen.with("gcopy 2 "))
        {
            // After the prefix come source x and y, width, height, then target x and y. Cards
            // stand at x = 100 + slot, so the fifth number less 100 gives the slot back.
            std::istringstream in(call.substr(8));
            int v[6];
            for (int& n : v)
                in >> n;
            order.push_back(v[4] - 100);
        }
        return order;
    };
    cc_at_tcg = 0;
    EXPECT_EQ(painted(), (std::vector<int>{5, 2, 0}));
    cc_at_tcg = 5;
    // Moving just the acting card to the end of the order above would give 2, 0, 5; the other
    // cards change their order as well.
    EXPECT_EQ(painted(), (std::vector<int>{0, 2, 5}));
}

TEST_F(BattleScreenTest, NumbersAboveNineMoveLeftAndCostlessCardsShowNoCostBox)
{
    const int slot = creature(4, 0, tcg_zone_field, 3, 9);
    cdbitmod(1, slot, 1);
    card_at_tcg(2, slot) = card_at_tcg(4, slot) = 200;
    card_at_tcg(3, slot) = card_at_tcg(5, slot) = 290;
    // The hp box sits at x + 39; the number 17 - en to its right, 4 less
    // for two digits.
    tcgdraw();
    EXPECT_TRUE(screen.has("mes 255 288 [9] 255,255,255,255"));
    card_at_tcg(12, slot) = 10;
    screen.calls.clear();
    tcgdraw();
    EXPECT_TRUE(screen.has("mes 251 288 [10] 255,255,255,255"));
    // This box starts 3 left of the card and 78 below its top: 200 - 3 = 197, 290 + 78 = 368. For
    // the land at x = 500 it would start at 497, the prefix looked for below.
    EXPECT_TRUE(screen.has("gcopy 7 96 96 36 26 197 368"));
    // A land of cost 0: no cost box, no creature boxes.
    const int land = place(6, 502, 0, tcg_zone_hand);
    cdbitmod(1, land, 1);
    card_at_tcg(2, land) = card_at_tcg(4, land) = 500;
    screen.calls.clear();
    tcgdraw();
    EXPECT_TRUE(screen.with("gcopy 7 96 96 36 26 497").empty());
}

TEST_F(BattleScreenTest, TheHighlightedCardShowsItsDetailUnlessHiddenFromSideZero)
{
    const int own = place(1, 3, 0, tcg_zone_hand);
    const int theirs = place(2, 3, 1, tcg_zone_hand);
    makecardlist();
    cursor_at_tcg = 1;
    csline_at_tcg = 0;
    cs_at_tcg = 0;
    tcgdraw();
    EXPECT_EQ(helpmsg_at_tcg(0), carddetailn_at_tcg(own));
    // Row 3 is the hand of side 1. The empty text also shows that the message of the previous
    // frame is not kept.
    csline_at_tcg = 3;
    tcgdraw();
    EXPECT_EQ(helpmsg_at_tcg(0), "");
    (void)theirs;
}

TEST_F(BattleScreenTest, LandsAndGravesAreDrawnIntoThePictureAtTheirRowsInAnyWindow)
{
    // In this window the table's corner is at (240, 60), but the places expected below carry no
    // such shift, since they are relative to the picture.
    tcg_reset_tables(1280, 720);
    const int land = place(7, 502, 0, tcg_zone_land);
    landlist_at_tcg(0, 0) = land;
    landsum_at_tcg(0) = 1;
    const int dead = place(8, 508, 1, tcg_zone_grave);
    gravelist_at_tcg(0, 1) = dead;
    gravesum_at_tcg(1) = 1;
    tcg_update_mana();
    // Land cell 1 of the art sheet at (150, 315) of the picture; card 508
    // is art cell 22 at the grave of side 1.
    EXPECT_TRUE(screen.has("gcopy 2 72 0 72 96 150 315"));
    // Art cells are 72 x 96. Cell 22 is read from x 0, y 96, so a row of the sheet holds 22 cells
    // and this one opens the second row.
    EXPECT_TRUE(screen.has("gcopy 2 0 96 72 96 638 125"));
    EXPECT_EQ(screen.calls.front(), "asset_load bg_card");
    EXPECT_EQ(screen.calls.back(), "gsel 0");
}

TEST_F(BattleScreenTest, SidePanelOfAMatch)
{
    cpx_at_tcg(0) = 23;
    cpy_at_tcg(0) = 236;
    cpx_at_tcg(1) = 23;
    cpy_at_tcg(1) = 116;
    cpdata_at_tcg(4, 0) = 25;
    cpdata_at_tcg(4, 1) = 5;
    cpdata_at_tcg(5, 0) = 1;
    cpdata_at_tcg(6, 0) = 2;
    cpdata_at_tcg(6, 1) = 3;
    turn_at_tcg = 3;
    phase_at_tcg = 1;
    phasen_at_tcg(1) = "Draw";
    helpmsg_at_tcg(0) = "help";
    player_at_tcg = 0;
    tcg_draw_deck_editor();
    const auto& c = screen;
    EXPECT_EQ(c.calls[1], "draw bg_card 0 0");
    EXPECT_TRUE(c.has("mes 38 57 [Turn 3] 255,255,255,255"));
    // Life 25 centred on the box, one pixel higher in English.
    EXPECT_TRUE(c.has("mes 53 244 [25] 255,255,255,255"));
    // One digit fewer starts 3 pixels further right, 56 against 53, to stay centred.
    EXPECT_TRUE(c.has("mes 56 124 [5] 255,255,255,255"));
    EXPECT_TRUE(c.has("mes 50 331 [1/2] 255,255,255,255"));
    // Side 1 shows its maximum of 3, but its current mana is masked.
    EXPECT_TRUE(c.has("mes 50 211 [?/3] 255,255,255,255"));
    EXPECT_TRUE(c.has("mes 36 373 [Player] 150,150,255,255"));
    EXPECT_TRUE(c.has("gcopy 7 360 216 106 18 4 410"));
    EXPECT_TRUE(c.has("mes 146 545 [help] 215,215,215,255"));
}

TEST_F(BattleScreenTest, TheSurroundIsAlignedOnTheTable)
{
    windoww = 1280;
    windowh = 720;
    tcg_reset_tables(1280, 720);
    tcgdrawbg();
    // The fake's tiles are 24 x 18; the table's corner is (240, 60).
    const auto tiles = screen.with("draw deco_card_a");
    // The grid steps back from the corner in whole tiles until it covers the window's edge: 240 -
    // 10 * 24 = 0 and 60 - 4 * 18 = -12. From there 54 columns reach 1296 and 41 rows reach 726,
    // just past 1280 x 720.
    EXPECT_EQ(tiles.front(), "draw deco_card_a 0 -12");
    EXPECT_EQ(tiles.size(), static_cast<std::size_t>(54 * 41));
}

} // namespace
