#pragma once

#include "lua_env/lua_submodule.hpp"

namespace quarn::lua
{

/// The in-game Lua console.
/// For now it holds only its environment; its work comes with the part of
/// the game that uses it.
class Console : public LuaSubmodule
{
public:
    explicit Console(LuaEnv& lua);
};

} // namespace quarn::lua
