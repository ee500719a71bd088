/*
 * Gives each manager its own Lua environment table and forwards its script runs to the one shared
 * State. The state is looked up through the LuaEnv on each call, and file paths are turned into
 * UTF-8 text on the way. run_mod_script_if_present builds on the form that takes a handler.
 */
#include "lua_env/lua_submodule.hpp"

#include <boost/filesystem/operations.hpp>

#include "lua_env/lua_env.hpp"

namespace quarn::lua
{

LuaSubmodule::LuaSubmodule(LuaEnv& lua)
    : _lua(lua)
{
    // The state must exist before a submodule is built, because it is used here at once.
    _env = lua.get_state()->create_environment(lua.get_state()->globals());
}

LuaSubmodule::~LuaSubmodule() = default;

State& LuaSubmodule::state() const
{
    return *_lua.get_state();
}

Result LuaSubmodule::safe_script(std::string_view code, const Table& env)
{
    return state().safe_script(code, env);
}

Result LuaSubmodule::safe_script(
    std::string_view code,
    const Table& env,
    ScriptHandler handler)
{
    return state().safe_script(code, env, handler);
}

Result LuaSubmodule::safe_script_file(
    const lib::filesystem::path& path,
    const Table& env)
{
    return state().safe_script_file(lib::filesystem::to_u8string(path), env);
}

Result LuaSubmodule::safe_script_file(
    const lib::filesystem::path& path,
    const Table& env,
    ScriptHandler handler)
{
    return state().safe_script_file(lib::filesystem::to_u8string(path), env, handler);
}

Result LuaSubmodule::safe_script_file_in_global_env(
    const lib::filesystem::path& path)
{
    return state().safe_script_file(lib::filesystem::to_u8string(path));
}

void LuaSubmodule::run_mod_script_if_present(
    const std::string& mod_id,
    const lib::filesystem::path& path,
    const Table& env)
{
    if (!boost::filesystem::exists(path))
        return;
    // The passing handler hands a failed run back as a result, so that the error raised below can
    // name the file and the mod.
    auto result = safe_script_file(path, env, script_pass_on_error);
    if (!result.valid())
    {
        throw Error{
            "Failed loading " + lib::filesystem::to_u8string(path.filename()) + " of mod " +
            mod_id + ": " + result.error()};
    }
}

} // namespace quarn::lua
