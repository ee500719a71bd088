/*
 * Runs small Lua data scripts through the data manager and checks what reaches the data table. A
 * test writes the scripts into a temporary mod folder, and `_init_from_mod` puts the registry into
 * the mod's `QUARN` table and runs them. The scripts define prototypes and entries there, which
 * C++ then reads back through `get_data_table` or `get_data`. Tests of the finished table also
 * call `init_from_mods`, after which its storage is sealed; `clear` starts over. All of it goes
 * through the global `lua::lua`, which is set up and dropped around each test.
 */
#include <gtest/gtest.h>

#include "database_helpers.hpp"
#include "lua_env/data_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_api/game_host.hpp"

using namespace quarn;
using namespace quarn::lua;
using quarn::testing::TempDir;
using quarn::testing::failure_of;

/// The game's environment in `lua::lua`, with a mod environment of its own
/// for the scripts under test.
struct DataManagerTest : ::testing::Test
{
    TempDir mod_dir{"quarn_data_mod"};
    Table mod_env;

    void SetUp() override
    {
        // Must come first: `state()` and `data()` both dereference `lua::lua`.
        lua::lua = std::make_unique<LuaEnv>(quarn::lua::api::game_host());
        mod_env = state().create_environment(state().globals());
        // The scripts reach the registry as `QUARN.data`, so this table has to exist before
        // `_init_from_mod` fills in `data`.
        mod_env.set("QUARN", state().create_table());
    }

    void TearDown() override
    {
        // A handle into the Lua state, let go while that state is still open.
        mod_env.reset();
        lua::lua.reset();
    }

    State& state()
    {
        return *lua::lua->get_state();
    }
    DataManager& data()
    {
        return lua::lua->get_data_manager();
    }

    /// Runs Lua text in the mod's environment; gives the error text, or
    /// "" when it ran.
    std::string run(const std::string& code)
    {
        // With `script_pass_on_error` a failure comes back in the result instead of being raised,
        // so its text can be compared.
        auto result = state().safe_script(code, mod_env, script_pass_on_error);
        return result.valid() ? "" : result.error();
    }

    // An empty text writes no file, so a test can give the mod either script alone. The mod is
    // always called "core", which is why an entry with id "cup" is looked up as "core.cup".
    void load_mod(const std::string& data_lua, const std::string& update_lua = {})
    {
        if (!data_lua.empty())
            mod_dir.write("data.lua", data_lua);
        if (!update_lua.empty())
            mod_dir.write("data-update.lua", update_lua);
        data()._init_from_mod("core", mod_env, lib::filesystem::path{mod_dir.path.string()});
    }
};

TEST_F(DataManagerTest, ModsDefineEntriesThroughTheirRegistry)
{
    // The legacy id is optional: "jar" has none and can be found only by its id.
    load_mod(
        R"(
        local data = QUARN.data
        data:define_prototype("thing")
        data:add("core.thing", { id = "cup", legacy_id = 3, size = 1 })
        data:add_multi("core.thing", { { id = "jar", size = 4 }, { id = "pot", legacy_id = 4 } })
        )",
        R"(QUARN.data:get("core.thing", "core.cup").size = 2)");
    data().init_from_mods();

    auto& table = data().get_data_table();
    const auto cup = table.raw("core.thing", "core.cup");
    ASSERT_TRUE(cup);
    EXPECT_EQ(cup->get<int>("size"), 2); // changed by data-update.lua
    EXPECT_TRUE(table.raw("core.thing", "core.jar"));
    EXPECT_FALSE(table.raw("core.thing", "core.bowl"));
    EXPECT_FALSE(table.raw("core.other", "core.cup"));
    EXPECT_TRUE(table.get_table("core.thing"));
    EXPECT_FALSE(table.get_table("core.other"));
    // Legacy id 3 belongs to the cup; nobody took 5, which gives an empty optional rather than an
    // error.
    EXPECT_EQ(table.instance_id_of_legacy_id("core.thing", 3), data::InstanceId{"core.cup"});
    EXPECT_EQ(table.instance_id_of_legacy_id("core.thing", 5), std::nullopt);
    // `_MOD_ID` is set only while a mod's data script runs, and is gone again afterwards.
    EXPECT_EQ(state().globals().get<Object>("_MOD_ID").get_type(), Type::nil);

    // By legacy id the same table as by id; "<Lua table>" names it.
    const auto by_legacy = get_data("core.thing", 4);
    ASSERT_TRUE(by_legacy);
    EXPECT_EQ(by_legacy->name, "<Lua table>");
    EXPECT_TRUE(by_legacy->table == get_data("core.thing", "core.pot")->table);
    EXPECT_FALSE(get_data("core.thing", 9));
    EXPECT_FALSE(get_data("core.thing", "core.none"));
}

TEST_F(DataManagerTest, AModWithOnlyAnUpdateScriptRunsIt)
{
    load_mod({}, R"(QUARN.data:define_prototype("late"))");
    EXPECT_TRUE(data().get_data_table().get_table("core.late"));
}

