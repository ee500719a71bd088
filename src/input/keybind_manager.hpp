#pragma once

// The keybinding registry: the keys currently bound to every action of the
// action table. Each action has up to two rebindable keys (primary and
// alternate, always bindable keys), a joystick button and a permanent key
// (an unnamed default such as Escape or an arrow, never saved or shown).
//
// Input contexts look bindings up at every check, so a change takes effect
// at the next frame. The keybindings menu changes them in place and calls
// save() when it is left:
//
//     auto& manager = KeybindManager::instance();
//     auto& binding = manager.binding("wait");
//     if (manager.find_conflicts("wait", pressed).empty())
//         binding.primary = pressed;
//     keybind_regenerate_key_select();
//     keybind_regenerate_key_names();
//     manager.save(); // throws std::runtime_error when the file cannot be written

#include <map>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "input/keybind.hpp"

namespace quarn
{

class KeybindManager
{
public:
    struct Binding
    {
        Keybind primary;
        Keybind alternate;
        snail::Key joystick = snail::Key::none;
        Keybind permanent;
    };

    static KeybindManager& instance();

    // A fresh, empty registry serves tests; the game uses instance().
    KeybindManager();

    bool is_registered(const std::string& action_id) const;

    /// Throws std::runtime_error "Binding for action <id> not registered".
    Binding& binding(const std::string& action_id);
    const Binding& binding(const std::string& action_id) const;

    /// Registers every action of `actions` not yet registered, unbound.
    void initialize_known_actions(const ActionMap& actions);
    /// Sets each action's permanent key from its unnamed default key.
    void load_permanent_bindings(const ActionMap& actions);
    /// Registers every action with its default keys.
    void load_default_bindings(const ActionMap& actions);

    /// Category to action ids, from keybind::actions in table order.
    static std::multimap<ActionCategory, std::string> create_category_to_action_list();

    /// The actions of categories conflicting with `action_id`'s whose
    /// primary or alternate equals `keybind`, the action itself included.
    /// Throws std::out_of_range for an id missing from keybind::actions.
    std::vector<std::string> find_conflicts(const std::string& action_id, const Keybind& keybind) const;

    /// Reads keybindings.json into the registry: every action with its
    /// permanent key and what the file gives, no defaults merged in. A
    /// missing file is created with the defaults; an existing file that
    /// cannot be opened is used as the defaults without being touched.
    /// A malformed file throws an error naming the file and is left whole.
    void load();

    /// Writes the registry to keybindings.json through a temporary file and
    /// a rename; throws std::runtime_error on any failure, leaving the old
    /// file whole.
    void save() const;

    void clear()
    {
        _bindings.clear();
    }

    const tsl::ordered_map<std::string, Binding>& bindings() const
    {
        return _bindings;
    }

private:
    tsl::ordered_map<std::string, Binding> _bindings;
};

} // namespace quarn
