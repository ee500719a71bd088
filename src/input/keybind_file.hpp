#pragma once

// The keybindings file keybindings.json, beside the executable and shared
// by all profiles:
//
//     {
//       core: {
//         wait: {
//           alternate: "Keypad 5",
//           primary: ".",
//         },
//         ...
//       },
//     }
//
// Only "core" is read; every member is optional; permanent keys are never
// stored. The registry's load() and save() (keybind_manager.hpp) go through
// the reader and writer here.

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>

#include "app/json5.hpp"
#include "input/keybind_manager.hpp"

namespace quarn
{

/// Start-up: fills the action table and loads the keybindings file.
void initialize_keybindings();

class KeybindDeserializer
{
public:
    /// `file_name` starts every line logged for a skipped entry, so that a
    /// player with several profiles knows which file is meant.
    explicit KeybindDeserializer(KeybindManager& manager, std::string file_name = "[string]")
        : _manager(manager)
        , _file_name(std::move(file_name))
    {
    }

    /// Reads and applies the whole document. Throws json5::syntax_error for
    /// malformed text and json5::invalid_type_error when the root or its
    /// member "core" is not an object (a missing "core" included).
    void load(std::istream& in);

    /// Applies every member of `object` whose value is an object.
    void visit_object(const json5::object_type& object);

    /// Applies one action's bindings; an unregistered id is ignored.
    void visit_keybinding(const std::string& action_id, const json5::value& value);

private:
    /// Logs "<file>: Skipped the entry <entry>: <why>".
    void _skipped(const std::string& entry, const char* why) const;

    KeybindManager& _manager;
    std::string _file_name;
};

class KeybindSerializer
{
public:
    explicit KeybindSerializer(const KeybindManager& manager)
        : _manager(manager)
    {
    }

    /// The whole document as printed text.
    std::string to_text() const;

    /// Writes to_text() to the stream.
    void save(std::ostream& out) const;

private:
    static std::optional<std::string> _serialize_keybind(const Keybind& keybind);
    static std::optional<std::string> _serialize_joystick_key(snail::Key key);

    const KeybindManager& _manager;
};

/// Keybind::from_string of the string member `name` of `value`; none when
/// `value` is no object, the member is missing or not a string, or the text
/// names no key.
std::optional<Keybind> _deserialize_keybind(const json5::value& value, const std::string& name);

} // namespace quarn
