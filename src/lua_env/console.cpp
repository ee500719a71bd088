#include "lua_env/console.hpp"

namespace quarn::lua
{

Console::Console(LuaEnv& lua)
    : LuaSubmodule(lua)
{
}

} // namespace quarn::lua
