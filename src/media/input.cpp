/*
 * Turns SDL keyboard, mouse and text events into state that the game can poll. Event handlers mark
 * keys and buttons as pressed or let go, and the update step then advances their held counts,
 * which the query methods read. A key that goes down and up between two updates stays pressed for
 * one count, so a quick tap is not lost. Beside this state, a list of recent presses keeps their
 * order and modifiers for callers that take them later. Held-back keys are ignored until their
 * key-up arrives, and the generic modifier keys are worked out from the left and right ones.
 */
#include "media/input.hpp"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include <SDL.h>

namespace quarn::snail
{
Key key_from_sdl_keycode(int keycode)
{
    // Built once, on the first call. The generic alt, ctrl, gui and shift are missing on purpose
    // from the results: SDL reports a left or right key, and _update_modifiers derives the generic
    // one.
    static const std::unordered_map<int, Key> table{
        {SDLK_0, Key::key_0},
        {SDLK_1, Key::key_1},
        {SDLK_2, Key::key_2},
        {SDLK_3, Key::key_3},
        {SDLK_4, Key::key_4},
        {SDLK_5, Key::key_5},
        {SDLK_6, Key::key_6},
        {SDLK_7, Key::key_7},
        {SDLK_8, Key::key_8},
        {SDLK_9, Key::key_9},
        {SDLK_a, Key::key_a},
        {SDLK_b, Key::key_b},
        {SDLK_c, Key::key_c},
        {SDLK_d, Key::key_d},
        {SDLK_e, Key::key_e},
        {SDLK_f, Key::key_f},
        {SDLK_g, Key::key_g},
        {SDLK_h, Key::key_h},
        {SDLK_i, Key::key_i},
        {SDLK_j, Key::key_j},
        {SDLK_k, Key::key_k},
        {SDLK_l, Key::key_l},
        {SDLK_m, Key::key_m},
        {SDLK_n, Key::key_n},
        {SDLK_o, Key::key_o},
        {SDLK_p, Key::key_p},
        {SDLK_q, Key::key_q},
        {SDLK_r, Key::key_r},
        {SDLK_s, Key::key_s},
        {SDLK_t, Key::key_t},
        {SDLK_u, Key::key_u},
        {SDLK_v, Key::key_v},
        {SDLK_w, Key::key_w},
        {SDLK_x, Key::key_x},
        {SDLK_y, Key::key_y},
        {SDLK_z, Key::key_z},
        {SDLK_F1, Key::f1},
        {SDLK_F2, Key::f2},
        {SDLK_F3, Key::f3},
        {SDLK_F4, Key::f4},
        {SDLK_F5, Key::f5},
        {SDLK_F6, Key::f6},
        {SDLK_F7, Key::f7},
        {SDLK_F8, Key::f8},
        {SDLK_F9, Key::f9},
        {SDLK_F10, Key::f10},
        {SDLK_F11, Key::f11},
        {SDLK_F12, Key::f12},
        {SDLK_F13, Key::f13},
        {SDLK_F14, Key::f14},
        {SDLK_F15, Key::f15},
        {SDLK_F16, Key::f16},
        {SDLK_F17, Key::f17},
        {SDLK_F18, Key::f18},
        {SDLK_F19, Key::f19},
        {SDLK_F20, Key::f20},
        {SDLK_F21, Key::f21},
        {SDLK_F22, Key::f22},
        {SDLK_F23, Key::f23},
        {SDLK_F24, Key::f24},
        {SDLK_UP, Key::up},
        {SDLK_DOWN, Key::down},
        {SDLK_LEFT, Key::left},
        {SDLK_RIGHT, Key::right},
        {SDLK_INSERT, Key::insert},
        {SDLK_CLEAR, Key::clear},
        {SDLK_NUMLOCKCLEAR, Key::numlock},
        {SDLK_CAPSLOCK, Key::capslock},
        {SDLK_HOME, Key::home},
        {SDLK_END, Key::end},
        {SDLK_PAGEUP, Key::pageup},
        {SDLK_PAGEDOWN, Key::pagedown},
        {SDLK_APPLICATION, Key::application},
        {SDLK_PRINTSCREEN, Key::printscreen},
        {SDLK_LALT, Key::alt_l},
        {SDLK_LCTRL, Key::ctrl_l},
        {SDLK_LGUI, Key::gui_l},
        {SDLK_LSHIFT, Key::shift_l},
        {SDLK_RALT, Key::alt_r},
        {SDLK_RCTRL, Key::ctrl_r},
        {SDLK_RGUI, Key::gui_r},
        {SDLK_RSHIFT, Key::shift_r},
        {SDLK_SPACE, Key::space},
        {SDLK_TAB, Key::tab},
        {SDLK_RETURN, Key::enter},
        {SDLK_ESCAPE, Key::escape},
        {SDLK_BACKSPACE, Key::backspace},
        {SDLK_DELETE, Key::del},
        {SDLK_EQUALS, Key::equal},
        {SDLK_BACKQUOTE, Key::backquote},
        {SDLK_QUOTE, Key::quote},
        {SDLK_BACKSLASH, Key::backslash},
        {SDLK_COMMA, Key::comma},
        {SDLK_MINUS, Key::minus},
        {SDLK_PERIOD, Key::period},
        {SDLK_RIGHTBRACKET, Key::right_bracket},
        {SDLK_LEFTBRACKET, Key::left_bracket},
        {SDLK_SEMICOLON, Key::semicolon},
        {SDLK_SLASH, Key::slash},
        {SDLK_AMPERSAND, Key::ampersand},
        {SDLK_ASTERISK, Key::asterisk},
        {SDLK_AT, Key::at},
        {SDLK_CARET, Key::caret},
        {SDLK_COLON, Key::colon},
        {SDLK_DOLLAR, Key::dollar},
        {SDLK_EXCLAIM, Key::exclamation},
        {SDLK_GREATER, Key::greater},
        {SDLK_HASH, Key::hash},
        {SDLK_LEFTPAREN, Key::left_paren},
        {SDLK_LESS, Key::less},
        {SDLK_PERCENT, Key::percent},
        {SDLK_PLUS, Key::plus},
        {SDLK_QUESTION, Key::question},
        {SDLK_QUOTEDBL, Key::quote_double},
        {SDLK_RIGHTPAREN, Key::right_paren},
        {SDLK_UNDERSCORE, Key::underscore},
        {SDLK_KP_0, Key::keypad_0},
        {SDLK_KP_1, Key::keypad_1},
        {SDLK_KP_2, Key::keypad_2},
        {SDLK_KP_3, Key::keypad_3},
        {SDLK_KP_4, Key::keypad_4},
        {SDLK_KP_5, Key::keypad_5},
        {SDLK_KP_6, Key::keypad_6},
        {SDLK_KP_7, Key::keypad_7},
        {SDLK_KP_8, Key::keypad_8},
        {SDLK_KP_9, Key::keypad_9},
        {SDLK_KP_A, Key::keypad_a},
        {SDLK_KP_B, Key::keypad_b},
        {SDLK_KP_C, Key::keypad_c},
        {SDLK_KP_D, Key::keypad_d},
        {SDLK_KP_E, Key::keypad_e},
        {SDLK_KP_F, Key::keypad_f},
        {SDLK_KP_BACKSPACE, Key::keypad_backspace},
        {SDLK_KP_SPACE, Key::keypad_space},
        {SDLK_KP_TAB, Key::keypad_tab},
        {SDLK_KP_PERIOD, Key::keypad_period},
        {SDLK_KP_PLUS, Key::keypad_plus},
        {SDLK_KP_MINUS, Key::keypad_minus},
        {SDLK_KP_MULTIPLY, Key::keypad_asterisk},
        {SDLK_KP_DIVIDE, Key::keypad_slash},
        {SDLK_KP_PLUSMINUS, Key::keypad_plus_minus},
        {SDLK_KP_ENTER, Key::keypad_enter},
        {SDLK_KP_EQUALS, Key::keypad_equal},    };
    const auto it = table.find(keycode);
    // A keycode outside the table gives Key::none, which the keyboard handler drops before it
    // touches any state.
    return it == table.end() ? Key::none : it->second;
}

void KeyState::_press()
{
    // The held count is kept, so the system's own key repeats change nothing.
    // A key let go within this pump and pressed again is held, no tap.
    _pressed = true;
    _release_pending = false;
}

void KeyState::_release()
{
    // A count of -1 on a pressed key means that no tick has seen it yet. Resetting it here would
    // hide the tap, so the key stays pressed and the update step resets it once its count has
    // reached 0.
    if (_pressed && _held_count == -1)
    {
        // Down and up before any tick: seen as pressed for one tick.
        _release_pending = true;
        return;
    }
    _reset();
}

void KeyState::_reset()
{
    _pressed = false;
    _release_pending = false;
    // One below the first tick's value, so that the tick after a press brings the count to exactly
    // 0, the value that was_pressed_just_now tests for keys.
    _held_count = -1;
}

void KeyState::_tick()
{
    if (_pressed)
        ++_held_count;
}

void Mouse::_handle_event(const SDL_MouseButtonEvent& event)
{
    // The position is taken before the button is checked, so a button outside the five tracked
    // ones still moves the pointer.
    _x = event.x;
    _y = event.y;
    if (event.button < 1 || event.button > 5)
        return;
    // SDL numbers buttons from 1 and the array starts at 0: the left button, 1, is entry 0.
    auto& state = _buttons[event.button - 1];
    // A click let go before the next pump still counts as pressed for
    // that pump, as a tapped key does.
    if (event.type == SDL_MOUSEBUTTONDOWN)
        state._press();
    else if (event.type == SDL_MOUSEBUTTONUP)
        state._release();
}

void Mouse::_handle_event(const SDL_MouseMotionEvent& event)
{
    _x = event.x;
    _y = event.y;
}

void Mouse::update()
{
    for (auto& button : _buttons)
    {
        // The check must come before the tick. For a click made and let go before one update, the
        // first update finds -1 and ticks to 0, so the click is seen; the second finds 0 and
        // resets it, and the tick then does nothing. Ticking first would end the click before it
        // could be seen.
        if (button.is_release_pending() && button.held_count() == 0)
            button._reset();
        button._tick();
    }
}

Input& Input::instance()
{
    // Every caller shares this one object, built on the first call.
    static Input the_instance;
    return the_instance;
}

bool Input::is_pressed(Key key, int step) const
{
    // A step of 0 would divide by zero below.
    if (step < 1)
        step = 1;
    const auto& state = key_state(key);
    // With step 3 a held key answers true at counts 0, 3 and 6. Before its first tick the count is
    // -1, which passes only for step 1, as -1 % 1 is 0 while -1 % 3 is -1.
    return state.is_pressed() && state.held_count() % step == 0;
}

bool Input::was_pressed_just_now(Key key) const
{
    const auto& state = key_state(key);
    return state.is_pressed() && state.held_count() == 0;
}

bool Input::is_pressed(Mouse::Button button) const
{
    return _mouse.button(button).is_pressed();
}

bool Input::was_pressed_just_now(Mouse::Button button) const
{
    return _mouse.button(button).is_pressed();
}

std::string Input::take_pending_text()
{
    std::string text;
    // The swap empties the pending text, so the same typing is not handed out twice.
    text.swap(_text);
    return text;
}

void Input::_handle_event(const SDL_KeyboardEvent& event)
{
    const Key key = key_from_sdl_keycode(event.keysym.sym);
    if (key == Key::none)
        return;

    if (event.type == SDL_KEYDOWN)
    {
        // A key held back waits for its key-up. A repeat of a key whose
        // key-down this window never saw was pressed for another window
        // (the launcher's Enter, held while the game's window took the
        // focus): it is held back too.
        if (_held_back_keys.count(key) != 0 || (event.repeat != 0 && !key_state(key).is_pressed()))
        {
            _held_back_keys.insert(key);
            return;
        }
        // The system's own repeats of a held key are no new press; a key
        // let go within this pump and pressed again is.
        const auto& state = key_state(key);
        // Must be tested before _press below, which sets the pressed flag and clears the pending
        // release that tell a new press from a repeat.
        if (!state.is_pressed() || (state.is_release_pending() && event.repeat == 0))
            _recent_presses.push_back(RecentPress{key, 0, 0, ++_press_serial, 0});
        // The modifiers are worked out from the key states, so the press has to be stored first.
        _state(key)._press();
        _pressed_keys.insert(key);
        _update_modifiers();
        // A modifier held at any moment while a key is down goes with its
        // press, whichever went down first.
        for (auto& press : _recent_presses)
        {
            // Bits are only added, so letting go of Shift before X does not take Shift from X's
            // record. A press already let go is left as it was.
            if (press.let_go_at == 0)
                press.modifiers |= _modifiers;
        }
        return;
    }
    if (_held_back_keys.erase(key) != 0)
    {
        // Its next key-down is a press again.
        _state(key)._reset();
        _update_modifiers();
        return;
    }
    for (auto& press : _recent_presses)
    {
        if (press.key == key && press.let_go_at == 0)
            press.let_go_at = _press_serial;
    }
    _state(key)._release();
    _pressed_keys.erase(key);
    // A modifier tapped before any tick still reads as pressed here because its release is
    // pending, so its bit stays until _update ends the tap.
    _update_modifiers();
}

void Input::_update_modifiers()
{
    struct Generic
    {
        Key key;
        Key left;
        Key right;
        ModKey bit;
    };
    static constexpr Generic generics[] = {
        {Key::alt, Key::alt_l, Key::alt_r, ModKey::alt},
        {Key::ctrl, Key::ctrl_l, Key::ctrl_r, ModKey::ctrl},
        {Key::gui, Key::gui_l, Key::gui_r, ModKey::gui},
        {Key::shift, Key::shift_l, Key::shift_r, ModKey::shift},
    };
    for (const auto& generic : generics)
    {
        const int bit = static_cast<int>(generic.bit);
        // A held-back modifier still has its pressed flag set, so the set of held-back keys has to
        // be asked as well.
        const auto held = [this](Key key) { return key_state(key).is_pressed() && _held_back_keys.count(key) == 0; };
        if (held(generic.left) || held(generic.right))
        {
            // _press keeps the held count, so the generic key goes on counting when one side is
            // let go while the other is still down.
            _state(generic.key)._press();
            _modifiers |= bit;
        }
        else
        {
            // No pending release is needed here: a tapped left or right key stays pressed for its
            // own tick, and the generic key stays down with it.
            _state(generic.key)._reset();
            _modifiers &= ~bit;
        }
    }
}

void Input::_handle_event(const SDL_TextInputEvent& event)
{
    // The first text after an update replaces what nobody took, and later ones append: with "a"
    // left over, new events "b" and "c" give "bc".
    if (_text_from_this_pump)
        _text += event.text;
    else
        _text = event.text;
    _text_from_this_pump = true;
    if (_is_ime_active)
    {
        // The Enter that commits a composition must not also act as Enter.
        _state(Key::enter)._reset();
        _state(Key::keypad_enter)._reset();
        _is_ime_active = false;
    }
}

void Input::_handle_event(const SDL_TextEditingEvent&)
{
    // Stays set until the next text input event, which takes it as the end of the composition.
    _is_ime_active = true;
}

void Input::_handle_event(const SDL_MouseButtonEvent& event)
{
    _mouse._handle_event(event);
}

void Input::_handle_event(const SDL_MouseMotionEvent& event)
{
    _mouse._handle_event(event);
}

void Input::note_look()
{
    for (auto& press : _recent_presses)
        ++press.looks;
    // A press outlives two looks and is dropped at the third, so old typing does not reach a later
    // screen.
    std::erase_if(_recent_presses, [](const RecentPress& press) { return press.looks > 2; });
}

std::vector<Input::RecentPress> Input::take_recent_presses(std::size_t count)
{
    // Asking for as many as there are, or more, hands over the whole list and leaves it empty;
    // this also keeps the iterator below within range.
    if (count >= _recent_presses.size())
        return std::exchange(_recent_presses, {});
    const auto end = _recent_presses.begin() + static_cast<std::ptrdiff_t>(count);
    // Presses are appended as they happen, so the front of the list holds the oldest. They are
    // copied before the erase removes them.
    std::vector<RecentPress> taken(_recent_presses.begin(), end);
    _recent_presses.erase(_recent_presses.begin(), end);
    return taken;
}

void Input::_hold_back_keys(bool typed_ahead_too)
{
    for (int index = 0; index < key_count; ++index)
    {
        const auto key = static_cast<Key>(index);
        // The generic modifier keys follow their left and right keys.
        if (key == Key::alt || key == Key::ctrl || key == Key::gui || key == Key::shift)
            continue;
        const auto& state = _keys[index];
        // A key with a pending release has already had its key-up. Held back, it would wait for
        // another one and swallow the next real press.
        if (!state.is_pressed() || state.is_release_pending())
            continue;
        const auto typed_ahead = [key](const RecentPress& press) { return press.key == key; };
        // A press still in the list has not been taken yet, so its key is left alone unless the
        // caller wants those held back too.
        if (!typed_ahead_too && std::any_of(_recent_presses.begin(), _recent_presses.end(), typed_ahead))
            continue;
        _held_back_keys.insert(key);
        _pressed_keys.erase(key);
    }
    // Drops the bits of modifiers that have just been held back.
    _update_modifiers();
}

void Input::hold_back_held_keys()
{
    // Keys whose presses are still waiting in the list stay active, unlike in forget_pressed_keys,
    // which discards those presses too.
    _hold_back_keys(false);
}

void Input::forget_pressed_keys()
{
    // A key held now waits for its key-up: its system repeats are no press.
    _hold_back_keys(true);
    _pressed_keys.clear();
    _recent_presses.clear();
    // Cleared by hand because a tapped modifier with a pending release is not held back, so its
    // bit can survive the call above.
    _modifiers = 0;
}

void Input::_update()
{
    _text_from_this_pump = false;
    _mouse.update();
    bool modifier_let_go = false;
    for (int index = 0; index < key_count; ++index)
    {
        auto& state = _keys[index];
        // As for the mouse buttons, the reset comes before the tick, so a tapped key keeps its
        // count of 0 until the next update.
        if (state.is_release_pending() && state.held_count() == 0)
        {
            state._reset();
            _pressed_keys.erase(static_cast<Key>(index));
            // The range test relies on Key listing the left and right modifiers in one unbroken
            // run from alt_l to shift_r; a new key placed there would count as a modifier.
            modifier_let_go = modifier_let_go ||
                (index >= static_cast<int>(Key::alt_l) && index <= static_cast<int>(Key::shift_r));
        }
        state._tick();
    }
    // A modifier tapped within one pump is let go only now: without this its
    // bit would stay set until the next key event, and a quick Shift+X would
    // leave Shift held for the menu it opens.
    if (modifier_let_go)
        _update_modifiers();
}
} // namespace quarn::snail
