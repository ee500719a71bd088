/*
 * Keeps one table from key code to key name and answers lookups in both directions from it,
 * together with short labels. key_names() builds the table on its first call and the lookups share
 * it, so a key added there becomes bindable, printable and parseable at once. Plain names must
 * differ from each other, and so must Shift names, since the reverse lookup returns the first
 * match of an unordered walk.
 */
#include "input/key_names.hpp"

#include <utility>
#include <vector>

namespace quarn
{

namespace
{

using snail::Key;

Key key_at(int value)
{
    return static_cast<Key>(value);
}

std::unordered_map<Key, KeyName> build_key_names()
{
    std::unordered_map<Key, KeyName> names;
    const auto add = [&](Key key, std::string name, std::optional<std::string> shifted = std::nullopt) {
        names.emplace(key, KeyName{std::move(name), std::move(shifted)});
    };

    // The loops add an offset to a first code, so digits, letters, function keys and keypad keys
    // must each have consecutive codes in the media layer. Digits get no Shift name; Shift with 8
    // is therefore written "Shift+8".
    for (int i = 0; i < 10; ++i)
        add(key_at(static_cast<int>(Key::key_0) + i), std::to_string(i));
    for (int i = 0; i < 26; ++i)
    {
        const char lower = static_cast<char>('a' + i);
        const char upper = static_cast<char>('A' + i);
        add(key_at(static_cast<int>(Key::key_a) + i), std::string(1, lower), std::string(1, upper));
    }
    for (int i = 0; i < 24; ++i)
        add(key_at(static_cast<int>(Key::f1) + i), "F" + std::to_string(i + 1));

    add(Key::insert, "Insert");
    add(Key::clear, "Clear");
    add(Key::home, "Home");
    add(Key::end, "End");
    add(Key::pageup, "Page Up");
    add(Key::pagedown, "Page Down");
    add(Key::application, "Application");
    add(Key::printscreen, "Print Screen");
    add(Key::space, "Space");
    add(Key::tab, "Tab");
    add(Key::backspace, "Backspace");
    add(Key::del, "Delete");
    add(Key::equal, "=", "+");
    add(Key::backquote, "`", "~");
    add(Key::quote, "'", "\"");
    add(Key::backslash, "\\", "|");
    add(Key::comma, ",", "<");
    add(Key::minus, "-", "_");
    add(Key::period, ".", ">");
    add(Key::semicolon, ";", ":");
    add(Key::slash, "/", "?");
    add(Key::colon, ":", "*");

    for (int i = 0; i < 10; ++i)
        add(key_at(static_cast<int>(Key::keypad_0) + i), "Keypad " + std::to_string(i));
    for (int i = 0; i < 6; ++i)
        add(key_at(static_cast<int>(Key::keypad_a) + i), std::string{"Keypad "} + static_cast<char>('a' + i));
    add(Key::keypad_backspace, "Keypad Backspace");
    add(Key::keypad_space, "Keypad Space");
    add(Key::keypad_tab, "Keypad Tab");
    add(Key::keypad_period, "Keypad .");
    add(Key::keypad_plus, "Keypad +");
    add(Key::keypad_minus, "Keypad -");
    add(Key::keypad_asterisk, "Keypad *");
    add(Key::keypad_slash, "Keypad /");
    add(Key::keypad_plus_minus, "Keypad +-");
    add(Key::keypad_enter, "Keypad Enter");
    add(Key::keypad_equal, "Keypad =");
    return names;
}

constexpr std::string_view keypad_prefix = "Keypad ";

} // namespace



const std::unordered_map<snail::Key, KeyName>& key_names()
{
    static const auto names = build_key_names();
    return names;
}



std::optional<std::string> keybind_key_name(snail::Key key, bool shifted)
{
    const auto it = key_names().find(key);
    if (it == key_names().end())
        return std::nullopt;
    // Passing a missing Shift name on as none matters: Keybind::to_string then writes "Shift+" in
    // front, as in "Shift+F1".
    if (shifted)
        return it->second.shifted_name;
    return it->second.name;
}



std::string keybind_key_short_name(snail::Key key, bool shifted)
{
    auto name = keybind_key_name(key, shifted);
    if (!name)
        return "";
    // "Keypad 5" becomes "5", while "Keypad Enter" is cut to "Enter" and, being longer than one
    // character, gives the empty text.
    if (name->size() >= keypad_prefix.size() && name->compare(0, keypad_prefix.size(), keypad_prefix) == 0)
        name->erase(0, keypad_prefix.size());
    return name->size() <= 1 ? *name : "";
}



std::optional<snail::Key> keybind_key_code(const std::string& name, bool shifted)
{
    for (const auto& [key, entry] : key_names())
    {
        // Case decides: "a" is found as a plain name and "A" as a Shift name, both for the same
        // key.
        if (shifted ? (entry.shifted_name && *entry.shifted_name == name) : entry.name == name)
            return key;
    }
    return std::nullopt;
}



bool keybind_is_bindable_key(snail::Key key)
{
    return keybind_key_name(key, false).has_value();
}



bool keybind_is_joystick_key(snail::Key)
{
    return false;
}

} // namespace quarn
