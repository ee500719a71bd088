#include <stdexcept>
#include <string>

#include "config/config.hpp"
#include "lua_api/modules/modules.hpp"
#include "lua_env/config_manager.hpp"
#include "lua_env/lua_env.hpp"

namespace quarn::lua::api::modules::module_Config
{

namespace
{

ConfigManager& config_manager()
{
    if (!lua::lua)
        throw std::runtime_error{"Config: the Lua environment is not running"};
    return lua::lua->get_config_manager();
}

} // namespace

/// Gives the option the value as the script passed it; the option's setter,
/// if any, runs before this returns.
void Config_set(const std::string& key, const Object& value)
{
    config_manager().set(key, value);
}

/// The option's value as the option object holds it, unconverted.
Object Config_get(const std::string& key)
{
    return config_manager().get<Object>(key);
}

/// Writes the options to the profile's option file.
void Config_save()
{
    config_save();
}

void bind(const Table& module)
{
    module.set_function("set", overload(&Config_set));
    module.set_function("get", overload(&Config_get));
    module.set_function("save", overload(&Config_save));
}

} // namespace quarn::lua::api::modules::module_Config
