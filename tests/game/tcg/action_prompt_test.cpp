#include <gtest/gtest.h>

#include "game/tcg/action_prompt.hpp"
#include "game/tcg/battle_screen.hpp"
#include "game/tcg/tcg_fixture.hpp"
#include "i18n/i18n.hpp"

namespace
{

using namespace quarn;

class ActionPromptTest : public quarn_tcg_test::CardTableTest
{
protected:
    void SetUp() override
    {
        CardTableTest::SetUp();
        player_at_tcg = 0;
        cpdata_at_tcg(4, 0) = 20;
        cpdata_at_tcg(4, 1) = 20;
    }

    // Rows of the given lengths, filled with creatures of the row's side.
    static void rows(int hand0, int field0, int field1, int hand1)
    {
        int slot = 0;
        auto fill = [&slot](int count, int side, int zone) {
            for (int k = 0; k < count; ++k, ++slot)
            {
                creature(slot, side, zone, 1, 1);
                card_at_tcg(4, slot) = 100 * k;
            }
        };
        fill(hand0, 0, tcg_zone_hand);
        fill(field0, 0, tcg_zone_field);
        fill(field1, 1, tcg_zone_field);
        fill(hand1, 1, tcg_zone_hand);
        makecardlist();
    }
};

TEST_F(ActionPromptTest, CursorRowsSkipEmptyRowsAndWrap)
{
    const struct
    {
        int lengths[4];
        int line, pos;
        const char* move;
        int line_after, pos_after;
    } cases[] = {
        {{2, 0, 3, 1}, 3, 0, "up", 0, -1},
        {{2, 0, 3, 1}, 0, 1, "up", 2, 0},
        {{2, 0, 0, 0}, 0, -1, "down", 0, -1},
        {{2, 1, 0, 0}, 0, -1, "down", 1, 0},
        {{2, 0, 3, 1}, 0, -1, "down", 3, 0},
        {{2, 0, 3, 1}, 2, 3, "fix", 2, 0},
        {{2, 0, 3, 1}, 2, -2, "fix", 2, 2},
        {{2, 0, 3, 1}, 0, 2, "fix", 0, -1},
        {{2, 0, 3, 1}, 1, 0, "fix", 0, -1},
    };
    for (const auto& c : cases)
    {
        tcg_reset_tables();
        rows(c.lengths[0], c.lengths[1], c.lengths[2], c.lengths[3]);
        csline_at_tcg = c.line;
        cs_at_tcg = c.pos;
        const std::string move = c.move;
        if (move == "up")
            cslineup();
        else if (move == "down")
            cslinedown();
        else
            csfix();
        EXPECT_EQ(csline_at_tcg, c.line_after) << c.line << " " << c.pos << " " << move;
        EXPECT_EQ(cs_at_tcg, c.pos_after) << c.line << " " << c.pos << " " << move;
    }
}

TEST_F(ActionPromptTest, PuttingAHandCardThroughTheChooserThenEndingThePhase)
{
    const int card = place(0, 4, 0, tcg_zone_hand);
    cpdata_at_tcg(5, 0) = 3;
    makecardlist();
    selectmode_at_tcg = 0;
    phase_at_tcg = 2;
    // Pile -> the card, open the chooser, "north" is put; the hand is empty
    // then, so the cursor is back on the pile, and confirm ends the phase.
    screen.push({"", "", "east", "enter", "north", "enter"});
    tcg_prompt_action();
    EXPECT_EQ(card_at_tcg(0, card), tcg_zone_field);
    EXPECT_EQ(cpdata_at_tcg(5, 0), 0);
    EXPECT_EQ(cs_at_tcg, -1);
    EXPECT_EQ(cursor_at_tcg, 0);
    EXPECT_TRUE(screen.script.empty());
    // Resting on the pile in the main phase, the help line says how to end.
    EXPECT_TRUE(screen.has("mes 146 545 [" + i18n::s.get("core.tcg.end_main_phase") + "] 215,215,215,255"));
}

TEST_F(ActionPromptTest, RefusedCardsAndChooserAnswersThatAreNotOffered)
{
    // A creature too dear for the mana offers only the sacrifice; "north"
    // (put) is ignored. The other side's cards offer nothing.
    const int dear = place(0, 28, 0, tcg_zone_hand);
    place(1, 4, 1, tcg_zone_hand);
    cpdata_at_tcg(5, 0) = 1;
    makecardlist();
    selectmode_at_tcg = 0;
    screen.push({"east", "enter", "north", "south", "enter", "cancel"});
    tcg_prompt_action();
    EXPECT_EQ(card_at_tcg(0, dear), tcg_zone_hand);
    EXPECT_TRUE(screen.has(
        "mes 146 545 [" + i18n::s.get("core.tcg.action.no_action_available") + "] 215,215,215,255"));
    EXPECT_TRUE(screen.script.empty());
}

TEST_F(ActionPromptTest, AHumanSideBlocksAnAttackOfTheAi)
{
    const int attacker = creature(40, 1, tcg_zone_field, 3, 4);
    const int blocker = creature(0, 0, tcg_zone_field, 2, 2);
    makecardlist();
    ct_at_tcg = 1;
    cp_at_tcg = 1;
    tp_at_tcg = 0;
    ch_at_tcg = 3;
    cl_at_tcg = 2;
    // The cursor starts on the blocker; the chooser's "north" blocks.
    screen.push({"enter", "north"});
    tcg_push_action(attacker, -1);
    actionproc();
    EXPECT_EQ(card_at_tcg(0, blocker), tcg_zone_grave);
    EXPECT_EQ(card_at_tcg(12, attacker), 2);
    EXPECT_EQ(cpdata_at_tcg(4, 0), 20);
    EXPECT_EQ(selectmode_at_tcg, -1);
}

TEST_F(ActionPromptTest, SurrenderMakesSideZeroLose)
{
    selectmode_at_tcg = 0;
    screen.push({"tcg_surrender", "cancel", "tcg_surrender", "enter"});
    tcg_prompt_action();
    EXPECT_EQ(cpdata_at_tcg(4, 0), 0);
    EXPECT_EQ(gameover(), 1);
}

} // namespace
