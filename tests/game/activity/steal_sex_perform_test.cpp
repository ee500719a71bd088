// Stealing, the sex activity and performing.

#include <optional>
#include <algorithm>
#include <set>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include "support/default_options.hpp"
#include "app/random.hpp"
#include "game/activity/activity.hpp"
#include "game/activity/steal_sex_perform.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "app/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/game_state_fixture.hpp"
#include "game/item/inventory.hpp"
#include "game/magic/effects_by_id.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

// A small stage for single turns: the player stands at (10, 10) and the owner of the goods beside
// him at (11, 10), on an empty 20 by 20 map. The tests write the activity fields by hand, call one
// activity function and read the outcome from the characters, the inventories and the recorded
// messages, so no turn loop runs in between.
class StealSexPerformTest : public quarn::testing::GameStateTest
{
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        allocate_and_clear_vector(trait, 500);
        // Held in an optional so that the option store begins after the base fixture's SetUp and
        // ends before its TearDown, not with the fixture object.
        default_options.emplace();
        msync = 7;
        auto& pc = cdata.player();
        pc.set_state(Character::State::alive);
        // A stamp equal to msync means seen by the current view pass; a stamp of 0 means unseen
        // while msync is 7.
        pc.fov_stamp = msync;
        pc.position = {10, 10};
        pc.skills[10].level = 100;
        game_data.date.hour = 12;
        owner = &cdata[60];
        owner->set_state(Character::State::alive);
        owner->position = {11, 10};
        // The cell grid and the map's width and height are set separately and must agree; the
        // farthest cell a test uses is (15, 15).
        cell_data.init(20, 20);
        map_data.width = 20;
        map_data.height = 20;
        randomize(3);
    }

    void TearDown() override
    {
        cell_data.init(0, 0);
        map_data.width = 0;
        map_data.height = 0;
        default_options.reset();
        GameStateTest::TearDown();
    }

    // Matches part of a message, and the messages pile up over a test. A test that asks again
    // about a later turn has to clear them first, or it finds the old line.
    bool said(const std::string& key) const
    {
        for (const auto& m : messages)
            if (m.find(key) != std::string::npos)
                return true;
        return false;
    }

    // The player in the middle of stealing the item, `turns` turns left.
    void stealing(const ItemRef& item, int turns)
    {
        // Skips start_stealing and sets up the state it would leave. The type is only "others", so
        // the sub-kind in game_data has to be written with it. With 0 turns the next
        // activity_steal completes the theft; with 5 it is a step in the middle.
        auto& pc = cdata.player();
        game_data.activity_about_to_start = OtherActivityKind::steal;
        pc.activity.type = ActivityKind::others;
        pc.activity.turns = turns;
        pc.activity.item = item;
    }

    Character* owner = nullptr;
    std::optional<quarn::testing::DefaultOptions> default_options;
};

TEST_F(StealSexPerformTest, AThefTakesTurnsByWeightAndTheNightHidesTheThief)
{
    // The turns fit 2 + weight / 500 with the second part held at 50: 10000 gives 2 + 20, 100
    // gives 2 + 0, and 1000000 stops at 52. The experience fits 50 + weight / 25 with that part
    // held at 450, so 10000 gives 50 + 400 and 100000 stops at 500.
    EXPECT_EQ(steal_turns(10000), 22);
    EXPECT_EQ(steal_turns(100), 2);
    EXPECT_EQ(steal_turns(1000000), 52);
    EXPECT_EQ(steal_experience(10000), 450);
    EXPECT_EQ(steal_experience(100000), 500);
    EXPECT_EQ(steal_experience(0), 50);

    auto& thief = cdata.player();
    thief.skills[12].level = 10;
    thief.skills[300].level = 4;
    struct Case
    {
        int hour;
        Quality quality;
        int stealth;
    };
    // By day the value is 55, by night half as much again: 55 * 3 / 2 = 82. Hour 19 is already
    // night and hour 7 already day. Better items are harder to hide: great leaves 82 * 8 / 10 =
    // 65, miracle halves 82 to 41, and godly halves the daytime 55 to 27.
    for (const auto& c : {Case{12, Quality::good, 55}, Case{3, Quality::good, 82}, Case{19, Quality::none, 82},
             Case{7, Quality::none, 55}, Case{3, Quality::great, 65}, Case{3, Quality::miracle, 41},
             Case{12, Quality::godly, 27}})
        EXPECT_EQ(steal_stealth(thief, c.hour, c.quality), c.stealth) << c.hour;

    // Starting writes the sub-kind and the turns.
    const auto heavy = put(g_inv.for_chara(*owner), 700, 1);
    heavy->weight = 10000;
    // Cleared first, so that the sub-kind found afterwards must come from start_stealing.
    game_data.activity_about_to_start = 0;
    start_stealing(thief, heavy);
    EXPECT_EQ(game_data.activity_about_to_start, OtherActivityKind::steal);
    EXPECT_EQ(thief.activity.type, ActivityKind::others);
    EXPECT_EQ(thief.activity.turns, 22);
}

