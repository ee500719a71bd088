/*
 * Reads the keybindings file into the registry and writes the registry back as JSON5 text. At
 * start-up the action table is filled first, because loading takes the ids it accepts and the
 * permanent keys from it. Loading then parses the text, checks the outer structure and applies
 * entries one by one to bindings already registered. A wrong outer structure throws, while an
 * unusable entry inside "core" is logged and passed over, so the rest of the player's keys
 * survive. Saving turns the registry into text and hands it to a file replacement.
 */
#include "input/keybind_file.hpp"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "app/log.hpp"
#include "input/key_names.hpp"
#include "lua_env/replace_file.hpp"

namespace quarn
{

// The table has to be filled before load(), which walks keybind::actions to register ids; with an
// empty table each entry of the file would be skipped as unknown.
void initialize_keybindings()
{
    auto& manager = KeybindManager::instance();
    initialize_keybind_actions(keybind::actions);
    manager.load();
}



void KeybindManager::load()
{
    // Registration below does not overwrite an existing id, so without this a second load would
    // keep old keys for fields that the file leaves out.
    _bindings.clear();
    const auto path = filesystem::files::keybinding_config();
    const auto path_text = lib::filesystem::to_u8string(path);

    std::ifstream in{path.native(), std::ios::binary};
    if (!in)
    {
        // symlink_status looks at the link itself, so a link whose target is gone still counts as
        // existing and is not replaced. The error_code form reports a failed query through the
        // status instead of throwing.
        boost::system::error_code ec;
        const auto status = boost::filesystem::symlink_status(path, ec);
        load_default_bindings(keybind::actions);
        if (status.type() == boost::filesystem::file_not_found)
        {
            save();
        }
        else
        {
            // Never replace a file that may hold the player's bindings.
            log::warn("keybinding")
                << "Cannot read " << path_text << "; the default bindings are used and the file is left as it is.";
        }
        return;
    }

    // Both calls precede the reader: visit_keybinding accepts registered ids only, and
    // load_permanent_bindings throws for an id that is not registered. An action absent from the
    // file therefore ends up with its permanent key alone.
    initialize_known_actions(keybind::actions);
    load_permanent_bindings(keybind::actions);
    try
    {
        KeybindDeserializer{*this, path_text}.load(in);
    }
    catch (const json5::syntax_error& e)
    {
        // Caught ahead of the general handler so that malformed text keeps its own exception type;
        // the other standard exceptions leave as std::runtime_error, also with the path in front.
        throw json5::syntax_error{path_text + ": " + e.what()};
    }
    catch (const std::exception& e)
    {
        throw std::runtime_error{path_text + ": " + e.what()};
    }
}



void KeybindManager::save() const
{
    const auto path = filesystem::files::keybinding_config();
    // The text is complete before replace_file is entered, so an error while building it cannot
    // touch the file.
    lua::replace_file(path, KeybindSerializer{*this}.to_text(), "Failed to open: ");
}



void KeybindDeserializer::load(std::istream& in)
{
    std::string text{std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{}};
    if (in.bad())
        throw std::runtime_error{"failed to read file"};

    const auto root = json5::parse(text);
    if (!root.is_object())
        throw json5::invalid_type_error{root.get_type(), json5::value_type::object};
    const auto& members = root.get<json5::object_type>();
    // Other top-level members are only reported; they do not stop the load.
    for (const auto& [name, ignored] : members)
    {
        if (name != "core")
            _skipped(name, "only core holds bindings");
    }
    const auto core = members.find("core");
    // A missing "core" is reported as null found where an object was expected.
    if (core == members.end())
        throw json5::invalid_type_error{json5::value_type::null, json5::value_type::object};
    if (!core->second.is_object())
        throw json5::invalid_type_error{core->second.get_type(), json5::value_type::object};
    visit_object(core->second.get<json5::object_type>());
}



void KeybindDeserializer::_skipped(const std::string& entry, const char* why) const
{
    log::warn("keybinding") << _file_name << ": Skipped the entry " << entry << ": " << why;
}



void KeybindDeserializer::visit_object(const json5::object_type& object)
{
    for (const auto& [name, value] : object)
    {
        if (value.is_object())
            visit_keybinding(name, value);
        else
            _skipped("core." + name, "not an object");
    }
}



void KeybindDeserializer::visit_keybinding(const std::string& action_id, const json5::value& value)
{
    if (!_manager.is_registered(action_id))
    {
        _skipped("core." + action_id, "no such action");
        return;
    }
    // A reference into the registry, so the assignments below take effect at once.
    auto& binding = _manager.binding(action_id);
    const auto& members = value.get<json5::object_type>();
    // Every field that is there but cannot be used is named in the log.
    const auto skipped = [&](const std::string& field, const char* why) {
        _skipped("core." + action_id + "." + field, why);
    };
    // A missing field leaves the binding as it was, which during load() means unbound. For
    // example, an entry with only primary: "Ctrl+A" sets that key and leaves alternate empty.
    for (const char* field : {"primary", "alternate"})
    {
        const auto it = members.find(field);
        if (it == members.end())
            continue;
        const auto keybind = _deserialize_keybind(value, field);
        if (!keybind)
        {
            // _deserialize_keybind gives the same empty result for a wrong type and an unknown
            // key, so the value is looked at again to name the reason.
            skipped(field, it->second.is_string() ? "no such key" : "not a text");
            continue;
        }
        (std::string_view{field} == "primary" ? binding.primary : binding.alternate) = *keybind;
    }

    const auto joystick = members.find("joystick");
    if (joystick != members.end())
    {
        // A value that is not a string becomes an empty result too, which lets one check below
        // cover both failures.
        const auto key = joystick->second.is_string()
            ? keybind_key_code(joystick->second.get<json5::string_type>(), false)
            : std::nullopt;
        if (key)
            binding.joystick = *key;
        else
            skipped("joystick", joystick->second.is_string() ? "no such key" : "not a text");
    }
    // Runs after the usable fields are applied, so an unknown name costs nothing but a log line. A
    // "permanent" field ends up here: the file cannot change permanent keys.
    for (const auto& [field, ignored] : members)
    {
        if (field != "primary" && field != "alternate" && field != "joystick")
            skipped(field, "not a field of a binding");
    }
}



std::optional<Keybind> _deserialize_keybind(const json5::value& value, const std::string& name)
{
    if (!value.is_object())
        return std::nullopt;
    const auto& members = value.get<json5::object_type>();
    const auto it = members.find(name);
    if (it == members.end() || !it->second.is_string())
        return std::nullopt;
    return Keybind::from_string(it->second.get<json5::string_type>());
}



std::string KeybindSerializer::to_text() const
{
    json5::object_type core;
    // Permanent keys are not looked at here; load() takes them from the action table again.
    for (const auto& [id, binding] : _manager.bindings())
    {
        json5::object_type members;
        if (const auto text = _serialize_keybind(binding.primary))
            members.emplace("primary", *text);
        if (const auto text = _serialize_keybind(binding.alternate))
            members.emplace("alternate", *text);
        if (const auto text = _serialize_joystick_key(binding.joystick))
            members.emplace("joystick", *text);
        // An action with nothing to store is left out. Loading still registers it, so it comes
        // back unbound and not with its defaults.
        if (!members.empty())
            core.emplace(id, std::move(members));
    }
    json5::object_type root;
    // "core" is written even when it is empty, because the reader throws without it.
    root.emplace("core", std::move(core));

    return json5::stringify(json5::value{std::move(root)}, json5::file_stringify_options());
}



void KeybindSerializer::save(std::ostream& out) const
{
    out << to_text();
}



std::optional<std::string> KeybindSerializer::_serialize_keybind(const Keybind& keybind)
{
    // Without this check, a key that has no name would be stored as the placeholder text that
    // to_string() gives for it.
    if (!keybind_is_bindable_key(keybind.main))
        return std::nullopt;
    return keybind.to_string();
}



std::optional<std::string> KeybindSerializer::_serialize_joystick_key(snail::Key key)
{
    if (!keybind_is_joystick_key(key))
        return std::nullopt;
    // The second argument matches the one given to keybind_key_code when the joystick field is
    // read; change both together so that written names can be read back.
    return keybind_key_name(key, false);
}

} // namespace quarn
