#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "app/noncopyable.hpp"

struct SDL_KeyboardEvent;
struct SDL_TextInputEvent;
struct SDL_TextEditingEvent;
struct SDL_MouseButtonEvent;
struct SDL_MouseMotionEvent;

namespace quarn::snail
{
// Game-level keys, mapped from SDL key codes (the layout's symbol, not the
// physical key). Every SDL key code without an entry is ignored.
enum class Key : int
{
    none = 0,
    key_0 = 1,
    key_1 = 2,
    key_2 = 3,
    key_3 = 4,
    key_4 = 5,
    key_5 = 6,
    key_6 = 7,
    key_7 = 8,
    key_8 = 9,
    key_9 = 10,
    key_a = 11,
    key_b = 12,
    key_c = 13,
    key_d = 14,
    key_e = 15,
    key_f = 16,
    key_g = 17,
    key_h = 18,
    key_i = 19,
    key_j = 20,
    key_k = 21,
    key_l = 22,
    key_m = 23,
    key_n = 24,
    key_o = 25,
    key_p = 26,
    key_q = 27,
    key_r = 28,
    key_s = 29,
    key_t = 30,
    key_u = 31,
    key_v = 32,
    key_w = 33,
    key_x = 34,
    key_y = 35,
    key_z = 36,
    f1 = 37,
    f2 = 38,
    f3 = 39,
    f4 = 40,
    f5 = 41,
    f6 = 42,
    f7 = 43,
    f8 = 44,
    f9 = 45,
    f10 = 46,
    f11 = 47,
    f12 = 48,
    f13 = 49,
    f14 = 50,
    f15 = 51,
    f16 = 52,
    f17 = 53,
    f18 = 54,
    f19 = 55,
    f20 = 56,
    f21 = 57,
    f22 = 58,
    f23 = 59,
    f24 = 60,
    up = 61,
    down = 62,
    left = 63,
    right = 64,
    insert = 65,
    clear = 66,
    numlock = 67,
    capslock = 68,
    home = 69,
    end = 70,
    pageup = 71,
    pagedown = 72,
    application = 73,
    printscreen = 74,
    alt = 75,
    ctrl = 76,
    gui = 77,
    shift = 78,
    alt_l = 79,
    ctrl_l = 80,
    gui_l = 81,
    shift_l = 82,
    alt_r = 83,
    ctrl_r = 84,
    gui_r = 85,
    shift_r = 86,
    space = 87,
    tab = 88,
    enter = 89,
    escape = 90,
    backspace = 91,
    del = 92,
    equal = 93,
    backquote = 94,
    quote = 95,
    backslash = 96,
    comma = 97,
    minus = 98,
    period = 99,
    right_bracket = 100,
    left_bracket = 101,
    semicolon = 102,
    slash = 103,
    ampersand = 104,
    asterisk = 105,
    at = 106,
    caret = 107,
    colon = 108,
    dollar = 109,
    exclamation = 110,
    greater = 111,
    hash = 112,
    left_paren = 113,
    less = 114,
    percent = 115,
    plus = 116,
    question = 117,
    quote_double = 118,
    right_paren = 119,
    underscore = 120,
    keypad_0 = 121,
    keypad_1 = 122,
    keypad_2 = 123,
    keypad_3 = 124,
    keypad_4 = 125,
    keypad_5 = 126,
    keypad_6 = 127,
    keypad_7 = 128,
    keypad_8 = 129,
    keypad_9 = 130,
    keypad_a = 131,
    keypad_b = 132,
    keypad_c = 133,
    keypad_d = 134,
    keypad_e = 135,
    keypad_f = 136,
    keypad_backspace = 137,
    keypad_space = 138,
    keypad_tab = 139,
    keypad_period = 140,
    keypad_plus = 141,
    keypad_minus = 142,
    keypad_asterisk = 143,
    keypad_slash = 144,
    keypad_plus_minus = 145,
    keypad_enter = 146,
    keypad_equal = 147,};

inline constexpr int key_count = 148;

// Modifier bits.
enum class ModKey : int
{
    ctrl = 1,
    shift = 2,
    gui = 4,
    alt = 8,
};

// Key of an SDL key code; Key::none for a code without an entry.
Key key_from_sdl_keycode(int keycode);

// One key or button. All timing is in pump ticks.
class KeyState : public lib::noncopyable
{
public:
    bool is_pressed() const
    {
        return _pressed;
    }
    bool is_release_pending() const
    {
        return _release_pending;
    }
    // -1 while not held, 0 on the tick the key went down, then +1 per tick.
    int held_count() const
    {
        return _held_count;
    }

    void _press();
    void _release();
    void _reset();
    void _tick();

private:
    bool _pressed = false;
    bool _release_pending = false;
    int _held_count = -1;
};

class Mouse
{
public:
    enum class Button : int
    {
        left = 0,
        middle = 1,
        right = 2,
        x1 = 3,
        x2 = 4,
    };

