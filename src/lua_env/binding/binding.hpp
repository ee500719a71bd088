#pragma once

// The Lua binding layer: states, references, conversions, bound functions,
// usertypes and environments. Include this from code that works with Lua;
// headers of the rest of the game include binding/fwd.hpp only.

#include "lua_env/binding/environment.hpp"
#include "lua_env/binding/state.hpp"
