// Held keys become one action id per frame: directions, cancel, pacing,
// key repeat, priorities and the macro queue.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "game/state/variables.hpp"
#include "input/input_context.hpp"
#include "input/keybind_manager.hpp"
#include "input_test_support.hpp"
#include "media/media_support.hpp"

using namespace quarn;
using snail::Key;

namespace
{

constexpr int ctrl = 1;
constexpr int shift = 2;
constexpr int alt = 8;

class InputContextTest : public quarn::testing::DefaultBindingsTest
{
protected:
    void SetUp() override
    {
        DefaultBindingsTest::SetUp();
        g_config.walk_wait = 2;
        g_config.run_wait = 2;
        g_config.start_run_wait = 3;
        g_config.attack_wait = 4;
        g_config.select_wait = 3;
        g_config.select_fast_start_wait = 4;
        g_config.select_fast_wait = 2;
        g_config.initial_key_repeat_wait = 10;
        g_config.key_repeat_wait = 3;
        g_config.anime_scroll = false;
        g_config.scroll_when_run = false;
        keybind::macro_action_queue.clear();
        release();
        // A halt left by an earlier test ends in a check with nothing held.
        InputContext::for_menu().check_for_command();
        InputContext::instance().check_for_command();
        InputContext::for_menu().enable_category(ActionCategory::wizard);
        InputContext::instance().enable_category(ActionCategory::wizard);
        keybd_wait = keybd_attacking = running = keywait = 0;
        key_escape = false;
    }

    void TearDown() override
    {
        release();
    }

    static void hold(std::set<Key> keys, int modifiers = 0)
    {
        auto& input = snail::Input::instance();
        input.pressed_keys() = std::move(keys);
        input.set_modifiers(modifiers);
    }

    static void release()
    {
        InputContext::for_menu().reset();
    }

    /// The actions of `frames` checks with the same keys held.
    static std::vector<std::string> run(
        InputContext& context,
        std::set<Key> keys,
        int modifiers,
        int frames,
        KeyWaitDelay delay = KeyWaitDelay::menu)
    {
        hold(std::move(keys), modifiers);
        std::vector<std::string> actions;
        for (int i = 0; i < frames; ++i)
            actions.push_back(context.check_for_command(delay));
        return actions;
    }

    /// The frame numbers (from 0) at which an action came out.
    static std::vector<int> acting_frames(const std::vector<std::string>& actions)
    {
        std::vector<int> frames;
        for (int i = 0; i < static_cast<int>(actions.size()); ++i)
            if (!actions[i].empty())
                frames.push_back(i);
        return frames;
    }

