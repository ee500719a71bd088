// Keys as a player presses them: SDL key events pushed into SDL's own event
// queue, read by the media layer's event pump into snail::Input and from
// there by the input contexts, the prompts and the waits. Every press is
// tried in four ways: down and up inside one pump, down and up in two
// pumps, held for a few frames (a modifier let go one pump after its key),
// and held with the system's key repeats.

#include <gtest/gtest.h>

#include <functional>

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "config/config.hpp"
#include "game/game_state_fixture.hpp"
#include "game/chara/character.hpp"
#include "game/combat/targeting.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "database/race_db.hpp"
#include "game/title/chara_making_menus.hpp"
#include "game/title/title_menu.hpp"
#include "text/random_title.hpp"
#include "game/state/variables.hpp"
#include "input/input_context.hpp"
#include "input/input_prompts.hpp"
#include "input/input_test_support.hpp"
#include "i18n/store_fixture.hpp"
#include "input/key_hints.hpp"
#include "input/keybind_manager.hpp"
#include "media/application.hpp"
#include "media/hsp.hpp"
#include "media/hsp_routines.hpp"
#include "media/input.hpp"
#include "media/media_support.hpp"
#include "ui/prompt.hpp"
#include "ui/simple_prompt.hpp"
#include "ui/ui_input.hpp"
#include "ui/ui_menu_config.hpp"
#include "ui/ui_support.hpp"
#include "support/printed_messages.hpp"

using namespace quarn;
using snail::Key;

namespace
{

enum class Way
{
    tap_in_one_pump,
    tap_across_two_pumps,
    hold,
    repeat,
};

const char* way_name(Way way)
{
    switch (way)
    {
    case Way::tap_in_one_pump: return "tap in one pump";
    case Way::tap_across_two_pumps: return "tap across two pumps";
    case Way::hold: return "hold";
    case Way::repeat: return "repeat";
    }
    return "";
}

constexpr Way all_ways[] = {Way::tap_in_one_pump, Way::tap_across_two_pumps, Way::hold, Way::repeat};

// The platform in use with its waits taken over: key and window events go
// into SDL's queue just before the pumps they are due at (pump 1 is the
// first wait after the script is made), on a clock of its own.
class SdlKeyEvents : public quarn_test::ForwardingPlatform
{
public:
    explicit SdlKeyEvents(int pump_limit = 300)
        : ForwardingPlatform(ui::platform())
        , _pump_limit(pump_limit)
    {
        snail::Application::instance();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        snail::Input::instance().forget_pressed_keys();
    }
    ~SdlKeyEvents() override
    {
        _in_use.reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        auto& input = snail::Input::instance();
        for (int code : _codes_used)
        {
            SDL_KeyboardEvent up{};
            up.type = SDL_KEYUP;
            up.state = SDL_RELEASED;
            up.keysym.sym = code;
            input._handle_event(up);
        }
        input._update();
        input._update();
        input.forget_pressed_keys();
        InputContext::for_menu().reset();
        InputContext::instance().reset();
        keywait = 0;
    }
    SdlKeyEvents(const SdlKeyEvents&) = delete;
    SdlKeyEvents& operator=(const SdlKeyEvents&) = delete;

    // A press of `code` with the modifier keys `mods` around it, from pump
    // `at`; returns the first pump after it.
    int press(SDL_Keycode code, Way way, int at = 1, std::vector<SDL_Keycode> mods = {})
    {
        auto downs = [&](int pump) {
            for (const auto mod : mods)
                key(pump, mod, true);
            key(pump, code, true);
        };
        auto mods_up = [&](int pump) {
            for (const auto mod : mods)
                key(pump, mod, false);
        };
        switch (way)
        {
        case Way::tap_in_one_pump:
            downs(at);
            key(at, code, false);
            mods_up(at);
            return at + 1;
        case Way::tap_across_two_pumps:
            downs(at);
            key(at + 1, code, false);
            mods_up(at + 1);
            return at + 2;
        case Way::hold:
            downs(at);
            key(at + 3, code, false);
            mods_up(at + 4);
            return at + 5;
        case Way::repeat:
            downs(at);
            for (int pump = at + 1; pump <= at + 4; ++pump)
                key(pump, code, true, true);
            key(at + 5, code, false);
            mods_up(at + 6);
            return at + 7;
        }
        return at;
    }

    static SDL_Event key_event(SDL_Keycode code, bool down, bool repeat)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.type = event.type;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.sym = code;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
        return event;
    }

    void key(int pump, SDL_Keycode code, bool down, bool repeat = false)
    {
        _events.emplace(pump, key_event(code, down, repeat));
        _codes_used.push_back(code);
    }

    // A key event put into SDL's queue at once, before any pump.
    void key_now(SDL_Keycode code, bool down, bool repeat = false)
    {
        auto event = key_event(code, down, repeat);
        SDL_PushEvent(&event);
        _codes_used.push_back(code);
    }

    int pumps() const
    {
        return _pump;
    }

    std::uint32_t now() override
    {
        return _now;
    }
    void await(int ms) override
    {
        ++_pump;
        if (_pump > _pump_limit)
            throw std::runtime_error{"the game still waits for a key after " + std::to_string(_pump_limit) + " pumps"};
        const auto [first, last] = _events.equal_range(_pump);
        for (auto it = first; it != last; ++it)
        {
            auto event = it->second;
            SDL_PushEvent(&event);
        }
        snail::hsp::pump_events();
        _now += static_cast<std::uint32_t>(ms > 0 ? ms : 0);
    }

private:
    int _pump_limit;
    int _pump = 0;
    std::uint32_t _now = 1;
    std::multimap<int, SDL_Event> _events;
    std::vector<int> _codes_used;
    std::optional<ui::ScopedPlatform> _in_use{std::in_place, *this};
};

class SdlKeyEventsTest : public quarn::testing::DefaultBindingsTest
{
protected:
    quarn_test::ScreenFixture screen{quarn_test::ScreenFixture::Input::real};

