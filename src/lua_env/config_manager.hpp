#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/filesystem.hpp"
#include "lua_env/lua_submodule.hpp"

namespace quarn::lua
{

/// The options declared by the mods' configuration schemas. The kernel
/// script config.lua makes the option object that holds declarations,
/// values and bound setters; every method here calls one of its functions,
/// looked up at each call. A Lua error inside one comes out as `Error`.
class ConfigManager : public LuaSubmodule
{
public:
    /// Runs "script/kernel/config.lua" of the environment's data folder,
    /// with json5_parse and json5_stringify in its environment, and keeps
    /// what it returns.
    explicit ConfigManager(LuaEnv& lua);
    ~ConfigManager() override;

    /// The current value, converted as bound arguments are: bool by Lua
    /// truth; int an integer as it is (saturated), any other number
    /// rounded half away from zero, anything else 0; string a string's
    /// bytes, a number's Lua text, anything else empty. Object gives the Lua
    /// value as it is.
    template <class T>
    T get(const std::string& key);

    void set(const std::string& key, bool value);
    void set(const std::string& key, int value);
    void set(const std::string& key, const std::string& value);
    /// Sets a Lua value as it is.
    void set(const std::string& key, const Object& value);

    /// From then on the function receives every value the option takes.
    void bind_setter(const std::string& key, const Reference& setter);

    void load_schema(std::istream& in, const std::string& name, const std::string& mod_id);
    void load_schema(const std::string& source, const std::string& name, const std::string& mod_id);

    /// Every declared option takes its value from the text, or its
    /// default; every bound setter runs. A failed stream reads as empty.
    /// A value held to its option's kind and bounds (an integer clamped or
    /// rounded, a value of another kind, NaN or an infinity replaced by the
    /// default) and a key that names no option are logged as WARN under
    /// "config", naming the option.
    void load_options(std::istream& in, const std::string& name);
    void load_options(const std::string& source, const std::string& name);

    /// What the last load_options had to change, one text per option
    /// ("core.screen.sound: ..."); empty once save() kept the old file.
    const std::vector<std::string>& replaced_values() const noexcept;

    /// The text of the option file with the current values.
    std::string serialize();

    /// Writes serialize() to a temporary file beside `path` and renames it
    /// over `path`. After a load that had to change values, the old file is
    /// first kept as `path` + ".bak". Throws std::runtime_error "Failed to open: <path>" when
    /// the temporary file cannot be made, and another message naming the
    /// path when writing or renaming fails; the old file stays whole.
    void save(const lib::filesystem::path& path);

    /// Discards every value.
    void clear();

    void inject_enum(
        const std::string& key,
        const std::vector<std::string>& values,
        const std::string& default_value);

    bool is_section(const std::string& key);
    bool is_boolean_option(const std::string& key);
    bool is_integer_option(const std::string& key);
    bool is_string_option(const std::string& key);
    bool is_enum_option(const std::string& key);
    bool is_hidden(const std::string& key);

    int get_min(const std::string& key);
    int get_max(const std::string& key);
    int get_step(const std::string& key);

    /// The allowed values, as a Lua sequence.
    Table get_enum(const std::string& key);
    /// Child names of a mod or section in menu order, as a Lua sequence.
    Table get_children_keys(const std::string& key);

    /// The option object itself.
    const Table& option_object() const noexcept
    {
        return _config;
    }

private:
    Function _function(const char* name) const;
    /// Calls the option object's function `name` with the key and gives
    /// its first result as T.
    template <class T>
    T _call(const char* name, const std::string& key) const;

    Table _config;
    std::vector<std::string> _replaced;
};

extern template bool ConfigManager::get<bool>(const std::string&);
extern template int ConfigManager::get<int>(const std::string&);
extern template std::string ConfigManager::get<std::string>(const std::string&);
extern template Object ConfigManager::get<Object>(const std::string&);

} // namespace quarn::lua
