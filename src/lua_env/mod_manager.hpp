#pragma once

#include "lua_env/lua_submodule.hpp"

namespace quarn::lua
{

/// The mods: discovery, manifests, resolution, mod environments and stores.
/// For now it holds only its environment; its work comes with the part of
/// the game that uses it.
class ModManager : public LuaSubmodule
{
public:
    explicit ModManager(LuaEnv& lua);

    /// Empties every mod's global and map stores.
    void clear_mod_stores();
};

} // namespace quarn::lua
