/*
 * Starts Lua environments with the game's host and checks how they treat globals, module search,
 * broken start-up scripts and values that outlive them. Cases that need changed scripts first make
 * a DataDir, edit the copy and only then construct LuaEnv on its root, because start-up already
 * runs the kernel and prelude scripts. The other cases name no data directory. Inner blocks set
 * the end of an environment's life, so that what was taken from it can be examined afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "lua_env/api_manager.hpp"
#include "lua_env/event_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_manager.hpp"
#include "lua_api/game_host.hpp"

using namespace quarn::lua;

namespace
{
namespace fs = std::filesystem;

/// A copy of the install's scripts in a temporary data directory, for cases
/// that change them.
struct DataDir
{
    fs::path root;

    DataDir()
    {
        root = fs::temp_directory_path() /
            ("quarn_lua_env_" + std::to_string(std::random_device{}()));
        fs::create_directories(root);
        fs::copy(
            fs::path(QUARN_SOURCE_DIR) / "runtime" / "data" / "script",
            root / "script",
            fs::copy_options::recursive);
    }
    ~DataDir()
    {
        // With an error code remove_all does not throw on a filesystem error, which would end the
        // program if it left a destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    void write(const std::string& relative, const std::string& text) const
    {
        std::ofstream(root / "script" / relative) << text;
    }
};
} // namespace

TEST(LuaEnv, ManagerEnvironmentsKeepTheirGlobalsApart)
{
    LuaEnv env{quarn::lua::api::game_host()};
    auto& api = env.get_api_manager();
    auto& events = env.get_event_manager();
    env.get_state()->globals().set("from_globals", 5);

    api.safe_script("mine = 1; seen = from_globals", api.env());
    // Reads fall through to the globals but writes stay in the manager's own environment: 1 + 5 =
    // 6 here, while mine is seen neither in the globals nor by the event manager.
    EXPECT_EQ(api.safe_script("return mine + seen", api.env()).get<int>(), 6);
    EXPECT_EQ(env.get_state()->globals().get<Object>("mine").get_type(), Type::nil);
    EXPECT_EQ(events.env().get<Object>("mine").get_type(), Type::nil);
    EXPECT_EQ(events.env().get<int>("from_globals"), 5);
}

TEST(LuaEnv, RequireFindsKernelModulesFirstThenPreludeModules)
{
    DataDir dir;
    dir.write("kernel/same.lua", "return 'kernel'");
    dir.write("prelude/same.lua", "return 'prelude'");
    dir.write("prelude/only_prelude.lua", "return 'prelude only'");
    LuaEnv env{quarn::lua::api::game_host(), lib::filesystem::from_u8string(dir.root.string())};
    auto& state = *env.get_state();
    EXPECT_EQ(state.safe_script("return require('same')").get<std::string>(), "kernel");
    EXPECT_EQ(state.safe_script("return require('only_prelude')").get<std::string>(), "prelude only");
    const std::string path = state.safe_script("return package.path").get<std::string>();
    const std::string kernel = (dir.root / "script" / "kernel").string() + "/?.lua;";
    EXPECT_EQ(path.rfind(kernel, 0), 0u) << path;
}

TEST(LuaEnv, APathThatLooksLikeLuaTextIsTakenAsAPath)
{
    DataDir dir;
    // Pasted into Lua source as a long string, this name would close the string at ]] and call
    // os.exit(), ending the test program.
    const fs::path odd = dir.root / "a]]..os.exit()..[[b";
    fs::create_directories(odd);
    fs::copy(dir.root / "script", odd / "script", fs::copy_options::recursive);
    LuaEnv env{quarn::lua::api::game_host(), lib::filesystem::from_u8string(odd.string())};
    const std::string path = env.get_state()->safe_script("return package.path").get<std::string>();
    EXPECT_NE(path.find("a]]..os.exit()..[[b/script/kernel/?.lua"), std::string::npos);
}

TEST(LuaEnv, BrokenKernelOrPreludeScriptsEndStartUpWithTheirMessages)
{
    {
        DataDir dir;
        dir.write("prelude/init.lua", "error('broken prelude')");
        try
        {
            LuaEnv env{quarn::lua::api::game_host(), lib::filesystem::from_u8string(dir.root.string())};
            FAIL() << "expected start-up to fail";
        }
        catch (const std::runtime_error& e)
        {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind("Failed to load prelude library: ", 0), 0u) << what;
            EXPECT_NE(what.find("broken prelude"), std::string::npos);
        }
    }
    {
        DataDir dir;
        // This is a syntax error, so the script fails before any of it runs. A kernel failure has
        // one fixed message, while a prelude failure carries the Lua error text.
        dir.write("kernel/init.lua", "return {} +");
        try
        {
            LuaEnv env{quarn::lua::api::game_host(), lib::filesystem::from_u8string(dir.root.string())};
            FAIL() << "expected start-up to fail";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), "Failed initializing Lua support libraries.");
        }
    }
}

TEST(LuaEnv, ValuesKeptAfterTheEnvironmentWentAwayAreHarmless)
{
    // Both values are declared outside the block so that they outlive the environment they came
    // from; they must then report that they are invalid.
    Table core;
    std::optional<Table> chara;
    {
        LuaEnv env{quarn::lua::api::game_host()};
        core = env.get_api_manager().get_core_api_table();
        chara = env.get_api_manager().try_find_api("core.Chara");
        env.clear();
    }
    EXPECT_FALSE(core.valid());
    EXPECT_FALSE(chara->valid());
}

TEST(LuaEnv, TheStateOutlivesTheEnvironmentWhileSomeoneHoldsIt)
{
    std::shared_ptr<State> state;
    {
        LuaEnv env{quarn::lua::api::game_host()};
        // The state is shared, so the environment's end gives up only its own share and Lua can
        // still run.
        state = env.get_state();
    }
    EXPECT_EQ(state->safe_script("return 1 + 1").get<int>(), 2);
}
