#pragma once

#include "lua_env/lua_submodule.hpp"

namespace quarn::lua
{

/// The options declared by the mods' configuration schemas.
/// For now it holds only its environment; its work comes with the part of
/// the game that uses it.
class ConfigManager : public LuaSubmodule
{
public:
    explicit ConfigManager(LuaEnv& lua);
};

} // namespace quarn::lua
