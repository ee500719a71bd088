#pragma once

// The game as the host of its Lua environments (lua_env/host.hpp): the API
// modules and usertypes of lua_api/ bound into the core API table, an
// item's name for the locale files, the console's built-in commands, and a
// script's error printed in red in the message window. Start-up and every
// test make their environments with it:
//
//     lua::lua = std::make_unique<lua::LuaEnv>(lua::api::game_host());

namespace quarn::lua
{
class Host;
}

namespace quarn::lua::api
{

/// The game's host; it lives as long as the program.
const Host& game_host();

} // namespace quarn::lua::api
