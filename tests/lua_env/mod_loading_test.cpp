// The real loader over real mod folders: mod list, index, resolution, mod
// environments and init.lua, as start-up runs them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "app/init.hpp"
#include "app/init_stages.hpp"
#include "app/json5.hpp"
#include "lua_env/event_manager.hpp"
#include "lua_env/events.hpp"
#include "lua_env/mod_manager.hpp"
#include "lua_env_test_support.hpp"

using namespace quarn;
using namespace quarn::lua;
using quarn::testing::ModProgramFolder;

namespace
{

std::string load_error(ModProgramFolder& folder)
{
    try
    {
        folder.env().load_mods();
        return "<loaded>";
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
}

// Hands the handlers a list to append to.
class OrderEvent : public BaseEvent
{
public:
    explicit OrderEvent(Table order_)
        : BaseEvent("test.init_order")
        , order(std::move(order_))
    {
    }

    Table make_event_table() const override
    {
        Table t = lua::lua->get_state()->create_table();
        t.set("order", order);
        return t;
    }

    Table order;
};

std::vector<std::string> init_order(LuaEnv& env)
{
    Table order = env.get_state()->create_table();
    env.get_event_manager().trigger(OrderEvent{order});
    std::vector<std::string> ids;
    for (std::size_t i = 1; i <= order.raw_length(); ++i)
        ids.push_back(order.get<std::string>(static_cast<int>(i)));
    return ids;
}

using Ids = std::vector<std::string>;

} // namespace

TEST(ModLoading, DiamondLoadsInDependencyOrder)
{
    ModProgramFolder folder{"diamond", "{ mods: { mod_c: '*' } }"};
    folder.env().load_mods();

    auto& mods = folder.env().get_mod_manager();
    EXPECT_EQ(mods.load_order, (Ids{"core", "mod_a", "mod_b", "mod_c"}));
    EXPECT_EQ(mods.mod_versions.at("mod_b"), semver::Version(1, 0, 0));
    EXPECT_EQ(init_order(folder.env()), (Ids{"core", "mod_a", "mod_b", "mod_c"}));

    // Every environment exists before the first init.lua runs: all "Found"
    // lines come before the first "Loaded" line, and both in load order.
    const auto log = folder.log_text();
    std::size_t at = 0;
    for (const char* id : {"core", "mod_a", "mod_b", "mod_c"})
    {
        const auto line = log.find(std::string{"INFO  [lua.mod] Found mod "} + id + "\n", at);
        ASSERT_NE(line, std::string::npos) << id << "\n" << log;
        at = line;
    }
    for (const char* id : {"core", "mod_a", "mod_b", "mod_c"})
    {
        const auto line = log.find(std::string{"INFO  [lua.mod] Loaded mod "} + id + "\n", at);
        ASSERT_NE(line, std::string::npos) << id << "\n" << log;
        at = line;
    }

    // "core.all_mods_loaded" reached the handlers registered by init.lua.
    for (const auto& id : mods.load_order)
    {
        const auto store = mods.mod_envs.at(id).get_store(ModEnv::StoreType::global);
        EXPECT_TRUE(Table{store}.get<bool>("saw_all_mods_loaded")) << id;
    }
}

TEST(ModLoading, BrokenSetsEndLoadingWithClearErrors)
{
    {
        ModProgramFolder folder{"cycle", "{ mods: { mod_c: '*' } }"};
        EXPECT_EQ(load_error(folder), "cyclic dependencies are detected: mod_a -> mod_b -> mod_c");
    }
    {
        ModProgramFolder folder{"diamond", "{ mods: { mod_c: '>= 2.0.0' } }"};
        EXPECT_EQ(load_error(folder), "Mod not found: mod_c (>= 2.0.0); asked for by the profile's mods.json");
    }
    {
        ModProgramFolder folder{"bad_manifest"};
        const auto error = load_error(folder);
        EXPECT_NE(error.find("broken-1.0.0/mod.json: "), std::string::npos) << error;
    }
}

TEST(ModLoading, ARenamedFolderDoesNotStopStartUp)
{
    {
        // The renamed mod is not wanted: the game loads as usual, and
        // nothing compares the folder's name with its manifest.
        ModProgramFolder folder{"mismatch"};
        EXPECT_EQ(load_error(folder), "<loaded>");
        EXPECT_EQ(folder.log_text().find("other-1.0.0"), std::string::npos) << folder.log_text();
    }
    {
        // Wanted, it fails naming the file the loader looked for.
        ModProgramFolder folder{"mismatch", "{ mods: { elsewhere: '*' } }"};
        const auto error = load_error(folder);
        EXPECT_NE(error.find("elsewhere-1.0.0/mod.json"), std::string::npos) << error;
    }
}

TEST(ModLoading, FailingInitLuaEndsLoadingAfterTheModsBeforeIt)
{
    ModProgramFolder folder{"failing_init", "{ mods: { mod_b: '*' } }"};
    // The mod's id, then the Lua error with its file and line.
    const auto error = load_error(folder);
    EXPECT_EQ(error.rfind("Failed initializing mod mod_b: ", 0), 0u) << error;
    EXPECT_NE(error.find("mod_b-1.0.0/init.lua:5: mod_b cannot start"), std::string::npos) << error;

    auto& mods = folder.env().get_mod_manager();
    const Table a_store{mods.mod_envs.at("mod_a").get_store(ModEnv::StoreType::global)};
    EXPECT_TRUE(a_store.get<bool>("initialised"));

    const auto log = folder.log_text();
    EXPECT_NE(log.find("INFO  [lua.mod] Loaded mod mod_a\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Loaded mod mod_b"), std::string::npos) << log;
    const auto error_line = log.find("ERROR [lua.mod] ");
    ASSERT_NE(error_line, std::string::npos) << log;
    EXPECT_NE(log.find("mod_b cannot start", error_line), std::string::npos) << log;
    // "core.all_mods_loaded" is not fired: its failing handler would have
    // been reported under "lua.event".
    EXPECT_EQ(log.find("lua.event"), std::string::npos) << log;
}

TEST(ModLoading, StartUpEndsWithTheFailingModsId)
{
    ModProgramFolder folder{"failing_init", "{ mods: { mod_b: '*' } }"};
    lua::lua.reset();
    // Start-up as the program runs it, headless.
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<std::string> names;
    startup::stage_observer() = [&](std::string_view name) { names.emplace_back(name); };

    ::testing::internal::CaptureStderr();
    const char* argv[] = {"game", "--profile=test"};
    const int status = quarn::start_program(2, argv);
    const auto err = ::testing::internal::GetCapturedStderr();
    startup::stage_observer() = nullptr;

    EXPECT_EQ(status, 1);
    EXPECT_EQ(err.rfind("Error: Failed initializing mod mod_b: ", 0), 0u) << err;
    EXPECT_NE(err.find("mod_b-1.0.0/init.lua:5: mod_b cannot start\n"), std::string::npos) << err;
    EXPECT_EQ(names.back(), "load_mods");
    const auto log = quarn::testing::read_file(folder.path() / "log" / "0.log");
    EXPECT_NE(log.find("FATAL [system] Failed initializing mod mod_b: "), std::string::npos) << log;
    EXPECT_NE(log.find("INFO  [lua.mod] Found mod mod_b\n"), std::string::npos) << log;
}

