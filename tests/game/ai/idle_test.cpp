/*
 * Plays single idle turns through ai_proc_misc_map_events on an open 20 by 20 map, with the player
 * at (1, 1), and checks the fields or effect globals a turn leaves behind. Several outcomes come
 * by chance, so the tests repeat turns up to a cap. Where hunger could interfere, nutrition starts
 * at 10000.
 */
#include "ai_fixture.hpp"
#include "game/state/game_data.hpp"

using namespace quarn;
using quarn::testing::AiTest;

namespace
{

class IdleTest : public AiTest
{
protected:
    void SetUp() override
    {
        AiTest::SetUp();
        open(20, 20);
        cdata.player().position = {1, 1};
        cell_setchara(cdata.player(), 1, 1);
    }

    TurnResult idle(Character& chara)
    {
        int target = 0;
        return ai_proc_misc_map_events(chara, target);
    }
};

} // namespace

TEST_F(IdleTest, ATownNpcFallsAsleepOnlyAtNight)
{
    map_data.type = 3;
    auto& villager = put(60, 10, 10, 0);
    villager.nutrition = 10000;
    struct Case
    {
        int hour;
        int activity;
        bool sleeps;
    };
    // The night wraps past midnight: 22 and 6 are its outermost hours, 21 and 7 the nearest waking
    // ones. The last case is at night, but an activity under way keeps the villager awake.
    for (const auto c : {Case{22, 0, true}, Case{0, 0, true}, Case{6, 0, true},
             Case{21, 0, false}, Case{7, 0, false}, Case{23, 5, false}})
    {
        SCOPED_TRACE(c.hour);
        game_data.date.hour = c.hour;
        villager.activity.type = c.activity;
        villager.sleep = 0;
        for (int n = 0; n < 3000; ++n)
            idle(villager);
        EXPECT_EQ(villager.sleep > 0, c.sleeps);
    }
}

TEST_F(IdleTest, AFollowerStepsTowardsThePlayerEveryTurn)
{
    auto& follower = put(60, 10, 10, 0);
    follower.ai_calm = 4;
    follower.ai_dist = 1;
    // Five diagonal steps lead from (10, 10) to (5, 5), so even one turn without a step would
    // show.
    for (int n = 0; n < 5; ++n)
        idle(follower);
    EXPECT_EQ(follower.position, (Position{5, 5}));
}

TEST_F(IdleTest, OnlyTheWanderersMoveOnTheirOwn)
{
    struct Case
    {
        int ai_calm;
        bool moves;
    };
    for (const auto c : {Case{1, true}, Case{2, true}, Case{5, true}, Case{0, false},
             Case{3, false}})
    {
        auto& npc = put(60, 10, 10, 0);
        npc.ai_calm = c.ai_calm;
        npc.nutrition = 10000;
        for (int n = 0; n < 100; ++n)
            idle(npc);
        EXPECT_EQ(npc.position != (Position{10, 10}), c.moves) << c.ai_calm;
        cell_removechara(npc.position);
    }
}

TEST_F(IdleTest, AHomeBodyDriftsBackFromThreeCellsAway)
{
    map_data.default_ai_calm = 1;
    auto& npc = put(60, 13, 10, 0);
    npc.ai_calm = 2;
    npc.nutrition = 10000;
    npc.initial_position = {10, 10};
    // Home is 3 cells to the west; the first step brings the distance down to 2 and ends the loop.
    for (int n = 0; n < 400 && ai_distance(npc.position, npc.initial_position) >= 3; ++n)
    {
        idle(npc);
        // Never further away while it drifts back.
        ASSERT_LE(npc.position.x, 13);
        ASSERT_EQ(npc.position.y, 10);
    }
    EXPECT_EQ(npc.position, (Position{12, 10}));
}

TEST_F(IdleTest, AHungryNpcOutOfViewDrinksWithoutAnItem)
{
    struct Case
    {
        bool anorexia;
        int nutrition;
    };
    for (const auto c : {Case{false, 9000}, Case{true, 1000}})
    {
        auto& npc = put(60, 10, 10, 0);
        npc.nutrition = 4000;
        npc.fov_stamp = msync + 1;
        npc.set_flag(CharaFlag::has_anorexia, c.anorexia);
        for (int n = 0; n < 100 && npc.nutrition == 4000; ++n)
            idle(npc);
        // One drink adds 5000 to the 4000, while with anorexia the same turn takes 3000 away.
        EXPECT_EQ(npc.nutrition, c.nutrition);
        cell_removechara(npc.position);
    }
}

TEST_F(IdleTest, ACreatureOfHabitGivesItsEffectAPowerOfItsOwn)
{
    auto& npc = put(60, 10, 10, 0);
    npc.legacy_id = 326;
    npc.ai_calm = 5;
    npc.nutrition = 10000;
    efid = 0;
    // A stale power that differs from the expected 100, so the effect cannot pass by keeping the
    // old value.
    efp = 7;
    for (int n = 0; n < 200 && efid == 0; ++n)
        idle(npc);
    EXPECT_EQ(efid, 183);
    EXPECT_EQ(efp, 100);
}
