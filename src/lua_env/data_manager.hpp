#pragma once

#include "lua_env/lua_submodule.hpp"

namespace quarn::lua
{

/// The data registry filled by the mods' data scripts.
/// For now it holds only its environment; its work comes with the part of
/// the game that uses it.
class DataManager : public LuaSubmodule
{
public:
    explicit DataManager(LuaEnv& lua);

    /// A fresh, empty data registry.
    void clear();
};

} // namespace quarn::lua
