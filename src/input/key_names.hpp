#pragma once

// Key names: the names under which keys appear in the keybindings file,
// the keybindings menu and key hints. A key is bindable exactly when it has
// a name; keys without one (Escape, Enter, the arrows, the modifiers) can
// only be an action's permanent key.

#include <optional>
#include <string>
#include <unordered_map>

#include "media/input.hpp"

namespace quarn
{

struct KeyName
{
    std::string name;
    /// The name of the key pressed with Shift ("A" for "a"); letters and
    /// some punctuation keys only.
    std::optional<std::string> shifted_name;
};

/// The fixed table of the 109 named keys.
const std::unordered_map<snail::Key, KeyName>& key_names();

/// The key's name, or its Shift name when `shifted`; none when the key has
/// no entry or no Shift name.
std::optional<std::string> keybind_key_name(snail::Key key, bool shifted);

/// A label of at most one character for key badges: the name without a
/// leading "Keypad ", or the empty text when that is longer than one
/// character.
std::string keybind_key_short_name(snail::Key key, bool shifted);

/// The key whose name (or Shift name, when `shifted`) is exactly `name`.
std::optional<snail::Key> keybind_key_code(const std::string& name, bool shifted);

bool keybind_is_bindable_key(snail::Key key);

/// Joystick buttons are not keys of the media layer: always false.
bool keybind_is_joystick_key(snail::Key key);

} // namespace quarn
