#pragma once

#include "lua_env/lua_submodule.hpp"

namespace quarn::lua
{

/// The game's events fired into Lua, and their handlers.
/// For now it holds only its environment; its work comes with the part of
/// the game that uses it.
class EventManager : public LuaSubmodule
{
public:
    explicit EventManager(LuaEnv& lua);

    /// A fresh event environment with every handler dropped.
    void clear();
};

} // namespace quarn::lua
