#include "lua_env/data_manager.hpp"

namespace quarn::lua
{

DataManager::DataManager(LuaEnv& lua)
    : LuaSubmodule(lua)
{
}

void DataManager::clear()
{
    // Nothing is held yet: filled when the data part lands.
}

} // namespace quarn::lua
