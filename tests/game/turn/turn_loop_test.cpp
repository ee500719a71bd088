/*
 * Steps the turn loop in two ways: through the fixture's run(), which goes on from turn_begin
 * until the player's `waits` are used up, or by direct calls of turn_begin, pass_one_turn,
 * turn_end and pc_turn on a state set by hand. What happened is read from the fixture's `acted`,
 * `messages` and event counts, and from globals such as ct, the slot whose turn it is. As that
 * state is global, the tests that loop over whole cases call reset_all() and SetUp() for each one.
 * The tests of pc_turn set `dispatcher` first, since the static dispatch() only forwards to it.
 */
#include <algorithm>
#include <vector>

#include "config/config.hpp"
#include "ui/scripted_input.hpp"
#include "game/turn/turn_fixture.hpp"
#include "media/media_support.hpp"

using namespace quarn;
using quarn::testing::TurnTest;
using quarn::testing::answer_more_prompt;
using quarn::testing::use_game_input;

TEST_F(TurnTest, WaitingAdvancesTheClockAndFiresTheCycleEvents)
{
    // Speed 50 on turn cost 100: the first cycle fills 3 x 50, every later
    // one 2 x 50 over the 50 left; each advances the clock by 1 second.
    set_speed(cdata.player(), 50);
    waits = 10;
    run();
    // The player's turn ends the game when --waits drops below 0, so 10 waits make 11 turns.
    EXPECT_EQ(std::count(acted.begin(), acted.end(), 0), 11);
    EXPECT_EQ(game_data.date, (DateTime{517, 8, 12, 16, 10, 11}));
    // The last cycle was filled to 150 too, and the turn's cost of 100 was taken although that
    // turn ended the game.
    EXPECT_EQ(cdata.player().energy, 50);
    EXPECT_EQ(gspd, 50);
    // The eleventh player turn ends the game before its cycle finishes.
    EXPECT_EQ(count_events("core.all_turns_finished"), 10);
    EXPECT_EQ(count_events("core.player_turn_started"), 11);
}

TEST_F(TurnTest, CharactersActInSlotOrderByTheirSpeed)
{
    // The player at 100 needs two fills of the gauge per cycle; the one at
    // 200 then holds four actions and spends them one after another.
    add_chara(60, 200);
    add_chara(70, 100);
    // Ten player turns are five cycles of two. The tenth ends the game before the NPCs' part of
    // the fifth cycle, so they have four cycles behind them: 4 x 4 = 16 actions for slot 60 and 4
    // x 2 = 8 for slot 70.
    waits = 9;
    run();
    const std::vector<int> first_cycle{0, 0, 60, 60, 60, 60, 70, 70};
    ASSERT_GE(acted.size(), first_cycle.size());
    EXPECT_TRUE(std::equal(first_cycle.begin(), first_cycle.end(), acted.begin()));
    EXPECT_EQ(std::count(acted.begin(), acted.end(), 0), 10);
    EXPECT_EQ(std::count(acted.begin(), acted.end(), 60), 16);
    EXPECT_EQ(std::count(acted.begin(), acted.end(), 70), 8);
    EXPECT_EQ(cdata[60].turns, 16);
}

TEST_F(TurnTest, DeadAndEmptySlotsNeverAct)
{
    // add_chara makes the character alive, so the state has to be overwritten after it.
    add_chara(61, 300).set_state(Character::State::empty);
    auto& dead = add_chara(62, 300);
    dead.set_state(static_cast<Character::State>(2));
    waits = 3;
    run();
    EXPECT_EQ(std::count(acted.begin(), acted.end(), 61), 0);
    EXPECT_EQ(std::count(acted.begin(), acted.end(), 62), 0);
    // The filling of the gauges passes over such a slot too, not just the scan for the next one to
    // act.
    EXPECT_EQ(dead.energy, 0);
}