    int x() const
    {
        return _x;
    }
    int y() const
    {
        return _y;
    }
    const KeyState& button(Button button) const
    {
        return _buttons[static_cast<int>(button)];
    }

    void _handle_event(const SDL_MouseButtonEvent& event);
    void _handle_event(const SDL_MouseMotionEvent& event);
    void update();

private:
    int _x = 0;
    int _y = 0;
    std::array<KeyState, 5> _buttons;
};

class Input : public lib::noncopyable
{
public:
    static Input& instance();

    // Game code uses instance(); a fresh object serves tests.
    Input() = default;

    // True while the key is held on every `step`-th tick from the tick it
    // went down. A step below 1 counts as 1.
    bool is_pressed(Key key, int step = 1) const;
    bool was_pressed_just_now(Key key) const;

    // Both report the pressed flag; a click let go within one pump stays
    // pressed until the next.
    bool is_pressed(Mouse::Button button) const;
    bool was_pressed_just_now(Mouse::Button button) const;

    const KeyState& key_state(Key key) const
    {
        return _keys[static_cast<int>(key)];
    }

    // Keys whose key-down was seen and whose key-up was not.
    std::set<Key>& pressed_keys()
    {
        return _pressed_keys;
    }
    const std::set<Key>& pressed_keys() const
    {
        return _pressed_keys;
    }

    // The presses of keys since an input check last took them, in the
    // order they were made, with the modifier bits held when each key went
    // down; a key pressed twice is there twice. A key pressed and let go
    // while the game plays on without reading keys (a step's scroll, the
    // other characters' turns, an animation) is gone from the held keys by
    // the next check, yet was pressed: it waits there, however many pumps
    // that takes. A look at the keys that does not take them (a wait for
    // any key, a text box) sees such a key as held; after two looks it is
    // gone, so the key that ended one of those waits does not act again at
    // the next check.
    struct RecentPress
    {
        Key key = Key::none;
        int looks = 0;
        int modifiers = 0;
        // Counts every press: a later press has a greater number.
        long serial = 0;
        // The number of the last press made when this key went up again;
        // 0 while it is held. A press numbered above it came after the key
        // was let go.
        long let_go_at = 0;
    };
    const std::vector<RecentPress>& recent_presses() const
    {
        return _recent_presses;
    }
    // Takes the first `count` presses (all by default); the later ones stay
    // for the next check.
    std::vector<RecentPress> take_recent_presses(std::size_t count = static_cast<std::size_t>(-1));
    // A look at the keys that leaves the recent presses where they are.
    void note_look();
    // The number of the last press seen (0 before any).
    long press_serial() const
    {
        return _press_serial;
    }
    // Lets go of every held key and modifier: a key held now waits for its
    // key-up (its system repeats are no press) and counts again when it is
    // pressed anew. Their states stay as they are until that key-up.
    void forget_pressed_keys();
    // A screen that begins calls this before it first reads input: a key
    // held now whose press an earlier check has taken already (the key
    // that opened the screen, or one held on the screen before) waits for
    // its key-up, so its system repeats do not act on the new screen. A
    // key pressed but not yet read (typed ahead) stays as it is.
    void hold_back_held_keys();

    int modifiers() const
    {
        return _modifiers;
    }
    void set_modifiers(int modifiers)
    {
        _modifiers = modifiers;
    }
    bool is_modifier_pressed(ModKey modifier) const
    {
        return (_modifiers & static_cast<int>(modifier)) != 0;
    }

    // Text of the last text-input event, until a text-input box takes it.
    const std::string& pending_text() const
    {
        return _text;
    }
    std::string take_pending_text();

    bool is_ime_active() const
    {
        return _is_ime_active;
    }

    const Mouse& mouse() const
    {
        return _mouse;
    }

    // The keyboard's NumLock is left alone on this platform.
    void disable_numlock()
    {
    }
    void restore_numlock()
    {
    }

    void _handle_event(const SDL_KeyboardEvent& event);
    void _handle_event(const SDL_TextInputEvent& event);
    void _handle_event(const SDL_TextEditingEvent& event);
    void _handle_event(const SDL_MouseButtonEvent& event);
    void _handle_event(const SDL_MouseMotionEvent& event);

    // One tick, once per event pump.
    void _update();

private:
    KeyState& _state(Key key)
    {
        return _keys[static_cast<int>(key)];
    }
    void _update_modifiers();
    void _hold_back_keys(bool typed_ahead_too);

    std::array<KeyState, key_count> _keys;
    std::set<Key> _pressed_keys;
    // Keys ignored until let go: those whose first event here was a repeat
    // (they went down for another window) and those held back when a
    // screen began.
    std::set<Key> _held_back_keys;
    std::vector<RecentPress> _recent_presses;
    long _press_serial = 0;
    int _modifiers = 0;
    std::string _text;
    // Set by the first text event of a pump: later ones in the same pump
    // add to the pending text instead of replacing it, so letters typed
    // faster than the frames are not lost.
    bool _text_from_this_pump = false;
    bool _is_ime_active = false;
    Mouse _mouse;
};
} // namespace quarn::snail
