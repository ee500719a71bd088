#include "lua_env/api/classes/classes.hpp"

namespace quarn::lua::api::classes::class_LuaItem
{

namespace
{
/// Stands in for the counted reference to an item until that record exists; the usertype keeps its
/// name, its place in the registration order and its construction rule
/// (not constructible), and gains its members with the record.
struct PendingLuaItem
{
};
} // namespace

void bind(State& state)
{
    state.new_usertype<PendingLuaItem>("LuaItem");
}

} // namespace quarn::lua::api::classes::class_LuaItem