TEST_F(TurnTest, GaugeFillHasAFloorAndStopsForAJourney)
{
    struct Case
    {
        int map_type;
        // A journey of 5 turns only sets the player's gauge; one of 2 turns is filled as on other
        // maps.
        int travel_turns;
        int player_energy;
        int npc_energy;
        int seconds;
    };
    // Speed 0 still fills by 10: 11 fills reach 100 and take 3 seconds. On
    // the world map a journey only sets the traveller's gauge.
    for (const auto c : {Case{2, 0, 110, 110 * 3, 3}, Case{1, 5, 100, 0, 3},
             Case{1, 2, 110, 110 * 3, 3}})
    {
        reset_all();
        SetUp();
        map_data.type = c.map_type;
        cdata.player().current_speed = 0;
        cdata.player().activity.turns = c.travel_turns;
        add_chara(100, 30);
        // turn_begin fills the gauges but spends nothing yet, so the whole fill can be read: 11 x
        // 10 = 110 for the player and 11 x 30 = 330 for the NPC.
        EXPECT_EQ(turn_begin(), TurnResult::pass_one_turn);
        EXPECT_EQ(cdata.player().energy, c.player_energy);
        EXPECT_EQ(cdata[100].energy, c.npc_energy);
        EXPECT_EQ(game_data.date.second, c.seconds);
    }
}

TEST_F(TurnTest, AMinuteCountsDownTheImmediateQuest)
{
    // The one second that turn_begin adds carries into the next minute, and that takes the quest's
    // time from 11 to 10.
    game_data.date.second = 59;
    game_data.left_minutes_of_executing_quest = 11;
    game_data.immediate_quest_minutes_shown = 2;
    turn_begin();
    EXPECT_EQ(game_data.play_turns, 1);
    EXPECT_EQ(game_data.date.minute, 11);
    EXPECT_EQ(game_data.left_minutes_of_executing_quest, 10);
    EXPECT_EQ(game_data.immediate_quest_minutes_shown, 1);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_FALSE(event_has_pending_events());

    // The last minute, from 1 to 0, is the one that queues the time-up event.
    game_data.date.second = 59;
    game_data.left_minutes_of_executing_quest = 1;
    turn_begin();
    EXPECT_EQ(game_data.left_minutes_of_executing_quest, 0);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_TRUE(event_find(DeferredEventId::immediate_quest_time_up));
}

TEST_F(TurnTest, AnHourCarriesIntoTheCalendar)
{
    // The new hour tints the map chips on a real screen.
    quarn::testing::prepare_more_label();
    the_asset_db.storage.insert_or_assign(data::InstanceId{"core.map"}, AssetData{data::InstanceId{"core.map"}, 2});
    // No rank pays goods on the 1st, and no random event draws its window.
    for (auto& rank : game_data.ranks)
        rank = 10000;
    dbg_skipevent = 1;
    // A month has 30 days here, so a single second carries through every field up to the year.
    game_data.date = DateTime{517, 12, 30, 23, 59, 59};
    turn_begin();
    // Neither reset_all() nor the fixture's TearDown() touches this global, so it would carry over
    // into later tests.
    dbg_skipevent = 0;
    EXPECT_EQ(game_data.date, (DateTime{518, 1, 1, 0, 0, 0}));
}

TEST_F(TurnTest, LostActionsEndAtOnceAndBuffsRunOut)
{
    auto& npc = add_chara(80, 100);
    // Just the cost of one action: the 0 expected below shows that a lost action is paid for as
    // well.
    npc.energy = 100;
    // (Paralysis, as damage would wake a sleeper.)
    npc.paralyzed = 3;
    npc.buffs[0] = {16, 1, 1};
    npc.buffs[1] = {5, 1, 1};
    npc.buffs[2] = {7, 1, 4};
    // The scan starts past the player and moves ct on to the next slot that can act.
    ct = 1;
    EXPECT_EQ(pass_one_turn(true), TurnResult::turn_end);
    EXPECT_EQ(ct, 80);
    EXPECT_EQ(npc.energy, 0);
    // Doom's end strikes for 9999.
    EXPECT_EQ(npc.hp, 20000 - 9999);
    // Buffs 16 and 5 had one turn left and are gone. Buff 7 moves down to index 0 with 4 - 1 = 3
    // turns, and id 0 marks the place behind it as free.
    EXPECT_EQ(npc.buffs[0].id, 7);
    EXPECT_EQ(npc.buffs[0].turns, 3);
    EXPECT_EQ(npc.buffs[1].id, 0);
}

TEST_F(TurnTest, StoppedTimeLetsTheSameCharacterActAgain)
{
    add_chara(60, 100);
    ct = 60;
    // Each turn_end uses up one stopped turn: 2 to 1 keeps time frozen, 1 to 0 lets it run again.
    game_data.time_stop_turns = 2;
    EXPECT_EQ(turn_end(), TurnResult::pass_one_turn_freeze_time);
    EXPECT_EQ(messages, std::vector<std::string>{" *tick* "});
    EXPECT_EQ(turn_end(), TurnResult::pass_one_turn);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(game_data.time_stop_turns, 0);
    // With false the scan stays on ct: slot 60 was given no energy here and still gets the turn.
    EXPECT_EQ(pass_one_turn(false), TurnResult::npc_turn);
    EXPECT_EQ(ct, 60);
}