TEST_F(StealSexPerformTest, AnAggressiveOwnerIsTheOnlyWitness)
{
    const auto item = put(g_inv.for_chara(*owner), 700, 1);
    item->weight = 100;
    auto& bystander = cdata[61];
    bystander.set_state(Character::State::alive);
    bystander.position = {10, 11};
    // Both get a skill far above the thief's, so the bystander's silence below comes from the
    // owner's mark and not from a failed roll.
    for (auto* c : {owner, &bystander})
        c->skills[13].level = 30000;
    owner->original_relationship = -3;
    // Many seeds, because one quiet run could be luck.
    for (int seed = 0; seed < 20; ++seed)
    {
        randomize(seed);
        stealing(item, 5);
        activity_steal(cdata.player(), item);
        EXPECT_EQ(bystander.emotion_icon, 0) << seed;
    }
    // The owner noticed the thief (520) and then took the theft as an
    // attack, whose icon it shows last.
    EXPECT_EQ(owner->emotion_icon, 418);

    // Without the mark both may notice.
    owner->original_relationship = 0;
    // The thefts above left the owner hostile and with an icon; both are reset so the last theft
    // differs only in the missing mark.
    owner->emotion_icon = 0;
    owner->relationship = 0;
    stealing(item, 5);
    activity_steal(cdata.player(), item);
    EXPECT_EQ(bystander.emotion_icon, 520);
}

TEST_F(StealSexPerformTest, AnOwnerThreeCellsAwayIsLost)
{
    const auto item = put(g_inv.for_chara(*owner), 700, 1);
    owner->position = {13, 10};
    // Turns are left, so the abort comes from the distance of three cells and not from the theft's
    // end.
    stealing(item, 5);
    activity_steal(cdata.player(), item);
    ASSERT_TRUE(said("core.activity.steal.you_lose_the_target"));
    EXPECT_TRUE(said("core.activity.steal.abort"));
    EXPECT_EQ(cdata.player().activity.type, 0);

    // Two cells away the theft goes on.
    messages.clear();
    // The abort above ended the activity, so the theft is set up anew, with the old messages gone.
    owner->position = {12, 10};
    stealing(item, 5);
    activity_steal(cdata.player(), item);
    EXPECT_FALSE(said("core.activity.steal.abort"));
    EXPECT_EQ(cdata.player().activity.type, ActivityKind::others);
}

