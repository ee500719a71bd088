#include "lua_env/lua_submodule.hpp"

#include "lua_env/lua_env.hpp"

namespace quarn::lua
{

LuaSubmodule::LuaSubmodule(LuaEnv& lua)
    : _lua(lua)
{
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
    const std::filesystem::path& path,
    const Table& env)
{
    return state().safe_script_file(path.string(), env);
}

Result LuaSubmodule::safe_script_file(
    const std::filesystem::path& path,
    const Table& env,
    ScriptHandler handler)
{
    return state().safe_script_file(path.string(), env, handler);
}

Result LuaSubmodule::safe_script_file_in_global_env(
    const std::filesystem::path& path)
{
    return state().safe_script_file(path.string());
}

} // namespace quarn::lua
