#pragma once

#include "lua_env/lua_submodule.hpp"

namespace quarn::lua
{

/// The Lua handles of characters.
/// For now it holds only its environment; its work comes with the part of
/// the game that uses it.
class HandleManager : public LuaSubmodule
{
public:
    explicit HandleManager(LuaEnv& lua);

    /// Drops every handle the handle module holds.
    void clear_all_handles();
};

} // namespace quarn::lua
