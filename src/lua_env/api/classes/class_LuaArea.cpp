#include "lua_env/api/classes/classes.hpp"

namespace quarn::lua::api::classes::class_LuaArea
{

namespace
{
/// Stands in for the area record until that record exists; the usertype keeps its
/// name, its place in the registration order and its construction rule
/// (not constructible), and gains its members with the record.
struct PendingLuaArea
{
};
} // namespace

void bind(State& state)
{
    state.new_usertype<PendingLuaArea>("LuaArea");
}

} // namespace quarn::lua::api::classes::class_LuaArea