TEST_F(StealSexPerformTest, StolenGoldArrivesAsGoldAndAnythingElseAsAStolenItem)
{
    define_item_kind(54, 68000);
    define_item_kind(700, 60000);
    auto& pc = cdata.player();
    const auto coins = put(g_inv.for_chara(*owner), 54, 30);
    stealing(coins, 0);
    // Gold is taken as the whole stack of 30 and goes into the purse. The loop below fails on any
    // item at all in the player's inventory.
    activity_steal(pc, coins);
    EXPECT_EQ(pc.gold, 30);
    EXPECT_EQ(coins->number, 0);
    for (const auto& item : g_inv.pc())
        ADD_FAILURE() << "the coins stayed an item: " << static_cast<int>(item->id);
    EXPECT_EQ(pc.activity.type, 0);

    const auto vase = put(g_inv.for_chara(*owner), 700, 3);
    stealing(vase, 0);
    activity_steal(pc, vase);
    // Of goods other than gold one piece is taken: the stack of 3 keeps 2, and the piece in the
    // player's inventory carries the stolen flag.
    EXPECT_EQ(vase->number, 2);
    int taken = 0;
    for (const auto& item : g_inv.pc())
    {
        taken += item->number;
        EXPECT_TRUE(item->has_flag(ItemFlag::is_stolen));
    }
    EXPECT_EQ(taken, 1);
}

TEST_F(StealSexPerformTest, AStolenWeaponIsUnequippedAndItsOwnerRefreshed)
{
    define_item_kind(700, 10000);
    auto& pc = cdata.player();
    const auto sword = put(g_inv.for_chara(*owner), 700, 1);
    sword->weight = 1500;
    // Equipping by hand needs both ends of the link: the slot points to the sword, and the sword's
    // body_part names the slot, 102 for slot 2. The refresh then counts its weight, so the later 0
    // shows that the theft refreshed the owner again.
    owner->equipment_slots[2].type = 5;
    owner->equipment_slots[2].equipment = sword;
    sword->body_part = 102;
    chara_refresh(*owner);
    ASSERT_EQ(owner->equipment_weight, 1500);

    // Level and experience are later added up as level * 1000 + experience, which starts at 1000,
    // so a gain shows even if it raises the level and the experience starts over.
    pc.skills[300].base_level = 1;
    pc.skills[300].potential = 100;
    stealing(sword, 0);
    activity_steal(pc, sword);
    // The theft trains stealing.
    EXPECT_GT(pc.skills[300].base_level * 1000 + pc.skills[300].experience, 1000);
    EXPECT_FALSE(owner->equipment_slots[2].equipment);
    EXPECT_EQ(owner->equipment_weight, 0);
    int taken = 0;
    for (const auto& item : g_inv.pc())
    {
        ++taken;
        EXPECT_EQ(item->body_part, 0);
        EXPECT_TRUE(item->has_flag(ItemFlag::is_stolen));
    }
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(sword->number, 0);
}

TEST_F(StealSexPerformTest, TrapFurnitureStrikesOneTurnInFifteen)
{
    const auto maiden = put(g_inv.ground(), 688, 1);
    maiden->weight = 100;
    int strikes = 0;
    for (int seed = 0; seed < 60; ++seed)
    {
        randomize(seed);
        // Draws the roll ahead of time and then seeds again, so the activity meets the same
        // number. This holds only while the trap's roll is the first draw activity_steal makes; a
        // new draw before it would break the test.
        const bool expected = rnd(15) == 0;
        randomize(seed);
        messages.clear();
        stealing(maiden, 5);
        // Refilled for each seed, so that no strike ends the player's life and with it the test.
        cdata.player().hp = 100000;
        activity_steal(cdata.player(), maiden);
        EXPECT_EQ(said("core.activity.iron_maiden"), expected) << seed;
        strikes += expected;
    }
    // Without at least one strike the comparisons above would pass and show nothing.
    EXPECT_GT(strikes, 0);
}

