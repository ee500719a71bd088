#pragma once

// The game's Lua face (game/lua/) owns what the game tells its Lua
// environment: the events below and their tables (events.hpp), the rules on
// the characters' handles (chara_handles.hpp) and the console as the player
// meets it (console_screen.hpp). It calls the Lua environment (lua_env/)
// and is called by the game's rules; the API that Lua calls is lua_api/.
//
// The game's events into Lua, as one object: any event of the game fired
// to the mods' handlers (lua_env/base_event.hpp, game/lua/events.hpp), an
// item's creation and removal, a character's refresh, a character slot
// coming to life (its handle renewed) and a call of an exported Lua
// function for a character. `lua::events()` reaches the Lua environment in
// use (`lua::lua`); where none exists it does nothing. Tests that watch what
// the game announces set their own with `lua::set_events`.

#include <string>
#include <string_view>

#include "game/item/item.hpp"
#include "lua_env/event_result.hpp"

namespace quarn
{
class Character;
}

namespace quarn::lua
{

class BaseEvent;

class Events
{
public:
    virtual ~Events() = default;

    /// Fires the event: the kernel's `Event.trigger` runs the handlers the
    /// mods registered for its id (runtime/data/script/kernel/event.lua).
    /// What they returned; an empty result where no handler ran.
    virtual EventResult trigger(const BaseEvent& event) = 0;

    /// The item's count left or reached 0: `seams::item_created_event` or
    /// `seams::item_removed_event`.
    virtual void item_event(std::string_view event_id, const ItemRef& item) = 0;
    /// `seams::character_refreshed_event`.
    virtual void character_event(std::string_view event_id, Character& chara) = 0;
    /// Calls the exported function `export_name` with the character's
    /// handle; nothing for a character without one.
    virtual void call_export(const std::string& export_name, Character& chara) = 0;
    /// An empty slot comes to life: the character's old handle, if any, is
    /// dropped ("core.character_removed")...
    virtual void remove_chara_handle(Character& chara) = 0;
    /// ...and a new one is made ("core.character_created").
    virtual void create_chara_handle(Character& chara) = 0;
};

/// The events of the Lua environment in use, a do-nothing form without one,
/// or what a test set.
Events& events();

/// Puts `replacement` in place of the events (null restores the default);
/// the caller keeps it alive while it is set.
void set_events(Events* replacement);

/// What a test set, or null.
Events* replacement_events();

/// The events of the Lua environment in use, or the do-nothing form: what
/// `events()` gives while no test set its own.
Events& environment_events();

} // namespace quarn::lua
