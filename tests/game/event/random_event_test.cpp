/*
 * Runs random events and checks what they print, how they change the player's gold and karma, and
 * when they queue a deferred event. Most tests name the event and its luck threshold through
 * run_random_event, while proc_random_event does its own roll. The base fixture prints one-choice
 * popups as text keys, so outcomes are counted by key, and events that ask read the scripted
 * input.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/random.hpp"
#include "event_fixture.hpp"
#include "game/event/random_event.hpp"
#include "game/map/map_data.hpp"

namespace quarn::testing
{
namespace
{

using RandomEvents = EventTest;

TEST_F(RandomEvents, TooSlowAPlayerMeetsNoEvent)
{
    map_data.type = 3;
    for (const int speed : {9, 10})
    {
        // The limit lies between these speeds: 400 calls from the same seed print nothing at 9 and
        // something at 10.
        gspd = speed;
        printed.clear();
        randomize(7);
        for (int hour = 0; hour < 400; ++hour)
        {
            // Some of the town's events ask.
            screen.push({"enter"});
            proc_random_event();
        }
        if (speed == 9)
            EXPECT_TRUE(printed.empty());
        else
            EXPECT_FALSE(printed.empty());
    }
}

TEST_F(RandomEvents, LuckAvoidsAnEventWhenItsRollPassesTheThreshold)
{
    auto& pc = cdata.player();
    pc.skills[19].level = 200;
    int avoided = 0;
    for (int seed = 1; seed <= 40; ++seed)
    {
        randomize(seed);
        // Draws the luck roll in advance; seeding again below makes the event start from the same
        // number. Level 200 gives a roll from 0 to 200, and it must exceed 120 to avoid the event.
        const bool avoid = rnd(201) > 120;
        randomize(seed);
        printed.clear();
        run_random_event({RandomEventId::lose_gold, 120});
        EXPECT_EQ(count_printed("core.event.popup._1.text"), avoid ? 1 : 0) << seed;
        EXPECT_EQ(count_printed("core.event.popup._8.text"), avoid ? 0 : 1) << seed;
        avoided += avoid ? 1 : 0;
    }
    EXPECT_GT(avoided, 0);
    EXPECT_LT(avoided, 40);

    // At level 0 the roll cannot pass even a threshold of 1, so the loss goes ahead.
    pc.skills[19].level = 0;
    printed.clear();
    run_random_event({RandomEventId::lose_gold, 1});
    EXPECT_EQ(count_printed("core.event.popup._8.text"), 1);
}

TEST_F(RandomEvents, LosingGoldNeedsEightPiecesAndNoProtection)
{
    auto& pc = cdata.player();
    struct Case
    {
        int gold;
        bool is_protected;
    };
    for (const auto c : {Case{7, false}, Case{800, true}})
    {
        pc.gold = c.gold;
        pc.set_flag(CharaFlag::is_protected_from_thieves, c.is_protected);
        printed.clear();
        run_random_event({RandomEventId::lose_gold, 0});
        EXPECT_EQ(pc.gold, c.gold);
        EXPECT_EQ(count_printed("._8.no_effect"), 1);
        EXPECT_EQ(count_printed("._8.you_lose"), 0);
    }
    pc.set_flag(CharaFlag::is_protected_from_thieves, false);
    pc.gold = 8000;
    randomize(3);
    run_random_event({RandomEventId::lose_gold, 0});
    EXPECT_LE(pc.gold, 8000);
    // The most that can go is an eighth of the purse: 8000 / 8 = 1000.
    EXPECT_GE(pc.gold, 8000 - 1000);
}

TEST_F(RandomEvents, FoundGoldWithAnEmptyPurseIsOneToAThousand)
{
    auto& pc = cdata.player();
    for (int seed = 0; seed < 50; ++seed)
    {
        // Emptied for each seed, so that the final gold is exactly the amount found.
        pc.gold = 0;
        randomize(seed);
        run_random_event({RandomEventId::find_gold, 0});
        EXPECT_GE(pc.gold, 1);
        EXPECT_LE(pc.gold, 1000);
    }
}

TEST_F(RandomEvents, AnUnarmouredSleeperGetsBlaggersOnlyIntoAnEmptyQueue)
{
    run_random_event({RandomEventId::curse_or_blaggers, 0});
    EXPECT_TRUE(event_find(DeferredEventId::blaggers));

    event_clear();
    event_add(DeferredEventId::welcome_home, 0, 0);
    run_random_event({RandomEventId::curse_or_blaggers, 0});
    EXPECT_FALSE(event_find(DeferredEventId::blaggers));

    // The queue is empty again, so here the trait alone keeps the event out.
    event_clear();
    trait(42) = 1;
    printed.clear();
    run_random_event({RandomEventId::curse_or_blaggers, 0});
    EXPECT_FALSE(event_has_pending_events());
    EXPECT_EQ(count_printed("._5.no_effect"), 1);
}

TEST_F(RandomEvents, TheSecondChoiceOfAFindGivesNothing)
{
    g_config.skip_random_event_popups = false;
    auto& pc = cdata.player();
    pc.karma = 0;
    // One answer for each event: the second choice leaves the items, but buries the corpse.
    screen.push({"select_2", "select_2"});
    run_random_event({RandomEventId::find_items, 0});
    run_random_event({RandomEventId::corpse, 0});
    EXPECT_EQ(pc.karma, 5);
    EXPECT_EQ(count_printed("._11.bury"), 1);
    EXPECT_EQ(count_printed("core.common.something_is_put_on_the_ground"), 0);
}

} // namespace
} // namespace quarn::testing
