#include "lua_api/classes/classes.hpp"

#include "game/state/game_data.hpp"
#include "game/map/map_data.hpp"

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
    core.set("LuaPosition", state.globals().get<Object>("LuaPosition"));
    // The two record fields of the modules can only be made once their
    // usertypes exist: each views the live record for the whole run.
    core.get<Table>("Map").set("data", &map_data);
    core.get<Table>("World").set("data", &game_data);
}

} // namespace quarn::lua::api::classes
