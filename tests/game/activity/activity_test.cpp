// Activities: the per-turn step, interruptions, the meal and sleeping.

#include <string>

#include <gtest/gtest.h>

#include "app/random.hpp"
#include "game/activity/activity.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "app/enums.hpp"
#include "game/game_state_fixture.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "config/config.hpp"
#include "database/asset_db.hpp"
#include "media/hsp.hpp"
#include "media/media_support.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

// The message window's "more" halt draws on the real screen: its buffer and
// the label's pictures; the program's test switch lets it go on without a
// key.
void prepare_sleep_halt()
{
    g_config.is_test = true;
    quarn::testing::prepare_more_label();
    // The hours slept pass through the hourly tick, with no rank paying
    // goods (as in a new game) and no random event opening its window.
    quarn::testing::prepare_map_light();
    for (auto& rank : game_data.ranks)
        rank = 10000;
    dbg_skipevent = 1;
}

class ActivityTest : public quarn::testing::GameStateTest
{
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        msync = 7;
        auto& pc = cdata.player();
        pc.set_state(Character::State::alive);
        pc.fov_stamp = msync;
        chatteleport = 0;
        randomize(3);
    }

    void TearDown() override
    {
        g_config.is_test = false;
        dbg_skipevent = 0;
        GameStateTest::TearDown();
    }

    bool said(const std::string& key) const
    {
        for (const auto& m : messages)
            if (m.find(key) != std::string::npos)
                return true;
        return false;
    }
};

} // namespace



TEST_F(ActivityTest, AMealTakesEightStepsAndUsesOnePiece)
{
    quarn_test::ScreenFixture screen;
    auto& pc = cdata.player();
    define_item_kind(260, 57000);
    auto food = put(g_inv.pc(), 260, 2);
    pc.nutrition = 1000;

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
    EXPECT_GT(pc.nutrition, 1000) << "the meal feeds";
    EXPECT_EQ(food->number, 1);
    EXPECT_EQ(pc.activity.type, 0);
    EXPECT_FALSE(pc.activity.item);
}

// The end of a meal on the last piece clears the activity, and with it
// the activity's handle of the food, while the meal still names the food:
// the meal finishes on a handle of its own.
TEST_F(ActivityTest, AMealOnTheLastPieceFinishesAfterItsHandleIsCleared)
{
    quarn_test::ScreenFixture screen;
    auto& pc = cdata.player();
    define_item_kind(260, 57000);
    auto food = put(g_inv.pc(), 260, 1);
    do_eat_command(pc, food);
    for (int step = 1; step <= 8; ++step)
        EXPECT_EQ(activity_proc(pc), TurnResult::turn_end) << step;
    EXPECT_TRUE(said("core.activity.eat.finish"));
    EXPECT_EQ(food->number, 0);
    EXPECT_EQ(pc.activity.type, 0);
    EXPECT_FALSE(pc.activity.item);
}

