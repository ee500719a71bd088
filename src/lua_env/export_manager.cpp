/*
 * Collects exported functions in the Lua table `Exports` and finds them again by full name.
 * Construction loads the Lua scanner, and `register_all_exports` runs it over the API table;
 * before that `Exports` is empty, so lookups find nothing.
 */
#include "lua_env/export_manager.hpp"

#include "lua_env/api_manager.hpp"
#include "lua_env/lua_env.hpp"

namespace quarn::lua
{

ExportManager::ExportManager(LuaEnv& lua)
    : LuaSubmodule(lua)
{
    _env.set("Exports", state().create_table());
    safe_script("\nscan_exports = require(\"private/scan_exports\")\n", _env);
}



ExportManager::~ExportManager() = default;



void ExportManager::register_all_exports()
{
    _env.set("_API_TABLE", _lua.get_api_manager().get_master_api_table());
    auto result = safe_script(
        "\nExports = scan_exports(_API_TABLE)\n", _env, script_pass_on_error);
    const bool ok = result.valid();
    const std::string error = ok ? std::string{} : result.error();
    // Cleared before the throw below, so the API table does not stay in the environment after a
    // failed scan either.
    _env.set("_API_TABLE", nil);
    if (!ok)
        throw std::runtime_error{"Failed loading function export data: " + error};
}



std::optional<WrappedFunction> ExportManager::get_exported_function(
    const std::string& name) const
{
    const auto exports = _env.raw_get<Object>("Exports");
    if (exports.get_type() != Type::table)
        return std::nullopt;
    // The full name is one flat key; its dots are not followed as a path.
    const auto value = Table{exports}.raw_get<Object>(name);
    if (!value.is_callable())
        return std::nullopt;
    return WrappedFunction{name, ProtectedFunction{value}};
}

} // namespace quarn::lua
