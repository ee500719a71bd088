/*
 * Fires deferred events one at a time through run() and checks what they leave in the global game
 * state, the printed messages and the recorded screen calls. The suite names are aliases of one
 * fixture, EventTest, so all tests share its setup and helpers. Each test first writes the level,
 * map, characters or quest its event reads, then runs it. Where several cases run in one test,
 * state left by the previous case is cleared by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/random.hpp"
#include "event_fixture.hpp"
#include "game/state/game_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/quest/quest.hpp"

namespace quarn::testing
{
namespace
{

using StoryEvents = EventTest;
using QuestEvents = EventTest;
using HomeEvents = EventTest;
using Disasters = EventTest;

TEST_F(StoryEvents, TheLordsNameEndsInItsLevel)
{
    game_data.current_dungeon_level = 14;
    randomize(5);
    run(DeferredEventId::reached_deepest_level);
    // While a lord lives, has_been_conquered holds its index in cdata.
    const auto& lord = cdata[area_data.current().has_been_conquered];
    EXPECT_GE(lord.index, CData::first_map_local);
    EXPECT_TRUE(lord.flag(CharaFlag::is_lord_of_dungeon));
    EXPECT_EQ(count_printed("core.event.reached_deepest_level"), 1);
    EXPECT_EQ(count_printed("core.event.guarded_by_lord"), 1);
    // Compares only the end of the name: " Lv" is 3 characters, so a level of two digits takes the
    // last 5.
    EXPECT_EQ(lord.basename.substr(lord.basename.size() - (3 + std::to_string(lord.level).size())),
              " Lv" + std::to_string(lord.level));
}

// Covers two separate failures. First every map-local character slot is taken, so no lord is made
// and nothing is printed; then the slots are free but the map is solid wall, so lords are made and
// cannot be placed.
TEST_F(StoryEvents, ALordThatCannotBePlacedIsGivenUpAfterAHundredTries)
{
    // No cell of the map is free.
    for (int i = CData::first_map_local; i < CData::max_chara; ++i)
        cdata[i].load_state(Character::State::alive);
    run(DeferredEventId::reached_deepest_level);
    EXPECT_TRUE(printed.empty());

    for (int i = CData::first_map_local; i < CData::max_chara; ++i)
        cdata[i].load_state(Character::State::empty);
    draw(std::vector<std::string>(15, std::string(20, '#')));
    run(DeferredEventId::reached_deepest_level);
    // Each lord made finds no cell, as the window says a hundred times, and
    // no lord is announced.
    EXPECT_EQ(count_printed("core.chara.place_failure.other"), 100);
    EXPECT_EQ(count_printed("core.event.reached_deepest_level"), 0);
    EXPECT_EQ(count_printed("core.event.guarded_by_lord"), 0);
    // Zero records that the area has no lord.
    EXPECT_EQ(area_data.current().has_been_conquered, 0);
}

TEST_F(StoryEvents, AFallenLordsPlatinumFollowsTheLevel)
{
    struct Case
    {
        int level, low, high;
    };
    for (const auto c : {Case{45, 4, 6}, Case{5, 1, 2}})
    {
        // The amount is random, so twelve seeds are tried against the range for each level.
        for (int seed = 0; seed < 12; ++seed)
        {
            // Without this, the drops of earlier seeds would add up and break the upper bound.
            g_inv.ground().clear();
            game_data.current_dungeon_level = c.level;
            randomize(seed);
            run(DeferredEventId::lord_defeated);
            EXPECT_GE(ground_count(55), c.low) << c.level;
            EXPECT_LE(ground_count(55), c.high) << c.level;
        }
    }
    // An ordinary area is marked -1 once its lord falls. On map 42 the mark goes back to 0
    // instead, and the sealed level moves from 10 to 15.
    EXPECT_EQ(area_data.current().has_been_conquered, -1);
    game_data.current_map = 42;
    game_data.void_sealed_level = 10;
    run(DeferredEventId::lord_defeated);
    EXPECT_EQ(area_data.current().has_been_conquered, 0);
    EXPECT_EQ(game_data.void_sealed_level, 15);
}

TEST_F(StoryEvents, TheVoidLordOfALevelAndYearIsAlwaysTheSame)
{
    game_data.date.year = 517;
    game_data.current_dungeon_level = 230;
    run(DeferredEventId::guarded_by_void_lord);
    const int first = cdata[area_data.current().has_been_conquered].legacy_id;
    // Empties the first lord's slot, so that the second run starts without it.
    cdata[area_data.current().has_been_conquered].set_state(Character::State::empty);
    // Draws a number to shift the random sequence; the same lord must come from the level and
    // year, not from the generator's current state.
    rnd(1000);
    run(DeferredEventId::guarded_by_void_lord);
    EXPECT_EQ(cdata[area_data.current().has_been_conquered].legacy_id, first);
    EXPECT_EQ(cdata[area_data.current().has_been_conquered].relationship, -3);
}

TEST_F(StoryEvents, ForcedTalksAndCellsOutsideTheMapDoNothing)
{
    run(DeferredEventId::talk_rogue_boss);
    EXPECT_EQ(talks_opened(), 0);
    EXPECT_EQ(game_data.last_forced_talk_event, 0);

    // The largest int is a harsh test of the bounds check, as even adding 1 to it would overflow.
    run(DeferredEventId::little_sister_slips, 2147483647, 3);
    run(DeferredEventId::rovodez, -1, 3);
    // Counts cannot be negative, so a sum of 0 means neither kind appeared.
    EXPECT_EQ(living_of_kind(319) + living_of_kind(336), 0);
    EXPECT_TRUE(printed.empty());
    // The same event with a cell on the map does create its character, which shows that the
    // coordinates were what stopped it above.
    run(DeferredEventId::little_sister_slips, 4, 3);
    EXPECT_EQ(living_of_kind(319), 1);

    for (const int id : {DeferredEventId::pevira_turns_hostile, DeferredEventId::ragnarok,
                         DeferredEventId::escort_complete})
        for (const int bad : {-1, 245})
            EXPECT_NO_THROW(run(id, bad, bad)) << id;
    EXPECT_EQ(game_data.pevira_and_her_mom, 0);
}

TEST_F(QuestEvents, TheDeathPenaltyTakesAThirdOfTheGold)
{
    auto& pc = cdata.player();
    struct Case
    {
        int level, gold, kept;
    };
    // The loss is a third in whole numbers: 100 loses 33 and keeps 67, while 2 loses 2 / 3 = 0 and
    // keeps both. Level 5 is spared the penalty, as the message says, but still pays: 300 becomes
    // 200.
    for (const auto c : {Case{10, 100, 67}, Case{10, 2, 2}, Case{5, 300, 200}})
    {
        pc.level = c.level;
        pc.gold = c.gold;
        printed.clear();
        run(DeferredEventId::death_penalty);
        EXPECT_EQ(pc.gold, c.kept);
        EXPECT_EQ(count_printed("death_penalty_not_applied"), c.level < 6 ? 1 : 0);
        // One line tells how much gold the death took.
        EXPECT_EQ(count_printed("you_lost_some_money"), 1);
    }
}

TEST_F(QuestEvents, HarvestMustExceedItsTargetAPartyOnlyReachIt)
{
    struct Case
    {
        int type, reached, target, status, map;
        TurnResult result;
    };
    // Harvest at 50 of 50 leaves the status at 0 and needs 51 to get 3; a party gets 3 at exactly
    // 50.
    for (const auto c : {Case{QuestType::harvest, 50, 50, 0, 13, TurnResult::exit_map},
                         Case{QuestType::harvest, 51, 50, 3, 13, TurnResult::exit_map},
                         Case{QuestType::party, 50, 50, 3, 5, TurnResult::turn_begin}})
    {
        // Reset for each case, or a 3 from the case before could pass for this one's result.
        game_data.immediate_quest_status = 0;
        game_data.executing_immediate_quest_type = c.type;
        game_data.current_map = c.map;
        auto& quest = quest_data.immediate();
        quest.current_value = c.reached;
        // At time up a party's score is counted again from its guests: one
        // pleased guest of level 45 gives the 50 reached.
        if (c.type == QuestType::party)
        {
            cdata[57].set_state(Character::State::alive);
            cdata[57].impression = 53;
            cdata[57].level = 45;
        }
        quest.target_value = c.target;
        EXPECT_EQ(run(DeferredEventId::immediate_quest_time_up), c.result);
        EXPECT_EQ(game_data.immediate_quest_status, c.status) << c.type << " " << c.reached;
        EXPECT_EQ(chatteleport, 0);
        // Assigning a fresh Character wipes the index too, so it is put back to match the slot.
        cdata[57] = Character{};
        cdata[57].index = 57;
    }
    quest_data.clear();
}

// Five characters could greet, but the lines stop at three. The one with role 3 does not join in
// and gets no icon.
TEST_F(HomeEvents, FivePlainGreetersSayWelcomeThreeTimes)
{
    for (int slot = 60; slot < 65; ++slot)
    {
        cdata[slot].set_state(Character::State::alive);
        cdata[slot].legacy_id = 16;
    }
    cdata[65].set_state(Character::State::alive);
    cdata[65].role = 3;
    run(DeferredEventId::welcome_home);
    EXPECT_EQ(count_printed("core.event.okaeri"), 3);
    EXPECT_EQ(cdata[60].emotion_icon, 2006);
    EXPECT_EQ(cdata[65].emotion_icon, 0);
    EXPECT_EQ(talks_opened(), 0);
}

TEST_F(HomeEvents, EveryGuestVisitUsesUpAWaitingGuest)
{
    // With every map-local slot taken there is no room for the guest. The visit is still used up,
    // 2 to 1, and a message tells of it.
    for (int i = CData::first_map_local; i < CData::max_chara; ++i)
        cdata[i].load_state(Character::State::alive);
    game_data.pending_guest_visits = 2;
    run(DeferredEventId::guest_visit);
    EXPECT_EQ(game_data.pending_guest_visits, 1);
    EXPECT_EQ(count_printed("core.event.guest_lost_his_way"), 1);
}

TEST_F(Disasters, ABombInTheCornerBurnsTheQuarterDiscAndHurtsEveryone)
{
    draw(std::vector<std::string>(40, std::string(40, 'p')));
    auto& pc = cdata.player();
    // The bomb's 1000 hurts; with this much life the player lives through it.
    pc.hp = pc.max_hp = 5000;
    pc.position = {10, 10};
    // The cell stores its occupant's index plus one, so 1 stands for index 0, the player. It has
    // to agree with the position set above.
    cell_data.at(10, 10).chara_plus_one = 1;
    run(DeferredEventId::bomb, 0, 0);
    EXPECT_LT(pc.hp, 5000);
    // The sampled cells fit a disc of distance below 32 around the corner: 23, 22 gives 529 + 484
    // = 1013, under 32 * 32 = 1024, and burns, while 23, 23 gives 1058 and does not.
    for (const auto& [x, y, burnt] : {std::tuple{31, 0, true}, {23, 22, true}, {31, 5, true}, {23, 23, false},
                                      {32, 0, false}, {0, 31, true}, {39, 39, false}})
        EXPECT_EQ(cell_data.at(x, y).chip == 37, burnt) << x << "," << y;
    EXPECT_EQ(count_printed("core.event.bomb"), 1);

    EXPECT_NO_THROW(run(DeferredEventId::bomb, 2147483647, 2147483647));
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_NO_THROW(run(DeferredEventId::bomb, -2147483647 - 1, 5));
}

TEST_F(Disasters, RagnarokBringsAtMostFiftyMonstersAndTwentyNineWaits)
{
    open(40, 40);
    add_kind("test.giant", 790, 1);
    // An uncommon wait length, so that waits_of(13) can pick these waits out from others.
    g_config.anime_wait = 13;
    run(DeferredEventId::ragnarok, 0, 0);
    // One wait for each of the 29 strikes, after the rain of fire's own
    // last one.
    EXPECT_EQ(waits_of(13), 29 + 1);
    int monsters = 0;
    for (int i = CData::first_map_local; i < CData::max_chara; ++i)
        monsters += cdata[i].state() == Character::State::alive ? 1 : 0;
    // Only a range is checked: some monsters must come, but fewer than 50 is fine.
    EXPECT_GT(monsters, 0);
    EXPECT_LE(monsters, 50);
    EXPECT_EQ(game_data.weather, 1);
}

TEST_F(Disasters, TheWorldMapIsSpared)
{
    map_data.type = 1;
    for (const int id : {DeferredEventId::ragnarok, DeferredEventId::bomb, DeferredEventId::blaggers})
        run(id, 0, 0);
    EXPECT_TRUE(printed.empty());
    EXPECT_TRUE(screen.with("await").empty());
    EXPECT_EQ(living_of_kind(215), 0);
    // Running the last event again after changing only the map type shows that the type is what
    // held it back.
    map_data.type = 2;
    run(DeferredEventId::blaggers);
    EXPECT_EQ(living_of_kind(215), 3);
}

} // namespace
} // namespace quarn::testing
