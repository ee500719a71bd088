/*
 * Looks an entry up in the Lua environment's data registry and wraps the table found for the
 * usertypes.
 */
#include "lua_api/classes/lua_record_support.hpp"

#include "lua_env/data_manager.hpp"
#include "lua_env/data_table.hpp"
#include "lua_env/lua_env.hpp"

namespace quarn::lua::api::classes
{

Object definition_table(const std::string& prototype, const std::string& id)
{
    // Without an environment there is no registry to ask, so the answer is nil, as for an empty
    // id.
    if (!lua || id.empty())
        return Object{};
    auto table = lua->get_data_manager().get_data_table().raw(
        data::PrototypeId{prototype}, data::InstanceId{id});
    if (!table)
        return Object{};
    return Object{*table};
}

} // namespace quarn::lua::api::classes
