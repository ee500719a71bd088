/*
 * Passes the game's announcements on to the Lua environment behind `lua`, or drops them when there
 * is none. Callers go through `events()`, which returns the object stored by `set_events` if there
 * is one and otherwise asks `environment_events()`. That function tests `lua` on each call, so the
 * answer follows the environment as it comes and goes. The forwarding object keeps no state of its
 * own: it builds the event on the stack and looks up the managers again for each call.
 */
#include "game/lua/lua_events.hpp"

#include "lua_env/event_manager.hpp"
#include "game/lua/events.hpp"
#include "lua_env/export_manager.hpp"
#include "lua_env/handle_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "game/lua/chara_handles.hpp"

namespace quarn::lua
{

namespace
{

// The environment of `lua::lua`.
class EnvironmentEvents : public Events
{
public:
    EventResult trigger(const BaseEvent& event) override
    {
        return lua->get_event_manager().trigger(event);
    }

    void item_event(std::string_view event_id, const ItemRef& item) override
    {
        // A string view need not end in a null character, but the event constructor takes a C
        // string. The local copy supplies the terminator and lives until the trigger has returned.
        const std::string id{event_id};
        lua->get_event_manager().trigger(ItemInstanceEvent{id.c_str(), item});
    }

    void character_event(std::string_view event_id, Character& chara) override
    {
        const std::string id{event_id};
        lua->get_event_manager().trigger(CharacterInstanceEvent{id.c_str(), chara});
    }

    void call_export(const std::string& export_name, Character& chara) override
    {
        // The handle is tested before it is dereferenced, so the export manager is not reached for
        // a character that has none.
        if (const auto handle = lua->get_handle_manager().get_handle(chara))
            lua->get_export_manager().call(export_name, *handle);
    }

    void remove_chara_handle(Character& chara) override
    {
        remove_chara_handle_run_callbacks(lua->get_handle_manager(), chara);
    }

    void create_chara_handle(Character& chara) override
    {
        create_chara_handle_run_callbacks(lua->get_handle_manager(), chara);
    }
};

// No Lua environment: nothing listens.
class NoEvents : public Events
{
public:
    EventResult trigger(const BaseEvent&) override
    {
        return EventResult{};
    }

    void item_event(std::string_view, const ItemRef&) override
    {
    }

    void character_event(std::string_view, Character&) override
    {
    }

    void call_export(const std::string&, Character&) override
    {
    }

    void remove_chara_handle(Character&) override
    {
    }

    void create_chara_handle(Character&) override
    {
    }
};

// Not owned here; null selects the default.
Events* replacement = nullptr;

} // namespace

Events& environment_events()
{
    // Both objects are built on the first call and last until the program ends, so a returned
    // reference does not dangle. It does not switch when `lua` changes, though; ask again instead
    // of keeping it.
    static EnvironmentEvents environment;
    static NoEvents none;
    if (lua)
        return environment;
    return none;
}

Events& events()
{
    return replacement ? *replacement : environment_events();
}

void set_events(Events* events)
{
    replacement = events;
}

Events* replacement_events()
{
    return replacement;
}

} // namespace quarn::lua
