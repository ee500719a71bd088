#include <gtest/gtest.h>

#include <memory>

#include "database/buff_db.hpp"
#include "database/item_db.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/binding/binding.hpp"
#include "lua_api/game_host.hpp"

using namespace quarn;

namespace
{
std::unique_ptr<lua::State> state_with_items()
{
    auto state = std::make_unique<lua::State>();
    state->open_libraries();
    return state;
}

lua::DataTable items_of(lua::State& state)
{
    return lua::DataTable{state.safe_script(R"(return {
        _instance_storages = { ["core.item"] = {
            ["core.cup"] = { legacy_id = 1, locale_key_prefix = "core.cup" },
        } },
        _by_legacy_id_tables = { ["core.item"] = { [1] = { id = "core.cup" } } },
    })").get<lua::Table>(0)};
}
/// Registry references in use: the integer keys holding something other
/// than a number (freed slots hold the free list's numbers).
int references_in_use(lua_State* L)
{
    int count = 0;
    lua_pushnil(L);
    while (lua_next(L, LUA_REGISTRYINDEX) != 0)
    {
        if (lua_isinteger(L, -2) && lua_type(L, -1) != LUA_TNUMBER)
            ++count;
        lua_pop(L, 1);
    }
    return count;
}
} // namespace

// Whichever goes first at exit, the state or a database that holds
// references into it, nothing is released into a closed state.
TEST(DatabaseLifecycle, ADatabaseOutlivingItsStateDropsItsReferencesUntouched)
{
    auto db = std::make_unique<ItemDB>();
    auto state = state_with_items();
    db->initialize(items_of(*state));
    db->load_all();
    ASSERT_NE((*db)[1], nullptr);

    state.reset();
    EXPECT_EQ(db->data_table.storage(), nullptr);
    // Lookups of records already converted still work; others find nothing.
    EXPECT_NE((*db)[1], nullptr);
    EXPECT_EQ((*db)[2], nullptr);
    db.reset();
}

TEST(DatabaseLifecycle, ADatabaseGoingFirstReleasesItsReferencesIntoTheLiveState)
{
    auto state = state_with_items();
    lua_State* L = state->lua_state();
    const auto table = items_of(*state);
    const int before = references_in_use(L);
    {
        ItemDB db;
        db.initialize(table);
        db.load_all();
        EXPECT_GT(references_in_use(L), before);
    }
    EXPECT_EQ(references_in_use(L), before);
}

// At program exit the global databases and the global Lua environment go in
// an order the program does not choose. Records holding Lua functions and
// tables must survive both: run in a child process that exits for real.
TEST(DatabaseLifecycleDeathTest, GlobalRecordsWithLuaFunctionsAtProgramExit)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    for (const bool close_state_first : {false, true})
    {
        EXPECT_EXIT(
            {
                lua::lua = std::make_unique<lua::LuaEnv>(quarn::lua::api::game_host());
                auto& state = *lua::lua->get_state();
                the_buff_db.initialize(lua::DataTable{state.safe_script(R"(return {
                    _instance_storages = { ["core.buff"] = { ["core.veil"] = {
                        duration = function(p) return p end,
                        on_refresh = function() end,
                        on_removal = function() end,
                        description = function() return "" end,
                    } } },
                    _by_legacy_id_tables = {},
                })").get<lua::Table>(0)});
                the_buff_db.load_all();
                if (the_buff_db.storage.size() != 1)
                    std::exit(2);
                if (close_state_first)
                    lua::lua.reset();
                std::exit(0);
            },
            ::testing::ExitedWithCode(0),
            "")
            << (close_state_first ? "state closed first" : "exit order");
    }
}