TEST_F(DataManagerTest, AModWithoutAFolderGetsTheRegistryAndRunsNothing)
{
    data()._init_from_mod("core", mod_env, std::nullopt);
    EXPECT_TRUE(mod_env.get<Table>("QUARN").get<Object>("data") == data().registry());
}

TEST_F(DataManagerTest, AFailingDataScriptRaisesTheLuaErrorText)
{
    // Written by hand instead of through `load_mod`, so that only the initialisation runs inside
    // `failure_of`.
    mod_dir.write("data.lua", "error('broken data')");
    mod_dir.write("data-update.lua", "QUARN.data:define_prototype('never')");
    const auto message = failure_of([&] {
        data()._init_from_mod("core", mod_env, lib::filesystem::path{mod_dir.path.string()});
    });
    EXPECT_NE(message.find("lua: error: "), std::string::npos) << message;
    EXPECT_NE(message.find("broken data"), std::string::npos) << message;
    // The error in data.lua ends the mod's loading, so data-update.lua did not get to define its
    // prototype.
    EXPECT_FALSE(data().get_data_table().get_table("core.never"));
}

TEST_F(DataManagerTest, TheRegistryRefusesBadEntries)
{
    // Takes the id "cup" and the legacy id 3, which the first two cases below collide with.
    load_mod(R"(QUARN.data:define_prototype("thing")
                QUARN.data:add("core.thing", { id = "cup", legacy_id = 3 }))");
    // Each case must be refused without leaving anything behind: "mug" is tried several times and
    // must not become a duplicate.
    const struct
    {
        const char* code;
        const char* message;
    } cases[] = {
        {R"(QUARN.data:add("core.thing", { id = "cup" }))", "entry core.cup of core.thing is already defined"},
        {R"(QUARN.data:add("core.thing", { id = "mug", legacy_id = 3 }))", "legacy id 3 of core.thing is already taken by core.cup"},
        {R"(QUARN.data:add("core.thing", { id = "mug", legacy_id = 2.5 }))", "the legacy id of core.mug must be an integer"},
        {R"(QUARN.data:add("core.nothing", { id = "mug" }))", "unknown prototype core.nothing"},
        {R"(QUARN.data:add("core.thing", { id = "a.b" }))", "must be a name of letters"},
        {R"(QUARN.data:define_prototype("thing"))", "prototype core.thing is already defined"},
        {R"(QUARN.data.add = nil)", "the data registry cannot be changed"},
    };
    // Stands in for a running data script; without it the registry would refuse every `add` for
    // that reason first.
    state().globals().set("_MOD_ID", "core");
    for (const auto& c : cases)
    {
        const auto message = run(c.code);
        EXPECT_NE(message.find(c.message), std::string::npos) << c.code << ": " << message;
    }
    // The same kind of entry, now with no fault of its own, is refused only because no data script
    // is running.
    state().globals().set("_MOD_ID", nil);
    EXPECT_NE(
        run(R"(QUARN.data:add("core.thing", { id = "mug" }))").find("while a mod's data script runs"),
        std::string::npos);
}

TEST_F(DataManagerTest, TheSealedStorageRefusesNewKeysAndReadsAbsentOnesAsNil)
{
    load_mod(R"(QUARN.data:define_prototype("thing"))");
    data().init_from_mods();
    const Table storage = *data().get_data_table().storage();
    // The storage is handed to the script by name in an environment of its own, so the assignment
    // below goes straight to the table and not through the registry.
    Table env = state().create_environment(state().globals());
    env.set("storage", storage);
    auto written = state().safe_script("storage.extra = 1", env, script_pass_on_error);
    EXPECT_FALSE(written.valid());
    EXPECT_NE(written.error().find("sealed"), std::string::npos) << written.error();
    EXPECT_EQ(
        state().safe_script("return storage._instance_storages['core.thing'] ~= nil", env).get<bool>(),
        true);
    // Reading a missing key must give nil and not raise, unlike the write above.
    auto absent = state().safe_script("return storage.nothing_here", env, script_pass_on_error);
    ASSERT_TRUE(absent.valid()) << absent.error();
    EXPECT_EQ(absent.type(0), Type::nil);
    // Entries below the top level stay open for the data scripts' tables.
    EXPECT_TRUE(state().safe_script("storage._instance_storages.x = 1", env, script_pass_on_error).valid());
}

TEST_F(DataManagerTest, ClearingGivesAFreshUnsealedRegistry)
{
    load_mod(R"(QUARN.data:define_prototype("thing"))");
    data().init_from_mods();
    // Drops the prototype and the seal together.
    data().clear();
    EXPECT_FALSE(data().get_data_table().get_table("core.thing"));
    Table env = state().create_environment(state().globals());
    // The storage is fetched again after `clear`, and the same assignment that fails on a sealed
    // storage now succeeds.
    env.set("storage", *data().get_data_table().storage());
    EXPECT_TRUE(state().safe_script("storage.extra = 1", env, script_pass_on_error).valid());
}
