#include "lua_env/api/classes/classes.hpp"

namespace quarn::lua::api::classes::class_LuaAbility
{

namespace
{
/// Stands in for the view of one ability of a character until that record exists; the usertype keeps its
/// name, its place in the registration order and its construction rule
/// (not constructible), and gains its members with the record.
struct PendingLuaAbility
{
};
} // namespace

void bind(State& state)
{
    state.new_usertype<PendingLuaAbility>("LuaAbility");
}

} // namespace quarn::lua::api::classes::class_LuaAbility
