#pragma once

// The room of the tests that load their own few texts: English as the
// language, a fresh Lua environment and an empty in-memory mod "core" that
// the test fills (`i18n::s.load_from_string(..., "core")`). A fixture holds
// one, calls set_up() from SetUp and tear_down() from TearDown; a test body
// may hold one for itself (its end tears down what is still set up).

#include <functional>
#include <memory>
#include <string>

#include "support/default_options.hpp"
#include "config/config.hpp"
#include "i18n/language.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_manager.hpp"
#include "lua_env/mod_manifest.hpp"
#include "lua_api/game_host.hpp"

namespace quarn_test
{

/// Adds the empty in-memory mod "core" to the Lua environment there is.
inline quarn::lua::ModEnv& add_core_mod()
{
    quarn::lua::ModManifest core;
    core.id = "core";
    return quarn::lua::lua->get_mod_manager().create_mod_env_manifest(core);
}

class EnglishCoreMod
{
public:
    EnglishCoreMod() = default;
    EnglishCoreMod(const EnglishCoreMod&) = delete;
    EnglishCoreMod& operator=(const EnglishCoreMod&) = delete;

    ~EnglishCoreMod()
    {
        tear_down();
    }

    /// Gives the mod's environment.
    quarn::lua::ModEnv& set_up()
    {
        saved_language = quarn::g_config.language;
        set = true;
        quarn::g_config.language = "en";
        quarn::lua::lua = std::make_unique<quarn::lua::LuaEnv>(quarn::lua::api::game_host());
        quarn::testing::ensure_core_option_schema();
        return add_core_mod();
    }

    void tear_down()
    {
        if (!set)
            return;
        set = false;
        quarn::lua::lua.reset();
        quarn::g_config.language = saved_language;
    }

private:
    std::string saved_language;
    bool set = false;
};

} // namespace quarn_test
