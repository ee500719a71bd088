#include "lua_env/config_manager.hpp"

namespace quarn::lua
{

ConfigManager::ConfigManager(LuaEnv& lua)
    : LuaSubmodule(lua)
{
}

} // namespace quarn::lua