    void SetUp() override
    {
        DefaultBindingsTest::SetUp();
        // The shipped waits.
        g_config.general_wait = 30;
        g_config.alert_wait = 0;
        g_config.select_wait = 5;
        g_config.select_fast_start_wait = 3;
        g_config.select_fast_wait = 1;
        g_config.initial_key_repeat_wait = 10;
        g_config.key_repeat_wait = 2;
        g_config.walk_wait = 5;
        g_config.run_wait = 2;
        g_config.start_run_wait = 2;
        g_config.is_test = false;
        keybind::macro_action_queue.clear();
        InputContext::for_menu().reset();
        InputContext::instance().reset();
        keywait = 0;
        keylog(0).clear();
        key(0).clear();
        promptx = 400;
        prompty = 300;
        cs = 0;
    }
    void TearDown() override
    {
        g_config.is_test = true;
    }

    // The actions of `frames` checks of a context, one pump each.
    static std::vector<std::string> checks(InputContext& context, int frames, KeyWaitDelay delay)
    {
        std::vector<std::string> actions;
        for (int i = 0; i < frames; ++i)
        {
            quarn::await(g_config.general_wait);
            auto action = context.check_for_command(delay);
            if (!action.empty())
                actions.push_back(action);
        }
        return actions;
    }

    // Enter's system repeats in pumps 1 to `last_repeat`, its key-up in the
    // next pump and, with `tap_after`, a tap two pumps later, after what
    // `before` sets up: the menu checks see only the tap.
    static void expect_held_enter_acts_only_when_tapped_again(
        int last_repeat, int checked_pumps, const std::function<void(SdlKeyEvents&)>& before)
    {
        for (const bool with_tap_after : {false, true})
        {
            SdlKeyEvents events;
            before(events);
            for (int pump = 1; pump <= last_repeat; ++pump)
                events.key(pump, SDLK_RETURN, true, true);
            events.key(last_repeat + 1, SDLK_RETURN, false);
            if (with_tap_after)
                events.press(SDLK_RETURN, Way::tap_in_one_pump, last_repeat + 3);
            const auto actions = checks(InputContext::for_menu(), checked_pumps, KeyWaitDelay::menu);
            EXPECT_EQ(actions, with_tap_after ? std::vector<std::string>{"enter"} : std::vector<std::string>{})
                << (with_tap_after ? "with" : "without") << " a tap after";
        }
    }
};

TEST_F(SdlKeyEventsTest, SmallPromptsTakeTheirLetterKeysHoweverShortThePress)
{
    // The yes/no prompt and a prompt of three choices keyed by the selection
    // keys, as the Escape menu's Exit/Cancel/Options: the letter pressed in
    // the prompt's very first frame, or later.
    struct Case
    {
        SDL_Keycode code;
        int at;
        bool yes_no;
        int answer;
    };
    const std::vector<Case> cases{
        {SDLK_y, 1, true, 1},
        {SDLK_y, 4, true, 1},
        {SDLK_n, 1, true, 2},
        {SDLK_ESCAPE, 2, true, 0},
        {SDLK_b, 1, false, 1},
        {SDLK_c, 3, false, 2},
    };
    for (const auto way : all_ways)
    {
        for (const auto& c : cases)
        {
            SdlKeyEvents events;
            events.press(c.code, way, c.at);
            int answer = -2;
            if (c.yes_no)
            {
                answer = yes_no();
            }
            else
            {
                Prompt prompt{"core.action.exit.choices"};
                prompt.append("exit", Key::none);
                prompt.append("cancel", Key::none);
                prompt.append("menu", Key::none);
                answer = prompt.query(promptx, prompty, 200);
            }
            EXPECT_EQ(answer, c.answer) << way_name(way) << ", key " << c.code << " at pump " << c.at;
        }
    }
}

TEST_F(SdlKeyEventsTest, RebindPromptTakesTheTappedKeyWithItsShift)
{
    for (const auto way : all_ways)
    {
        struct Case
        {
            SDL_Keycode code;
            std::vector<SDL_Keycode> mods;
            ui::KeyPromptResult expected;
        };
        const std::vector<Case> cases{
            {SDLK_k, {}, {0, Keybind{Key::key_k, 0}}},
            {SDLK_k, {SDLK_LSHIFT}, {0, Keybind{Key::key_k, static_cast<int>(snail::ModKey::shift)}}},
            {SDLK_RETURN, {}, {1, {}}},
            {SDLK_ESCAPE, {}, {2, {}}},
        };
        for (const auto& c : cases)
        {
            SdlKeyEvents events;
            events.press(c.code, way, 2, c.mods);
            ui::KeyPrompt prompt;
            prompt.init();
            std::optional<ui::KeyPromptResult> result;
            while (!result)
                result = prompt.update();
            EXPECT_EQ(result->kind, c.expected.kind) << way_name(way) << " " << c.code;
            EXPECT_EQ(result->keybind, c.expected.keybind) << way_name(way) << " " << c.code;
        }
    }
}

