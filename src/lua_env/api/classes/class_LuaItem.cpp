#include "game/item.hpp"
#include "lua_env/api/classes/classes.hpp"

namespace quarn::lua::api::classes::class_LuaItem
{

/// Items reach Lua as `LuaItem`: a userdata holding its own counted
/// reference to the item, so that the item stays referenced while Lua keeps
/// the value and is let go when Lua collects it. Not constructible from Lua;
/// its fields and methods come with the item usertype's members.
void bind(State& state)
{
    state.new_usertype<eobject::Ref<Item>>("LuaItem");
}

} // namespace quarn::lua::api::classes::class_LuaItem
