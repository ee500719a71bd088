#include "lua_env/export_manager.hpp"

namespace quarn::lua
{

ExportManager::ExportManager(LuaEnv& lua)
    : LuaSubmodule(lua)
{
}

} // namespace quarn::lua