TEST_F(SdlKeyEventsTest, ShiftPressedWithAKeyGivesThatKeyAndNoCancel)
{
    // Shift+X opens the inventory from the map; its Shift must not then
    // cancel the menu it opened. In menus "+" (Shift+=) and the main-row
    // "-" turn the page, as the hint "+,-" says, and "+" cancels nothing.
    struct Case
    {
        SDL_Keycode code;
        std::vector<SDL_Keycode> mods;
        bool game_first;
        std::vector<std::string> actions;
    };
    const std::vector<Case> cases{
        {SDLK_x, {SDLK_LSHIFT}, true, {"inventory"}},
        {SDLK_z, {SDLK_RSHIFT}, true, {"zap"}},
        {SDLK_SLASH, {SDLK_LSHIFT}, true, {"help"}},
        {SDLK_EQUALS, {SDLK_LSHIFT}, false, {"next_page"}},
        {SDLK_MINUS, {}, false, {"previous_page"}},
        {SDLK_KP_MINUS, {}, false, {"previous_page"}},
    };
    for (const auto way : all_ways)
    {
        for (const auto& c : cases)
        {
            SdlKeyEvents events;
            events.press(c.code, way, 1, c.mods);
            std::vector<std::string> actions;
            if (c.game_first)
            {
                // The player's turn reads the key, then the menu it opens
                // reads every frame after.
                for (int frame = 0; frame < 12 && actions.empty(); ++frame)
                {
                    quarn::await(g_config.general_wait);
                    auto action = InputContext::instance().check_for_command(KeyWaitDelay::walk_run);
                    if (!action.empty())
                        actions.push_back(action);
                }
            }
            for (auto& action : checks(InputContext::for_menu(), 14, KeyWaitDelay::menu))
            {
                // The list input pages with west and east.
                actions.push_back(action);
            }
            if (way == Way::repeat && !c.game_first)
            {
                // A held page key pages again after its repeat wait.
                ASSERT_FALSE(actions.empty());
                EXPECT_EQ(actions.front(), c.actions.front()) << way_name(way) << " " << c.code;
                for (const auto& action : actions)
                    EXPECT_NE(action, "cancel") << way_name(way) << " " << c.code;
                continue;
            }
            EXPECT_EQ(actions, c.actions) << way_name(way) << " " << c.code;
        }
    }
}

TEST_F(SdlKeyEventsTest, TheStarKeyActsAsHintedWhereAMenuNamesIt)
{
    // "*" typed as Shift+8 is the "*" of a menu hinting "* [Description]"
    // (the options, the skill pages, rolling attributes, the aliases,
    // examining and dropping items); elsewhere it stays the shortcut the
    // digit row binds to it. The keypad's "*" is "*" everywhere.
    struct Case
    {
        SDL_Keycode code;
        std::vector<SDL_Keycode> mods;
        bool hinted;
        std::string action;
    };
    const std::vector<Case> cases{
        {SDLK_8, {SDLK_LSHIFT}, true, "switch_mode_2"},
        {SDLK_8, {SDLK_RSHIFT}, true, "switch_mode_2"},
        {SDLK_KP_MULTIPLY, {}, true, "switch_mode_2"},
        {SDLK_8, {SDLK_LSHIFT}, false, "shortcut_18"},
        {SDLK_8, {SDLK_LCTRL}, true, "shortcut_18"},
        {SDLK_8, {}, true, "shortcut_8"},
        {SDLK_KP_MULTIPLY, {}, false, "switch_mode_2"},
    };
    for (const auto way : all_ways)
    {
        for (const auto& c : cases)
        {
            SdlKeyEvents events;
            events.press(c.code, way, 1, c.mods);
            const AsteriskHint hint{c.hinted};
            const auto actions = checks(InputContext::for_menu(), 14, KeyWaitDelay::menu);
            const auto name = std::string{way_name(way)} + " " + std::to_string(c.code) + (c.hinted ? " hinted" : "");
            ASSERT_FALSE(actions.empty()) << name;
            EXPECT_EQ(actions.front(), c.action) << name;
            for (const auto& action : actions)
                EXPECT_EQ(action, c.action) << name;
            if (way != Way::repeat)
                EXPECT_EQ(actions.size(), 1U) << name;
        }
        // Shift pressed a frame or two before the 8, let go after it.
        for (const int lead : {1, 2})
        {
            SdlKeyEvents events;
            events.key(1, SDLK_LSHIFT, true);
            const int after = events.press(SDLK_8, way, 1 + lead);
            events.key(after, SDLK_LSHIFT, false);
            const AsteriskHint hint;
            const auto actions = checks(InputContext::for_menu(), 14, KeyWaitDelay::menu);
            ASSERT_FALSE(actions.empty()) << way_name(way) << " lead " << lead;
            for (const auto& action : actions)
                EXPECT_EQ(action, "switch_mode_2") << way_name(way) << " lead " << lead;
        }
    }
}

TEST_F(SdlKeyEventsTest, AQuickShiftIsLetGoWithItsKey)
{
    // After a quick Shift+X the menu it opened closes with the first
    // Escape: no Shift is left held that would swallow it.
    for (const auto way : all_ways)
    {
        SdlKeyEvents events;
        const int after = events.press(SDLK_x, way, 1, {SDLK_LSHIFT});
        events.press(SDLK_ESCAPE, Way::tap_in_one_pump, after + 2);
        std::vector<std::string> actions;
        for (int frame = 0; frame < after + 5; ++frame)
        {
            quarn::await(g_config.general_wait);
            auto& context = frame == 0 ? InputContext::instance() : InputContext::for_menu();
            auto action = context.check_for_command(frame == 0 ? KeyWaitDelay::walk_run : KeyWaitDelay::menu);
            if (!action.empty())
                actions.push_back(action);
            if (events.pumps() == after + 1)
                EXPECT_EQ(snail::Input::instance().modifiers(), 0) << way_name(way);
        }
        EXPECT_EQ(actions, (std::vector<std::string>{"inventory", "cancel"})) << way_name(way);
    }
}

