#include "app/version.hpp"
#include "lua_api/modules/modules.hpp"

namespace quarn::lua::api::modules::module_Env
{

void bind(const Table& module)
{
    module.set("LUA_VERSION", "5.3");
    module.set("QUARN_VERSION", "1.22");
    // Formatted once, from the program's version record.
    module.set("QUARN_VANTOR_VERSION", latest_version.short_string());
}

} // namespace quarn::lua::api::modules::module_Env
