#include <gtest/gtest.h>

#include "media/input.hpp"
#include "media_support.hpp"

using quarn::snail::Input;
using quarn::snail::Key;
using quarn::snail::ModKey;
using quarn::snail::Mouse;
using quarn_test::key_down;
using quarn_test::key_up;

TEST(Input, KeyTableCoversTheGameKeys)
{
    struct Case
    {
        SDL_Keycode code;
        Key key;
        int value;
    };
    const Case cases[] = {
        {SDLK_0, Key::key_0, 1},
        {SDLK_a, Key::key_a, 11},
        {SDLK_z, Key::key_z, 36},
        {SDLK_F1, Key::f1, 37},
        {SDLK_F24, Key::f24, 60},
        {SDLK_UP, Key::up, 61},
        {SDLK_PRINTSCREEN, Key::printscreen, 74},
        {SDLK_LALT, Key::alt_l, 79},
        {SDLK_RSHIFT, Key::shift_r, 86},
        {SDLK_RETURN, Key::enter, 89},
        {SDLK_DELETE, Key::del, 92},
        {SDLK_EQUALS, Key::equal, 93},
        {SDLK_UNDERSCORE, Key::underscore, 120},
        {SDLK_KP_0, Key::keypad_0, 121},
        {SDLK_KP_9, Key::keypad_9, 130},
        {SDLK_KP_F, Key::keypad_f, 136},
        {SDLK_KP_ENTER, Key::keypad_enter, 146},
        {SDLK_KP_EQUALS, Key::keypad_equal, 147},
        {SDLK_AUDIOPLAY, Key::none, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(quarn::snail::key_from_sdl_keycode(c.code), c.key) << c.code;
        EXPECT_EQ(static_cast<int>(c.key), c.value);
    }
}

TEST(Input, TapWithinOnePumpIsSeenForExactlyOneTick)
{
    Input input;
    key_down(input, SDLK_a);
    key_up(input, SDLK_a);
    EXPECT_TRUE(input.pressed_keys().empty());

    input._update();
    EXPECT_TRUE(input.was_pressed_just_now(Key::key_a));
    EXPECT_TRUE(input.is_pressed(Key::key_a));

    input._update();
    EXPECT_FALSE(input.was_pressed_just_now(Key::key_a));
    EXPECT_FALSE(input.is_pressed(Key::key_a));
    EXPECT_EQ(input.key_state(Key::key_a).held_count(), -1);
}

TEST(Input, HeldKeyRepeatsEveryStepTicks)
{
    Input input;
    key_down(input, SDLK_RETURN);
    std::vector<int> hits;
    for (int tick = 0; tick < 10; ++tick)
    {
        input._update();
        // The system's own key repeats change nothing.
        key_down(input, SDLK_RETURN);
        if (input.is_pressed(Key::enter, 3))
            hits.push_back(input.key_state(Key::enter).held_count());
    }
    EXPECT_EQ(hits, (std::vector<int>{0, 3, 6, 9}));

    // A step below 1 counts as 1 instead of dividing by zero.
    EXPECT_TRUE(input.is_pressed(Key::enter, 0));
    EXPECT_TRUE(input.is_pressed(Key::enter, -4));

    key_up(input, SDLK_RETURN);
    EXPECT_FALSE(input.is_pressed(Key::enter));
}

TEST(Input, GenericModifierFollowsEitherSide)
{
    Input input;
    key_down(input, SDLK_LSHIFT);
    EXPECT_TRUE(input.is_pressed(Key::shift));
    EXPECT_EQ(input.modifiers(), static_cast<int>(ModKey::shift));

    key_down(input, SDLK_RSHIFT);
    input._update();
    key_up(input, SDLK_LSHIFT);
    EXPECT_TRUE(input.is_pressed(Key::shift));
    EXPECT_TRUE(input.is_modifier_pressed(ModKey::shift));

    key_up(input, SDLK_RSHIFT);
    EXPECT_FALSE(input.is_pressed(Key::shift));
    EXPECT_EQ(input.modifiers(), 0);
    // The generic modifiers never enter the pressed-key set.
    EXPECT_TRUE(input.pressed_keys().empty());

    key_down(input, SDLK_LCTRL);
    key_down(input, SDLK_RALT);
    EXPECT_EQ(input.modifiers(), static_cast<int>(ModKey::ctrl) | static_cast<int>(ModKey::alt));
    EXPECT_EQ(input.pressed_keys(), (std::set<Key>{Key::ctrl_l, Key::alt_r}));
}

TEST(Input, UnlistedKeyChangesNothing)
{
    Input input;
    key_down(input, SDLK_LSHIFT);
    // Another object's modifiers are not recomputed by an unlisted key.
    input.set_modifiers(0);
    key_down(input, SDLK_AUDIOPLAY);
    EXPECT_EQ(input.modifiers(), 0);
    EXPECT_EQ(input.pressed_keys(), (std::set<Key>{Key::shift_l}));
}

TEST(Input, TextInputCommitsCompositionWithoutActingAsEnter)
{
    Input input;
    // Letters of one pump add up; a later pump's text replaces text that
    // nobody took.
    input._handle_event(quarn_test::text_event("a"));
    input._handle_event(quarn_test::text_event("b"));
    EXPECT_EQ(input.pending_text(), "ab");
    input._update();
    input._handle_event(quarn_test::text_event("c"));
    EXPECT_EQ(input.pending_text(), "c");
    input._update();

    key_down(input, SDLK_RETURN);
    key_down(input, SDLK_KP_ENTER);
    SDL_TextEditingEvent editing{};
    editing.type = SDL_TEXTEDITING;
    input._handle_event(editing);
    EXPECT_TRUE(input.is_ime_active());

    input._handle_event(quarn_test::text_event("日本"));
    EXPECT_EQ(input.take_pending_text(), "日本");
    EXPECT_EQ(input.pending_text(), "");
    EXPECT_FALSE(input.is_ime_active());
    EXPECT_FALSE(input.is_pressed(Key::enter));
    EXPECT_FALSE(input.is_pressed(Key::keypad_enter));
    // They stay in the set until their key-up.
    EXPECT_EQ(input.pressed_keys().count(Key::enter), 1u);
}

TEST(Input, AQuickClickStaysPressedForOnePumpAndAHeldOneEndsWithItsRelease)
{
    Input input;
    // Down and up before the pump: pressed for that pump only.
    input._handle_event(quarn_test::mouse_button_event(SDL_BUTTON_LEFT, true, 12, 34));
    EXPECT_TRUE(input.is_pressed(Mouse::Button::left));
    EXPECT_TRUE(input.was_pressed_just_now(Mouse::Button::left));
    input._handle_event(quarn_test::mouse_button_event(SDL_BUTTON_LEFT, false, 13, 35));
    input._update();
    EXPECT_TRUE(input.is_pressed(Mouse::Button::left));
    input._update();
    EXPECT_FALSE(input.is_pressed(Mouse::Button::left));
    // Held over a pump: let go at once.
    input._handle_event(quarn_test::mouse_button_event(SDL_BUTTON_LEFT, true, 13, 35));
    input._update();
    input._handle_event(quarn_test::mouse_button_event(SDL_BUTTON_LEFT, false, 13, 35));
    EXPECT_FALSE(input.is_pressed(Mouse::Button::left));
    input._update();
    EXPECT_FALSE(input.is_pressed(Mouse::Button::left));
    EXPECT_EQ(input.mouse().x(), 13);
    EXPECT_EQ(input.mouse().y(), 35);

    input._handle_event(quarn_test::mouse_button_event(SDL_BUTTON_X2, true, 0, 0));
    EXPECT_TRUE(input.is_pressed(Mouse::Button::x2));
    input._handle_event(quarn_test::mouse_button_event(9, true, 0, 0));

    SDL_MouseMotionEvent motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.x = 300;
    motion.y = 200;
    input._handle_event(motion);
    EXPECT_EQ(input.mouse().x(), 300);
    EXPECT_EQ(input.mouse().y(), 200);
}

TEST(Input, ClearingThePressedSetLeavesAHeldKeyPressed)
{
    Input input;
    key_down(input, SDLK_UP);
    input._update();
    input.pressed_keys().clear();
    input.set_modifiers(0);
    input._update();
    EXPECT_TRUE(input.is_pressed(Key::up));
    key_up(input, SDLK_UP);
    EXPECT_FALSE(input.is_pressed(Key::up));
}

namespace
{
// The press of `key` among `presses`; a press of no key when there is none.
Input::RecentPress press_of(const std::vector<Input::RecentPress>& presses, Key key)
{
    for (const auto& press : presses)
        if (press.key == key)
            return press;
    return {};
}
} // namespace

TEST(Input, APressWaitsForTheNextCheckButNotPastTwoOtherLooks)
{
    // The pumps in which the key goes down and up, the pumps before the
    // check, and whether a wait looked at the keys in each pump without
    // taking them (a wait for any key does): a key let go while the game
    // played on without reading keys (a step's scroll, the other
    // characters' turns) still reaches the check; one that ended another
    // wait does not act again after two looks.
    struct Case
    {
        int down_pump;
        int up_pump;
        int pumps;
        bool looks;
        bool seen;
    };
    const Case cases[] = {
        {1, 1, 1, false, true},  // down and up in the pump before the check
        {1, 2, 2, false, true},  // down in one pump, up in the next
        {1, 2, 8, false, true},  // a long animation in between
        {1, 1, 2, true, true},   // one look since: it may have been a glance
        {1, 2, 3, true, false},  // three looks: that wait had its turn
        {1, 4, 3, true, true},   // still held
    };
    for (const auto& c : cases)
    {
        Input input;
        for (int pump = 1; pump <= c.pumps; ++pump)
        {
            if (pump == c.down_pump)
                key_down(input, SDLK_ESCAPE);
            if (pump == c.up_pump)
                key_up(input, SDLK_ESCAPE);
            input._update();
            if (c.looks)
                input.note_look();
        }
        const bool held = input.pressed_keys().count(Key::escape) != 0;
        const bool recent = press_of(input.take_recent_presses(), Key::escape).key == Key::escape;
        EXPECT_EQ(held || recent, c.seen) << c.down_pump << " " << c.up_pump << " " << c.pumps << " " << c.looks;
        // Taken once only.
        EXPECT_TRUE(input.take_recent_presses().empty());
    }
}

TEST(Input, RecentPressKeepsItsModifiersAndIsForgottenWithTheHeldKeys)
{
    const int ctrl = static_cast<int>(ModKey::ctrl);
    const int shift = static_cast<int>(ModKey::shift);
    {
        Input input;
        key_down(input, SDLK_LCTRL);
        key_down(input, SDLK_s);
        key_down(input, SDLK_s); // the system's repeat is no new press
        key_up(input, SDLK_s);
        input._update();
        const auto recent = input.take_recent_presses();
        ASSERT_EQ(recent.size(), 2u);
        EXPECT_EQ(press_of(recent, Key::key_s).modifiers, ctrl);
    }
    {
        // Shift pressed after the key, while it is down, still counts.
        Input input;
        key_down(input, SDLK_x);
        key_down(input, SDLK_RSHIFT);
        key_up(input, SDLK_x);
        input._update();
        EXPECT_EQ(press_of(input.take_recent_presses(), Key::key_x).modifiers, shift);
    }
    {
        // Shift pressed once the key is up does not.
        Input input;
        key_down(input, SDLK_y);
        input._update();
        key_up(input, SDLK_y);
        key_down(input, SDLK_RSHIFT);
        input._update();
        const auto y = press_of(input.take_recent_presses(), Key::key_y);
        EXPECT_EQ(y.key, Key::key_y);
        EXPECT_EQ(y.modifiers, 0);
    }

    Input input;
    key_down(input, SDLK_UP);
    key_down(input, SDLK_LALT);
    input._update();
    input.forget_pressed_keys();
    EXPECT_TRUE(input.take_recent_presses().empty());
    EXPECT_TRUE(input.pressed_keys().empty());
    EXPECT_EQ(input.modifiers(), 0);
}