TEST_F(SdlKeyEventsTest, KeypadFourAndSixStepLeftAndRightAsTheArrows)
{
    // xdotool and some keyboards press NumLock around each keypad key.
    struct Case
    {
        SDL_Keycode code;
        std::string action;
        std::vector<SDL_Keycode> with = {};
    };
    const std::vector<Case> cases{
        {SDLK_KP_4, "west"}, {SDLK_LEFT, "west"}, {SDLK_KP_6, "east"}, {SDLK_RIGHT, "east"},
        {SDLK_KP_8, "north"}, {SDLK_KP_2, "south"}, {SDLK_KP_7, "northwest"}, {SDLK_KP_3, "southeast"},
        {SDLK_KP_4, "west", {SDLK_NUMLOCKCLEAR}}, {SDLK_KP_6, "east", {SDLK_NUMLOCKCLEAR}},
        {SDLK_KP_8, "north", {SDLK_NUMLOCKCLEAR}}, {SDLK_KP_3, "southeast", {SDLK_NUMLOCKCLEAR}},
    };
    for (const auto way : {Way::tap_in_one_pump, Way::tap_across_two_pumps})
    {
        for (const auto& c : cases)
        {
            SdlKeyEvents events;
            events.press(c.code, way, 1, c.with);
            const auto actions = checks(InputContext::instance(), 8, KeyWaitDelay::walk_run);
            EXPECT_EQ(actions, std::vector<std::string>{c.action}) << way_name(way) << " " << c.code;
            int dx = 0;
            key_direction(c.action);
            dx = kdx;
            EXPECT_EQ(dx, c.code == SDLK_KP_4 || c.code == SDLK_LEFT || c.code == SDLK_KP_7 ? -1
                          : c.code == SDLK_KP_6 || c.code == SDLK_RIGHT || c.code == SDLK_KP_3 ? 1
                                                                                                : 0);
        }
    }
}

TEST_F(SdlKeyEventsTest, MoreWaitEndsOnItsKeysOnly)
{
    // The "more" wait goes on with Enter or a cancel (Escape, Shift) and
    // with nothing else.
    for (const auto way : all_ways)
    {
        for (const auto code : {SDLK_RETURN, SDLK_KP_ENTER, SDLK_ESCAPE, SDLK_LSHIFT})
        {
            SdlKeyEvents events;
            events.press(SDLK_SPACE, Way::tap_in_one_pump, 1);
            events.press(SDLK_y, Way::tap_in_one_pump, 3);
            const int after = events.press(code, way, 6);
            wait_key_pressed(true);
            EXPECT_GE(events.pumps(), 6) << way_name(way) << " " << code;
            EXPECT_LE(events.pumps(), after) << way_name(way) << " " << code;
        }
    }
}

TEST_F(SdlKeyEventsTest, EveryTapActsExactlyOnceInMenusAndOnTheMap)
{
    // Three quick taps of a direction on the map are three steps, and three
    // taps of a selection letter in a menu three choices.
    for (const auto way : {Way::tap_in_one_pump, Way::tap_across_two_pumps})
    {
        SdlKeyEvents events;
        int at = 1;
        for (int i = 0; i < 3; ++i)
            at = events.press(SDLK_DOWN, way, at) + 1;
        EXPECT_EQ(checks(InputContext::instance(), at + 2, KeyWaitDelay::walk_run).size(), 3u) << way_name(way);

        SdlKeyEvents letters;
        at = 1;
        for (int i = 0; i < 3; ++i)
            at = letters.press(SDLK_a, way, at) + 1;
        EXPECT_EQ(checks(InputContext::for_menu(), at + 2, KeyWaitDelay::menu),
            (std::vector<std::string>{"select_1", "select_1", "select_1"}))
            << way_name(way);
    }
}

TEST_F(SdlKeyEventsTest, AKeyFirstSeenAsARepeatActsOnlyWhenPressedAgain)
{
    // Enter held down for the launcher reaches the game's window as the
    // system's repeats and its key-up: it opens nothing; the next press does.
    expect_held_enter_acts_only_when_tapped_again(4, 12, [](SdlKeyEvents&) {});
}

TEST_F(SdlKeyEventsTest, KeysPressedBeforeTheFirstTitleShowsChooseNothingOnIt)
{
    // The Enter that started the game, tapped or still held while the
    // program started, and a letter typed ahead: none acts on the title;
    // a press after it showed does, as does the held key pressed again.
    for (const auto way : all_ways)
    {
        SdlKeyEvents events;
        events.key_now(SDLK_b, true);
        events.key_now(SDLK_b, false);
        events.key_now(SDLK_RETURN, true);
        int after = 1;
        switch (way)
        {
        case Way::tap_in_one_pump: events.key_now(SDLK_RETURN, false); break;
        case Way::tap_across_two_pumps: events.key(1, SDLK_RETURN, false); after = 2; break;
        case Way::hold: events.key(4, SDLK_RETURN, false); after = 5; break;
        case Way::repeat:
            for (int pump = 1; pump <= 4; ++pump)
                events.key(pump, SDLK_RETURN, true, true);
            events.key(5, SDLK_RETURN, false);
            after = 6;
            break;
        }
        ignore_keys_pressed_until_now();
        events.press(SDLK_RETURN, Way::tap_in_one_pump, after + 3);
        const auto actions = checks(InputContext::for_menu(), after + 6, KeyWaitDelay::menu);
        EXPECT_EQ(actions, std::vector<std::string>{"enter"}) << way_name(way);
    }
}

TEST_F(SdlKeyEventsTest, ShiftAloneCancelsWhenLetGoAndShiftPressedBeforeAKeyDoesNot)
{
    // A player types "+" as Shift, then = a few frames later: the page
    // turns and nothing is cancelled (on the feats page of character
    // making a cancel would go back to the attributes and roll them again).
    // Shift pressed and let go alone gives one "cancel", once it is let go.
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, std::pair<SDL_Keycode, bool>>> events;
        std::vector<std::string> actions;
        int cancel_not_before;
    };
    const std::vector<Case> cases{
        {"Shift then =", {{1, {SDLK_LSHIFT, true}}, {4, {SDLK_EQUALS, true}}, {5, {SDLK_EQUALS, false}}, {7, {SDLK_LSHIFT, false}}},
            {"next_page"}, 0},
        {"Shift then = tapped", {{1, {SDLK_LSHIFT, true}}, {5, {SDLK_EQUALS, true}}, {5, {SDLK_EQUALS, false}}, {8, {SDLK_LSHIFT, false}}},
            {"next_page"}, 0},
        {"Shift then x", {{1, {SDLK_RSHIFT, true}}, {3, {SDLK_x, true}}, {3, {SDLK_x, false}}, {4, {SDLK_RSHIFT, false}}},
            {}, 0},
        {"Shift then Down", {{1, {SDLK_LSHIFT, true}}, {3, {SDLK_DOWN, true}}, {4, {SDLK_DOWN, false}}, {6, {SDLK_LSHIFT, false}}},
            {"south"}, 0},
        {"Shift held alone", {{1, {SDLK_LSHIFT, true}}, {6, {SDLK_LSHIFT, false}}}, {"cancel"}, 6},
        {"Shift tapped", {{2, {SDLK_LSHIFT, true}}, {2, {SDLK_LSHIFT, false}}}, {"cancel"}, 2},
    };
    for (const auto& c : cases)
    {
        SdlKeyEvents events;
        for (const auto& [pump, key] : c.events)
            events.key(pump, key.first, key.second);
        std::vector<std::string> actions;
        for (int frame = 0; frame < 12; ++frame)
        {
            quarn::await(g_config.general_wait);
            const auto action = InputContext::for_menu().check_for_command(KeyWaitDelay::menu);
            if (action.empty())
                continue;
            actions.push_back(action);
            if (action == "cancel")
                EXPECT_GE(events.pumps(), c.cancel_not_before) << c.name;
        }
        EXPECT_EQ(actions, c.actions) << c.name;
    }
}

