// The profile's start-up script and Lua text run in a named mod.

#include <gtest/gtest.h>

#include <stdexcept>

#include "lua_env/mod_manager.hpp"
#include "lua_env_test_support.hpp"

namespace
{

using quarn::testing::ModProgramFolder;

// Puts the script where the manager looks for it by bare name, in the script folder of the profile
// "test". The folder may exist already, so one test can write several scripts.
void startup_script_write(ModProgramFolder& folder, const std::string& name, const std::string& code)
{
    const auto dir = folder.path() / "profile" / "test" / "script";
    boost::filesystem::create_directories(dir);
    quarn::testing::write_file(dir / name, code);
}

TEST(StartupScript, RunsInTheScriptModWhichIsNeverEnabled)
{
    ModProgramFolder folder{"diamond", "{ mods: { mod_c: '*' } }"};
    auto& mods = folder.env().get_mod_manager();
    startup_script_write(folder, "start.lua", "mod.store.global.ran = 42");
    mods.run_startup_script("start.lua");
    EXPECT_NE(folder.log_text().find("INFO  [lua.mod] Loaded startup script start.lua\n"), std::string::npos)
        << folder.log_text();
    // Running the script creates an environment named "script" but records no version for it. The
    // check is an ASSERT because the call below needs that environment.
    ASSERT_EQ(mods.mod_envs.count("script"), 1u);
    EXPECT_EQ(mods.mod_versions.count("script"), 0u);
    // The script's store is reachable through the mod's environment.
    mods.run_in_mod("script", "assert(mod.store.global.ran == 42)");

    // A script that assigns a global raises, and nothing is logged.
    startup_script_write(folder, "bad.lua", "new_global = 1");
    // The log still holds the line for start.lua, so the check after this one searches for bad.lua
    // by name.
    EXPECT_THROW(mods.run_startup_script("bad.lua"), quarn::lua::Error);
    EXPECT_EQ(folder.log_text().find("Loaded startup script bad.lua"), std::string::npos);
    EXPECT_THROW(mods.run_startup_script("missing.lua"), quarn::lua::Error);
}

TEST(StartupScript, RunInModNeedsAnEnvironment)
{
    ModProgramFolder folder{"diamond", "{ mods: { mod_c: '*' } }"};
    auto& mods = folder.env().get_mod_manager();
    try
    {
        mods.run_in_mod("x", "return 1");
        FAIL();
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "No such mod x.");
    }
    // Even an empty script creates the "script" environment. The next call therefore gets past the
    // "No such mod" check and fails in the Lua code itself.
    startup_script_write(folder, "empty.lua", "");
    mods.run_startup_script("empty.lua");
    EXPECT_THROW(mods.run_in_mod("script", "error('boom')"), quarn::lua::Error);
}

} // namespace
