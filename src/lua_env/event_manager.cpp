#include "lua_env/event_manager.hpp"

namespace quarn::lua
{

EventManager::EventManager(LuaEnv& lua)
    : LuaSubmodule(lua)
{
}

void EventManager::clear()
{
    // Nothing is held yet: filled when the event part lands.
}

} // namespace quarn::lua
