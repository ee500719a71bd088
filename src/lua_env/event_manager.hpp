#pragma once

#include "lua_env/event_result.hpp"
#include "lua_env/lua_submodule.hpp"

namespace quarn::lua
{

class BaseEvent;

/// Fires the game's events into Lua. The kernel's event script runs in this
/// manager's environment and defines there `Event` (published to mods as
/// `Event` in the core API) and `remove_unknown_events`.
class EventManager : public LuaSubmodule
{
public:
    explicit EventManager(LuaEnv& lua);
    ~EventManager() override;

    /// A fresh event environment: every registered handler is dropped.
    void clear();

    /// Runs the handlers of the event with its event table and options and
    /// gives back what they returned (a table; a value of another kind sits
    /// at index 1). A failing handler never reaches the caller: the error is
    /// shown in the message window, written to standard error and logged,
    /// and the result is empty.
    EventResult trigger(const BaseEvent& event);

    /// Drops the handlers of ids that no "core.event" entry defines.
    void remove_unknown_events();
};

} // namespace quarn::lua
