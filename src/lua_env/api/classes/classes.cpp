/*
 * Registers the class bindings in one fixed order, then publishes LuaPosition in the core table.
 */
#include "lua_env/api/classes/classes.hpp"

namespace quarn::lua::api::classes
{

void bind(State& state)
{
    class_LuaAbility::bind(state);
    class_LuaArea::bind(state);
    class_LuaCharacter::bind(state);
    class_LuaDateTime::bind(state);
    class_LuaGameData::bind(state);
    class_LuaInventory::bind(state);
    class_LuaItem::bind(state);
    class_LuaMapData::bind(state);
    class_LuaMapGenerator::bind(state);
    class_LuaPosition::bind(state);
}

void bind_api(State& state, const Table& core)
{
    // Reads the global by name, so LuaPosition must be registered before this runs.
    core.set("LuaPosition", state.globals().get<Object>("LuaPosition"));
}

} // namespace quarn::lua::api::classes
