// The scripted input driver, list input, the key waits, the direction
// prompt and the hidden key sequence, driven through the real frame steps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/game_state_fixture.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "input/input_context.hpp"
#include "game/command/command.hpp"
#include "game/command/map_commands.hpp"
#include "ui/input_prompts.hpp"
#include "ui/list_input.hpp"
#include "ui/scripted_input.hpp"
#include "input_test_support.hpp"
#include "chara/chara_fixture.hpp"
#include "media/hsp.hpp"
#include "media/hsp_routines.hpp"
#include "ui/headless_platform.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;
using snail::Key;

namespace
{

// Every frame count asserted by the tests depends on the waits pinned here, so changing one in
// SetUp shifts the expected numbers. The single-frame direction waits let a held direction act at
// its first check.
class InputPromptsTest : public quarn::testing::DefaultBindingsTest
{
protected:
    // The screen recorded and the keys scripted; each test's script
    // begins with `restart`.
    quarn::ui::HeadlessPlatform canvas;

    void SetUp() override
    {
        DefaultBindingsTest::SetUp();
        // A frame lasts 16 ms on the scripted clock; the driver test multiplies by this number.
        g_config.general_wait = 16;
        g_config.alert_wait = 0;
        g_config.walk_wait = 1;
        g_config.run_wait = 1;
        g_config.start_run_wait = 2;
        g_config.attack_wait = 1;
        g_config.select_wait = 1;
        g_config.select_fast_start_wait = 2;
        g_config.select_fast_wait = 1;
        g_config.initial_key_repeat_wait = 10;
        g_config.key_repeat_wait = 3;
        // KeyWaits turns this on to make wait_key_pressed return without playing a frame, so it
        // has to be off for the tests that count frames.
        g_config.is_test = false;
        keybind::macro_action_queue.clear();
        InputContext::for_menu().reset();
        // A halt left by an earlier test ends only in a check with no key held, so both contexts
        // are checked once after the reset.
        InputContext::for_menu().check_for_command();
        InputContext::instance().check_for_command();
        keywait = keybd_wait = 0;
        keylog(0).clear();
        key(0).clear();
    }
};

// A map with the player on it and the hound's kind in the character
// database, for the hidden key sequence.
class HiddenKeysTest : public quarn::testing::CharaTest
{
};

// Checks the driver itself: each key check plays one scripted frame, a `call` runs between the
// frames around it, and the clock advances by the frame time alone.
TEST_F(InputPromptsTest, DriverPlaysOneFramePerAwaitOnItsOwnClock)
{
    auto& input = canvas.restart(5);
    std::vector<std::string> seen;
    // This makes five frames: one for the hold, two for the press (down, then released) and two
    // idle. The callback takes none; it runs on the way to the second frame, which is why `seen`
    // is still empty after the first check.
    input.hold({Key::key_a}).call([&] { seen.push_back("called"); }).press(Key::key_z, {Key::shift}).idle(2);

    const auto start = timeGetTime();
    EXPECT_EQ(key_check(), "select_1");
    EXPECT_TRUE(seen.empty());
    // Shift+Z means "zap" only in the game context, so this check has to be the player-turn one;
    // the menu context gives nothing for it.
    EXPECT_EQ(key_check_pc_turn(), "zap");
    EXPECT_EQ(seen, std::vector<std::string>{"called"});
    EXPECT_TRUE(snail::Input::instance().is_modifier_pressed(snail::ModKey::shift));
    EXPECT_EQ(key_check_pc_turn(), "");
    EXPECT_FALSE(snail::Input::instance().is_modifier_pressed(snail::ModKey::shift));
    EXPECT_FALSE(input.finished());
    key_check();
    key_check();
    EXPECT_TRUE(input.finished());
    EXPECT_EQ(input.frames_played(), 5);
    EXPECT_EQ(timeGetTime() - start, 5u * 16u);

    // Five idle frames after the end, then the script is exhausted.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(key_check(), "");
    // The five idle frames come from `restart(5)`; the next check has no frame left and throws, so
    // a loop waiting for a key that never comes fails rather than hangs.
    EXPECT_THROW(key_check(), ScriptedInput::Exhausted);
}

TEST_F(InputPromptsTest, TypedTextReachesTheOpenTextBox)
{
    auto& input = canvas.restart();
    std::string text;
    snail::hsp::mesbox(text, 1, true);
    input.type("Kestrel of the long road, first of her name").press(Key::enter);
    for (int i = 0; i < 4; ++i)
        await(16);
    snail::hsp::onkey_0();
    // Enter goes into the box as a newline, so the string ends with one.
    EXPECT_EQ(text, "Kestrel of the long road, first of her name\n");

    // The start-up text box over keylog(0) gives the typed key's name.
    snail::hsp::mesbox(keylog(0), 1, false);
    input.type("Qx").idle().press(Key::enter);
    // A frame step names what was typed before its own await; only the
    // first character counts.
    const std::vector<std::string> expected{"", "Q", "", "Enter"};
    // Check 1 finds the log empty, and its await delivers "Qx". Check 2 therefore names "Q" and
    // drops the "x"; check 3 follows the idle frame's turn and finds nothing, and check 4 names
    // the Enter delivered by the await of check 3.
    for (const auto& name : expected)
    {
        key_check();
        EXPECT_EQ(key(0), name);
    }
    snail::hsp::onkey_0();
}

// The log is filled by hand here, without a text box, to show which waits discard it.
TEST_F(InputPromptsTest, AlertWaitDropsWhatWasTypedMeanwhile)
{
    auto& input = canvas.restart();
    g_config.alert_wait = 3;
    keylog(0) = "q";
    input_halt_input(HaltInput::alert);
    key_check();
    // Three frames of alert wait plus the check's own frame make four. The "q" logged beforehand
    // is gone by the time the check names a key.
    EXPECT_EQ(input.frames_played(), 4);
    EXPECT_EQ(key(0), "");
    // Only once.
    key_check();
    EXPECT_EQ(input.frames_played(), 5);

    // A wait of 1 frame is no alert wait.
    g_config.alert_wait = 1;
    keylog(0) = "q";
    input_halt_input(HaltInput::alert);
    key_check();
    EXPECT_EQ(input.frames_played(), 6);
    EXPECT_EQ(key(0), "q");
}

// Each case starts with `cs_bk` at 5, so the last column shows whether the call left it alone or
// set it to -1.
TEST_F(InputPromptsTest, ListInputMovesTheCursorAndChoosesRows)
{
    struct Case
    {
        int cs;
        int keyrange;
        std::set<Key> keys;
        std::string action;
        int cs_after;
        int index;
        int cs_bk_after;
    };
    // Moves wrap: up from row 0 of 7 gives 6, down from 6 gives 0. A cursor still outside the list
    // afterwards is pulled back and `cs_bk` becomes -1: 9 in a list of 4 ends at 3. With down, the
    // same 9 wraps to 0 by the move itself, so `cs_bk` stays 5. Letters give their own index
    // without moving the cursor and without regard to `keyrange`: E in a list of 3 yields 4.
    // Diagonals move nothing.
    const std::vector<Case> cases{
        {0, 7, {Key::up}, "north", 6, -1, 5},
        {6, 7, {Key::down}, "south", 0, -1, 5},
        {2, 7, {Key::down}, "south", 3, -1, 5},
        {0, 0, {Key::up}, "north", 0, -1, -1},
        {0, 0, {Key::down}, "south", 0, -1, -1},
        {0, 0, {Key::enter}, "enter", 0, 0, -1},
        {9, 4, {Key::key_a}, "select_1", 3, 0, -1},
        {9, 4, {Key::down}, "south", 0, -1, 5},
        {1, 3, {Key::key_e}, "select_5", 1, 4, 5},
        {2, 5, {Key::enter}, "enter", 2, 2, 5},
        {2, 5, {Key::left}, "previous_page", 2, -1, 5},
        {2, 5, {Key::right}, "next_page", 2, -1, 5},
        {2, 5, {Key::home}, "previous_menu", 2, -1, 5},
        {2, 5, {Key::pageup}, "next_menu", 2, -1, 5},
        {2, 5, {Key::up, Key::left}, "northwest", 2, -1, 5},
        {2, 5, {Key::key_3}, "shortcut_3", 2, -1, 5},
        {2, 5, {}, "", 2, -1, 5},
    };
    for (const auto& c : cases)
    {
        auto& input = canvas.restart();
        input.hold(c.keys);
        cs = c.cs;
        cs_bk = 5;
        keyrange = c.keyrange;
        // Neither a row nor the "no choice" value, so an expected -1 proves that the call wrote
        // it.
        int index = 99;
        EXPECT_EQ(cursor_check_ex(index), c.action);
        EXPECT_EQ(cs, c.cs_after) << c.action;
        EXPECT_EQ(index, c.index) << c.action;
        EXPECT_EQ(cs_bk, c.cs_bk_after) << c.action;
        InputContext::for_menu().reset();
    }
}

// The row looked up is page * pagesize + index, here 1 * 3 + 1 = 4 for the letter B, which is why
// the value 77 is put there.
TEST_F(InputPromptsTest, SelectedItemAndShortcutNumbers)
{
    page = 1;
    pagesize = 3;
    keyrange = 2;
    cs = 0;
    list(0, 4) = 77;
    auto& input = canvas.restart();
    input.press(Key::key_b).press(Key::key_c).press(Key::enter);
    int item = 0;
    EXPECT_EQ(get_selected_item(item), "select_2");
    EXPECT_EQ(item, 77);
    // Plays the released frame of the press before it; without this call the next assertion would
    // see no key.
    get_selected_item(item);
    EXPECT_EQ(get_selected_item(item), "select_3");
    // C is index 2, and with a `keyrange` of 2 only 0 and 1 are rows of this page, so the item is
    // -1 although the action is still returned.
    EXPECT_EQ(item, -1);
    get_selected_item(item);
    EXPECT_EQ(get_selected_item(item), "enter");
    // Enter takes the cursor's row: the letters left `cs` at 0, so the row is 1 * 3 + 0 = 3.
    EXPECT_EQ(item, list(0, 3));

    // Shortcut actions count from 1, the returned numbers from 0; other actions give no number.
    EXPECT_EQ(get_shortcut("shortcut_1"), 0);
    EXPECT_EQ(get_shortcut("shortcut_20"), 19);
    EXPECT_EQ(get_shortcut("select_2"), std::nullopt);
    EXPECT_EQ(get_shortcut(""), std::nullopt);
}

TEST_F(InputPromptsTest, KeyWaits)
{
    {
        // Released in the first frame whose check gives nothing: a key held
        // back by the repeat pacing counts as released.
        auto& input = canvas.restart();
        input.hold({Key::key_a}, 10);
        wait_key_released();
        // The wait ends after four of the ten held frames, while the key is still down.
        EXPECT_EQ(input.frames_played(), 4);
    }
    {
        auto& input = canvas.restart();
        input.press(Key::key_a).press(Key::f1).press(Key::escape).idle();
        wait_key_pressed(true);
        // With `true`, A in frame 1 and F1 in frame 3 do not end the wait; Escape in frame 5 does.
        // Both contexts are then halted, so the key that ended the wait cannot act again while
        // held.
        EXPECT_EQ(input.frames_played(), 5);
        EXPECT_TRUE(InputContext::for_menu().is_halted());
        EXPECT_TRUE(InputContext::instance().is_halted());
    }
    {
        auto& input = canvas.restart();
        // The idle frames also give the halt left by the block above a check with no key held, so
        // A can act in frame 3.
        input.idle(2).hold({Key::key_a});
        wait_key_pressed();
        EXPECT_EQ(input.frames_played(), 3);
    }
    g_config.is_test = true;
    auto& input = canvas.restart();
    wait_key_pressed();
    EXPECT_EQ(input.frames_played(), 0);

    EXPECT_FALSE(is_modifier_pressed(snail::ModKey::ctrl));
}

TEST_F(InputPromptsTest, KeyDirectionSteps)
{
    const std::vector<std::tuple<std::string, bool, int, int>> cases{
        {"north", true, 0, -1},
        {"south", true, 0, 1},
        {"west", true, -1, 0},
        {"east", true, 1, 0},
        {"northwest", true, -1, -1},
        {"northeast", true, 1, -1},
        {"southwest", true, -1, 1},
        {"southeast", true, 1, 1},
        {"wait", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const auto& [action, result, dx_, dy_] : cases)
    {
        // Starting from 5 shows that both steps are set to 0 even when the action is no direction.
        kdx = kdy = 5;
        EXPECT_EQ(key_direction(action), result) << action;
        EXPECT_EQ(kdx, dx_) << action;
        EXPECT_EQ(kdy, dy_) << action;
    }
}

TEST_F(InputPromptsTest, DirectionPromptChoosesANeighbouringCell)
{
    map_data.width = 10;
    map_data.height = 8;
    // On the top row, so that up leads off the map: that answer is refused with 0 and leaves the
    // target at -1, while Enter picks the player's own cell.
    cdata.player().position = {4, 0};

    struct Case
    {
        std::vector<std::set<Key>> frames;
        int result;
        int tlocx, tlocy;
        bool halted;
    };
    const std::vector<Case> cases{
        {{{Key::down}}, 1, 4, 1, true},
        {{{Key::down, Key::right}}, 1, 5, 1, true},
        {{{}, {Key::enter}}, 1, 4, 0, true},
        {{{Key::up}}, 0, -1, -1, true},
        // The prompt starts latched: Escape cancels once keys were let go.
        {{{}, {Key::escape}}, 0, -1, -1, false},
        {{{Key::alt_l, Key::down}, {Key::alt_l, Key::down, Key::left}}, 1, 3, 1, true},
    };
    for (const auto& c : cases)
    {
        auto& input = canvas.restart();
        for (const auto& keys : c.frames)
            input.hold(keys);
        tlocx = tlocy = -1;
        // No scripted key is down yet, so these checks end the halt that the previous case left
        // behind.
        InputContext::for_menu().check_for_command();
        InputContext::instance().check_for_command();
        EXPECT_EQ(ask_direction(), c.result);
        EXPECT_EQ(tlocx, c.tlocx);
        EXPECT_EQ(tlocy, c.tlocy);
        EXPECT_EQ(InputContext::for_menu().is_halted(), c.halted);
        EXPECT_TRUE(input.finished());
        if (c.result == 0)
        {
            EXPECT_EQ(x(0), 4);
            EXPECT_EQ(y(0), 0);
        }
    }
    // The cases script nine frames in all (1 + 1 + 2 + 1 + 2 + 2), counted together because the
    // recorded calls pile up over the loop.
    EXPECT_GE(canvas.with("redraw").size(), 8u);
}

TEST_F(InputPromptsTest, DirectionPromptDrawsItsArrowsAroundThePlayer)
{
    map_data.width = 10;
    map_data.height = 8;
    // With no screen offset and no scroll, a cell's pixel position is simply its coordinates times
    // 48.
    inf_screenx = inf_screeny = 0;
    inf_tiles = 48;
    scx = scy = 0;
    cdata.player().position = {4, 3};
    // Tile origin (192, 144), centre (216, 168). Each frame is drawn with
    // the keys of the frame before: the first in full, the second after Alt
    // was held (diagonals only), the third in full again.
    auto& input = canvas.restart();
    input.hold({Key::alt_l});
    input.hold({});
    input.hold({Key::enter});
    InputContext::for_menu().check_for_command();
    InputContext::instance().check_for_command();
    ASSERT_EQ(ask_direction(), 1);

    const auto& calls = canvas.calls;
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0], "sound core.pop2") << "the prompt's sound, then the area around the player saved";
    EXPECT_EQ(calls[1], "gsel 4");
    // The saved area is three tiles square around the player: it starts one tile up and left of
    // the origin, at (192 - 48, 144 - 48) = (144, 96), and is 144 pixels wide and high.
    EXPECT_EQ(calls[3], "gcopy 0 144 96 144 144 0 0");
    const auto frames = canvas.with("redraw");
    ASSERT_EQ(frames.size(), 3u);
    // The arrows drawn before each present.
    std::vector<std::vector<std::string>> arrows(1);
    // Splits the recorded calls at each redraw, so `arrows[n]` holds what frame n drew; an empty
    // list follows the last redraw. The 24 characters cut off are the call's name and the space
    // after it.
    for (const auto& call : calls)
    {
        if (call.rfind("rotated direction_arrow", 0) == 0)
            arrows.back().push_back(call.substr(24));
        else if (call == "redraw")
            arrows.emplace_back();
    }
    const std::vector<std::string> diagonals{"168 120 24 18 315", "264 216 24 18 135", "264 120 24 18 45",
                                             "168 216 24 18 225"};
    // Position, size and angle of each arrow: one tile from the centre (216, 168), so north is at
    // y 168 - 48 = 120 with angle 0, and the angles grow clockwise. The order matters, as the
    // straight arrows are drawn before the diagonal ones.
    std::vector<std::string> all{"216 120 24 18 0", "216 216 24 18 180", "264 168 24 18 90", "168 168 24 18 270"};
    all.insert(all.end(), diagonals.begin(), diagonals.end());
    EXPECT_EQ(arrows[0], all);
    EXPECT_EQ(arrows[1], diagonals);
    EXPECT_EQ(arrows[2], all);
    // Each frame puts the saved area back, at full opacity.
    EXPECT_EQ(canvas.with("gcopy 4 0 0 144 144 144 96").size(), frames.size());
    EXPECT_TRUE(canvas.has("gmode 2 200")) << "the first frame's alpha";
}