TEST_F(SdlKeyEventsTest, AQuickMouseClickIsSeenOnceByTheNextCheck)
{
    // The map editor's palette and cursor read the buttons with stick():
    // a click let go before the frame's pump is one click, not none.
    for (const int button : {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT})
    {
        SdlKeyEvents events;
        quarn::await(0);
        for (const bool down : {true, false})
        {
            SDL_Event event{};
            event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            event.button.type = event.type;
            event.button.button = static_cast<std::uint8_t>(button);
            event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = 40;
            event.button.y = 30;
            SDL_PushEvent(&event);
        }
        const int bit = button == SDL_BUTTON_LEFT ? 256 : 512;
        std::vector<int> seen;
        for (int frame = 0; frame < 4; ++frame)
        {
            quarn::await(g_config.general_wait);
            seen.push_back(stick() & bit);
        }
        EXPECT_EQ(seen, (std::vector<int>{bit, 0, 0, 0})) << "button " << button;
        EXPECT_EQ(mousex, 40);
    }
}

TEST_F(SdlKeyEventsTest, TheCellCursorIsDrawnWhereverItMoves)
{
    // The cell a cloud or a wall spell lands on is chosen with the cell
    // cursor: every frame draws a highlight on the cursor's cell, from the
    // caster's own cell on, as the keys move it. Each frame is a real
    // screen update. The prompt asks in the message window.
    quarn::testing::prepare_screen_update();
    const quarn::testing::DefaultOptions options;
    const quarn_test::TestMessageWindow message_window;
    cell_data.init(20, 20);
    const int saved[] = {inf_screenx, inf_screeny, inf_tiles, inf_verh, scx, scy, windoww, windowh,
                         map_data.width, map_data.height, inf_screenw, inf_screenh, scposy};
    // The line of sight measures the map by its own size.
    map_data.width = 20;
    map_data.height = 20;
    inf_screenx = 0;
    inf_screeny = 0;
    inf_tiles = 48;
    inf_verh = 88;
    scx = 0;
    scy = 0;
    windoww = 800;
    windowh = 600;
    // The view of that window: 17 by 11 cells, scrolled when the followed
    // cell comes within 4 rows of the top. A cursor one cell from the
    // player on the 6th row keeps the view still, at the map's corner.
    inf_screenw = 17;
    inf_screenh = 11;
    scposy = 4;
    auto& player = cdata.player();
    player = Character{};
    player.position = {5, 5};
    // The cursor's cells lie in the player's sight, as the description
    // under the cursor requires for a choice to count.
    player.vision_distance = 14;
    cell_data.at(5, 5).chara_plus_one = 1;

    struct Case
    {
        SDL_Keycode code;
        int dx;
        int dy;
    };
    const std::vector<Case> cases{
        {SDLK_RIGHT, 1, 0},
        {SDLK_UP, 0, -1},
        {SDLK_KP_4, -1, 0},
        {SDLK_KP_2, 0, 1},
    };
    const auto box_at = [](int x, int y) {
        return "boxf " + std::to_string(x * 48) + " " + std::to_string(y * 48) + " 48 48 127,127,255,50";
    };
    for (const auto way : all_ways)
    {
        for (const auto& c : cases)
        {
            SdlKeyEvents events;
            const int after = events.press(c.code, way, 2);
            events.press(SDLK_RETURN, Way::tap_in_one_pump, after + 2);
            screen.calls.clear();
            tlocinitx = 0;
            tlocinity = 0;
            const int result = target_position(false);

            // The cells highlighted, one entry a run of frames.
            std::vector<std::string> cells;
            for (const auto& call : screen.with("boxf "))
                if (cells.empty() || cells.back() != call)
                    cells.push_back(call);
            ASSERT_GE(cells.size(), 2U) << way_name(way) << " " << c.code;
            EXPECT_EQ(cells[0], box_at(5, 5)) << way_name(way) << " " << c.code;
            EXPECT_EQ(cells[1], box_at(5 + c.dx, 5 + c.dy)) << way_name(way) << " " << c.code;
            if (way != Way::repeat)
            {
                EXPECT_EQ(cells.size(), 2U) << way_name(way) << " " << c.code;
                EXPECT_EQ(result, 1) << way_name(way) << " " << c.code;
                EXPECT_EQ(tlocx, 5 + c.dx) << way_name(way) << " " << c.code;
                EXPECT_EQ(tlocy, 5 + c.dy) << way_name(way) << " " << c.code;
            }
        }
    }

    cell_data.at(5, 5).chara_plus_one = 0;
    player = Character{};
    inf_screenx = saved[0];
    inf_screeny = saved[1];
    inf_tiles = saved[2];
    inf_verh = saved[3];
    scx = saved[4];
    scy = saved[5];
    windoww = saved[6];
    windowh = saved[7];
    map_data.width = saved[8];
    map_data.height = saved[9];
    inf_screenw = saved[10];
    inf_screenh = saved[11];
    scposy = saved[12];
}

} // namespace

