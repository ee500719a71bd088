#include "lua_env/event_manager.hpp"

#include <iostream>

#include "app/log.hpp"
#include "game/seams.hpp"
#include "lua_env/api_manager.hpp"
#include "lua_env/data_manager.hpp"
#include "lua_env/events.hpp"
#include "text/message.hpp"
#include "lua_env/lua_env.hpp"

namespace quarn::lua
{

EventManager::EventManager(LuaEnv& lua)
    : LuaSubmodule(lua)
{
    clear();
}



EventManager::~EventManager() = default;



void EventManager::clear()
{
    _env = state().create_environment(state().globals());
    safe_script_file(
        _lua.get_data_dir() / "script" / "kernel" / "event.lua", _env);
    _lua.get_api_manager().get_core_api_table().set(
        "Event", _env.raw_get<Object>("Event"));
    state().set_running_note(_env.raw_get<Table>("_RUNNING"));
}



EventResult EventManager::trigger(const BaseEvent& event)
{
    const ProtectedFunction function{
        _env.get<Table>("Event").get<Object>("trigger")};

    // Both tables are built before anything runs.
    const Table event_table = event.make_event_table();
    const Table options = event.make_event_options();

    auto result = function.call(std::string_view{event.id}, event_table, options);
    if (!result.valid())
    {
        // The handler that failed is not running any more.
        const Table running = _env.raw_get<Table>("_RUNNING");
        running.raw_set("event", nil);
        running.raw_set("handler", nil);
        const auto message =
            std::string{"Error triggering event "} + event.id + ":" + result.error();
        // While the mods load there is no font to show it with yet: the
        // report then goes to standard error and the log only, and the
        // start goes on.
        if (message_window_ready())
            txt(message, ColorIndex::red);
        std::cerr << message << std::endl;
        log::error("lua.event") << message;
        return EventResult{state().create_table()};
    }

    if (result.type(0) == Type::table)
        return EventResult{result.get<Table>(0)};

    Table wrapped = state().create_table();
    if (result.return_count() > 0)
        wrapped.set(1, result.get<Object>(0));
    return EventResult{wrapped};
}



void EventManager::remove_unknown_events()
{
    const auto storage =
        _lua.get_data_manager().get_data_table().get_table(data::PrototypeId{"core.event"});
    const Function function{_env.raw_get<Object>("remove_unknown_events")};
    if (storage)
        function.call(*storage);
    else
        function.call(nil);
}

} // namespace quarn::lua
