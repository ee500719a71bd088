#include "lua_env/api/classes/classes.hpp"

namespace quarn::lua::api::classes::class_LuaMapGenerator
{

namespace
{
/// Stands in for the map generator until that record exists; the usertype keeps its
/// name, its place in the registration order and its construction rule
/// (constructible with new()), and gains its members with the record.
struct PendingLuaMapGenerator
{
};
} // namespace

void bind(State& state)
{
    state.new_usertype<PendingLuaMapGenerator>("LuaMapGenerator").constructors<PendingLuaMapGenerator()>();
}

} // namespace quarn::lua::api::classes::class_LuaMapGenerator