namespace
{

// The alias list with its rows keyed as it draws them, drawn nowhere.
class AliasListKeysOnly : public ui::UIMenuCharamakeAlias
{
public:
    void draw() override
    {
        for (int row = 0; row <= 16; ++row)
            key_list(row) = key_select(row);
        keyrange = 17;
        cs_bk = cs;
    }
};

TEST_F(SdlKeyEventsTest, StarTypedAsTheAliasListOpensCancelsNothing)
{
    // The last feat is chosen with a letter and "*" (Shift+8) is typed at
    // once, while the alias list opens: Shift before the 8 by a pump or two,
    // or all four key events inside one pump. The list locks the row under
    // the cursor or does nothing; it never goes back to the feats.
    for (const auto way : all_ways)
    {
        for (const int shift_lead : {0, 1, 2})
        {
            for (const int at : {1, 2, 3})
            {
                SdlKeyEvents events;
                events.press(SDLK_c, Way::tap_in_one_pump, 1);
                // The feats page reads its letter.
                for (int frame = 0; frame < 2; ++frame)
                {
                    quarn::await(g_config.general_wait);
                    InputContext::for_menu().check_for_command(KeyWaitDelay::menu);
                }
                const int first = 3;
                int after = 0;
                if (shift_lead == 0)
                {
                    after = events.press(SDLK_8, way, first + at - 1, {SDLK_LSHIFT});
                }
                else
                {
                    events.key(first + at - 1, SDLK_LSHIFT, true);
                    after = events.press(SDLK_8, way, first + at - 1 + shift_lead);
                    events.key(after, SDLK_LSHIFT, false);
                    ++after;
                }
                events.press(SDLK_b, Way::tap_in_one_pump, after + 2);
                const auto result = AliasListKeysOnly{}.show();
                EXPECT_FALSE(result.canceled)
                    << way_name(way) << ", Shift " << shift_lead << " pumps ahead, at the list's pump " << at;
            }
        }
    }
}

} // namespace

