#pragma once

// What the game gives each Lua environment it makes (lua_env/lua_env.hpp):
// its API modules and usertypes, bound into the core API table while the
// environment starts (before the prelude and the kernel's libraries run);
// the text functions that the locale files call on the game's objects and
// the items they name; the
// console's built-in commands; and the place where a script's error is
// shown to the player. This is the environment's side of the Lua events
// seam: the game reaches Lua through `lua::events()`
// (game/lua/lua_events.hpp) and the event manager, and the environment
// reaches the game only through its host. The game's host is
// `lua::api::game_host()` (lua_api/game_host.hpp):
//
//     lua::lua = std::make_unique<lua::LuaEnv>(lua::api::game_host());

#include <string>

#include "lua_env/binding/fwd.hpp"

namespace quarn
{
class Item;
}

namespace quarn::eobject
{
template <typename T>
class Ref;
}

namespace quarn::lua
{

class Console;
class HandleManager;

class Host
{
public:
    virtual ~Host() = default;

    /// The API modules into `core` (`api_table.core`), in their fixed
    /// order, then the usertypes into the state.
    virtual void bind_api(State& state, const Table& core) const = 0;

    /// The functions of the locale environment on the game's objects
    /// ("item_name_with_number"), before its text functions are defined.
    virtual void bind_text_functions(const Table& locale_env) const = 0;

    /// Appends an item to the arguments of a text lookup, as the Lua item
    /// type.
    virtual void append_item(const Table& args, const eobject::Ref<Item>& item) const = 0;

    /// The console's built-in shell commands ("builtin_commands" of its
    /// environment).
    virtual void register_console_commands(Console& console) const = 0;

    /// The environment is cleared: every character in use drops its handle
    /// and its object id, without events.
    virtual void remove_handles(HandleManager& handles) const = 0;

    /// Shows the player the message of a failed script (in red in the
    /// message window, once it can draw: while the mods load it cannot, and
    /// the caller's standard error and log carry the report alone).
    virtual void show_script_error(const std::string& message) const = 0;
};

} // namespace quarn::lua
