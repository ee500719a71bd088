/*
 * Checks the events a map runs by itself and what the player is told about the cell underfoot.
 * Most tests set the current map and its state in game_data, call map_proc_special_events once for
 * each turn, and then look at the characters made, the player's values and the printed messages.
 * The others prepare the player's cell and call sense_map_feats_on_move. Several events happen
 * only on some turns, so those tests run many turns and ask whether the event came at all.
 * Messages are caught in log, which tests clear between cases where old texts would count.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "app/random.hpp"
#include "chara/chara_fixture.hpp"
#include "config/config.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_events.hpp"
#include "game/quest/quest.hpp"
#include "i18n/i18n.hpp"
#include "support/default_options.hpp"
#include "text/look_texts.hpp"
#include "text/place_titles.hpp"

namespace quarn::testing
{

namespace
{

// A 30 x 30 open map with the player alive at (5, 5), the kinds of the
// raiders and the port's attackers known; the message window is written
// down.
class MapEventsTest : public CharaTest
{
protected:
    void SetUp() override
    {
        CharaTest::SetUp();
        open(30, 30);
        efmap.allocate_and_clear(4, 30, 30);
        auto& pc = cdata.player();
        pc.set_state(Character::State::alive);
        pc.position = {5, 5};
        // Enough to outlast the fire test, whose 60 turns at 72 damage take at most 4320 in its
        // worst case.
        pc.max_hp = 100000;
        pc.hp = pc.max_hp;
        tile_downstairs = 231;
        tile_dooropen = 236;
        // Plants at later stages use the tiles after this one: 249, which is 247 + 2, is named as
        // a tree below.
        tile_plant = 247;
        // The events create characters by these legacy ids, so the kinds have to be known before
        // any turn is run.
        for (const int kind : {237, 244, 245, 204, 185})
            add_kind("core.kind" + std::to_string(kind), kind, 1);
        randomize(77);
        // Saved before the first change, so that TearDown can hand the global config back as it
        // was.
        saved_config = g_config;
        g_config.extra_help = false;
    }

    void TearDown() override
    {
        g_config = saved_config;
        // The footprint test changes these two globals.
        keybd_wait = 0;
        foot = 0;
        quest_data.clear();
        CharaTest::TearDown();
    }

    int said(const char* key) const
    {
        const auto text = i18n::s.get(key);
        // Counts whole messages equal to the text, so one that merely contains it is not counted.
        return static_cast<int>(std::count(log.begin(), log.end(), text));
    }

    // The characters made on the map, in slot order.
    static std::vector<Character*> made()
    {
        std::vector<Character*> found;
        // Starting at the map's own slots leaves out the player and the raider that a test puts
        // into slot 20.
        for (int i = CData::first_map_local; i < CData::max_chara; ++i)
            if (cdata[i].state() == Character::State::alive)
                found.push_back(&cdata[i]);
        return found;
    }

    static void forget_made()
    {
        for (auto* c : made())
        {
            // The reset below blanks both index and position, so the slot is noted and the cell's
            // mark removed first.
            const int slot = c->index;
            cell_data.at(c->position.x, c->position.y).chara_plus_one = 0;
            *c = Character{};
            c->index = slot;
        }
    }

    const DefaultOptions options;
    // The texts the message window printed.
    std::vector<std::string> log;
    // Declared after log, so that log exists when this takes it and is destroyed later.
    quarn_test::PrintedMessages printed_log{log};
    Config saved_config;
};

} // namespace

TEST_F(MapEventsTest, TheKamikazeAttackOpensTheStairsOnItsTurnOnly)
{
    game_data.current_map = 11;
    game_data.current_dungeon_level = 25;
    for (int turn = 1; turn <= 260; ++turn)
    {
        map_proc_special_events();
        // Reads the feat at the place of the stairs into feat, whose entry 1 is the id; 11 means
        // stairs down.
        cell_featread(18, 9);
        // Comparing the two conditions catches stairs that come too early as well as too late.
        ASSERT_EQ(feat(1) == 11, turn >= kamikaze_attack_stairs_turn) << turn;
        if (turn == 50)
        {
            // The stronger attackers wait for later waves.
            for (const auto* c : made())
                EXPECT_EQ(c->legacy_id, 237) << c->index;
        }
    }
    EXPECT_EQ(game_data.duration_of_kamikaze_attack, 260);
    EXPECT_EQ(game_data.kamikaze_attack, 3);
    // The loop goes on with the stairs open, so a count of 1 shows that they are announced once
    // and not on every later turn.
    EXPECT_EQ(said("core.misc.quest.kamikaze_attack.stairs_appear"), 1);
    EXPECT_EQ(objlv, 0) << "the attackers come with the filter only reset";
    const auto attackers = made();
    ASSERT_GE(attackers.size(), 50u);
    for (const auto* c : attackers)
    {
        EXPECT_TRUE(c->position.x >= 0 && c->position.x < 30 && c->position.y >= 0 && c->position.y < 30);
        EXPECT_EQ(c->hate, 1000);
    }
    forget_made();
}

TEST_F(MapEventsTest, TheFireMapBurnsByTheFireResistance)
{
    game_data.current_map = 16;
    struct Case
    {
        int resistance;
        int damage; // 0: none ever
    };
    auto& pc = cdata.player();
    // The damages fit 2 * (6 - resistance / 50) squared with whole division: 120 / 50 is 2, and 2
    // * 4 * 4 = 32. At 299 the quotient is 5, which leaves 2, and at 300 it is 6, which leaves
    // nothing.
    for (const auto& c : {Case{0, 72}, Case{120, 32}, Case{299, 2}, Case{300, 0}})
    {
        SCOPED_TRACE(c.resistance);
        pc.skills[50].level = c.resistance;
        std::vector<int> damages;
        for (int i = 0; i < 60; ++i)
        {
            const int before = pc.hp;
            map_proc_special_events();
            // A turn may pass without a burn, so only turns that cost hit points are recorded.
            if (pc.hp != before)
                damages.push_back(before - pc.hp);
        }
        if (c.damage == 0)
        {
            EXPECT_TRUE(damages.empty());
            EXPECT_EQ(said("core.action.exit_map.it_is_hot"), 0);
            continue;
        }
        ASSERT_FALSE(damages.empty());
        for (int d : damages)
            EXPECT_EQ(d, c.damage);
        // The last case expects no message about the heat, so the texts of the cases before it
        // have to go.
        log.clear();
    }
}

TEST_F(MapEventsTest, TheShelterSpeedsTimeThroughTheStormAndStopsAfter)
{
    game_data.current_map = 30;
    game_data.weather = 4;
    game_data.continuous_active_hours = 20;
    map_data.turn_cost = 10000;
    auto& pc = cdata.player();
    pc.nutrition = 4999;
    // Nearly 100 turns' worth of energy at the normal cost of 10000. It has to be dropped when the
    // cost falls back, or the character could act over and over.
    cdata[7].energy = 999999;
    map_proc_special_events();
    // The storm makes a turn cost 100 times as much.
    EXPECT_EQ(map_data.turn_cost, 1000000);
    EXPECT_EQ(pc.nutrition, 9999);
    EXPECT_EQ(game_data.continuous_active_hours, 13);
    EXPECT_EQ(said("core.misc.map.shelter.eat_stored_food"), 1);
    map_proc_special_events();
    EXPECT_EQ(pc.nutrition, 9999) << "eats only when hungry";

    game_data.weather = 0;
    map_proc_special_events();
    EXPECT_EQ(map_data.turn_cost, 10000);
    EXPECT_EQ(cdata[7].energy, 0);
    EXPECT_EQ(said("core.misc.map.shelter.no_longer_need_to_stay"), 1);
    // A second calm turn finds the cost already normal and does not repeat the message.
    map_proc_special_events();
    EXPECT_EQ(said("core.misc.map.shelter.no_longer_need_to_stay"), 1);
}

TEST_F(MapEventsTest, ReinforcementsComeOnlyWhileTheMapIsNotCrowded)
{
    struct Case
    {
        const char* what;
        int crowd;
        bool comes;
    };
    // The festival town's raid while its raider lives.
    for (const auto& c : {Case{"raid, 69 here", 69, true}, Case{"raid, 70 here", 70, false}})
    {
        SCOPED_TRACE(c.what);
        game_data.current_map = 33;
        game_data.zorav_event_flag = 1;
        // The raid depends on the character in this slot being alive.
        game_data.zorav_event_chara = 20;
        cdata[20].set_state(Character::State::alive);
        game_data.crowd_density = c.crowd;
        // Raiders do not come on every turn; 100 turns make it all but certain that some appear
        // when they may.
        for (int i = 0; i < 100; ++i)
            map_proc_special_events();
        const auto raiders = made();
        EXPECT_EQ(!raiders.empty(), c.comes);
        for (const auto* raider : raiders)
            EXPECT_TRUE(raider->legacy_id == 204 || raider->legacy_id == 185) << raider->legacy_id;
        // Removes the raiders, so the next case counts only its own.
        forget_made();
    }

    // A conquer quest with 720 minutes left: fewer than 12 present.
    game_data.current_map = 2;
    game_data.executing_immediate_quest_type = 1008;
    // Chosen before quest_data.immediate() is used below, since that call gives the quest being
    // executed.
    game_data.executing_immediate_quest = 4;
    game_data.left_minutes_of_executing_quest = 720;
    // The reinforcements take this value as their enemy_id. The limit on the crowd matches the
    // time left, 720 / 60 = 12, so 11 present still lets them come and 12 does not.
    quest_data.immediate().field(13) = 42;
    for (const auto& c : {Case{"conquer, 11 here", 11, true}, Case{"conquer, 12 here", 12, false}})
    {
        SCOPED_TRACE(c.what);
        game_data.crowd_density = c.crowd;
        for (int i = 0; i < 100; ++i)
            map_proc_special_events();
        const auto reinforcements = made();
        EXPECT_EQ(!reinforcements.empty(), c.comes);
        for (const auto* r : reinforcements)
        {
            EXPECT_EQ(r->enemy_id, 42);
            EXPECT_EQ(r->relationship, -1);
            EXPECT_EQ(r->hate, 100);
        }
        forget_made();
    }
}

TEST_F(MapEventsTest, AMuseumWithoutVisitorsIsSilent)
{
    game_data.current_map = 5;
    area_data[5].id = 101;
    // With nobody to talk, 300 turns pass in silence; with a crowd of 3 the same number of turns
    // brings at least one chat.
    game_data.crowd_density = 0;
    for (int i = 0; i < 300; ++i)
        map_proc_special_events();
    EXPECT_TRUE(log.empty());
    game_data.crowd_density = 3;
    for (int i = 0; i < 300; ++i)
        map_proc_special_events();
    EXPECT_GT(said("core.misc.map.museum.chats"), 0);
}

TEST_F(MapEventsTest, ABlindStepOntoItemsOnlySensesThem)
{
    auto& pc = cdata.player();
    // Any value but -1 will do: the step is expected to reset it.
    game_data.feat_sense_x = 9;
    // Many stacks lie there, so that the text of what lies there is not
    // empty.
    cell_data.at(5, 5).shown_items = std::uint64_t{1} << 60;
    pc.blinded = 3;
    sense_map_feats_on_move(pc);
    // Comparing the whole log shows that nothing else is printed, so the items are not named to a
    // blind player.
    EXPECT_EQ(log, (std::vector<std::string>{i18n::s.get("core.action.move.sense_something")}));
    EXPECT_EQ(game_data.feat_sense_x, -1);

    log.clear();
    pc.blinded = 0;
    sense_map_feats_on_move(pc);
    EXPECT_EQ(log, (std::vector<std::string>{txtitemoncell(5, 5)}));

    // Only the player senses.
    log.clear();
    // Slot 20 stands on the same cell with the same items, so the silence comes from who is
    // moving.
    cdata[20].position = {5, 5};
    sense_map_feats_on_move(cdata[20]);
    EXPECT_TRUE(log.empty());
}

TEST_F(MapEventsTest, TheGroundTellsWhatItIsAndKeepsFootprints)
{
    constexpr int rock_chip = 60;
    constexpr int snow_chip = 61;
    constexpr int water_chip = 62;
    chip_data.at(0)[rock_chip].kind = 1;
    chip_data.at(0)[snow_chip].kind = 4;
    chip_data.at(0)[water_chip].kind = 3;
    // A step is a run below a wait of 2 x 2.
    g_config.start_run_wait = 2;
    g_config.walk_wait = 2;
    auto& pc = cdata.player();

    cell_data.at(5, 5).chip = rock_chip;
    sense_map_feats_on_move(pc);
    // Only the first message is compared, since others may follow it.
    EXPECT_EQ(log.at(0), i18n::s.get("core.action.move.walk_into", i18n::s.get("core.map.chip.dryrock")));

    // Water only splashes: no print, no footstep.
    cell_data.at(5, 5).chip = water_chip;
    sense_map_feats_on_move(pc);
    EXPECT_EQ(efmap(0, 5, 5), 0);
    EXPECT_EQ(foot, 0);

    cell_data.at(5, 5).chip = snow_chip;
    // The direction is stored with the print and comes back in layer 2 of efmap, while layer 0
    // holds the kind of print.
    dirsub = 6;
    pc.turns = 4;
    sense_map_feats_on_move(pc);
    EXPECT_EQ(efmap(0, 5, 5), 3);
    EXPECT_EQ(efmap(1, 5, 5), 10);
    EXPECT_EQ(efmap(2, 5, 5), 6);
    EXPECT_GT(foot, 0) << "a footstep on snow";

    // A run over snow is quiet every other step.
    const int steps = foot;
    // With this wait and an odd turn count the step on snow leaves foot unchanged. The plain
    // ground below adds a step under the same two values.
    keybd_wait = 5;
    pc.turns = 5;
    sense_map_feats_on_move(pc);
    EXPECT_EQ(foot, steps);

    // Plain ground of the world map keeps prints too.
    map_data.type = 1;
    cell_data.at(5, 5).chip = floor_chip;
    // Clears the snow print on this cell, so the 2 found afterwards can only come from the new
    // step.
    efmap.allocate_and_clear(4, 30, 30);
    sense_map_feats_on_move(pc);
    EXPECT_EQ(efmap(0, 5, 5), 2);
    EXPECT_EQ(foot, steps + 1);
}

TEST_F(MapEventsTest, FeatsUnderfootAreNamed)
{
    bddata.allocate_and_clear(40, 20, 10);
    // Marks the building that the case with id 34 names by its parameters 2 and 3.
    bddata(0, 2, 3) = 1;
    // The case with id 15 points here through its two parameters: 7 + 1 * 100 = 107.
    area_data[107].id = 40;
    struct Case
    {
        int tile;
        int id;
        int param1;
        int param2;
        std::string text;
    };
    const std::vector<Case> cases = {
        {0, 11, 0, 0, i18n::s.get("core.action.move.feature.stair.down")},
        {0, 10, 0, 0, i18n::s.get("core.action.move.feature.stair.up")},
        {0, 25, 0, 0, i18n::s.get("core.action.move.feature.material.mining")},
        {0, 15, 7, 1, mapname(107, true)},
        {0, 34, 2, 3, txtbuilding(2, 3)},
        {249, 29, 37, 0,
         i18n::s.get("core.action.move.feature.seed.growth.tree",
                     i18n::s.get("core.action.move.feature.seed.type.fruit"))},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        log.clear();
        // Each call replaces the feat of the case before, so a single cell serves them all.
        cell_featset(5, 5, c.tile, c.id, c.param1, c.param2);
        sense_map_feats_on_move(cdata.player());
        // Exactly one message is allowed for each feat.
        EXPECT_EQ(log, (std::vector<std::string>{c.text}));
    }
}

} // namespace quarn::testing