namespace
{

TEST_F(SdlKeyEventsTest, AKeyHeldAsAPromptOpensWaitsForItsKeyUp)
{
    // A prompt lets go of the keys held when it opens: a key still held
    // then, whose system repeats come after, acts only when pressed again.
    expect_held_enter_acts_only_when_tapped_again(14, 20, [](SdlKeyEvents& events) {
        events.key_now(SDLK_RETURN, true);
        quarn::await(0);
        ui::input::forget_held_keys();
    });
}

TEST_F(SdlKeyEventsTest, TheKeyThatOpenedAScreenActsThereOnlyWhenPressedAgain)
{
    // Enter chooses on one screen and is held on: the next screen begins
    // and its system repeats choose nothing there. A key typed ahead, or
    // pressed while the Enter is still held, acts on the new screen.
    struct Case
    {
        const char* name;
        SDL_Keycode ahead;
        SDL_Keycode during;
        std::vector<std::string> actions;
    };
    const std::vector<Case> cases{
        {"held alone", 0, 0, {"enter"}},
        {"a letter typed ahead", SDLK_b, 0, {"enter", "select_2"}},
        {"a letter while it is held", 0, SDLK_c, {"enter", "select_3"}},
        {"an arrow while it is held", 0, SDLK_DOWN, {"enter", "south"}},
    };
    for (const auto& c : cases)
    {
        SdlKeyEvents events;
        events.key(1, SDLK_RETURN, true);
        if (c.ahead != 0)
            events.press(c.ahead, Way::tap_in_one_pump, 2);
        for (int pump = 3; pump <= 16; ++pump)
            events.key(pump, SDLK_RETURN, true, true);
        if (c.during != 0)
            events.press(c.during, Way::tap_in_one_pump, 8);
        events.key(17, SDLK_RETURN, false);
        // The first screen reads the Enter; the next begins a pump later.
        auto actions = checks(InputContext::for_menu(), 1, KeyWaitDelay::menu);
        quarn::await(g_config.general_wait);
        ui::input::hold_back_held_keys();
        for (auto& action : checks(InputContext::for_menu(), 18, KeyWaitDelay::menu))
            actions.push_back(action);
        EXPECT_EQ(actions, c.actions) << c.name;
    }
}

TEST_F(SdlKeyEventsTest, KeysTypedWithinOneFrameActOneACheckInTheOrderTyped)
{
    // Keys typed faster than the frames come (a quick typist, a screen that
    // takes a while to open, a program sending keys) reach one check
    // together. Each acts in a check of its own, in the order typed, the
    // same key twice as well: the check used to read them all as keys held
    // at once, act on the one of lowest key code and drop the others. Each
    // goes with the modifiers held as it was typed. Direction keys held
    // down together are still one diagonal.
    struct Case
    {
        const char* name;
        // The key events of pump 1, then of pump 2.
        std::vector<std::pair<SDL_Keycode, bool>> first;
        std::vector<std::pair<SDL_Keycode, bool>> second;
        std::vector<std::string> actions;
    };
    const std::vector<Case> cases{
        {"c then b", {{SDLK_c, true}, {SDLK_c, false}, {SDLK_b, true}, {SDLK_b, false}}, {}, {"select_3", "select_2"}},
        {"a twice", {{SDLK_a, true}, {SDLK_a, false}, {SDLK_a, true}, {SDLK_a, false}}, {}, {"select_1", "select_1"}},
        {"d, then c while d is down", {{SDLK_d, true}, {SDLK_c, true}, {SDLK_d, false}, {SDLK_c, false}}, {},
            {"select_4", "select_3"}},
        {"c then Down", {{SDLK_c, true}, {SDLK_c, false}, {SDLK_DOWN, true}}, {{SDLK_DOWN, false}},
            {"select_3", "south"}},
        // The Shift of the "+" comes after the c: the c is no Shift+C.
        {"c then +", {{SDLK_c, true}, {SDLK_c, false}, {SDLK_LSHIFT, true}, {SDLK_EQUALS, true}, {SDLK_EQUALS, false}},
            {{SDLK_LSHIFT, false}}, {"select_3", "next_page"}},
        {"Up then Left", {{SDLK_UP, true}, {SDLK_UP, false}, {SDLK_LEFT, true}, {SDLK_LEFT, false}}, {},
            {"north", "west"}},
        {"Up and Left together", {{SDLK_UP, true}, {SDLK_LEFT, true}}, {{SDLK_UP, false}, {SDLK_LEFT, false}},
            {"northwest"}},
    };
    for (const auto& c : cases)
    {
        SdlKeyEvents events;
        for (const auto& [code, down] : c.first)
            events.key(1, code, down);
        for (const auto& [code, down] : c.second)
            events.key(2, code, down);
        EXPECT_EQ(checks(InputContext::for_menu(), 6, KeyWaitDelay::menu), c.actions) << c.name;
    }
}

TEST_F(SdlKeyEventsTest, EachStepOfCharacterMakingTakesTheKeyTypedForIt)
{
    // The race list and then the sex list of character making, the two
    // letters typed quickly as the race list shows, or while the screen
    // before it still plays on without reading keys: the race list takes
    // the first and the sex list the second. A letter still held from the
    // race list does not answer the sex list by itself; one typed after
    // does. The box that gathers typed keys is open, as in the game.
    //
    // The lists draw the decoration of buffer 2 for real, and make the
    // player of the race under the cursor.
    quarn_test::fresh_buffer(2, 720, 600);
    const auto saved_state = chara_making_state();
    const int saved_sex = cmsex;
    cdata.player() = Character{};
    cdata.player().index = 0;
    const auto saved_races = the_race_db.storage;
    the_race_db.storage.clear();
    for (const int n : {1, 2, 3})
    {
        const data::InstanceId id{"test.race" + std::to_string(n)};
        auto& race = the_race_db.storage[id];
        race.id = id;
        race.is_extra = false;
        race.ordering = n;
        race.body_parts = {1};
    }
    struct Case
    {
        const char* name;
        std::function<void(SdlKeyEvents&)> type;
        const char* race;
        int sex;
        // The frames before the race list shows.
        int frames_before = 0;
    };
    const auto c_then_b = [](SdlKeyEvents& e) {
        e.press(SDLK_c, Way::tap_in_one_pump, 1);
        e.press(SDLK_b, Way::tap_in_one_pump, 1);
    };
    const std::vector<Case> cases{
        {"c and b in one pump", c_then_b, "test.race3", 1},
        {"c and b in one pump, four frames before the race list shows", c_then_b, "test.race3", 1, 4},
        {"b twice in one pump",
         [](SdlKeyEvents& e) {
             e.press(SDLK_b, Way::tap_in_one_pump, 1);
             e.press(SDLK_b, Way::tap_in_one_pump, 1);
         },
         "test.race2", 1},
        {"b held on into the sex list, then a",
         [](SdlKeyEvents& e) {
             e.key(1, SDLK_b, true);
             for (int pump = 2; pump <= 12; ++pump)
                 e.key(pump, SDLK_b, true, true);
             e.key(13, SDLK_b, false);
             e.press(SDLK_a, Way::tap_in_one_pump, 16);
         },
         "test.race2", 0},
    };
    mesbox(keylog(0), false);
    for (const auto& c : cases)
    {
        SdlKeyEvents events;
        c.type(events);
        chara_making_state().race = data::InstanceId{};
        cmsex = -1;
        try
        {
            for (int frame = 0; frame < c.frames_before; ++frame)
                quarn::await(g_config.general_wait);
            EXPECT_EQ(character_making_select_race(), main_menu::select_sex) << c.name;
            EXPECT_EQ(character_making_select_sex(true), main_menu::select_class) << c.name;
        }
        catch (const std::runtime_error& e)
        {
            ADD_FAILURE() << c.name << ": " << e.what();
        }
        EXPECT_EQ(chara_making_state().race, data::InstanceId{c.race}) << c.name;
        EXPECT_EQ(cmsex, c.sex) << c.name;
    }
    onkey_0();
    chara_making_state() = saved_state;
    cmsex = saved_sex;
    the_race_db.storage = saved_races;
    cdata.player() = Character{};
    cdata.player().index = 0;
}

// The English texts of the program folder's core mod, for one test body.
class CoreEnglishTexts : public quarn::testing::StoreTest
{
public:
    CoreEnglishTexts()
    {
        StoreTest::SetUp();
        load_core_in("en");
        en = 1;
    }
    ~CoreEnglishTexts() override
    {
        StoreTest::TearDown();
    }
    void TestBody() override
    {
    }
};

// The SDL key code that the media layer reads as `key`.
SDL_Keycode sdl_code_of(Key key)
{
    static const std::map<Key, SDL_Keycode> codes = [] {
        std::map<Key, SDL_Keycode> out;
        for (int code = 1; code < 128; ++code)
            out.emplace(snail::key_from_sdl_keycode(code), code);
        for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode)
        {
            const auto code = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
            if (code != SDLK_UNKNOWN)
                out.emplace(snail::key_from_sdl_keycode(code), code);
        }
        out.erase(Key::none);
        // The fixed Shift is either Shift key.
        out[Key::shift] = SDLK_LSHIFT;
        return out;
    }();
    const auto found = codes.find(key);
    return found == codes.end() ? SDLK_UNKNOWN : found->second;
}

