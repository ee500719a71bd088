#include "lua_env/api/classes/classes.hpp"

namespace quarn::lua::api::classes::class_LuaMapData
{

namespace
{
/// Stands in for the current map's header until that record exists; the usertype keeps its
/// name, its place in the registration order and its construction rule
/// (not constructible), and gains its members with the record.
struct PendingLuaMapData
{
};
} // namespace

void bind(State& state)
{
    state.new_usertype<PendingLuaMapData>("LuaMapData");
}

} // namespace quarn::lua::api::classes::class_LuaMapData
