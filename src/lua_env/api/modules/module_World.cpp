#include "game/turn/deferred_event.hpp"
#include "lua_env/api/modules/modules.hpp"

namespace quarn::lua::api::modules::module_World
{

/// The id of the deferred event being run, or -1 when none is queued.
int World_deferred_event_id()
{
    return event_processing_event();
}

/// Queues a deferred event; absent parameters are 0.
void World_add_deferred_event(int id, int param1, int param2)
{
    event_add(id, param1, param2);
}

void World_add_deferred_event_1(int id, int param1)
{
    event_add(id, param1, 0);
}

void World_add_deferred_event_0(int id)
{
    event_add(id, 0, 0);
}

void bind(const Table& module)
{
    module.set_function("deferred_event_id", overload(&World_deferred_event_id));
    module.set_function("add_deferred_event", overload(
            &World_add_deferred_event,
            &World_add_deferred_event_1,
            &World_add_deferred_event_0));
}

} // namespace quarn::lua::api::modules::module_World