TEST_F(StealSexPerformTest, SexBindsTwoForTheSameDrawAndThePartnerPays)
{
    auto& pc = cdata.player();
    auto& partner = cdata[62];
    partner.set_state(Character::State::alive);
    for (int seed = 0; seed < 5; ++seed)
    {
        randomize(seed);
        const int n = rnd(10);
        randomize(seed);
        // Ends what the previous seed bound, so that activity_sex starts afresh and draws its
        // turns again.
        activity_finish(pc);
        activity_finish(partner);
        activity_sex(pc, &partner);
        // One draw serves both: with n = 4 the player gets 29 turns and the partner 58. The
        // partner's count is double, so the player's side runs out first.
        EXPECT_EQ(pc.activity.turns, n + 25);
        EXPECT_EQ(partner.activity.turns, 2 * n + 50);
        // The player is stored as 10000, an NPC by its plain index.
        EXPECT_EQ(partner.activity_partner, 10000);
        EXPECT_EQ(pc.activity_partner, 62);
    }

    // The player's end: a partner without gold pays 1, on the ground.
    define_item_kind(54, 68000);
    partner.gold = 0;
    const int impression_before = partner.impression;
    pc.karma = 0;
    pc.sp = 10000;
    pc.activity.turns = 0;
    // No partner is passed once the activity runs; it is found through activity_partner, which the
    // last round of the loop left set.
    activity_sex(pc, nullptr);
    EXPECT_EQ(partner.gold, 0);
    EXPECT_GT(partner.impression, impression_before) << "the partner likes the player better";
    EXPECT_EQ(pc.karma, -1);
    int coins = 0;
    for (const auto& item : g_inv.ground())
        coins += static_cast<int>(item->id) == 54 ? item->number : 0;
    EXPECT_EQ(coins, 1);
    EXPECT_EQ(pc.activity.type, 0);
    EXPECT_EQ(partner.activity.type, 0);
}

TEST_F(StealSexPerformTest, APartnerGoneFromTheActivitySparesItsLife)
{
    auto& npc = cdata[63];
    auto& partner = cdata[64];
    for (auto* c : {&npc, &partner})
    {
        c->set_state(Character::State::alive);
        c->fov_stamp = msync;
    }
    activity_sex(npc, &partner);
    // The partner turns to something else while still bound. The next call notices this by its
    // activity type, and ends the partner's rest as well.
    partner.activity.type = ActivityKind::rest;
    activity_sex(npc, nullptr);
    EXPECT_TRUE(said("core.activity.sex.spare_life"));
    EXPECT_EQ(npc.activity.type, 0);
    EXPECT_EQ(partner.activity.type, 0);
}

TEST_F(StealSexPerformTest, TipsAndGradesOfAPerformance)
{
    Character listener;
    listener.index = 70;
    listener.gold = 500;
    EXPECT_EQ(performance_tip(100, 50, listener, 20, 3), 56);
    listener.role = 1004;
    // These roles tip a fifth of the usual amount: 56 / 5 = 11.
    EXPECT_EQ(performance_tip(100, 50, listener, 20, 3), 11);
    listener.role = 2003;
    EXPECT_EQ(performance_tip(100, 50, listener, 20, 3), 11);
    listener.role = 0;
    listener.gold = 0;
    EXPECT_EQ(performance_tip(100, 50, listener, 20, 3), 0);
    // A large quality and purse stay within range and never pass the gold.
    listener.gold = 20000000;
    // The tip stops at 100000 however full the purse; with 30 gold it stops at 24, four fifths of
    // the purse.
    EXPECT_EQ(performance_tip(5000, 1000, listener, 1000, 9), 100000);
    listener.gold = 30;
    EXPECT_EQ(performance_tip(5000, 1000, listener, 1000, 9), 24);

    struct Case
    {
        int q, grade;
    };
    // The values sit on both sides of the steps, such as 19 and 20. A score of exactly 40, with
    // which a performance starts, has grade 3 to itself.
    for (const auto& c : {Case{-1, 0}, Case{0, 1}, Case{19, 1}, Case{20, 2}, Case{39, 2}, Case{40, 3},
             Case{41, 4}, Case{59, 4}, Case{60, 5}, Case{99, 6}, Case{100, 7}, Case{149, 8}, Case{150, 9}})
        EXPECT_EQ(performance_grade(c.q), c.grade) << c.q;
}

