/*
 * Forwards option queries and changes to functions of the Lua table that config.lua returns, so
 * option rules live in the script. The C++ side adds stream reading, type checks on some results,
 * and file handling. `load_options` records the values the script had to change, and the next
 * `save` uses that list to decide whether the old file needs a backup.
 */
#include "lua_env/config_manager.hpp"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <boost/filesystem/operations.hpp>

#include "app/log.hpp"
#include "lua_env/json5_module.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/replace_file.hpp"

namespace quarn::lua
{

namespace
{

// Reads from the current position to the end, keeping whitespace. A stream that has already failed
// gives an empty string, which callers pass on like any other text.
std::string read_all(std::istream& in)
{
    if (!in)
        return {};
    return std::string{std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{}};
}

} // namespace



ConfigManager::ConfigManager(LuaEnv& lua)
    : LuaSubmodule(lua)
{
    // Bound before the script runs, so its top-level code can already find both functions.
    _env.set_function("json5_parse", &api::modules::module_JSON5::JSON5_parse);
    _env.set_function("json5_stringify", &api::modules::module_JSON5::JSON5_stringify);
    const auto script = lua.get_data_dir() / "script" / "kernel" / "config.lua";
    auto result = safe_script_file(script, _env);
    // Results are counted from 0 here. Checking now means a bad script fails at construction and
    // not at the first option lookup.
    if (result.type(0) != Type::table)
        throw Error("config.lua did not return the option object");
    _config = result.get<Table>(0);
}

ConfigManager::~ConfigManager() = default;

// The function is called without the option object: `get` runs as `config.get(key)`, not
// `config:get(key)`, so the script's functions must not expect a self argument.
Function ConfigManager::_function(const char* name) const
{
    return _config.get<Function>(name);
}

template <class T>
T ConfigManager::_call(const char* name, const std::string& key) const
{
    return _function(name).call<T>(key);
}

template <class T>
T ConfigManager::get(const std::string& key)
{
    return _call<T>("get", key);
}

// The body of `get` is visible only in this file, so these are the types other files can link
// against. A new one needs a line here and its `extern template` in the header.
template bool ConfigManager::get<bool>(const std::string&);
template int ConfigManager::get<int>(const std::string&);
template std::string ConfigManager::get<std::string>(const std::string&);
template Object ConfigManager::get<Object>(const std::string&);

// Pass text as a `std::string`: a bare string literal converts to `bool` more readily and would
// pick this overload.
void ConfigManager::set(const std::string& key, bool value)
{
    _function("set").call(key, value);
}

void ConfigManager::set(const std::string& key, int value)
{
    _function("set").call(key, value);
}

void ConfigManager::set(const std::string& key, const std::string& value)
{
    _function("set").call(key, value);
}

void ConfigManager::set(const std::string& key, const Object& value)
{
    _function("set").call(key, value);
}

void ConfigManager::bind_setter(const std::string& key, const Reference& setter)
{
    _function("bind_setter").call(key, Object{setter});
}

void ConfigManager::load_schema(std::istream& in, const std::string& name, const std::string& mod_id)
{
    load_schema(read_all(in), name, mod_id);
}

void ConfigManager::load_schema(
    const std::string& source,
    const std::string& name,
    const std::string& mod_id)
{
    _function("load_schema").call(source, name, mod_id);
}

void ConfigManager::load_options(std::istream& in, const std::string& name)
{
    load_options(read_all(in), name);
}

void ConfigManager::load_options(const std::string& source, const std::string& name)
{
    const auto replaced = _function("load_options").call(source, name);
    // Cleared only after the script call returns, so a load that throws keeps the list of the load
    // before it.
    _replaced.clear();
    if (replaced.type(0) == Type::table)
    {
        const Table list = replaced.get<Table>(0);
        // Lua sequences start at 1, so two texts are read at indexes 1 and 2.
        for (std::size_t i = 1; i <= list.raw_length(); ++i)
        {
            auto text = list.raw_get<std::string>(static_cast<int>(i));
            log::warn("config") << name << ": " << text;
            _replaced.push_back(std::move(text));
        }
    }
}

std::string ConfigManager::serialize()
{
    auto result = _function("serialize").call();
    // Checked strictly because a lenient conversion could turn a missing result into empty text,
    // which `save` would then write over the user's options.
    if (result.type(0) != Type::string)
        throw Error("the option object's serialize() gave no text");
    return result.get<std::string>(0);
}

void ConfigManager::save(const lib::filesystem::path& path)
{
    // Serialised first: a failure here leaves the file untouched.
    auto text = serialize();
    // A file whose values had to be changed is kept as it was before it is
    // first written over.
    if (!_replaced.empty())
    {
        // With an error code, a missing or unreadable path counts as no regular file instead of
        // throwing, and the backup is skipped.
        boost::system::error_code ec;
        if (boost::filesystem::is_regular_file(path, ec))
        {
            auto backup = path;
            backup += ".bak";
            std::ifstream in{path.native(), std::ios::binary};
            replace_file(backup, read_all(in), "Failed to open: ");
            log::warn("config") << "The options as they were are kept in "
                                << lib::filesystem::to_u8string(backup);
        }
        // Reached only if the backup did not throw, so a failed one is tried again at the next
        // save. Once the list is empty, later saves leave the ".bak" file alone instead of
        // overwriting it with corrected values.
        _replaced.clear();
    }
    replace_file(path, text, "Failed to open: ");
}

// The reference shows the live list, which `load_options` and `save` change; copy it to keep the
// texts.
const std::vector<std::string>& ConfigManager::replaced_values() const noexcept
{
    return _replaced;
}

// `_replaced` is left alone, so a backup still due is made by the next `save`.
void ConfigManager::clear()
{
    _function("clear").call();
}

void ConfigManager::inject_enum(
    const std::string& key,
    const std::vector<std::string>& values,
    const std::string& default_value)
{
    _function("inject_enum").call(key, values, default_value);
}

// This and the other yes-or-no queries convert by Lua truth, so a nil answer reads as false.
bool ConfigManager::is_section(const std::string& key)
{
    return _call<bool>("is_section", key);
}

bool ConfigManager::is_boolean_option(const std::string& key)
{
    return _call<bool>("is_boolean_option", key);
}

bool ConfigManager::is_integer_option(const std::string& key)
{
    return _call<bool>("is_integer_option", key);
}

bool ConfigManager::is_string_option(const std::string& key)
{
    return _call<bool>("is_string_option", key);
}

bool ConfigManager::is_enum_option(const std::string& key)
{
    return _call<bool>("is_enum_option", key);
}

bool ConfigManager::is_hidden(const std::string& key)
{
    return _call<bool>("is_hidden", key);
}

// A result that is not a number converts to 0, which looks the same as a real bound of 0; the same
// holds for `get_max` and `get_step`.
int ConfigManager::get_min(const std::string& key)
{
    return _call<int>("get_min", key);
}

int ConfigManager::get_max(const std::string& key)
{
    return _call<int>("get_max", key);
}

int ConfigManager::get_step(const std::string& key)
{
    return _call<int>("get_step", key);
}

Table ConfigManager::get_enum(const std::string& key)
{
    return _call<Table>("get_enum", key);
}

Table ConfigManager::get_children_keys(const std::string& key)
{
    return _call<Table>("get_children_keys", key);
}

} // namespace quarn::lua
