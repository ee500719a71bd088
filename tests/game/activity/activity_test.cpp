// Activities: the per-turn step, interruptions, the meal and sleeping.

#include <string>

#include <gtest/gtest.h>

#include "app/random.hpp"
#include "game/activity/activity.hpp"
#include "game/character.hpp"
#include "game/game_data.hpp"
#include "game/game_state_fixture.hpp"
#include "game/turn/turn_steps.hpp"
#include "game/variables.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

class ActivityTest : public quarn::testing::GameStateTest
{
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        for (int k = 0; k < CData::max_chara; ++k)
        {
            cdata[k] = Character{};
            cdata[k].index = k;
        }
        game_data = GameData{};
        saved_steps = activity_steps();
        msync = 7;
        auto& pc = cdata.player();
        pc.set_state(Character::State::alive);
        pc.fov_stamp = msync;
        chatteleport = 0;
        randomize(3);
    }

    void TearDown() override
    {
        activity_steps() = saved_steps;
        GameStateTest::TearDown();
    }

    bool said(const std::string& key) const
    {
        for (const auto& m : messages)
            if (m.find(key) != std::string::npos)
                return true;
        return false;
    }

    ActivitySteps saved_steps;
};

} // namespace



TEST_F(ActivityTest, AMealTakesEightStepsAndUsesOnePiece)
{
    quarn_test::ScreenFixture screen;
    auto& pc = cdata.player();
    auto food = put(g_inv.pc(), 260, 2);
    int effects = 0;
    activity_steps().apply_general_eating_effect = [&](Character&, const ItemRef&) { ++effects; };

    EXPECT_EQ(do_eat_command(pc, food), TurnResult::turn_end);
    EXPECT_TRUE(said("core.activity.eat.start.normal"));
    EXPECT_EQ(pc.activity.type, ActivityKind::eat);
    EXPECT_EQ(pc.activity.turns, 8);
    for (int step = 1; step <= 7; ++step)
    {
        EXPECT_EQ(activity_proc(pc), TurnResult::turn_end);
        EXPECT_FALSE(said("core.activity.eat.finish")) << step;
    }
    EXPECT_EQ(activity_proc(pc), TurnResult::turn_end);
    EXPECT_TRUE(said("core.activity.eat.finish"));
    EXPECT_EQ(effects, 1);
    EXPECT_EQ(food->number, 1);
    EXPECT_EQ(pc.activity.type, 0);
    EXPECT_FALSE(pc.activity.item);
}

TEST_F(ActivityTest, DamageAsksTheEatingPlayerAndStopsOthersWithoutAsking)
{
    quarn_test::ScreenFixture screen;
    auto& pc = cdata.player();
    auto food = put(g_inv.pc(), 260, 1);
    do_eat_command(pc, food);

    rowact_check(pc);
    EXPECT_EQ(pc.activity_interrupted, 1);
    screen.push({"cancel"}); // the prompt is cancelled: the meal goes on
    activity_handle_damage(pc);
    EXPECT_EQ(pc.activity.type, ActivityKind::eat);
    EXPECT_EQ(pc.activity_interrupted, 0);
    EXPECT_TRUE(said("core.activity.cancel.prompt"));

    rowact_check(pc);
    screen.push({"enter"}); // yes
    activity_handle_damage(pc);
    EXPECT_EQ(pc.activity.type, 0);
    EXPECT_TRUE(said("core.activity.cancel.normal"));

    // Resting stops without a question; an NPC keeps its activity.
    pc.activity.type = ActivityKind::rest;
    pc.activity.turns = 10;
    rowact_check(pc);
    activity_handle_damage(pc);
    EXPECT_EQ(pc.activity.type, 0);
    auto& other = cdata[60];
    other.set_state(Character::State::alive);
    other.activity.type = ActivityKind::rest;
    other.activity.turns = 10;
    rowact_check(other);
    activity_handle_damage(other);
    EXPECT_EQ(other.activity.type, ActivityKind::rest);
    EXPECT_EQ(other.activity_interrupted, 0);

    // Travelling is never interrupted.
    pc.activity.type = ActivityKind::travel;
    rowact_check(pc);
    EXPECT_EQ(pc.activity_interrupted, 0);
}

TEST_F(ActivityTest, AnActivityOfOneTurnEndsAndTheCharacterActs)
{
    auto& c = cdata[60];
    c.set_state(Character::State::alive);
    c.activity.type = ActivityKind::mine;
    c.activity.turns = 1;
    EXPECT_EQ(activity_proc(c), std::nullopt);
    EXPECT_EQ(c.activity.type, 0);

    // The player leaves the map when the last step moved him.
    auto& pc = cdata.player();
    pc.activity.type = ActivityKind::dig;
    pc.activity.turns = 1;
    chatteleport = 1;
    EXPECT_EQ(activity_proc(pc), TurnResult::exit_map);
    EXPECT_EQ(chatteleport, 0);
}

TEST_F(ActivityTest, DestroyedFoodEndsTheMeal)
{
    auto& c = cdata[61];
    c.set_state(Character::State::alive);
    auto food = put(g_inv.for_chara(c), 260, 1);
    c.activity.type = ActivityKind::eat;
    c.activity.turns = 4;
    c.activity.item = food;
    rowact_item(food);
    EXPECT_EQ(c.activity.type, 0);
    EXPECT_TRUE(said("core.activity.cancel.item"));
}