TEST_F(StealSexPerformTest, APerformanceDescribesItsMusicAndTheInstrumentRaisesOnlyAGoodOne)
{
    auto& pc = cdata.player();
    const auto lute = put(g_inv.pc(), 60, 1);
    lute->param1 = 50;
    // With no activity running the first call only starts the performance; later calls play a turn
    // of it.
    activity_perform(pc, lute);
    EXPECT_EQ(pc.activity.type, ActivityKind::perform);
    EXPECT_EQ(pc.activity.turns, 61);
    EXPECT_EQ(pc.performance_score, 40);
    std::set<int> described;
    for (int turn = 60; turn >= 1; --turn)
    {
        messages.clear();
        pc.activity.turns = turn;
        activity_perform(pc, lute);
        if (said("core.activity.perform.sound.cha"))
            described.insert(turn);
    }
    EXPECT_EQ(described, (std::set<int>{60, 50, 40, 30, 20, 10}));

    // Scores above 40 grow by param1 / 5 percent, here 10: 41 becomes 45 and 100 becomes 110,
    // while 40 stays as it is.
    for (const auto& [q, after] : {std::pair{40, 40}, std::pair{41, 45}, std::pair{100, 110}})
    {
        messages.clear();
        // Set again in each round, since the finish clears it and a call without it would start a
        // new performance.
        pc.activity.type = ActivityKind::perform;
        pc.activity.turns = 0;
        pc.performance_score = q;
        activity_perform(pc, lute);
        EXPECT_EQ(pc.performance_score, after) << q;
        EXPECT_TRUE(said("core.activity.perform.quality")) << q;
        EXPECT_EQ(pc.activity.type, 0);
    }
}

TEST_F(StealSexPerformTest, ListenersTipThePerformerOnTheAudiencePasses)
{
    auto& pc = cdata.player();
    pc.skills[183].level = 50;
    const auto lute = put(g_inv.pc(), 60, 1);
    auto& listener = cdata[65];
    listener.set_state(Character::State::alive);
    listener.fov_stamp = msync;
    listener.position = {11, 10};
    listener.level = 1;
    listener.gold = 100000;
    // A cell holds the index plus one, with 0 for nobody, so 66 is the listener 65.
    cell_data.at(11, 10).chara_plus_one = 66;
    activity_perform(pc, lute);
    // The player's audience loses interest for half a day on each pass.
    std::set<int> passes;
    for (int turn = 60; turn >= 1; --turn)
    {
        pc.activity.turns = turn;
        listener.interest = 100;
        // Zeroed before each turn, so a date found afterwards proves that this very turn reached
        // the listener.
        listener.interest_renew_date = 0;
        activity_perform(pc, lute);
        if (listener.interest_renew_date != 0)
            passes.insert(turn);
    }
    EXPECT_EQ(passes, (std::set<int>{60, 40, 20}));
    // Tips only move gold: what the player gained the listener lost, and the reward counter
    // matches it.
    EXPECT_EQ(pc.gold + listener.gold, 100000);
    EXPECT_EQ(pc.performance_reward, pc.gold);
}

TEST_F(StealSexPerformTest, AnAudienceInViewIsWhatTheViewPassSaw)
{
    // A bard in view plays to those the view pass saw; the player's mount
    // unseen in it, and a listener seen but out of the bard's reach, do not
    // count the same way.
    auto& bard = cdata[66];
    bard.set_state(Character::State::alive);
    bard.fov_stamp = msync;
    bard.position = {5, 5};
    bard.skills[183].level = 50;
    const auto harp = put(g_inv.for_chara(bard), 761, 1);
    struct Case
    {
        const char* what;
        int index;
        Position at;
        int stamp;
        bool mount;
        bool listens;
    };
    // The bard at (5, 5) is in view, so the stamp decides and not the distance: the listener ten
    // cells off pays, the unseen neighbours do not.
    for (const auto& c : {Case{"seen far away", 70, {15, 15}, msync, false, true},
             Case{"unseen beside the bard", 71, {6, 5}, 0, false, false},
             Case{"the player's mount, unseen", 3, {6, 6}, 0, true, false}})
    {
        SCOPED_TRACE(c.what);
        auto& p = cdata[c.index];
        p.set_state(Character::State::alive);
        p.fov_stamp = c.stamp;
        p.position = c.at;
        p.gold = 100000;
        cell_data.at(c.at.x, c.at.y).chara_plus_one = c.index + 1;
        game_data.mount = c.mount ? c.index : 0;
        // A tip depends on chance, so the audience turn 60 is replayed thirty times; gold spent is
        // the sign of having listened.
        for (int n = 0; n < 30; ++n)
        {
            bard.activity.type = ActivityKind::perform;
            bard.activity.turns = 60;
            p.interest = 100;
            activity_perform(bard, harp);
        }
        EXPECT_EQ(p.gold < 100000, c.listens) << p.gold;
        // Taken off the map so that this case's listener cannot count in the next.
        p.set_state(Character::State::empty);
        cell_data.at(c.at.x, c.at.y).chara_plus_one = 0;
    }
}

} // namespace

