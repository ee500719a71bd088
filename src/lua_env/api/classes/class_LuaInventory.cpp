#include "lua_env/api/classes/classes.hpp"

namespace quarn::lua::api::classes::class_LuaInventory
{

namespace
{
/// Stands in for an inventory until that record exists; the usertype keeps its
/// name, its place in the registration order and its construction rule
/// (not constructible), and gains its members with the record.
struct PendingLuaInventory
{
};
} // namespace

void bind(State& state)
{
    state.new_usertype<PendingLuaInventory>("LuaInventory");
}

} // namespace quarn::lua::api::classes::class_LuaInventory
