#include "lua_env/i18n_manager.hpp"

namespace quarn::lua
{

I18NManager::I18NManager(LuaEnv& lua)
    : LuaSubmodule(lua)
{
}

} // namespace quarn::lua
