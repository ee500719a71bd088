#pragma once

// The key hint globals (key_wait, key_prev, ... of game/variables.hpp) and
// the selection key labels key_select, which much of the interface shows
// instead of asking the registry. They are rebuilt at start-up and after
// every change in the keybindings menu, key_select first:
//
//     keybind_regenerate_key_select();
//     keybind_regenerate_key_names();

#include <string>

#include "media/input.hpp"

namespace quarn
{

class KeybindManager;

/// Sets each of the 44 key hint globals to the display name of its action.
void keybind_regenerate_key_names();

/// The display name of an action's key: the text form of its primary, else
/// of its alternate, else the name of its joystick key, without a leading
/// "Keypad "; empty for an unregistered action or one without such a key.
std::string _binding_name(const KeybindManager& manager, const std::string& action_id);

/// Rebuilds key_select (20 labels, one per selection action, the last
/// empty) and redraws the key label images.
void keybind_regenerate_key_select();

/// The key of select_<index + 1>'s primary binding; none for no such action.
snail::Key keybind_selection_key_from_index(int index);

/// The label beside an assigned shortcut slot: "11" for "1" with Ctrl, else
/// the text form of the action's primary key.
std::string get_bound_shortcut_key_name_by_action_id(const std::string& action_id);
std::string get_bound_shortcut_key_name_by_index(int index);

} // namespace quarn
