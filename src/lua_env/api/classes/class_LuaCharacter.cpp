#include "game/character.hpp"
#include "lua_env/api/classes/classes.hpp"

namespace quarn::lua::api::classes::class_LuaCharacter
{

// The character record as Lua sees it through handles. Not constructible
// from Lua; its members come with the character usertype's own work.
void bind(State& state)
{
    state.new_usertype<Character>("LuaCharacter");
}

} // namespace quarn::lua::api::classes::class_LuaCharacter
