#pragma once

// The room of the tests that open the game's menus: the core mod's texts in
// English (a Lua environment with the in-memory mod "test" and the program
// folder's core mod), an 800 x 600 window and the recording canvas with a
// scripted input queue. A fixture derives from it beside its own base and
// calls set_up() from SetUp (under ASSERT_NO_FATAL_FAILURE: it asserts that
// the core mod is there) and tear_down() from TearDown.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "support/default_options.hpp"
#include "config/config.hpp"
#include "app/filesystem.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "i18n/language.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_manager.hpp"
#include "lua_env/mod_manifest.hpp"
#include "ui/ui_support.hpp"
#include "lua_api/game_host.hpp"

namespace quarn_test
{

class EnglishMenuScreen
{
protected:
    std::unique_ptr<ScreenFixture> screen;

    void set_up()
    {
        using namespace quarn;
        saved_language = quarn::g_config.language;
        quarn::g_config.language = "en";
        lua::lua = std::make_unique<lua::LuaEnv>(quarn::lua::api::game_host());
        auto& mods = lua::lua->get_mod_manager();
        lua::ModManifest test;
        test.id = "test";
        mods.create_mod_env_manifest(test);
        const auto found = lib::filesystem::glob_dirs(filesystem::dirs::mod(), "core-.*");
        ASSERT_FALSE(found.empty()) << "no core mod in the program folder";
        auto& core = mods.create_mod_env_manifest(lua::ModManifest::load(found.front().path() / "mod.json"));
        mods.load_order.push_back(core.manifest.id);
        i18n::s.init();
        quarn::testing::ensure_core_option_schema();
        en = 1;
        windoww = 800;
        windowh = 600;
        screen = std::make_unique<ScreenFixture>();
    }

    void tear_down()
    {
        screen.reset();
        quarn::lua::lua.reset();
        quarn::g_config.language = saved_language;
    }

private:
    std::string saved_language;
};

} // namespace quarn_test
