#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/config.hpp"
#include "app/filesystem.hpp"
#include "i18n/i18n.hpp"
#include "i18n/language.hpp"
#include "lua_env/binding/binding.hpp"
#include "lua_env/data_manager.hpp"
#include "lua_env/i18n_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_manager.hpp"
#include "lua_env/mod_manifest.hpp"
#include "lua_api/game_host.hpp"

namespace quarn::testing
{

/// Registers the core mod's data scripts in `env`, as start-up does, and
/// returns the data table they filled.
inline const lua::DataTable& load_core_records(lua::LuaEnv& env)
{
    auto& mods = env.get_mod_manager();
    mods.create_mod_env_manifest(lua::ModManifest::load(
        filesystem::dirs::for_mod("core", "0.2.6") / "mod.json"));
    mods.load_order = {"core"};
    env.get_data_manager().init_from_mods();
    return env.get_data_manager().get_data_table();
}

/// A fresh Lua environment of the program folder's scripts for each test,
/// in the language `language` (English unless a test changes it).
class StoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _saved_language = quarn::g_config.language;
        use_language("en");
    }

    void TearDown() override
    {
        lua::lua.reset();
        quarn::g_config.language = _saved_language;
    }

    /// Sets the language and makes a new environment (the language is read
    /// when locale files load) with the mod "test", made in memory.
    void use_language(const std::string& language)
    {
        quarn::g_config.language = language;
        lua::lua.reset();
        lua::lua = std::make_unique<lua::LuaEnv>(quarn::lua::api::game_host());
        lua::ModManifest test;
        test.id = "test";
        mods().create_mod_env_manifest(test);
    }

    /// Starts over in `language` with the core mod's texts loaded; gives
    /// the core mod.
    lua::ModEnv& load_core_in(const std::string& language)
    {
        use_language(language);
        auto& core = add_mod_folder(core_mod_folder());
        i18n::s.init();
        return core;
    }

    lua::ModManager& mods()
    {
        return lua::lua->get_mod_manager();
    }

    /// Adds the mod of a folder (with its mod.json) to the loaded mods, at
    /// the end of the load order.
    lua::ModEnv& add_mod_folder(const lib::filesystem::path& folder)
    {
        auto& mod = mods().create_mod_env_manifest(
            lua::ModManifest::load(folder / "mod.json"));
        mods().load_order.push_back(mod.manifest.id);
        return mod;
    }

    /// The folder of the core mod in the program folder.
    static lib::filesystem::path core_mod_folder()
    {
        const auto found =
            lib::filesystem::glob_dirs(filesystem::dirs::mod(), "core-.*");
        return found.empty() ? lib::filesystem::path{} : found.front().path();
    }

    lua::I18NManager& manager()
    {
        return lua::lua->get_i18n_manager();
    }

    lua::State& state()
    {
        return *lua::lua->get_state();
    }

    /// Runs Lua code in the manager environment; gives its first result.
    lua::Object run(const std::string& code)
    {
        auto result = manager().safe_script(code, manager().env());
        return result.get<lua::Object>(0);
    }

    /// Adds the texts of a locale text run for the mod "test".
    void add_texts(const std::string& code)
    {
        i18n::s.load_from_string(code, "test");
    }

private:
    std::string _saved_language;
};

} // namespace quarn::testing
