#include "lua_env/handle_manager.hpp"

namespace quarn::lua
{

HandleManager::HandleManager(LuaEnv& lua)
    : LuaSubmodule(lua)
{
}

void HandleManager::clear_all_handles()
{
    // Nothing is held yet: filled when the handle part lands.
}

} // namespace quarn::lua
