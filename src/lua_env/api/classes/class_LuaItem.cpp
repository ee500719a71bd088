#include "game/item.hpp"
#include "lua_env/api/classes/classes.hpp"

namespace quarn::lua::api::classes::class_LuaItem
{

// The counted reference to an item, as item events pass it to Lua. Not
// constructible from Lua; its members come with the item usertype's own
// work.
void bind(State& state)
{
    state.new_usertype<ItemRef>("LuaItem");
}

} // namespace quarn::lua::api::classes::class_LuaItem