TEST_F(HiddenKeysTest, HiddenKeySequenceCallsTheHoundsOnce)
{
    // Each key of the sequence updates the real screen; its view pass
    // stamps the cells and characters in sight anew.
    quarn::testing::prepare_screen_update();
    const quarn::testing::DefaultOptions options;
    init_fovlist();
    const int view_before = msync;
    add_kind("core.hound", 37, 5);
    map_data.type = 3;
    auto& pc = cdata.player();
    pc.set_state(Character::State::alive);
    pc.position = {6, 7};
    // The cell stores the character's index plus one, so 1 marks the player's cell as taken.
    cell_data.at(6, 7).chara_plus_one = 1;
    game_data.angband_flag = 0;
    // A filter left over from earlier; the hounds' creation resets it.
    fltselect = 3;
    const auto hounds = [] {
        std::vector<Position> at;
        for (const auto& c : cdata)
            if (c.state() == Character::State::alive && c.legacy_id == 37)
                at.push_back(c.position);
        return at;
    };

    // Feeds one key name to the check and turns "no result" into 0, so that a key outside the
    // sequence compares as a plain number.
    const auto type = [](const std::string& typed) {
        key(0) = typed;
        const auto result = check_angband();
        return result ? static_cast<int>(*result) : 0;
    };
    EXPECT_EQ(type("Q"), 9);
    // A wrong key drops the progress to 0, so the sequence has to begin again with "Q".
    EXPECT_EQ(type("x"), 0);
    EXPECT_EQ(game_data.angband_flag, 0);
    EXPECT_EQ(type("Q"), 9);
    EXPECT_EQ(type("y"), 9);
    EXPECT_EQ(type("@"), 7);
    EXPECT_EQ(game_data.angband_flag, -1);
    // One message for each of the four keys that fitted (Q, Q, y, @); the wrong "x" adds none and
    // updates no screen.
    EXPECT_EQ(messages.size(), 4u);
    EXPECT_EQ(msync, view_before + 4) << "the screen is updated after each key of the sequence";
    EXPECT_EQ(fltselect, 0);
    // Ten hounds around the player, none on the player's cell, and those
    // in the player's sight on the screen the last key drew.
    const auto found = hounds();
    ASSERT_EQ(found.size(), 10u);
    int in_view = 0;
    for (const auto& c : cdata)
        if (c.state() == Character::State::alive && c.legacy_id == 37)
            in_view += c.fov_stamp == msync ? 1 : 0;
    EXPECT_GT(in_view, 0);
    for (const auto& p : found)
    {
        EXPECT_NE(p, (Position{6, 7}));
        EXPECT_LE(std::abs(p.x - 6) + std::abs(p.y - 7), 8) << p.x << "," << p.y;
    }
    // The flag stays at -1 after the hounds came, so the first key is no longer taken up and their
    // number stays at ten.
    EXPECT_EQ(type("Q"), 0);
    EXPECT_EQ(hounds().size(), 10u);

    // Never on the world map.
    game_data.angband_flag = 0;
    // The flag was put back to 0 first, so only the map type can be what stops the sequence here.
    map_data.type = 1;
    EXPECT_EQ(type("Q"), 0);
    EXPECT_EQ(game_data.angband_flag, 0);
}

} // namespace
