#include "lua_env/api/classes/classes.hpp"

namespace quarn::lua::api::classes::class_LuaGameData
{

namespace
{
/// Stands in for the game's global data until that record exists; the usertype keeps its
/// name, its place in the registration order and its construction rule
/// (not constructible), and gains its members with the record.
struct PendingLuaGameData
{
};
} // namespace

void bind(State& state)
{
    state.new_usertype<PendingLuaGameData>("LuaGameData");
}

} // namespace quarn::lua::api::classes::class_LuaGameData