namespace
{

TEST_F(StealSexPerformTest, AnNpcPlaysTheFirstInstrumentItCarries)
{
    auto& bard = cdata[66];
    bard.set_state(Character::State::alive);
    int w1 = 0, w2 = 0;
    EXPECT_FALSE(proc_magic_by_id(bard, bard, OptionalItemRef{}, 183, w1, w2));
    EXPECT_EQ(bard.activity.type, 0);

    // Comes first in the inventory but is no instrument, so the search has to pass over it to
    // reach the harp.
    put(g_inv.for_chara(bard), 700, 1);
    const auto harp = put(g_inv.for_chara(bard), 761, 1);
    harp->skill = 183;
    bard.skills[183].level = 5;
    EXPECT_TRUE(proc_magic_by_id(bard, bard, OptionalItemRef{}, 183, w1, w2));
    EXPECT_EQ(bard.activity.type, ActivityKind::perform);
    EXPECT_TRUE(bard.activity.item == harp);
}

} // namespace

namespace
{

// A new performer at full life before a crowd of guards (and the one kind
// whose rock hurts most) is warned, is hurt, and lives through every
// audience pass; only its own hurt lets a pass's rocks kill it.
TEST_F(StealSexPerformTest, ACrowdsRocksNeverKillAPerformerAtFullLifeInOneTurn)
{
    auto& pc = cdata.player();
    pc.skills[183].level = 1;
    pc.max_hp = 24;
    const auto lute = put(g_inv.pc(), 88, 1);
    // Leaves out (11, 10), where SetUp placed the owner.
    const Position around[] = {{9, 9}, {10, 9}, {11, 9}, {9, 10}, {12, 10}, {9, 11}, {10, 11}, {11, 11}, {12, 12}};
    std::vector<Character*> crowd;
    for (int n = 0; n < 9; ++n)
    {
        auto& p = cdata[70 + n];
        p.set_state(Character::State::alive);
        p.fov_stamp = msync;
        p.position = around[n];
        p.level = 25;
        p.legacy_id = n == 0 ? 29 : 77;
        cell_data.at(p.position.x, p.position.y).chara_plus_one = 71 + n;
        crowd.push_back(&p);
    }
    activity_perform(pc, lute);
    EXPECT_TRUE(said("core.activity.perform.tough_crowd"));
    int lowest = pc.max_hp;
    for (int pass = 0; pass < 200; ++pass)
    {
        // Full life before each pass, so lowest records the worst that a single pass does and not
        // a sum of several.
        pc.hp = pc.max_hp;
        for (auto* p : crowd)
        {
            p->interest = 100;
            p->interest_renew_date = 0;
        }
        pc.activity.type = ActivityKind::perform;
        pc.activity.turns = 60;
        activity_perform(pc, lute);
        ASSERT_EQ(pc.state(), Character::State::alive) << pass;
        lowest = std::min(lowest, pc.hp);
    }
    // The first check proves that rocks did hit; the second, that no pass took more than half: of
    // 24 at least 12 remain.
    EXPECT_LT(lowest, pc.max_hp);
    EXPECT_GE(lowest, pc.max_hp / 2);
}

} // namespace
