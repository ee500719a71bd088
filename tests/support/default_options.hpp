#pragma once

// The game's own option store at the defaults of a new profile, for tests
// of rules that read an option (wizard mode and its flags, the hidden
// auto-identify messages): the core mod's option schema in the Lua
// environment.

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "config/config.hpp"
#include "lua_env/config_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_api/game_host.hpp"

namespace quarn::testing
{

// Loads the option schema of the built program folder's core mod into the
// Lua environment lua::lua.
inline void load_core_option_schema()
{
    const auto mods = lib::filesystem::get_executable_path()->parent_path() / "mod";
    for (const auto& entry : boost::filesystem::directory_iterator{mods})
    {
        const auto name = entry.path().filename().string();
        if (name != "core" && name.rfind("core-", 0) != 0)
            continue;
        std::ifstream in{(entry.path() / "config-schema.lua").string(), std::ios::binary};
        const std::string source{std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{}};
        config_load_schema(source, "core");
    }
}

// The core mod's option schema in the Lua environment lua::lua, unless it
// has it already: the real program's environment always has it.
inline void ensure_core_option_schema()
{
    if (!lua::lua->get_config_manager().is_boolean_option("core.wizard.is_enabled"))
        load_core_option_schema();
}

// The same in a Lua environment made here when there is none, and then
// dropped again when the object goes; an environment that has the schema
// already keeps it.
class DefaultOptions
{
public:
    DefaultOptions()
    {
        if (!lua::lua)
        {
            lua::lua = std::make_unique<lua::LuaEnv>(
                quarn::lua::api::game_host(),
                lib::filesystem::get_executable_path()->parent_path() / "data");
            _made = true;
        }
        ensure_core_option_schema();
    }

    ~DefaultOptions()
    {
        if (_made)
            lua::lua.reset();
    }

    DefaultOptions(const DefaultOptions&) = delete;
    DefaultOptions& operator=(const DefaultOptions&) = delete;

private:
    bool _made = false;
};

} // namespace quarn::testing
