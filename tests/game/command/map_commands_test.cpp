/*
 * Calls the player's map commands directly on a small prepared level and checks what they leave
 * behind. A test writes its scene into the game's shared state (cdata, cell_data, game_data, the
 * inventories and globals such as x, y, tlocx and dx), calls the command, then reads the turn
 * result, the changed state and the message keys collected in messages. Commands that ask
 * something read a scripted keyboard, which has to exist before the call. Random outcomes are
 * pinned by reseeding, by repeating over many seeds or by counting over many tries.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/random.hpp"
#include "support/default_options.hpp"
#include "game/command/map_commands.hpp"
#include "game/game_state_fixture.hpp"
#include "game/magic/magic.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "game/turn/turn_fixture.hpp"
#include "input/input_context.hpp"
#include "ui/scripted_input.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

// A 20 x 20 dungeon level 1 with the player at (5, 5) and the game's input
// path fed by scripted keys.
class MapCommandTest : public quarn::testing::GameStateTest
{
protected:
    // The base fixture comes first, then input, options and screen. The grid has to be 20 x 20
    // before place, which writes the player into a cell. Seeding comes last, so a test starts from
    // the same random sequence whatever the setup drew.
    void SetUp() override
    {
        GameStateTest::SetUp();
        quarn::testing::use_game_input();
        default_options.emplace();
        screen.emplace();
        map_data = MapData{};
        map_data.width = 20;
        map_data.height = 20;
        map_data.type = 2;
        cell_data.init(20, 20);
        game_data.current_dungeon_level = 1;
        place(cdata.player(), 5, 5);
        randomize(7);
    }

    // Undoes SetUp in reverse: the screen goes before the options it was made after, the map is
    // emptied, and the base fixture is torn down last.
    void TearDown() override
    {
        screen.reset();
        default_options.reset();
        map_data = MapData{};
        cell_data.init(0, 0);
        GameStateTest::TearDown();
    }

    // Keeps both sides of a position in step: the character knows its cell and the cell knows the
    // character. It does not clear a cell the character held before, so a test that moves or drops
    // one must do that itself.
    static Character& place(Character& chara, int x, int y)
    {
        chara.load_state(Character::State::alive);
        chara.position = {x, y};
        cell_setchara(chara, x, y);
        return chara;
    }

    // Matches part of a message, so a key is found even with other text around it. It searches
    // everything collected since the last messages.clear(), so a check that something was not said
    // means little unless the messages were cleared before the step.
    bool said(const std::string& key) const
    {
        return std::any_of(messages.begin(), messages.end(), [&](const std::string& m) {
            return m.find(key) != std::string::npos;
        });
    }

    // The direction prompt answered by the keys held in one frame (none:
    // Escape); a prompt that asks for more fails the test.
    static std::unique_ptr<HeadlessPlatform> answer_direction(std::set<snail::Key> keys)
    {
        // The script is not handed to the command, so the caller has to keep the returned pointer
        // until the command has run. With no keys, one empty frame comes before Escape; otherwise
        // the keys are held from the first frame, and two together give a diagonal.
        auto input = std::make_unique<HeadlessPlatform>(5);
        if (keys.empty())
            input->hold({}).hold({snail::Key::escape});
        else
            input->hold(std::move(keys));
        InputContext::for_menu().check_for_command();
        InputContext::instance().check_for_command();
        return input;
    }

    // A yes/no question answered by its key.
    static std::unique_ptr<HeadlessPlatform> answer(bool yes)
    {
        auto input = std::make_unique<HeadlessPlatform>(50);
        input->idle().hold({yes ? snail::Key::key_y : snail::Key::key_n}, 3);
        return input;
    }

    // The screen, drawn off the window, where no script gives keys.
    std::optional<quarn::ui::HeadlessPlatform> screen;
    // Optional, so that it is built in SetUp once the base fixture is ready and can be dropped in
    // TearDown before the base goes away.
    std::optional<quarn::testing::DefaultOptions> default_options;
};

} // namespace



// Covers a rest in progress, the start of one and its end. The table fits one point of sp on even
// turn counts and one of hp and mp on multiples of three: 6 gives all three, 4 gives sp alone, 9
// gives hp and mp, 7 gives nothing.
TEST_F(MapCommandTest, RestingHealsByTheTurnCountAndEndsBySleepWhenTired)
{
    struct Case
    {
        int turns;
        int sp, hp, mp;
    };
    for (const auto& c : {Case{6, 1, 1, 1}, {12, 1, 1, 1}, {18, 1, 1, 1}, {2, 1, 0, 0}, {4, 1, 0, 0},
             {8, 1, 0, 0}, {3, 0, 1, 1}, {9, 0, 1, 1}, {15, 0, 1, 1}, {7, 0, 0, 0}})
    {
        auto& player = cdata.player();
        player.max_hp = player.max_mp = player.max_sp = 100;
        // Half of the maximum leaves room to rise, so a gain is not hidden by the cap.
        player.hp = player.mp = player.sp = 50;
        player.activity.type = 4;
        player.activity.turns = c.turns;
        do_rest(player);
        EXPECT_EQ(player.sp - 50, c.sp) << c.turns;
        EXPECT_EQ(player.hp - 50, c.hp) << c.turns;
        EXPECT_EQ(player.mp - 50, c.mp) << c.turns;
    }

    auto& player = cdata.player();
    // Clears the rest left over from the table, so that the command is seen to set both the type
    // and the 50 turns itself.
    player.activity = {};
    EXPECT_EQ(do_rest_command(), TurnResult::turn_end);
    EXPECT_EQ(player.activity.type, 4);
    EXPECT_EQ(player.activity.turns, 50);
    EXPECT_TRUE(said("core.activity.rest.start"));

    // Falling asleep is the real night: the message window's "more" halt
    // on a real screen (going on without a key) and the night's pictures.
    const int saved_wait = g_config.anime_wait;
    g_config.is_test = true;
    quarn::testing::prepare_more_label();
    // The hours slept pass through the hourly tick, with the map sheet's
    // light, no rank paying goods and no random event opening its window.
    quarn::testing::prepare_map_light();
    for (auto& rank : game_data.ranks)
        rank = 10000;
    // These settings are globals that outlive the test, so the old values are kept and put back at
    // the end. The checks in between are EXPECTs, which do not leave the function early and so do
    // not skip the restoring.
    const int saved_skip = dbg_skipevent;
    dbg_skipevent = 1;
    g_config.anime_wait = 0;
    allocate_and_clear_vector(trait, 500);
    // Twenty seeds show that the outcome does not hang on a lucky roll: 29 hours awake must not
    // lead to sleep and 50 must, for each seed.
    for (int seed = 0; seed < 20; ++seed)
    {
        for (const auto& [awake, asleep] : {std::pair{29, false}, {50, true}})
        {
            randomize(seed);
            // A night of the 12th: no pay day (the 1st and the 15th) falls in
            // the sleep, whose income box is a file shared by the tests.
            game_data.date.year = 517;
            game_data.date.month = 8;
            game_data.date.day = 12;
            game_data.date.hour = 20;
            // Set afresh on each pass together with the date, because a sleep in an earlier pass
            // has moved the clock on.
            game_data.continuous_active_hours = awake;
            player.activity.type = 4;
            // No turns left makes this call the one that ends the rest. The activity goes back to
            // 0 whether or not the player falls asleep.
            player.activity.turns = 0;
            messages.clear();
            do_rest(player);
            EXPECT_EQ(said("core.activity.rest.drop_off_to_sleep"), asleep) << awake;
            // Falling asleep sleeps the hours through.
            EXPECT_EQ(said("core.activity.sleep.slept_for"), asleep) << awake;
            EXPECT_EQ(player.activity.type, 0);
        }
    }
    g_config.anime_wait = saved_wait;
    g_config.is_test = false;
    dbg_skipevent = saved_skip;
}

TEST_F(MapCommandTest, ShortcutsRunWhatTheirSlotHolds)
{
    // Type 1 is the world map, where the slot holding 650 is refused without using up the turn,
    // while 350 goes through.
    map_data.type = 1;
    game_data.skill_shortcuts[0] = 650;
    EXPECT_EQ(do_short_cut_command(0), TurnResult::pc_turn_no_advance);
    EXPECT_TRUE(said("core.action.cannot_do_in_global"));

    messages.clear();
    game_data.skill_shortcuts[1] = 350;
    do_short_cut_command(1);
    EXPECT_EQ(efid, 350) << "a special action below 400 runs on the world map";
    EXPECT_FALSE(said("core.action.cannot_do_in_global"));

    // The use menu opens on the item kind of the slot, which the player
    // does not carry.
    messages.clear();
    // The slot packs two numbers into 140012: dividing by 10000 gives the menu, 14, which is
    // expected in invctrl(0), and the remainder 12 is the item kind.
    game_data.skill_shortcuts[2] = 14 * 10000 + 12;
    EXPECT_EQ(do_short_cut_command(2), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(invctrl(0), 14);
    EXPECT_EQ(invctrl(1), 0);
    EXPECT_TRUE(said("core.ui.inv.common.does_not_exist")) << ::testing::PrintToString(messages);

    EXPECT_EQ(do_short_cut_command(3), TurnResult::pc_turn_no_advance);
    EXPECT_TRUE(said("core.action.shortcut.unassigned"));
    // Slot 3 was not filled and gives a message, but index 20 is outside the table and has to
    // throw.
    EXPECT_THROW(do_short_cut_command(20), std::out_of_range);
}

// Both rolls are passed in as arguments, so the whole 10 x 10 table can be counted and nothing is
// left to chance. The last two checks fix the rolls at 0 and 1 and show the edge for skill 40:
// exact at 2 cells, not at 3.
TEST_F(MapCommandTest, AThrowAtOneCellWithoutSkillIsExactFor54PairsOf100)
{
    int exact = 0;
    for (int first = 0; first < 10; ++first)
        for (int second = 0; second < 10; ++second)
            exact += throw_is_exact(0, 1, first, second) ? 1 : 0;
    EXPECT_EQ(exact, 54);
    EXPECT_TRUE(throw_is_exact(40, 2, 0, 1));
    EXPECT_FALSE(throw_is_exact(40, 3, 0, 1));
}

TEST_F(MapCommandTest, AMonsterBallCapturesOnlyWeakWildCreaturesItCanHold)
{
    struct Case
    {
        const char* what;
        int slot;
        int role;
        int level;
        int hp;
        const char* refusal;
    };
    // Each row breaks one condition and keeps to the others, so the refusal names the rule under
    // test. The numbers sit just past the limits: level 11 against a ball of 10, and 11 hp where a
    // tenth of 100 is 10. The captures further down use exactly 10 hp, which is still accepted.
    for (const auto& c : {
             Case{"an ally", 5, 0, 1, 1, "cannot_be_captured"},
             {"a role NPC", 60, 14, 1, 1, "cannot_be_captured"},
             {"a creature above the ball's level", 60, 0, 11, 1, "not_enough_power"},
             {"a creature above a tenth of its life", 60, 0, 1, 11, "not_weak_enough"},
         })
    {
        auto& victim = place(cdata[c.slot], 7, 5);
        victim.role = c.role;
        victim.level = c.level;
        victim.max_hp = 100;
        victim.hp = c.hp;
        auto ball = put(g_inv.ground(), 685, 1);
        ball->param2 = 10;
        ball->set_pos({7, 5});
        // The throw takes its target from these globals, not from an argument, so they have to be
        // set before the call.
        tlocx = 7;
        tlocy = 5;
        messages.clear();
        EXPECT_EQ(do_throw_command_internal(cdata.player(), ball), TurnResult::turn_end);
        EXPECT_TRUE(said(std::string{"core.action.throw.monster_ball."} + c.refusal)) << c.what;
        EXPECT_EQ(victim.state(), Character::State::alive) << c.what;
        EXPECT_EQ(ball->number, 1) << c.what << ": the ball stays on the floor";
        EXPECT_EQ(ball->subname, 0) << c.what;
        ball->remove();
        // The cell is freed while the victim still knows its position; the next line wipes it.
        // Overwriting the character wipes its slot number too, so index is put back afterwards.
        cell_removechara(victim.position);
        victim = Character{};
        victim.index = c.slot;
    }

    // The stored weight is held between 10000 and 100000: 5000 is raised to the lower bound,
    // 200000 is cut to the upper one and 40000 passes unchanged. A capture also empties the
    // victim's slot, so this loop needs no clean-up of the character.
    for (const auto& [weight, stored] : {std::pair{5000, 10000}, {200000, 100000}, {40000, 40000}})
    {
        auto& victim = place(cdata[60], 7, 5);
        victim.legacy_id = 33;
        victim.level = 3;
        victim.max_hp = 100;
        victim.hp = 10;
        victim.weight = weight;
        auto ball = put(g_inv.ground(), 685, 1);
        ball->param2 = 10;
        tlocx = 7;
        tlocy = 5;
        do_throw_command_internal(cdata.player(), ball);
        EXPECT_EQ(victim.state(), Character::State::empty);
        EXPECT_EQ(ball->weight, stored);
        EXPECT_EQ(ball->subname, 33);
        EXPECT_EQ(ball->param3, 3);
        EXPECT_EQ(ball->value, 1000);
        ball->remove();
    }
}

TEST_F(MapCommandTest, TheBindingBallLeavesTheCreatureWhereItIsWhenThePartyIsFull)
{
    // Slots 1 to 15 are the party's; marking them alive leaves no free place for a newcomer. They
    // need no cell for that.
    for (int i = 1; i < 16; ++i)
        cdata[i].load_state(Character::State::alive);
    auto& victim = place(cdata[60], 7, 5);
    victim.legacy_id = 319;
    game_data.crowd_density = 5;
    auto ball = put(g_inv.ground(), 699, 1);
    tlocx = 7;
    tlocy = 5;
    do_throw_command_internal(cdata.player(), ball);
    EXPECT_EQ(cdata[60].state(), Character::State::alive);
    EXPECT_EQ(cdata[60].legacy_id, 319);
    // A cell stores the slot plus one, so slot 60 reads as 61 and 0 means nobody. Together with
    // the unchanged crowd count this shows that the creature was not half removed.
    EXPECT_EQ(cell_data.at(7, 5).chara_plus_one, 61);
    EXPECT_EQ(game_data.crowd_density, 5);
}

TEST_F(MapCommandTest, ADoorOfStrengthZeroBreaksOnEveryWonCoinFlipAtStrength40)
{
    auto& player = cdata.player();
    player.skills[10].level = 40;
    for (int seed = 0; seed < 30; ++seed)
    {
        // A failed blow may hurt the shoulder and lower the attribute.
        player.skills[10].level = 40;
        cell_featset(6, 5, 5, 21, 0, 0);
        randomize(seed);
        // Replays the draws of the blow to predict it: the first draw is thrown away, the second
        // is the coin flip. Seeding again with the same number then gives do_bash the same
        // sequence. If do_bash draws in another order or one time more, this prediction has to
        // change with it.
        rnd_capped(30);
        const bool wins = rnd(2) == 1;
        randomize(seed);
        // do_bash reads the cell to hit from x(0) and y(0).
        x(0) = 6;
        y(0) = 5;
        const int experience = player.skills[10].experience;
        EXPECT_EQ(do_bash(player), TurnResult::turn_end);
        EXPECT_EQ(cell_data.at(6, 5).feat_word == 0, wins) << seed;
        EXPECT_EQ(player.skills[10].experience, experience);
    }
}

// The 600 named in the last check is 20 times the 30 drawn against in the test before. A seed
// where the door gives way is skipped, as the door did not hold.
TEST_F(MapCommandTest, InTheJailTheDoorIsTwentyTimesTougherAndTheGuardsHearIt)
{
    auto& player = cdata.player();
    player.skills[10].level = 40;
    game_data.current_map = 41;
    int held = 0;
    for (int seed = 0; seed < 10; ++seed)
    {
        cell_featset(6, 5, 5, 21, 0, 0);
        randomize(seed);
        messages.clear();
        x(0) = 6;
        y(0) = 5;
        do_bash(player);
        if (cell_data.at(6, 5).feat_word == 0)
            continue;
        ++held;
        const auto door = std::find_if(messages.begin(), messages.end(), [](const std::string& m) {
            return m.find("core.action.bash.door.execute") != std::string::npos;
        });
        // Stops here if the message is missing or is the last one, because the next line reads the
        // message right after it. The guards' line has to follow the blow directly, not just turn
        // up somewhere.
        ASSERT_NE(door, messages.end());
        ASSERT_NE(door + 1, messages.end());
        EXPECT_NE((door + 1)->find("core.action.bash.door.jail"), std::string::npos);
    }
    // Also keeps the test from passing empty: if the door broke each time, the loop above would
    // have checked no message.
    EXPECT_GE(held, 8) << "600 against 40 rarely gives way";
}

TEST_F(MapCommandTest, TheLastFruitBaresTheTree)
{
    define_item_kind(526, 80000);
    define_item_kind(800, 57000);
    auto tree = put(g_inv.ground(), 526, 1);
    // param1 is the number of fruits left and param2 the kind that falls. One fruit means the
    // first blow takes the count to 0 and changes the picture, and the second finds nothing.
    tree->set_pos({6, 5});
    tree->param1 = 1;
    tree->param2 = 800;
    x(0) = 6;
    y(0) = 5;
    EXPECT_EQ(do_bash(cdata.player()), TurnResult::turn_end);
    EXPECT_EQ(tree->param1, 0);
    EXPECT_EQ(tree->image, 592);
    EXPECT_FALSE(said("core.action.bash.tree.no_fruits"));
    EXPECT_TRUE(said("core.action.bash.tree.falls_down"));
    // The target cell is set again because x and y are shared globals that the first blow may have
    // changed.
    x(0) = 6;
    y(0) = 5;
    do_bash(cdata.player());
    EXPECT_TRUE(said("core.action.bash.tree.no_fruits"));
}

TEST_F(MapCommandTest, BashingASleepingNeutralWakesItWithoutAQuestion)
{
    auto& player = cdata.player();
    player.karma = 0;
    auto& sleeper = place(cdata[60], 6, 5);
    sleeper.relationship = 0;
    sleeper.sleep = 20;
    x(0) = 6;
    y(0) = 5;
    EXPECT_EQ(do_bash(player), TurnResult::turn_end);
    EXPECT_EQ(sleeper.sleep, 0);
    EXPECT_EQ(sleeper.emotion_icon, 418);
    EXPECT_EQ(player.karma, -1);
    EXPECT_TRUE(said("core.action.bash.disturbs_sleep"));
    EXPECT_EQ(sleeper.relationship, 0) << "no hostile act";

    messages.clear();
    // do_bash_command asks for the direction itself; Escape ends it without using up the turn.
    const auto input = answer_direction({});
    EXPECT_EQ(do_bash_command(), TurnResult::pc_turn_no_advance);
    EXPECT_TRUE(input->finished());
    EXPECT_TRUE(said("core.common.it_is_impossible"));
}

TEST_F(MapCommandTest, TrapRules)
{
    // The trap under test is described by globals: feat(2) gives its kind and refdiff its
    // difficulty. Difficulty 0 with skills of 2000 would favour the one stepping on it, so a
    // failure in all 50 tries comes from the kind.
    feat(2) = 7;
    refdiff = 0;
    auto& ally = cdata[3];
    ally.load_state(Character::State::alive);
    for (auto* who : {&cdata.player(), &ally, &cdata[60]})
    {
        who->skills[159].level = 2000;
        who->skills[13].level = 2000;
        for (int k = 0; k < 50; ++k)
            EXPECT_FALSE(can_evade_trap(*who)) << "mines are never evaded";
    }

    auto& watcher = cdata[60];
    // The player stands at (5, 5), so 13 is 8 columns off and (12, 12) is 7 off both ways. The
    // diagonal cell is farther in a straight line and still noticed, so the reach is measured per
    // axis, even for a hostile watcher.
    watcher.position = {13, 5};
    watcher.hate = 10;
    EXPECT_FALSE(try_to_perceive_npc(watcher, cdata.player())) << "8 cells on one axis";
    watcher.position = {12, 12};
    EXPECT_TRUE(try_to_perceive_npc(watcher, cdata.player())) << "7 cells on both axes";

    // A calm watcher's eye is its ability 13, not its level.
    watcher.hate = 0;
    watcher.position = {6, 5};
    cdata.player().skills[157].level = 0;
    // Counts how many of 100 tries notice the player. Level and eye are set apart, and the two
    // calls below swap high and low, so a rule that used the level would fail both. The limits 90
    // and 50 leave room for the rolls.
    const auto notices = [&](int level, int eye) {
        watcher.level = level;
        watcher.skills[13].level = eye;
        int seen = 0;
        for (int k = 0; k < 100; ++k)
            seen += try_to_perceive_npc(watcher, cdata.player()) ? 1 : 0;
        return seen;
    };
    EXPECT_GT(notices(1, 2000), 90) << "a keen eye at level 1";
    EXPECT_LT(notices(2000, 0), 50) << "a blind eye at level 2000";

    cdata.player().god = "core.vozev";
    cell_featset(6, 5, tile_trap, 14, 1, 0);
    disarm_trap(cdata.player(), 6, 5);
    EXPECT_EQ(cell_data.at(6, 5).feat_word, 0);
    EXPECT_TRUE(said("core.action.move.trap.disarm.succeed"));
}

TEST_F(MapCommandTest, SearchingSensesTheNearestCrystalAndDigsUpCoinsUnderfoot)
{
    define_item_kind(622, 77000);
    game_data.current_map = 35;
    // The far crystal, 12 cells off, is put down before the one 5 cells off, so taking the first
    // found instead of the nearest would report the wrong distance.
    for (const auto& [cx, cy] : {std::pair{17, 5}, {10, 5}})
    {
        auto crystal = put(g_inv.ground(), 748, 1);
        crystal->own_state = 5;
        crystal->set_pos({cx, cy});
    }
    EXPECT_EQ(do_search_command(), TurnResult::turn_end);
    EXPECT_TRUE(said("core.action.search.crystal.normal"));
    EXPECT_FALSE(said("core.action.search.crystal.far"));

    game_data.current_map = 2;
    messages.clear();
    // One coin lies under the player, and two lie off it, 3 and 5 cells away. The first is dug up
    // and its cell cleared; the other two give one hint each, hence the count of 2.
    cell_featset(5, 5, 0, 32, 0, 0);
    cell_featset(8, 5, 0, 32, 0, 0);
    cell_featset(9, 8, 0, 32, 0, 0);
    do_search_command();
    EXPECT_EQ(cell_data.at(5, 5).feat_word, 0);
    EXPECT_TRUE(said("core.action.search.small_coin.find"));
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(), [](const std::string& m) {
        return m.find("core.action.search.small_coin.far") != std::string::npos;
    }), 2);
}

TEST_F(MapCommandTest, TheLookMenuStepsAndPagesWrapAround)
{
    // Seventeen targets fill more than a page: the page keys turn pages,
    // wrapping. With a single page (three targets), left and right (paging
    // in a list) move between the targets, wrapping, as up and down do.
    struct Case
    {
        int targets;
        std::vector<std::string> inputs;
        int target;
    };
    // The first target is slot 60. Turning a page with 17 targets lands on 76, which is 60 + 16,
    // the farthest one, and another turn wraps back to 60. With three, stepping forward goes 61,
    // 62, 60, and stepping back from 60 goes to 62.
    const std::vector<Case> cases{
        {17, {"next_page", "next_page", "target"}, 60},
        {17, {"previous_page", "target"}, 76},
        {17, {"next_page", "target"}, 76},
        {3, {"next_page", "target"}, 61},
        {3, {"next_page", "next_page", "next_page", "target"}, 60},
        {3, {"previous_page", "target"}, 62},
    };
    // The targets in sight, slot 60 + k the k-th nearest: along the
    // player's row, then down the far column (the same whole distance
    // keeps the slot order).
    const auto target_cell = [](int k) { return k < 14 ? Position{6 + k, 5} : Position{19, 5 + k - 13}; };
    // The row runs from x = 6 to 19, the last column of the grid, which takes k from 0 to 13. Then
    // k = 14 is (19, 6) and k = 16 is (19, 8).
    for (const auto& c : cases)
    {
        for (int k = 0; k < 17; ++k)
        {
            auto& target = cdata[60 + k];
            if (k < c.targets)
            {
                const auto at = target_cell(k);
                // Stamping a target with the current msync marks it as in sight.
                place(target, at.x, at.y).fov_stamp = msync;
            }
            else if (target.state() == Character::State::alive)
            {
                // The cases share one map, so targets left over from a case with 17 are taken off
                // before one with 3: the cell first, found through the position, then the slot.
                cell_data.at(target.position.x, target.position.y).chara_plus_one = 0;
                target.set_state(Character::State::empty);
            }
        }
        // The menu's keys: the page keys and the target key. The target
        // key belongs to the game's actions, not the menu's; the menu takes
        // it all the same (it used to read it as the menu's own key and go
        // on waiting). Nothing ends the menu but the target key: a key it
        // did not take runs the script out.
        HeadlessPlatform input{50};
        input.idle();
        for (const auto& action : c.inputs)
        {
            if (action == "target")
                input.hold({snail::Key::keypad_asterisk});
            else
                input.press(action == "next_page" ? snail::Key::keypad_plus : snail::Key::keypad_minus);
        }
        // Cleared so that the enemy found afterwards is the one this menu picked, not the choice
        // of the last case.
        cdata.player().enemy_id = 0;
        EXPECT_EQ(do_look_command(), TurnResult::pc_turn_no_advance);
        EXPECT_EQ(listmax, c.targets) << "every target in sight is listed";
        EXPECT_FALSE(said("core.action.look.find_nothing"));
        EXPECT_TRUE(input.finished()) << "the menu read every key";
        EXPECT_EQ(cdata.player().enemy_id, c.target) << c.targets << " targets, " << c.inputs.size() << " inputs";
    }
}

TEST_F(MapCommandTest, ChangingAmmoCyclesThroughTheAmmoEnchantments)
{
    auto& player = cdata.player();
    auto ammo = put(g_inv.pc(), 1, 1);
    // The three ids from 90001 on are ammo kinds; 10001 is not, so the cycle has to skip it. A
    // power of 5010 is shown as 10/5: 5010 % 1000 = 10, then 5010 / 1000 = 5. The count holds the
    // index of the loaded enchantment, and -1 means plain ammo, which is where the cycle starts
    // and ends.
    ammo->enchantments[0] = {90001, 5010};
    ammo->enchantments[1] = {90002, 3020};
    ammo->enchantments[2] = {90003, 30};
    ammo->enchantments[3] = {10001, 0};
    ammo->count = -1;
    player.equipment_slots[4] = {11, ammo};
    ammoname.vector().assign(6, std::string{"kind"});
    std::vector<int> loaded;
    for (int k = 0; k < 4; ++k)
    {
        messages.clear();
        EXPECT_EQ(do_change_ammo_command(), TurnResult::pc_turn_no_advance);
        loaded.push_back(ammo->count);
        const int bracketed = static_cast<int>(std::count_if(messages.begin(), messages.end(),
            [](const std::string& m) { return m.find('[') != std::string::npos; }));
        EXPECT_EQ(bracketed, 1);
        if (k == 0)
        {
            EXPECT_TRUE(said(" [kind:10/5]")) << "the one now loaded is in brackets";
        }
    }
    EXPECT_EQ(loaded, (std::vector<int>{0, 1, 2, -1}));

    // With the slot empty there is nothing to cycle, and the command says so.
    player.equipment_slots[4] = {};
    messages.clear();
    do_change_ammo_command();
    EXPECT_TRUE(said("core.action.ammo.need_to_equip"));
}

TEST_F(MapCommandTest, OneFreeOpenDoorIsClosedWithoutAQuestion)
{
    cell_featset(4, 4, 7, 20, 0, 0);
    // No prompt: the scripted keyboard has no key to give.
    auto no_keys = std::make_unique<HeadlessPlatform>(5);
    EXPECT_EQ(do_close_command(), TurnResult::turn_end);
    EXPECT_EQ(decode_feat(cell_data.at(4, 4).feat_word).id, 21);

    // Feature 20 is an open door and 21 a closed one. Two doors are open now, but a character
    // stands in the one at (6, 6), so there is still a single door to choose and no question is
    // needed.
    cell_featset(4, 4, 7, 20, 0, 0);
    cell_featset(6, 6, 7, 20, 0, 0);
    place(cdata[60], 6, 6);
    EXPECT_EQ(do_close_command(), TurnResult::turn_end) << "the other door is taken";
    EXPECT_EQ(decode_feat(cell_data.at(4, 4).feat_word).id, 21);
    no_keys.reset();

    // Asked, the player points at the door with someone in it.
    const auto input = answer_direction({snail::Key::down, snail::Key::right});
    // The door at (4, 4) is already closed, which leaves the blocked one; down and right from (5,
    // 5) points at it.
    EXPECT_EQ(do_close_command(), TurnResult::pc_turn_no_advance);
    EXPECT_TRUE(input->finished());
    EXPECT_TRUE(said("core.action.close.blocked"));
}

TEST_F(MapCommandTest, LockPickingMeasuresTheSkillAgainstTheLock)
{
    auto& player = cdata.player();
    player.skills[158].level = 10;
    EXPECT_FALSE(try_unlock(5));
    EXPECT_TRUE(said("core.action.unlock.do_not_have_lockpicks"));

    put(g_inv.pc(), 636, 5);
    struct Case
    {
        int level;
        const char* message;
        bool opens;
    };
    // try_unlock_internal gives true when the lock opens, false when the player gives up, and no
    // value when the player wants another try. Level 21 is one above twice the skill of 10.
    for (const auto& c : {Case{21, "core.action.unlock.too_difficult", false},
             {5, "core.action.unlock.easy", true}})
    {
        messages.clear();
        // A failed attempt asks whether to try again; no.
        const auto input = c.opens ? nullptr : answer(false);
        EXPECT_EQ(try_unlock_internal(c.level), std::optional<bool>{c.opens}) << c.level;
        EXPECT_TRUE(said(c.message)) << c.level;
        EXPECT_EQ(i(0), 10);
    }

    put(g_inv.pc(), 637, 1);
    try_unlock_internal(5);
    // i(0) holds the skill in use. The skeleton key raises 10 to 10 * 150 / 100 + 5 = 20, so the
    // 41 tried next is again one above twice the skill.
    EXPECT_EQ(i(0), 10 * 150 / 100 + 5);
    EXPECT_TRUE(said("core.action.unlock.use_skeleton_key"));

    const auto again = answer(true);
    messages.clear();
    EXPECT_EQ(try_unlock_internal(41), std::nullopt) << "the player tries again";
}

TEST_F(MapCommandTest, OnlyThePlayerPicksALockedDoor)
{
    tile_doorclosed4 = 726;
    tile_dooropen = 727;
    auto& npc = place(cdata[60], 7, 7);
    cell_featset(8, 7, 726, 21, 3, 0);
    dx(0) = 8;
    dy = 7;
    // The creature's turn is spent, yet the door at (8, 7) stays closed.
    EXPECT_EQ(try_to_open_locked_door(npc), TurnResult::turn_end);
    EXPECT_EQ(decode_feat(cell_data.at(8, 7).feat_word).id, 21);

    put(g_inv.pc(), 636, 1);
    cdata.player().skills[158].level = 10;
    cdata.player().skills[158].level = 10;
    cell_featset(6, 5, 726, 21, 3, 0);
    dx(0) = 6;
    dy = 5;
    EXPECT_EQ(try_to_open_locked_door(cdata.player()), TurnResult::turn_end);
    EXPECT_TRUE(said("core.action.unlock.easy"));
    // Opening swaps the tile for tile_dooropen, turns 21 into 20 and clears the lock level of 3,
    // so the open door carries no lock.
    EXPECT_EQ(decode_feat(cell_data.at(6, 5).feat_word), (FeatParts{727, 20, 0, 0}));
}

TEST_F(MapCommandTest, ASeedIsPlantedOnlyOnABareCell)
{
    define_item_kind(440, 57000, 58500);
    map_data.type = 20;
    tile_plant = 500;
    auto seeds = put(g_inv.pc(), 440, 2);
    seeds->material = 38;

    cell_featset(5, 5, 7, 21, 0, 0);
    EXPECT_EQ(do_plant(seeds), TurnResult::pc_turn_no_advance);
    EXPECT_TRUE(said("core.action.plant.cannot_plant_it_here"));
    EXPECT_EQ(seeds->number, 2);

    cell_data.at(5, 5).feat_word = 0;
    EXPECT_EQ(do_plant(seeds), TurnResult::turn_end);
    EXPECT_TRUE(said("core.action.plant.execute"));
    EXPECT_FALSE(said("core.action.plant.on_field"));
    EXPECT_EQ(seeds->number, 1);
    // The plant keeps the growth its first roll gave: 4 to 8 turns, or
    // those withering.
    const auto planted = decode_feat(cell_data.at(5, 5).feat_word);
    // The cell records the plant's tile, its feature number 29, the material of the seed and the
    // growth. Taking the growth modulo 50 lets 6 and 56 both count as 6, which covers withering
    // plants.
    EXPECT_EQ(planted, (FeatParts{500, 29, 38, feat(3)}));
    EXPECT_GE(planted.param2 % 50, 4);
    EXPECT_LE(planted.param2 % 50, 8);

    map_data.type = 1;
    // The cell is bare again, so the refusal can come only from the map type.
    cell_data.at(5, 5).feat_word = 0;
    EXPECT_EQ(do_plant(seeds), TurnResult::pc_turn_no_advance) << "nothing grows on the world map";
}

TEST_F(MapCommandTest, TheGachaMachineTradesOneTokenForACapsule)
{
    define_item_kind(413, 60000);
    define_item_kind(415, 72000);
    auto machine = put(g_inv.ground(), 413, 1);
    mat(40) = 1;

    {
        // The inner block ends this script before the next one is made. Declining still ends the
        // turn but keeps the token.
        const auto no = answer(false);
        EXPECT_EQ(do_gatcha(machine), TurnResult::turn_end);
        EXPECT_EQ(mat(40), 1) << "declined";
    }

    auto yes = answer(true);
    EXPECT_EQ(do_gatcha(machine), TurnResult::turn_end);
    EXPECT_EQ(mat(40), 0);
    int capsules = 0;
    for (const auto& item : g_inv.ground())
    {
        // Skips emptied inventory slots, which may still hold an old id.
        if (item->number > 0 && static_cast<int>(item->id) == 415)
        {
            ++capsules;
            EXPECT_EQ(item->param2, 0);
            EXPECT_EQ(item->pos, cdata.player().position);
        }
    }
    EXPECT_EQ(capsules, 1);
    EXPECT_TRUE(said("core.common.something_is_put_on_the_ground"));

    messages.clear();
    // Without the reset, the new script would be built while the old one still exists, because the
    // right side of an assignment is evaluated before the old object is destroyed.
    yes.reset();
    yes = answer(true);
    EXPECT_EQ(do_gatcha(machine), TurnResult::turn_end);
    EXPECT_TRUE(said("core.action.gatcha.do_not_have"));
    EXPECT_EQ(mat(40), 0);
    // mat is a global, so it is emptied to keep tokens out of other tests.
    mat = {};
}
