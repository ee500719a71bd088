/*
 * Turns key bindings into the short texts that the interface shows, and selection indices into
 * keys. The two regenerate functions read the KeybindManager and overwrite globals: the key hints
 * through _binding_name, the selection labels through keybind_key_short_name. Those globals are
 * copies, so a changed binding shows in them only after another run. Shortcut labels are built
 * anew on each call instead.
 */
#include "ui/key_hints.hpp"

#include <string_view>
#include <utility>

#include "ui/key_labels.hpp"
#include "legacy/globals.hpp"
#include "input/key_names.hpp"
#include "input/keybind_manager.hpp"

namespace quarn
{

namespace
{

constexpr std::string_view keypad_prefix = "Keypad ";

// Compares enum values as ranges, so it relies on key_0 to key_9, and keypad_0 to keypad_9, being
// consecutive in snail::Key.
bool is_digit_key(snail::Key key)
{
    const auto value = static_cast<int>(key);
    return (value >= static_cast<int>(snail::Key::key_0) && value <= static_cast<int>(snail::Key::key_9)) ||
        (value >= static_cast<int>(snail::Key::keypad_0) && value <= static_cast<int>(snail::Key::keypad_9));
}

} // namespace



std::string _binding_name(const KeybindManager& manager, const std::string& action_id)
{
    if (!manager.is_registered(action_id))
        return "";
    const auto& binding = manager.binding(action_id);
    std::string name;
    if (binding.primary.main != snail::Key::none)
        name = binding.primary.to_string();
    else if (binding.alternate.main != snail::Key::none)
        name = binding.alternate.to_string();
    else if (binding.joystick != snail::Key::none)
        name = keybind_key_name(binding.joystick, false).value_or("");
    // compare looks at no more characters than the name has, so an empty or short name just fails
    // to match. "Keypad 5" becomes "5".
    if (name.compare(0, keypad_prefix.size(), keypad_prefix) == 0)
        name.erase(0, keypad_prefix.size());
    return name;
}



void keybind_regenerate_key_names()
{
    const auto& manager = KeybindManager::instance();
    const std::pair<std::string*, const char*> hints[] = {
        {&key_wait, "wait"},
        {&key_cancel, "cancel"},
        {&key_zap, "zap"},
        {&key_inventory, "inventory"},
        {&key_get, "get"},
        {&key_drop, "drop"},
        {&key_enter, "enter"},
        {&key_eat, "eat"},
        {&key_wear, "wear"},
        {&key_cast, "cast"},
        {&key_drink, "drink"},
        {&key_read, "read"},
        {&key_fire, "fire"},
        {&key_save, "save"},
        {&key_search, "search"},
        {&key_interact, "interact"},
        {&key_identify, "identify"},
        {&key_skill, "skill"},
        {&key_close, "close"},
        {&key_target, "target"},
        {&key_dig, "dig"},
        {&key_use, "use"},
        {&key_bash, "bash"},
        {&key_open, "open"},
        {&key_dip, "dip"},
        {&key_pray, "pray"},
        {&key_offer, "offer"},
        {&key_journal, "journal"},
        {&key_material, "material"},
        {&key_trait, "trait"},
        {&key_give, "give"},
        {&key_throw, "throw"},
        {&key_ammo, "ammo"},
        {&key_help, "help"},
        {&key_prev, "northwest"},
        {&key_next, "northeast"},
        {&key_pageup, "next_page"},
        {&key_pagedown, "previous_page"},
        {&key_mode, "switch_mode"},
        {&key_mode2, "switch_mode_2"},
        {&key_charainfo, "chara_info"},
        {&key_godown, "go_down"},
        {&key_goup, "go_up"},
        {&key_msglog, "message_log"},
    };
    // Each hint is overwritten through its pointer, so an action that has lost its key gets an
    // empty text rather than keeping the old one.
    for (const auto& [global, action_id] : hints)
        *global = _binding_name(manager, action_id);
}



void keybind_regenerate_key_select()
{
    const auto& manager = KeybindManager::instance();
    const auto list = KeybindManager::create_category_to_action_list();
    const auto [first, last] = list.equal_range(ActionCategory::selection);

    key_select.vector().assign(20, "");
    std::size_t i = 0;
    // i advances for a skipped action as well, which keeps label and action in step: if the third
    // action is unregistered, label 2 stays empty and the fourth action still gets label 3.
    for (auto it = first; it != last; ++it, ++i)
    {
        if (!manager.is_registered(it->second))
            continue;
        const auto& binding = manager.binding(it->second);
        const auto& chosen = binding.primary.main != snail::Key::none ? binding.primary : binding.alternate;
        key_select(i) = keybind_key_short_name(chosen.main, chosen.has_modifier(snail::ModKey::shift));
    }

    // Comes last because the images are drawn from the labels in key_select.
    draw_init_key_select_buffer();
}



snail::Key keybind_selection_key_from_index(int index)
{
    // Index 0 stands for select_1. Both checks below come before the binding is read, so an index
    // without an action ends in none.
    const auto id = "select_" + std::to_string(index + 1);
    if (keybind::actions.find(id) == keybind::actions.end())
        return snail::Key::none;
    const auto& manager = KeybindManager::instance();
    if (!manager.is_registered(id))
        return snail::Key::none;
    return manager.binding(id).primary.main;
}



std::string get_bound_shortcut_key_name_by_action_id(const std::string& action_id)
{
    const auto& primary = KeybindManager::instance().binding(action_id).primary;
    // A digit with Ctrl or Shift is shortened to "1" and the key's name, so Ctrl with 2 reads "12"
    // and so does Shift with 2.
    if (is_digit_key(primary.main) &&
        (primary.has_modifier(snail::ModKey::ctrl) || primary.has_modifier(snail::ModKey::shift)))
        return "1" + keybind_key_name(primary.main, false).value_or("");
    return primary.to_string();
}



std::string get_bound_shortcut_key_name_by_index(int index)
{
    return get_bound_shortcut_key_name_by_action_id("shortcut_" + std::to_string(index + 1));
}

} // namespace quarn
