#pragma once

// The events the game fires into Lua, described for mod authors: when each
// fires, the fields of its event table, the instances a handler may be
// limited to, and the fields of the handlers' result that the game reads.
// The Lua API reference (docs/lua-api.md) is written from this list; a test
// holds it to the "core.event" entries of the core mod and to the tables
// that lua_env/events.cpp builds.

#include <string_view>
#include <vector>

namespace quarn::lua
{

struct EventField
{
    std::string_view name;
    /// The Lua kind, as the API reference writes kinds ("integer",
    /// "LuaCharacter", "string|LuaCharacter").
    std::string_view kind;
    std::string_view meaning;
};

struct EventDescription
{
    std::string_view id;
    /// When the game fires it.
    std::string_view fires;
    /// The event table a handler gets.
    std::vector<EventField> fields;
    /// What the event's `instances` hold, for `Event.register`'s `instance`
    /// option; empty when a handler cannot be limited.
    std::string_view instances;
    /// The fields of the handlers' result that the game reads.
    std::vector<EventField> result;
};

/// Every event the game fires, in the order of the core mod's list.
const std::vector<EventDescription>& game_events();

/// The fields of the event tables of each kind of event (lua_env/events.hpp).
const std::vector<EventField>& character_event_fields();
const std::vector<EventField>& damage_event_fields();
const std::vector<EventField>& map_initialized_event_fields();
const std::vector<EventField>& item_event_fields();
const std::vector<EventField>& dezoz_event_fields();

} // namespace quarn::lua
