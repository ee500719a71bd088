#pragma once

#include <string_view>

#include "app/filesystem.hpp"
#include "app/noncopyable.hpp"
#include "lua_env/binding/binding.hpp"

namespace quarn::lua
{

class LuaEnv;

/// The base of every manager: a Lua environment table of its own (reading
/// through to the global table, writing into itself) and runners that run
/// Lua text or files with a fixed error policy.
class LuaSubmodule : public lib::noncopyable
{
public:
    explicit LuaSubmodule(LuaEnv& lua);
    ~LuaSubmodule() override;

    LuaEnv& lua_env() noexcept
    {
        return _lua;
    }

    /// This submodule's environment table.
    const Table& env() const noexcept
    {
        return _env;
    }

    State& state() const;

    /// Raise `Error` (status and Lua error text) when the code fails.
    Result safe_script(std::string_view code, const Table& env);
    Result safe_script_file(const lib::filesystem::path& path, const Table& env);
    Result safe_script_file_in_global_env(const lib::filesystem::path& path);

    /// Give a failed result to the handler (normally
    /// `script_pass_on_error`, after which the caller tests the status).
    Result safe_script(std::string_view code, const Table& env, ScriptHandler handler);
    Result safe_script_file(
        const lib::filesystem::path& path,
        const Table& env,
        ScriptHandler handler);

    /// Runs one of a mod's scripts (api.lua, data.lua...) in `env` when the
    /// file exists; a failing run raises `Error` naming the file and the mod,
    /// with the Lua error text.
    void run_mod_script_if_present(
        const std::string& mod_id,
        const lib::filesystem::path& path,
        const Table& env);

protected:
    LuaEnv& _lua;
    Table _env;
};

} // namespace quarn::lua