TEST_F(TurnTest, NpcHungerHasAFloor)
{
    auto& npc = add_chara(60, 100);
    // A drop of 16, as seen below with the flag set, would lead to 5994; the floor holds the value
    // at 6000.
    npc.nutrition = 6010;
    ct = 60;
    turn_end();
    EXPECT_EQ(npc.nutrition, 6000);
    npc.flags.set(986); // has_anorexia
    turn_end();
    EXPECT_EQ(npc.nutrition, 5984);
}

TEST_F(TurnTest, AMenuBackToInputSkipsTheStartOfTurn)
{
    use_game_input();
    ScriptedInput input;
    t = 7;
    int calls = 0;
    dispatcher = [&](std::string&) {
        ++calls;
        // Actions that take no time are read again.
        return calls < 3 ? std::nullopt : std::optional{TurnResult::turn_end};
    };
    for (int i = 0; i < 6; ++i)
        keybind::macro_action_queue.push("wait");
    EXPECT_EQ(pc_turn(false, dispatch), TurnResult::turn_end);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(count_events("core.player_turn_started"), 0);
    EXPECT_EQ(t, 10);

    // `calls` is already 3, so the first action read ends this turn. The start of turn sets t back
    // before that read, hence 2 and not 11.
    EXPECT_EQ(pc_turn(true, dispatch), TurnResult::turn_end);
    EXPECT_EQ(count_events("core.player_turn_started"), 1);
    EXPECT_EQ(t, 2);
}

TEST_F(TurnTest, AnEmptyActionIsNotHandedOn)
{
    use_game_input();
    ScriptedInput input;
    // Three input frames with nothing pressed, then a wait.
    input.idle(3).call([] { keybind::macro_action_queue.push("wait"); });
    std::vector<std::string> handed;
    dispatcher = [&](std::string& action) {
        handed.push_back(action);
        return std::optional{TurnResult::turn_end};
    };
    EXPECT_EQ(pc_turn(false, dispatch), TurnResult::turn_end);
    EXPECT_EQ(handed, std::vector<std::string>{"wait"});
    // The three idle frames and the one in which the action is queued.
    EXPECT_EQ(input.frames_played(), 4);
}

TEST_F(TurnTest, ChangedEquipmentEndsTheTurnAtTheNextInput)
{
    game_data.equipment_change_pending = 1;
    int calls = 0;
    dispatcher = [&](std::string&) {
        ++calls;
        return std::optional<TurnResult>{};
    };
    // No input is scripted, since the turn has to end before an action is read.
    EXPECT_EQ(pc_turn(false, dispatch), TurnResult::turn_end);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(TurnTest, EtherDiseaseKillsBeforeInput)
{
    // The player's death redraws the player's figure: a real window.
    quarn_test::open_test_window();
    game_data.ether_disease_stage = 20000;
    // Were the input reached, the result would be turn_end and not pc_died.
    dispatcher = [](std::string&) { return std::optional{TurnResult::turn_end}; };
    EXPECT_EQ(pc_turn(true, dispatch), TurnResult::pc_died);
    EXPECT_LT(cdata.player().hp, 0);
    EXPECT_NE(cdata.player().state(), Character::State::alive);
    EXPECT_EQ(count_events("core.player_turn_started"), 0);
}

TEST_F(TurnTest, TheReturnTakesThePlayerAwayUnlessEventsArePending)
{
    for (const bool pending : {false, true})
    {
        reset_all();
        SetUp();
        game_data.return_countdown = 1;
        game_data.destination_map = 5;
        // Lets the scan pick slot 0, whose turn is the one the return replaces.
        cdata.player().energy = 100;
        if (pending)
            event_add(7);
        // The door opens with a "more" prompt.
        ScriptedInput input;
        if (!pending)
            answer_more_prompt(input);
        const auto result = pass_one_turn(true);
        // The countdown runs out in both cases; pending events hold back only the exit itself.
        EXPECT_EQ(game_data.return_countdown, 0);
        if (pending)
        {
            EXPECT_EQ(result, TurnResult::pc_turn);
            EXPECT_EQ(levelexitby, 0);
        }
        else
        {
            EXPECT_EQ(result, TurnResult::exit_map);
            EXPECT_EQ(levelexitby, 2);
        }
    }
}