TEST_F(ActivityTest, DamageAsksTheEatingPlayerAndStopsOthersWithoutAsking)
{
    quarn_test::ScreenFixture screen;
    auto& pc = cdata.player();
    define_item_kind(260, 57000);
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

// A robot player's quick load in town once left a townsperson performing
// with no instrument, and the turn threw "attempt to unwrap null reference".
TEST_F(ActivityTest, AnActivityWhoseItemIsGoneEndsAtItsNextTurn)
{
    auto& c = cdata[61];
    c.set_state(Character::State::alive);
    for (const int kind : {ActivityKind::eat, ActivityKind::read, ActivityKind::perform})
    {
        c.activity.type = kind;
        c.activity.turns = 5;
        c.activity.item = OptionalItemRef{};
        EXPECT_EQ(activity_proc(c), TurnResult::turn_end) << kind;
        EXPECT_EQ(c.activity.type, 0) << kind;
    }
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

namespace
{

// The hours from the start of year 0, for comparing dates across a day.
int sleep_test_hours()
{
    const auto& d = game_data.date;
    return (((d.year * 12 + d.month) * 30) + d.day) * 24 + d.hour;
}

// The night's screen draws into buffer 0 of a headless window; the
// recorder takes the rest.
void sleep_test_screen()
{
    quarn_test::open_test_window();
    g_config.anime_wait = 0;
}

// Runs the player's activity to its end, at most `bound` turns.
int sleep_test_run(Character& pc, int bound)
{
    int turns = 0;
    while (pc.activity.type != 0 && turns < bound)
    {
        activity_proc(pc);
        ++turns;
    }
    return turns;
}

} // namespace

TEST_F(ActivityTest, SleepingOutsideTakesTwentyTurnsThenRestoresThePartyAndAdvancesTheClock)
{
    quarn_test::ScreenFixture screen;
    prepare_sleep_halt();
    sleep_test_screen();
    allocate_and_clear_vector(trait, 500);
    map_data.type = static_cast<int>(MapType::dungeon);
    game_data.current_map = 3;
    game_data.date.year = 517;
    game_data.date.month = 8;
    game_data.date.day = 12;
    game_data.date.hour = 20;
    game_data.date.minute = 35;
    game_data.continuous_active_hours = 30;
    game_data.sleep_request = 1;
    auto& pc = cdata.player();
    pc.max_hp = 50;
    pc.max_mp = 20;
    pc.max_sp = 80;
    pc.hp = 3;
    pc.mp = 1;
    pc.sp = 2;
    pc.poisoned = 40;
    pc.confused = 5;
    pc.bleeding = 9;
    pc.nutrition = 8000;
    auto& ally = cdata[CData::first_ally];
    ally.set_state(Character::State::alive);
    ally.max_hp = 30;
    ally.hp = 1;
    ally.blinded = 7;
    const int before = sleep_test_hours();

    game_data.activity_about_to_start = OtherActivityKind::sleep;
    activity_others(pc, {});
    EXPECT_TRUE(said("core.activity.sleep.start.global"));
    EXPECT_EQ(pc.activity.type, ActivityKind::others);
    EXPECT_EQ(pc.activity.turns, 20);
    const int turns = sleep_test_run(pc, 100);
    EXPECT_LE(turns, 21);
    EXPECT_EQ(pc.activity.type, 0);
    EXPECT_TRUE(said("core.activity.sleep.finish"));

    const int slept = sleep_test_hours() - before;
    EXPECT_GE(slept, 7);
    EXPECT_LE(slept, 11);
    EXPECT_GE(game_data.date.day, 13) << "the hours carry into the next day";
    EXPECT_LT(game_data.date.hour, 24);
    EXPECT_EQ(game_data.date.minute, 0);
    EXPECT_TRUE(said("core.activity.sleep.slept_for"));
    EXPECT_TRUE(said("core.activity.sleep.wake_up.so_so"));
    EXPECT_EQ(game_data.continuous_active_hours, 0);
    EXPECT_EQ(game_data.sleep_request, 0);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(pc.nutrition, 8000 - 1500);
    for (const Character* c : {&pc, &ally})
    {
        EXPECT_EQ(c->hp, c->max_hp) << c->index;
        EXPECT_EQ(c->mp, c->max_mp) << c->index;
        EXPECT_EQ(c->sp, c->max_sp) << c->index;
        EXPECT_EQ(c->poisoned + c->confused + c->bleeding + c->blinded, 0) << c->index;
    }
}

TEST_F(ActivityTest, SleepingInATownBedTakesFiveTurnsAndLetsPotentialGrow)
{
    quarn_test::ScreenFixture screen;
    prepare_sleep_halt();
    sleep_test_screen();
    allocate_and_clear_vector(trait, 500);
    define_item_kind(586, 60000, 60004);
    map_data.type = static_cast<int>(MapType::town);
    game_data.current_map = 5;
    // The night of the 12th: no pay day falls in the sleep (the income box
    // is a file the tests share).
    game_data.date.day = 12;
    game_data.date.hour = 22;
    game_data.sleep_experience = 1000000;
    auto& pc = cdata.player();
    for (int id = 10; id <= 17; ++id)
        pc.skills[id].base_level = 60;
    auto bed = put(g_inv.ground(), 586, 1);
    bed->param1 = 100;

    game_data.activity_about_to_start = OtherActivityKind::sleep;
    activity_others(pc, bed);
    EXPECT_TRUE(said("core.activity.sleep.start.other"));
    EXPECT_EQ(pc.activity.turns, 5);
    sleep_test_run(pc, 20);
    EXPECT_EQ(pc.activity.type, 0);
    EXPECT_TRUE(said("core.activity.sleep.wake_up.good"));
    EXPECT_FALSE(said("core.activity.sleep.wake_up.so_so"));
    // a = 480 / 6 = 80, one growth costs 80^3 / 10 = 51200 of the
    // experience; at least one growth happens.
    EXPECT_GE(grown, 1);
    EXPECT_LT(game_data.sleep_experience, 1000000);
}

TEST_F(ActivityTest, NobodySleepsOnAQuestMap)
{
    quarn_test::ScreenFixture screen;
    game_data.current_map = 13;
    game_data.date.hour = 3;
    game_data.sleep_request = 1;
    sleep_start({});
    EXPECT_TRUE(said("core.activity.sleep.but_you_cannot"));
    EXPECT_EQ(game_data.date.hour, 3);
    EXPECT_EQ(game_data.sleep_request, 0);
}
