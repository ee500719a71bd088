#include "lua_env/api/classes/classes.hpp"

namespace quarn::lua::api::classes::class_LuaCharacter
{

namespace
{
/// Stands in for the character record until that record exists; the usertype keeps its
/// name, its place in the registration order and its construction rule
/// (not constructible), and gains its members with the record.
struct PendingLuaCharacter
{
};
} // namespace

void bind(State& state)
{
    state.new_usertype<PendingLuaCharacter>("LuaCharacter");
}

} // namespace quarn::lua::api::classes::class_LuaCharacter
