#include "input/input_context.hpp"

#include <algorithm>
#include <utility>

#include "config/config.hpp"
#include "game/audio/audio.hpp"
#include "game/state/variables.hpp"
#include "input/key_names.hpp"
#include "input/keybind_manager.hpp"

namespace quarn
{

namespace keybind
{
MacroActionQueue macro_action_queue;
} // namespace keybind



namespace
{

using snail::Key;
constexpr int shift_bit = static_cast<int>(snail::ModKey::shift);
constexpr int alt_bit = static_cast<int>(snail::ModKey::alt);

// The key that gave the last action other than a direction, and for how
// many checks in a row it has been held. Shared by both contexts.
Key last_held_key = Key::none;
int last_held_key_frames = 0;

// No key is held on for the key repeat of ordinary actions.
void forget_held_key()
{
    last_held_key = Key::none;
    last_held_key_frames = 0;
}

// Set while Shift is held alone: its "cancel" comes when it is let go with
// no other key pressed meanwhile. Pressed with a key (Shift+X, "+", a run)
// it is part of that key and cancels nothing. Shared by both contexts.
bool shift_cancel_pending = false;

bool is_modifier_key(Key key)
{
    const auto value = static_cast<int>(key);
    return value >= static_cast<int>(Key::alt) && value <= static_cast<int>(Key::shift_r);
}

// NumLock and CapsLock change what other keys give and act on nothing
// themselves; some senders press NumLock around every keypad key.
bool is_lock_key(Key key)
{
    return key == Key::numlock || key == Key::capslock;
}

// A key that acts by itself when typed: neither a modifier nor a lock key.
bool is_typed_key(Key key)
{
    return !is_modifier_key(key) && !is_lock_key(key);
}

// The actions of the eight directions, in the order the movement check
// tests them (after "escape").
constexpr const char* direction_ids[] = {
    "north", "south", "east", "west", "northwest", "northeast", "southwest", "southeast"};

bool is_nonmovement_key(Key key)
{
    return keybind_is_bindable_key(key) || key == Key::enter;
}

// The held keys, and the keys tapped (down and up) within the last pump:
// those have left the held set already but stay pressed for one tick, so
// a tap shorter than a slow frame still acts.
std::set<Key> keys_held_or_tapped(const snail::Input& input)
{
    auto keys = input.pressed_keys();
    for (int value = 0; value < snail::key_count; ++value)
    {
        const auto key = static_cast<Key>(value);
        const auto& state = input.key_state(key);
        if (state.is_pressed() && state.is_release_pending())
            keys.insert(key);
    }
    return keys;
}

// The keypad key that a main-row sign key stands for when it has no
// action of its own: "-", and "+" typed as Shift+= or as its own key.
std::optional<Keybind> keypad_twin(const Keybind& keybind)
{
    const int others = keybind.modifiers & ~shift_bit;
    if (others != 0)
        return std::nullopt;
    const bool shifted = (keybind.modifiers & shift_bit) != 0;
    if (keybind.main == Key::minus && !shifted)
        return Keybind{Key::keypad_minus, 0};
    if ((keybind.main == Key::equal && shifted) || keybind.main == Key::plus)
        return Keybind{Key::keypad_plus, 0};
    return std::nullopt;
}

// "*" typed on the main row.
bool typed_asterisk(const Keybind& keybind)
{
    return keybind.main == Key::key_8 && keybind.modifiers == shift_bit;
}

} // namespace



std::string MacroActionQueue::pop()
{
    if (_queue.empty())
        return "";
    auto front = std::move(_queue.front());
    _queue.pop_front();
    return front;
}



int input_wait_divisor(int wait)
{
    return std::max(wait, 1);
}



InputContext& InputContext::instance()
{
    static std::optional<InputContext> context;
    if (!context)
        context = create(InputContextType::game);
    return *context;
}



InputContext& InputContext::for_menu()
{
    static std::optional<InputContext> context;
    if (!context)
        context = create(InputContextType::menu);
    return *context;
}



InputContext InputContext::create(InputContextType type)
{
    InputContext context;
    for (const auto category : input_context_types().at(type))
        context._add_actions_from_category(category);
    return context;
}



void InputContext::_add_actions_from_category(ActionCategory category)
{
    for (const auto& [id, action] : keybind::actions)
    {
        if (action.category != category)
            continue;
        _valid_actions.insert(id);
        _actions.push_back(id);
    }
}



bool InputContext::_is_valid_action(const std::string& action_id) const
{
    return _valid_actions.count(action_id) != 0;
}



bool InputContext::_matches(const std::string& action_id, snail::Key key, int modifiers) const
{
    if (!_is_valid_action(action_id))
        return false;
    const auto& binding = KeybindManager::instance().binding(action_id);
    const Keybind keybind{key, modifiers};
    return binding.primary == keybind || binding.alternate == keybind || binding.permanent == keybind ||
        binding.joystick == key;
}



std::optional<Keybind> InputContext::_check_normal_action(const std::set<snail::Key>& held, int modifiers) const
{
    for (const auto key : held)
    {
        if (is_nonmovement_key(key) && !is_lock_key(key))
            return Keybind{key, modifiers};
    }
    return std::nullopt;
}



std::optional<std::string> InputContext::_action_for_key(const Keybind& keybind) const
{
    const auto& manager = KeybindManager::instance();
    for (const auto& id : _actions)
    {
        if (_disabled_categories.count(keybind::actions.at(id).category))
            continue;
        const auto& binding = manager.binding(id);
        if (binding.primary == keybind || binding.alternate == keybind || binding.permanent == keybind ||
            binding.joystick == keybind.main)
            return id;
    }
    return std::nullopt;
}



std::optional<std::string> InputContext::_check_movement_action(const std::set<snail::Key>& held, int modifiers)
{
    int flags = 0;
    const int m = modifiers & ~(shift_bit | alt_bit);
    for (const auto key : held)
    {
        std::string matched;
        const auto direction = std::find_if(std::begin(direction_ids), std::end(direction_ids),
            [&](const char* id) { return _matches(id, key, m); });
        if (_matches("escape", key, m))
            matched = "escape";
        else if (direction != std::end(direction_ids))
            matched = *direction;
        if (matched.empty())
        {
            if (!is_typed_key(key))
                continue;
            return std::nullopt;
        }
        if (matched == "escape")
        {
            key_escape = true;
            if (keywait == 0)
            {
                keywait = 1;
                return "cancel";
            }
            return "";
        }
        // The keys of "east" point left and those of "west" right.
        if (matched == "north")
            flags |= 2;
        else if (matched == "south")
            flags |= 8;
        else if (matched == "east")
            flags |= 1;
        else if (matched == "west")
            flags |= 4;
        else if (matched == "northwest")
        {
            flags = 3;
            _menu_switch_key_held = true;
        }
        else if (matched == "northeast")
        {
            flags = 6;
            _menu_switch_key_held = true;
        }
        else if (matched == "southwest")
            flags = 9;
        else if (matched == "southeast")
            flags = 12;
    }

    if ((modifiers & shift_bit) != 0)
    {
        keybd_wait = keybd_wait % 100 + 100000;
        if (keywait == 0)
        {
            keywait = 1;
            shift_cancel_pending = true;
        }
        if (flags != 0)
            shift_cancel_pending = false;
    }
    else
    {
        keywait = 0;
        if (std::exchange(shift_cancel_pending, false) && flags == 0)
            return "shift_let_go";
    }

    if ((modifiers & alt_bit) != 0)
    {
        switch (flags)
        {
        case 3: return "northwest";
        case 6: return "northeast";
        case 9: return "southwest";
        case 12: return "southeast";
        default: return std::nullopt;
        }
    }
    switch (flags)
    {
    case 1: return "west";
    case 2: return "north";
    case 3: return "northwest";
    case 4: return "east";
    case 6: return "northeast";
    case 8: return "south";
    case 9: return "southwest";
    case 12: return "southeast";
    default: return std::nullopt;
    }
}



std::string InputContext::_delay_movement_action(const std::string& action_id, int modifiers, KeyWaitDelay delay)
{
    const int w0 = keybd_wait;
    if ((modifiers & shift_bit) == 0 && w0 >= 100000)
        keybd_wait = w0 % 100 + 1000;
    const int w = keybd_wait;

    bool pass = false;
    switch (delay)
    {
    case KeyWaitDelay::none: pass = true; break;
    case KeyWaitDelay::walk_run:
    {
        const int walk_wait = input_wait_divisor(g_config.walk_wait);
        const int run_wait = input_wait_divisor(g_config.run_wait);
        const int attack_wait = input_wait_divisor(g_config.attack_wait);
        if (keybd_attacking != 0)
        {
            pass = w0 > 99999 || w % attack_wait == 0;
        }
        else if (g_config.anime_scroll)
        {
            if (w <= g_config.start_run_wait)
            {
                pass = true;
            }
            else if (g_config.scroll_when_run || w0 > 99999 || w % run_wait == 0)
            {
                running = 1;
                pass = true;
            }
        }
        else if (w < g_config.start_run_wait * walk_wait)
        {
            pass = w0 > 99999 || w % walk_wait == 0;
        }
        else
        {
            running = 1;
            pass = w > 99999 || w0 > 99999 || w % run_wait == 0;
        }
        break;
    }
    case KeyWaitDelay::menu:
    default:
    {
        const int select_wait = input_wait_divisor(g_config.select_wait);
        const int select_fast_wait = input_wait_divisor(g_config.select_fast_wait);
        if (w < g_config.select_fast_start_wait * select_wait)
            pass = w % select_wait == 0;
        else
            pass = w > 999 || w % select_fast_wait == 0;
        break;
    }
    }
    return pass ? action_id : "";
}



bool InputContext::_delay_normal_action(const Keybind& keybind)
{
    if (keybind.main != last_held_key)
        last_held_key_frames = 0;
    const int n = last_held_key_frames;
    const int initial = g_config.initial_key_repeat_wait;
    const int repeat = input_wait_divisor(g_config.key_repeat_wait);
    const bool held_back = (n < initial && n != 0) || (n >= initial && n % repeat != 0);
    // The count stops growing long before it could overflow; a multiple of
    // every repeat wait keeps the rhythm.
    last_held_key_frames = n < 1'000'000'000 ? n + 1 : n - 720'720'000 + 1;
    last_held_key = keybind.main;
    return !held_back;
}



std::optional<std::string> InputContext::_handle_macro_action(MacroActionQueue& queue)
{
    while (!queue.empty())
    {
        auto id = queue.pop();
        if (!id.empty() && _is_valid_action(id))
            return id;
    }
    return std::nullopt;
}



std::string InputContext::check_for_command(KeyWaitDelay delay)
{
    _frame_keys.clear();
    _frame_modifiers = 0;
    if (!keybind::macro_action_queue.empty())
    {
        if (auto id = _handle_macro_action(keybind::macro_action_queue))
            return *id;
    }

    _menu_switch_key_held = false;
    key_escape = false;
    if (!read_keys())
    {
        keybd_wait = 0;
        return "";
    }
    const auto& held = _frame_keys;
    const int modifiers = _frame_modifiers;
    if (_frame_has_new_press)
    {
        // A key let go and pressed again is a new press, not a key held on:
        // its pacing starts afresh, even when the game was busy between the
        // two taps (the other characters' turns, an animation) and no check
        // saw the keys let go.
        keybd_wait = 0;
        forget_held_key();
    }
    if (const auto movement = _check_movement_action(held, modifiers))
    {
        if (*movement == "shift_let_go")
        {
            // Nothing is held now: no direction's pacing goes on.
            keybd_wait = 0;
            return "cancel";
        }
        forget_held_key();
        auto action = _delay_movement_action(*movement, modifiers, delay);
        ++keybd_wait;
        return action;
    }

    keybd_wait = 0;
    keybd_attacking = 0;
    running = 0;
    const auto keybind = _check_normal_action(held, modifiers);
    // Shift held with another key is part of that key (Shift+X, "?", "+"):
    // its press gives no "cancel" of its own, not even when the other key
    // is let go first.
    if (keybind && (modifiers & shift_bit) != 0)
    {
        keywait = 1;
        shift_cancel_pending = false;
    }
    auto action = keybind ? _action_for_key(*keybind) : std::nullopt;
    if (keybind && _asterisk_hints > 0 && typed_asterisk(*keybind))
    {
        // The menu's hint names "*": the typed "*" is that key, before the
        // shortcut that Shift+8 stands for elsewhere.
        if (auto hinted = _action_for_key(Keybind{Key::keypad_asterisk, 0}))
            action = std::move(hinted);
    }
    if (!action && keybind)
    {
        // The page keys are named "+" and "-" in the hints: the main-row
        // plus and minus, while bound to nothing, act as the keypad's.
        if (const auto twin = keypad_twin(*keybind))
            action = _action_for_key(*twin);
    }
    if (!action)
    {
        forget_held_key();
        return "";
    }
    return _delay_normal_action(*keybind) ? *action : "";
}



bool InputContext::read_keys()
{
    _frame_keys.clear();
    _frame_modifiers = 0;
    _frame_has_new_press = false;
    auto& input = snail::Input::instance();
    std::set<Key> tapped_at_halt;
    if (_halt_input)
    {
        // Nothing until the keys held when input was halted are let go;
        // what is pressed meanwhile is dropped too.
        const auto& pressed = input.pressed_keys();
        const bool still_held = std::any_of(
            _keys_at_halt.begin(), _keys_at_halt.end(), [&](Key key) { return pressed.count(key) != 0; });
        if (still_held)
        {
            input.take_recent_presses();
            return false;
        }
        _halt_input = false;
        // Keys pressed after the halt act as ever.
        const auto& recent = input.recent_presses();
        const auto before_halt = std::find_if(recent.begin(), recent.end(),
            [this](const snail::Input::RecentPress& press) { return press.serial > _halted_at_press; });
        input.take_recent_presses(static_cast<std::size_t>(before_halt - recent.begin()));
        // A key tapped within the frame of the halt is let go already, but
        // its key-up is not through yet: it belongs to the halt too.
        tapped_at_halt = std::exchange(_keys_at_halt, {});
    }

    // A key pressed since the last check counts once, even when it was let
    // go before this check. Keys typed one after another faster than the
    // frames come act one a check, in the order typed: the keys typed after
    // the first stay for the next checks (the next menu, when this check
    // answers its menu), and are not held in this one. Read together as
    // held keys, they made one action, of the key of lowest code, and the
    // others were lost: the race list took the sex's letter typed just
    // after the race's, and the sex list got none.
    const auto presses = input.take_recent_presses(_presses_of_one_check(input.recent_presses()));
    std::set<Key> taken;
    for (const auto& press : presses)
        taken.insert(press.key);

    // Keys typed and let go already are read with the modifiers held as
    // they were typed: a Shift held now came after them (the Shift of a
    // capital typed next) and is no part of them.
    const auto typed = [](const snail::Input::RecentPress& press) { return is_typed_key(press.key); };
    const bool all_let_go = std::any_of(presses.begin(), presses.end(), typed) &&
        std::all_of(presses.begin(), presses.end(), [&](const snail::Input::RecentPress& press) {
            return !typed(press) || press.let_go_at != 0;
        });
    int modifiers = all_let_go ? 0 : input.modifiers();
    auto held = keys_held_or_tapped(input);
    for (const auto key : tapped_at_halt)
    {
        if (taken.count(key) == 0)
            held.erase(key);
    }
    for (const auto& later : input.recent_presses())
    {
        if (is_typed_key(later.key) && taken.count(later.key) == 0)
            held.erase(later.key);
    }
    for (const auto& press : presses)
    {
        if (!is_modifier_key(press.key))
            _frame_has_new_press = true;
        // A key let go already brings the modifiers it was pressed with.
        held.insert(press.key);
        if (!is_modifier_key(press.key) && press.let_go_at != 0)
            modifiers |= press.modifiers;
    }
    _frame_keys = std::move(held);
    _frame_modifiers = modifiers;
    return true;
}



std::size_t InputContext::_presses_of_one_check(const std::vector<snail::Input::RecentPress>& presses) const
{
    // The first key pressed, with the modifiers and lock keys pressed about
    // it, and the direction keys pressed while the check's direction keys
    // were all still held: two arrows pressed together are one diagonal.
    std::vector<const snail::Input::RecentPress*> keys;
    std::size_t count = 0;
    for (; count < presses.size(); ++count)
    {
        const auto& press = presses[count];
        if (!is_typed_key(press.key))
            continue;
        if (!keys.empty())
        {
            const auto held_with = [&](const snail::Input::RecentPress* earlier) {
                const bool held = earlier->let_go_at == 0 || earlier->let_go_at >= press.serial;
                return held && _is_direction_key(*earlier);
            };
            if (!_is_direction_key(press) || !std::all_of(keys.begin(), keys.end(), held_with))
                break;
        }
        keys.push_back(&press);
    }
    return count;
}



bool InputContext::_is_direction_key(const snail::Input::RecentPress& press) const
{
    const int m = press.modifiers & ~(shift_bit | alt_bit);
    return std::any_of(std::begin(direction_ids), std::end(direction_ids),
        [&](const char* id) { return _matches(id, press.key, m); });
}



void InputContext::halt_input()
{
    const auto& input = snail::Input::instance();
    _halt_input = true;
    _halted_at_press = input.press_serial();
    _keys_at_halt = keys_held_or_tapped(input);
}



std::string InputContext::check_for_command_with_list(int& index)
{
    auto action = check_for_command(KeyWaitDelay::menu);

    if (action == "north")
    {
        snd("core.cursor1");
        const int before = cs;
        cs = cs - 1;
        if (before <= 0)
            cs = std::max(keyrange - 1, 0);
    }
    else if (action == "south")
    {
        snd("core.cursor1");
        cs = cs + 1 < keyrange ? cs + 1 : 0;
    }
    else if (action == "west")
    {
        action = "previous_page";
    }
    else if (action == "east")
    {
        action = "next_page";
    }
    else if (action == "northwest" && _menu_switch_key_held)
    {
        action = "previous_menu";
    }
    else if (action == "northeast" && _menu_switch_key_held)
    {
        action = "next_menu";
    }

    if (cs >= keyrange)
    {
        cs_bk = -1;
        cs = std::max(keyrange - 1, 0);
    }

    if (action == "enter")
        index = cs;
    else if (keybind_action_has_category(action, ActionCategory::selection))
        index = keybind_index_number(action);
    else
        index = -1;
    return action;
}



void InputContext::reset()
{
    snail::Input::instance().forget_pressed_keys();
    key_escape = false;
    forget_held_key();
    shift_cancel_pending = false;
}

} // namespace quarn
