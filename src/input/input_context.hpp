#pragma once

// Input contexts turn the keys held at this moment into one action id per
// frame. There are two: the game context (InputContext::instance()), read by
// the player's turn, and the menu context (InputContext::for_menu()), read
// by every menu, prompt and wait. A context never waits by itself: its
// callers pump the window's events with `await` and then call
// check_for_command once per frame (key_check and cursor_check_ex of
// input_prompts.hpp do both).
//
// Held direction keys are combined into eight directions, Escape and Shift
// give one "cancel" per press, held keys are paced by the frame counts of
// the input options, and ids queued in keybind::macro_action_queue come out
// before any real key.

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "input/keybind.hpp"
#include "media/input.hpp"

namespace quarn
{

/// The pacing rule for held direction keys.
enum class KeyWaitDelay : int
{
    menu = 0,     // menus, prompts, waits
    walk_run = 1, // the player's turn
    none = 2,     // every frame
};

/// Action ids queued by scripts, taken before any real key.
class MacroActionQueue
{
public:
    void push(std::string action_id)
    {
        _queue.push_back(std::move(action_id));
    }
    bool empty() const
    {
        return _queue.empty();
    }
    /// The front id, removed; the empty text when the queue is empty.
    std::string pop();
    void clear()
    {
        _queue.clear();
    }

private:
    std::deque<std::string> _queue;
};

namespace keybind
{
extern MacroActionQueue macro_action_queue;
} // namespace keybind

class InputContext
{
public:
    /// The game context.
    static InputContext& instance();
    /// The menu context.
    static InputContext& for_menu();

    /// Throws std::out_of_range for a type without categories.
    static InputContext create(InputContextType type);

    /// This frame's action id; empty for none.
    std::string check_for_command(KeyWaitDelay delay = KeyWaitDelay::menu);

    /// The frame check of list menus: moves the cursor row `cs` on "north"
    /// and "south", turns "west"/"east" into "previous_page"/"next_page" and
    /// the northwest/northeast keys into "previous_menu"/"next_menu", and
    /// sets `index` to the row chosen by "enter" or a selection key (-1 for
    /// none).
    std::string check_for_command_with_list(int& index);

    void disable_category(ActionCategory category)
    {
        _disabled_categories.insert(category);
    }
    void enable_category(ActionCategory category)
    {
        _disabled_categories.erase(category);
    }

    /// While a menu whose hint names the "*" key is open, "*" typed on the
    /// main row (Shift+8) acts as that key rather than as the digit row's
    /// shortcut; the menu holds an AsteriskHint for as long as it shows the
    /// hint. Other menus keep Shift+8 for the shortcut.
    void hint_asterisk(bool shown)
    {
        _asterisk_hints += shown ? 1 : -1;
    }

    /// Lets go of every held key and modifier and of the key repeat state.
    void reset();

    /// Until no key is held, this context reports nothing; keys pressed
    /// from now on count again once every key held now is let go.
    void halt_input();
    bool is_halted() const
    {
        return _halt_input;
    }

    /// Set in a check in which the key of "northwest" or "northeast" itself
    /// was held.
    bool menu_switch_key_held() const
    {
        return _menu_switch_key_held;
    }

    const std::vector<std::string>& actions() const
    {
        return _actions;
    }

    /// The keys that the last check read: those held then and those pressed
    /// since the check before, even when they were let go already; empty
    /// when the check was halted or took a queued action. Prompts that
    /// answer to keys of their own (a letter beside each choice, the key to
    /// bind) read these after a check, so a tap acts in them exactly as it
    /// does in the menus: once, however short.
    const std::set<snail::Key>& keys_of_last_check() const
    {
        return _frame_keys;
    }
    /// Reads this frame's keys (kept as keys_of_last_check) without making
    /// an action of them; false, with no keys, while input is halted. The
    /// prompts that take any key (the key to bind) read keys this way.
    bool read_keys();

    /// The modifier bits of the last check, with those held when each of
    /// its keys went down.
    int modifiers_of_last_check() const
    {
        return _frame_modifiers;
    }

private:
    InputContext() = default;

    void _add_actions_from_category(ActionCategory category);
    bool _is_valid_action(const std::string& action_id) const;
    bool _matches(const std::string& action_id, snail::Key key, int modifiers) const;
    std::optional<Keybind> _check_normal_action(const std::set<snail::Key>& held, int modifiers) const;
    std::optional<std::string> _action_for_key(const Keybind& keybind) const;
    std::optional<std::string> _check_movement_action(const std::set<snail::Key>& held, int modifiers);

    std::size_t _presses_of_one_check(const std::vector<snail::Input::RecentPress>& presses) const;
    bool _is_direction_key(const snail::Input::RecentPress& press) const;

    std::string _delay_movement_action(const std::string& action_id, int modifiers, KeyWaitDelay delay);
    bool _delay_normal_action(const Keybind& keybind);
    std::optional<std::string> _handle_macro_action(MacroActionQueue& queue);

    std::set<std::string> _valid_actions;
    std::vector<std::string> _actions;
    std::unordered_set<ActionCategory> _disabled_categories;
    int _asterisk_hints = 0;
    bool _menu_switch_key_held = false;
    bool _halt_input = false;
    long _halted_at_press = 0;
    std::set<snail::Key> _keys_at_halt;
    std::set<snail::Key> _frame_keys;
    int _frame_modifiers = 0;
    // A key other than a modifier went down since the check before.
    bool _frame_has_new_press = false;
};


/// Held by a menu for as long as its hint names the "*" key (see
/// InputContext::hint_asterisk); `shown` false holds nothing.
class AsteriskHint
{
public:
    explicit AsteriskHint(bool shown = true)
        : _shown(shown)
    {
        if (_shown)
            InputContext::for_menu().hint_asterisk(true);
    }
    ~AsteriskHint()
    {
        if (_shown)
            InputContext::for_menu().hint_asterisk(false);
    }
    AsteriskHint(const AsteriskHint&) = delete;
    AsteriskHint& operator=(const AsteriskHint&) = delete;

private:
    bool _shown;
};

/// A wait option used as a divisor of the pacing: below 1 counts as 1.
int input_wait_divisor(int wait);

} // namespace quarn
