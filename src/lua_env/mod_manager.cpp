#include "lua_env/mod_manager.hpp"

namespace quarn::lua
{

ModManager::ModManager(LuaEnv& lua)
    : LuaSubmodule(lua)
{
}

void ModManager::clear_mod_stores()
{
    // Nothing is held yet: filled when the mod part lands.
}

} // namespace quarn::lua
