#pragma once

#include "lua_env/binding/binding.hpp"

namespace quarn::lua::api::classes
{

/// Registers every usertype, in its fixed order, as a global of the state.
void bind(State& state);

/// Stores the global `LuaPosition` class table in `core` (`api_table.core`),
/// the one usertype that scripts construct.
void bind_api(State& state, const Table& core);

namespace class_LuaAbility
{
void bind(State& state);
}

namespace class_LuaArea
{
void bind(State& state);
}

namespace class_LuaCharacter
{
void bind(State& state);
}

namespace class_LuaDateTime
{
void bind(State& state);
}

namespace class_LuaGameData
{
void bind(State& state);
}

namespace class_LuaInventory
{
void bind(State& state);
}

namespace class_LuaItem
{
void bind(State& state);
}

namespace class_LuaMapData
{
void bind(State& state);
}

namespace class_LuaMapGenerator
{
void bind(State& state);
}

namespace class_LuaPosition
{
void bind(State& state);
}

} // namespace quarn::lua::api::classes
