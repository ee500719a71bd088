/*
 * Holds the current keys of each action and fills them from the default keys of the action table.
 * Ids must be registered before their bindings can be fetched, since a lookup of an unknown id
 * throws instead of adding it. Default keys are split by whether they are bindable: those that are
 * go to primary and alternate, the others to the permanent key. Conflict search reads the table
 * for categories and the registry for the keys in use.
 */
#include "input/keybind_manager.hpp"

#include <stdexcept>

#include "input/key_names.hpp"

namespace quarn
{

KeybindManager& KeybindManager::instance()
{
    static KeybindManager the_instance;
    return the_instance;
}



KeybindManager::KeybindManager()
    : _bindings(16)
{
    _bindings.max_load_factor(0.75f);
}



bool KeybindManager::is_registered(const std::string& action_id) const
{
    return _bindings.find(action_id) != _bindings.end();
}



KeybindManager::Binding& KeybindManager::binding(const std::string& action_id)
{
    auto it = _bindings.find(action_id);
    if (it == _bindings.end())
        throw std::runtime_error{"Binding for action " + action_id + " not registered"};
    // Iterators of tsl::ordered_map expose the mapped value as const; value() is the way to a
    // reference that can be changed.
    return it.value();
}



const KeybindManager::Binding& KeybindManager::binding(const std::string& action_id) const
{
    // The cast only shares the lookup, which changes nothing, and the result is const again for
    // the caller.
    return const_cast<KeybindManager&>(*this).binding(action_id);
}



void KeybindManager::initialize_known_actions(const ActionMap& actions)
{
    // emplace leaves an id that is already present untouched, with its keys.
    for (const auto& [id, action] : actions)
        _bindings.emplace(id, Binding{});
}



void KeybindManager::load_permanent_bindings(const ActionMap& actions)
{
    for (const auto& [id, action] : actions)
    {
        for (const auto& keybind : action.default_keybinds)
        {
            // If an action had several unbindable defaults, the last would win.
            if (!keybind_is_bindable_key(keybind.main))
                binding(id).permanent = keybind;
        }
    }
}



void KeybindManager::load_default_bindings(const ActionMap& actions)
{
    initialize_known_actions(actions);
    load_permanent_bindings(actions);
    for (const auto& [id, action] : actions)
    {
        auto& b = binding(id);
        for (const auto& keybind : action.default_keybinds)
        {
            if (!keybind_is_bindable_key(keybind.main))
                continue;
            // Only empty slots are filled, in default order. Defaults of bindable X, unbindable Y,
            // bindable Z give primary X and alternate Z, with Y already stored as permanent; a
            // third bindable key would be dropped.
            if (b.primary.main == snail::Key::none)
                b.primary = keybind;
            else if (b.alternate.main == snail::Key::none)
                b.alternate = keybind;
        }
    }
}



std::multimap<ActionCategory, std::string> KeybindManager::create_category_to_action_list()
{
    std::multimap<ActionCategory, std::string> result;
    // A multimap keeps equal keys in insertion order, so ids stay in table order within their
    // category.
    for (const auto& [id, action] : keybind::actions)
        result.emplace(action.category, id);
    return result;
}



std::vector<std::string> KeybindManager::find_conflicts(const std::string& action_id, const Keybind& keybind) const
{
    const auto category = keybind::actions.at(action_id).category;
    const auto conflicting = keybind_conflicting_action_categories(category);
    std::vector<std::string> result;
    for (const auto& [id, action] : keybind::actions)
    {
        if (conflicting.count(action.category) == 0)
            continue;
        const auto& b = binding(id);
        // Equality covers the modifiers, so "a" and "Ctrl+A" do not conflict. Joystick and
        // permanent keys are not compared.
        if (b.primary == keybind || b.alternate == keybind)
            result.push_back(id);
    }
    return result;
}

} // namespace quarn
