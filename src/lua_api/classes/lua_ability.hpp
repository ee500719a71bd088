#pragma once

#include "lua_env/handle_manager.hpp"

namespace quarn::lua::api::classes
{

/// One ability of one character, named by the character's object id and the
/// ability's legacy id; every access looks the character up again, so the
/// view outlives its character safely (reads 0, writes nothing).
struct LuaAbility
{
    LuaRef<Character> chara;
    int legacy_id = 0;
};

} // namespace quarn::lua::api::classes