std::vector<SDL_Keycode> sdl_modifier_codes(int modifiers)
{
    std::vector<SDL_Keycode> out;
    if (modifiers & static_cast<int>(snail::ModKey::ctrl))
        out.push_back(SDLK_LCTRL);
    if (modifiers & static_cast<int>(snail::ModKey::shift))
        out.push_back(SDLK_LSHIFT);
    if (modifiers & static_cast<int>(snail::ModKey::alt))
        out.push_back(SDLK_LALT);
    if (modifiers & static_cast<int>(snail::ModKey::gui))
        out.push_back(SDLK_LGUI);
    return out;
}

TEST_F(SdlKeyEventsTest, EveryKeyTheKeybindingsMenuListsDoesWhatItsRowSays)
{
    // Each key text of each row of the keybindings menu (the two keys the
    // player sets and the fixed key) is pressed as SDL key events and read
    // by the context that reads that row's category in play: the menus for
    // selection and menu keys, the player's turn for the others, in wizard
    // mode for the wizard's. The action must be the row's. Two rows are
    // read as another action on purpose, and the row's name says which:
    // Escape cancels, and the bindings "east" and "west" hold the keys that
    // point the other way, so their rows are named by the way the player
    // walks, which is checked here with the step the action makes.
    const CoreEnglishTexts texts;
    const std::map<std::string, std::string> read_as{{"escape", "cancel"}, {"east", "west"}, {"west", "east"}};
    const std::map<std::pair<int, int>, std::string> compass{{{0, -1}, "North"}, {{0, 1}, "South"},
        {{-1, 0}, "West"}, {{1, 0}, "East"}, {{-1, -1}, "Northwest"}, {{1, -1}, "Northeast"},
        {{-1, 1}, "Southwest"}, {{1, 1}, "Southeast"}};
    ui::_load_keybindings();
    ASSERT_GT(listmax, 100);
    int pressed = 0;
    for (int n = 0; n < listmax; ++n)
    {
        if (list(0, n) < 0)
            continue;
        const auto id = listn(0, n);
        const auto category = keybind::actions.at(id).category;
        const bool in_menus = category == ActionCategory::selection || category == ActionCategory::menu;
        auto& context = in_menus ? InputContext::for_menu() : InputContext::instance();
        if (category == ActionCategory::wizard)
            context.enable_category(ActionCategory::wizard);
        else
            context.disable_category(ActionCategory::wizard);
        const auto found = read_as.find(id);
        auto expected = found == read_as.end() ? id : found->second;
        // The sheet's portrait key is a selection letter, which menus read
        // first; the sheet takes the letter as the portrait key itself.
        if (id == "portrait")
            expected = "select_16";

        const int pressed_before = pressed;
        const auto& binding = KeybindManager::instance().binding(id);
        const std::vector<std::pair<std::string, Keybind>> keys{
            {listn(2, n), binding.primary}, {listn(3, n), binding.alternate}};
        for (const auto& [shown, keybind] : keys)
        {
            if (shown.empty())
                continue;
            const auto what = id + " by " + shown;
            const auto code = sdl_code_of(keybind.main);
            ASSERT_NE(code, SDLK_UNKNOWN) << what;
            SdlKeyEvents events;
            events.press(code, Way::tap_in_one_pump, 1, sdl_modifier_codes(keybind.modifiers));
            const auto actions = checks(context, 8, in_menus ? KeyWaitDelay::menu : KeyWaitDelay::walk_run);
            EXPECT_EQ(actions, std::vector<std::string>{expected}) << what;
            ++pressed;
            if (id == "escape" || id == "cancel")
                EXPECT_TRUE(keybind.main == Key::escape || keybind.main == Key::shift) << what;
        }
        // Every row shows at least one key that acts, but a row whose only
        // key is a fixed one (Escape, Shift), which the rows leave out.
        if (binding.primary.main != Key::none || binding.alternate.main != Key::none)
            EXPECT_GT(pressed, pressed_before) << id;
        if (!in_menus && key_direction(expected))
        {
            const auto name = compass.find({kdx, kdy});
            ASSERT_NE(name, compass.end()) << id;
            EXPECT_EQ(listn(1, n), name->second) << id;
        }
    }
    InputContext::instance().disable_category(ActionCategory::wizard);

    // The rows show the keys the player sets, not the fixed ones.
    const auto row_of = [](const std::string& id) {
        for (int n = 0; n < listmax; ++n)
            if (listn(0, n) == id)
                return n;
        return -1;
    };
    EXPECT_EQ(listn(2, row_of("escape")), "");
    EXPECT_EQ(listn(2, row_of("enter")), "Keypad Enter");
    EXPECT_EQ(listn(1, row_of("update_screen")), "Hide the interface");
}

TEST_F(SdlKeyEventsTest, TheHiddenInterfaceComesBackWithAKeyThatAMenuTakes)
{
    // F9 hides the interface until a key gives a menu action: a letter (a
    // selection key) or Enter does; F9 again, which no menu binds, does not.
    struct Case
    {
        SDL_Keycode code;
        bool brings_back;
    };
    for (const auto& c : {Case{SDLK_b, true}, Case{SDLK_RETURN, true}, Case{SDLK_F9, false}})
    {
        SdlKeyEvents events;
        // Two frames without keys let go of the previous round's halt.
        events.key(3, SDLK_F9, true);
        events.key(5, SDLK_F9, false);
        const int after = events.press(c.code, Way::tap_in_one_pump, 8);
        const int enter_after = events.press(SDLK_RETURN, Way::tap_in_one_pump, 12);
        InputContext::instance().disable_category(ActionCategory::wizard);
        std::string action;
        while (action.empty() && events.pumps() < 5)
        {
            quarn::await(g_config.general_wait);
            action = InputContext::instance().check_for_command(KeyWaitDelay::walk_run);
        }
        EXPECT_EQ(action, "update_screen") << c.code;
        wait_key_pressed(false);
        EXPECT_GE(events.pumps(), 8) << c.code;
        EXPECT_LE(events.pumps(), (c.brings_back ? after : enter_after) + 1) << c.code;
        if (!c.brings_back)
            EXPECT_GE(events.pumps(), 12) << c.code;
    }
}

} // namespace
