#pragma once

#include "lua_env/lua_submodule.hpp"

namespace quarn::lua
{

/// Functions that mods export, called by the game by name.
/// For now it holds only its environment; its work comes with the part of
/// the game that uses it.
class ExportManager : public LuaSubmodule
{
public:
    explicit ExportManager(LuaEnv& lua);
};

} // namespace quarn::lua
