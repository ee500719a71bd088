#pragma once

// An event that the game fires into Lua through EventManager::trigger. An
// event names itself by id and builds two tables when it is fired: the
// event table (what happened) and the options (which instances it
// concerns); this one has neither. The events about the game's characters,
// items and maps are game/lua/events.hpp. What the handlers returned is read
// through lua_env/event_result.hpp.

#include "lua_env/binding/fwd.hpp"

namespace quarn::lua
{

class BaseEvent
{
public:
    /// `id` must outlive the event (a literal, or a string the caller keeps
    /// while the event is fired).
    explicit BaseEvent(const char* id_)
        : id(id_)
    {
    }
    virtual ~BaseEvent() = default;

    virtual Table make_event_table() const;
    virtual Table make_event_options() const;

    const char* id;
};

} // namespace quarn::lua
