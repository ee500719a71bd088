#include "lua_env/api/classes/classes.hpp"

namespace quarn::lua::api::classes::class_LuaDateTime
{

namespace
{
/// Stands in for the game date until that record exists; the usertype keeps its
/// name, its place in the registration order and its construction rule
/// (not constructible), and gains its members with the record.
struct PendingLuaDateTime
{
};
} // namespace

void bind(State& state)
{
    state.new_usertype<PendingLuaDateTime>("LuaDateTime");
}

} // namespace quarn::lua::api::classes::class_LuaDateTime
