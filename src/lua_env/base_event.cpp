/*
 * Gives an event that overrides neither method a new empty table on each call, created in the
 * state of the global `lua`, which must be set by then.
 */
#include "lua_env/base_event.hpp"

#include "lua_env/binding/binding.hpp"
#include "lua_env/lua_env.hpp"

namespace quarn::lua
{

Table BaseEvent::make_event_table() const
{
    return lua->get_state()->create_table();
}

Table BaseEvent::make_event_options() const
{
    return lua->get_state()->create_table();
}

} // namespace quarn::lua