    static InputContext& menu()
    {
        return InputContext::for_menu();
    }
    static InputContext& game()
    {
        return InputContext::instance();
    }
};

TEST_F(InputContextTest, OneFrameOfHeldKeysGivesOneAction)
{
    struct Case
    {
        std::set<Key> keys;
        int modifiers;
        std::string menu_action;
        std::string game_action;
    };
    const std::vector<Case> cases{
        {{}, 0, "", ""},
        {{Key::up}, 0, "north", "north"},
        {{Key::left}, 0, "west", "west"},
        {{Key::right}, 0, "east", "east"},
        {{Key::keypad_8}, 0, "north", "north"},
        {{Key::up, Key::left}, 0, "northwest", "northwest"},
        {{Key::up, Key::right}, 0, "northeast", "northeast"},
        {{Key::down, Key::keypad_4}, 0, "southwest", "southwest"},
        {{Key::up, Key::down}, 0, "", ""},
        {{Key::up, Key::alt_l}, alt, "", ""},
        {{Key::up, Key::left, Key::alt_l}, alt, "northwest", "northwest"},
        {{Key::up, Key::ctrl_l}, ctrl, "", ""},
        {{Key::key_a, Key::up}, 0, "select_1", "skill"},
        {{Key::key_z}, 0, "switch_mode", "quick_menu"},
        {{Key::key_z, Key::shift_l}, shift, "", "zap"},
        {{Key::key_1, Key::shift_l}, shift, "shortcut_11", "shortcut_11"},
        {{Key::key_1, Key::ctrl_l}, ctrl, "shortcut_11", "shortcut_11"},
        {{Key::enter}, 0, "enter", "enter"},
        {{Key::keypad_enter}, 0, "enter", "enter"},
        {{Key::period}, 0, "", "wait"},
        {{Key::f3}, 0, "", "wizard_mewmewmew"},
        {{Key::tab, Key::ctrl_l}, ctrl, "previous_menu", ""},
        {{Key::colon, Key::shift_l}, shift, "", "target"},
    };
    for (const auto& c : cases)
    {
        for (auto* context : {&menu(), &game()})
        {
            release();
            context->check_for_command();
            keywait = 0;
            hold(c.keys, c.modifiers);
            const auto expected = context == &menu() ? c.menu_action : c.game_action;
            EXPECT_EQ(context->check_for_command(KeyWaitDelay::none), expected)
                << (context == &menu() ? "menu " : "game ") << static_cast<int>(*c.keys.begin());
        }
    }
}

TEST_F(InputContextTest, NothingHeldResetsTheDirectionCount)
{
    run(menu(), {Key::up}, 0, 5);
    EXPECT_EQ(keybd_wait, 5);
    run(menu(), {}, 0, 1);
    EXPECT_EQ(keybd_wait, 0);
}

TEST_F(InputContextTest, HomeKeyItselfMarksTheMenuSwitchKey)
{
    run(menu(), {Key::home}, 0, 1);
    EXPECT_TRUE(menu().menu_switch_key_held());
    release();
    run(menu(), {}, 0, 1);
    run(menu(), {Key::up, Key::left}, 0, 1);
    EXPECT_FALSE(menu().menu_switch_key_held());
}

TEST_F(InputContextTest, ShiftAndEscapeGiveOneCancelPerPress)
{
    using V = std::vector<std::string>;
    // Shift alone gives its cancel once it is let go; held with a
    // direction it is part of it and cancels nothing.
    EXPECT_EQ(run(menu(), {Key::shift_l}, shift, 3), (V{"", "", ""}));
    EXPECT_EQ(run(menu(), {}, 0, 2), (V{"cancel", ""}));
    EXPECT_EQ(run(menu(), {Key::shift_r, Key::down}, shift, 3), (V{"south", "south", "south"}));
    EXPECT_EQ(run(menu(), {}, 0, 2), (V{"", ""}));

    hold({Key::escape});
    for (const auto* expected : {"cancel", "", ""})
    {
        EXPECT_EQ(menu().check_for_command(), expected);
        EXPECT_TRUE(key_escape);
    }
    run(menu(), {}, 0, 1);
    EXPECT_FALSE(key_escape);
    EXPECT_EQ(run(game(), {Key::escape}, 0, 1), V{"cancel"});
}

TEST_F(InputContextTest, HeldLetterActsAtOnceThenRepeatsAfterTheInitialWait)
{
    const auto actions = run(menu(), {Key::key_c}, 0, 20);
    EXPECT_EQ(acting_frames(actions), (std::vector<int>{0, 12, 15, 18}));
    EXPECT_EQ(actions[0], "select_3");

    // Another key restarts the count.
    EXPECT_EQ(acting_frames(run(menu(), {Key::key_d}, 0, 2)), (std::vector<int>{0}));
}

TEST_F(InputContextTest, DirectionsArePacedByTheirDelay)
{
    // Menus: every select_wait frames, then every select_fast_wait frames
    // from select_fast_start_wait x select_wait.
    EXPECT_EQ(acting_frames(run(menu(), {Key::down}, 0, 18)), (std::vector<int>{0, 3, 6, 9, 12, 14, 16}));
    release();
    run(menu(), {}, 0, 1);

    // Walking: every walk_wait frames, then running every run_wait frames
    // from start_run_wait x walk_wait.
    EXPECT_EQ(acting_frames(run(game(), {Key::down}, 0, 11, KeyWaitDelay::walk_run)), (std::vector<int>{0, 2, 4, 6, 8, 10}));
    EXPECT_EQ(running, 1);
    run(game(), {}, 0, 1);
    EXPECT_EQ(running, 0);
    run(game(), {Key::down}, 0, 5, KeyWaitDelay::walk_run);
    EXPECT_EQ(running, 0);
    run(game(), {}, 0, 1);

    // Scrolling: every frame up to start_run_wait, then every run_wait.
    g_config.anime_scroll = true;
    EXPECT_EQ(acting_frames(run(game(), {Key::down}, 0, 9, KeyWaitDelay::walk_run)), (std::vector<int>{0, 1, 2, 3, 4, 6, 8}));
    run(game(), {}, 0, 1);
    g_config.scroll_when_run = true;
    EXPECT_EQ(acting_frames(run(game(), {Key::down}, 0, 6, KeyWaitDelay::walk_run)).size(), 6u);
    run(game(), {}, 0, 1);
    g_config.anime_scroll = false;

    // Attacking by moving: every attack_wait frames.
    hold({Key::down});
    std::vector<std::string> actions;
    for (int i = 0; i < 9; ++i)
    {
        keybd_attacking = 1;
        actions.push_back(game().check_for_command(KeyWaitDelay::walk_run));
    }
    EXPECT_EQ(acting_frames(actions), (std::vector<int>{0, 4, 8}));
    run(game(), {}, 0, 1);

    // Holding Shift makes every frame act.
    EXPECT_EQ(acting_frames(run(game(), {Key::down, Key::shift_l}, shift, 6, KeyWaitDelay::walk_run)).size(), 6u);
}

TEST_F(InputContextTest, WaitsBelowOneCountAsOne)
{
    g_config.walk_wait = g_config.run_wait = g_config.attack_wait = 0;
    g_config.select_wait = g_config.select_fast_wait = g_config.key_repeat_wait = 0;
    g_config.initial_key_repeat_wait = 0;
    EXPECT_EQ(acting_frames(run(menu(), {Key::down}, 0, 4)).size(), 4u);
    run(menu(), {}, 0, 1);
    EXPECT_EQ(acting_frames(run(game(), {Key::down}, 0, 4, KeyWaitDelay::walk_run)).size(), 4u);
    run(game(), {}, 0, 1);
    hold({Key::down});
    for (int i = 0; i < 3; ++i)
    {
        keybd_attacking = 1;
        EXPECT_EQ(game().check_for_command(KeyWaitDelay::walk_run), "south");
    }
    run(game(), {}, 0, 1);
    EXPECT_EQ(acting_frames(run(menu(), {Key::key_a}, 0, 4)).size(), 4u);
    g_config.walk_wait = g_config.run_wait = g_config.attack_wait = -3;
    g_config.select_wait = g_config.select_fast_wait = g_config.key_repeat_wait = -3;
    run(menu(), {}, 0, 1);
    EXPECT_EQ(acting_frames(run(menu(), {Key::down}, 0, 3)).size(), 3u);
}

TEST_F(InputContextTest, MacroQueueComesBeforeTheKeyboard)
{
    keybind::macro_action_queue.push("no_such");
    keybind::macro_action_queue.push("");
    keybind::macro_action_queue.push("north");
    keybind::macro_action_queue.push("wait");
    hold({Key::key_b});
    EXPECT_EQ(menu().check_for_command(), "north");
    // "wait" is not offered by the menu context: dropped, then the keyboard.
    EXPECT_EQ(menu().check_for_command(), "select_2");
    EXPECT_TRUE(keybind::macro_action_queue.empty());
    EXPECT_EQ(keybind::macro_action_queue.pop(), "");

    keybind::macro_action_queue.push("wizard_wish");
    game().disable_category(ActionCategory::wizard);
    EXPECT_EQ(game().check_for_command(), "wizard_wish");
}

TEST_F(InputContextTest, HaltedContextWaitsUntilEveryKeyIsReleased)
{
    // Enter closed a prompt and is still held when the prompt halts input.
    hold({Key::enter});
    menu().halt_input();
    EXPECT_EQ(run(menu(), {Key::enter}, 0, 3), (std::vector<std::string>(3, "")));
    EXPECT_TRUE(menu().is_halted());
    EXPECT_EQ(run(menu(), {}, 0, 1), std::vector<std::string>{""});
    EXPECT_FALSE(menu().is_halted());
    EXPECT_EQ(run(menu(), {Key::enter}, 0, 1), std::vector<std::string>{"enter"});

    // A key pressed after the halt, while nothing of before is held, acts.
    release();
    run(menu(), {}, 0, 1);
    menu().halt_input();
    EXPECT_EQ(run(menu(), {Key::key_b}, 0, 1), std::vector<std::string>{"select_2"});
}

// A key that goes down and up within one pump (a tap during a slow frame)
// acts once, at the check after that pump, and not again.
TEST_F(InputContextTest, AKeyTappedWithinOnePumpActsOnce)
{
    struct Case
    {
        SDL_Keycode code;
        const char* action;
    };
    auto& input = snail::Input::instance();
    for (const auto& c : {Case{SDLK_TAB, "next_menu"}, Case{SDLK_UP, "north"}, Case{SDLK_RETURN, "enter"}})
    {
        quarn_test::key_down(input, c.code);
        quarn_test::key_up(input, c.code);
        input._update();
        EXPECT_EQ(menu().check_for_command(), c.action) << c.action;
        input._update();
        EXPECT_EQ(menu().check_for_command(), "") << c.action;
    }
}

// A key let go and pressed again is a new press, not a key held on: when the
// game was busy between the two (the other characters' turns, an animation)
// and saw no check with nothing held, the second tap still acts at once.
TEST_F(InputContextTest, AKeyTappedAgainBeforeTheNextCheckActsAgain)
{
    struct Case
    {
        SDL_Keycode code;
        KeyWaitDelay delay;
        bool scroll;
        const char* action;
    };
    auto& input = snail::Input::instance();
    for (const auto& c :
         {Case{SDLK_DOWN, KeyWaitDelay::walk_run, false, "south"},
          Case{SDLK_DOWN, KeyWaitDelay::walk_run, true, "south"},
          Case{SDLK_DOWN, KeyWaitDelay::menu, false, "south"},
          Case{SDLK_g, KeyWaitDelay::walk_run, false, "get"}})
    {
        g_config.anime_scroll = c.scroll;
        for (int tap = 0; tap < 6; ++tap)
        {
            quarn_test::key_down(input, c.code);
            quarn_test::key_up(input, c.code);
            input._update();
            EXPECT_EQ(game().check_for_command(c.delay), c.action) << c.action << " tap " << tap;
            // Frames of the game's own work, with no check of the keys.
            input._update();
            input._update();
        }
        EXPECT_EQ(game().check_for_command(c.delay), "") << c.action;
    }
}

TEST_F(InputContextTest, CategoryPriorityDisabledCategoriesAndJoystickKeys)
{
    EXPECT_EQ(run(game(), {Key::f3}, 0, 1)[0], "wizard_mewmewmew");
    run(game(), {}, 0, 1);
    game().disable_category(ActionCategory::wizard);
    EXPECT_EQ(run(game(), {Key::f3}, 0, 1)[0], "tcg");
    run(game(), {}, 0, 1);

    // A joystick key acts whatever modifiers are held.
    manager().binding("look").joystick = Key::key_q;
    manager().binding("drink").primary = Keybind{};
    EXPECT_EQ(run(game(), {Key::key_q, Key::ctrl_l}, ctrl, 1)[0], "look");
    run(game(), {}, 0, 1);

    // Bindings are read at every check.
    manager().binding("look").primary = Keybind{Key::key_k, shift};
    EXPECT_EQ(run(game(), {Key::key_k, Key::shift_l}, shift, 1)[0], "look");

    EXPECT_THROW(InputContext::create(static_cast<InputContextType>(7)), std::out_of_range);
}

} // namespace
