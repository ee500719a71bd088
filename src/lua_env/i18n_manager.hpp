#pragma once

#include "lua_env/lua_submodule.hpp"

namespace quarn::lua
{

/// The localisation environment of the locale files.
/// For now it holds only its environment; its work comes with the part of
/// the game that uses it.
class I18NManager : public LuaSubmodule
{
public:
    explicit I18NManager(LuaEnv& lua);
};

} // namespace quarn::lua
