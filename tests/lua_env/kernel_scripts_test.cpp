/*
 * Checks the Lua helpers that mods build on: read-only views of tables, iteration in key order,
 * and the prelude that fills a mod's globals. The fixture puts `ReadOnly` and `Iter` among the
 * globals, where the chunks run, so names set by one chunk are there for the next within a test.
 * Most checks are Lua code that returns a bool to `check`.
 */
#include <gtest/gtest.h>

#include "lua_env/api_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_api/game_host.hpp"

using namespace quarn::lua;

namespace
{
struct KernelScripts : ::testing::Test
{
    // Comes first because `state` and `core` are both taken from it.
    LuaEnv env{quarn::lua::api::game_host()};
    State& state = *env.get_state();
    Table core = env.get_api_manager().get_core_api_table();

    KernelScripts()
    {
        state.globals().set("ReadOnly", core.get<Object>("ReadOnly"));
        state.globals().set("Iter", core.get<Object>("Iter"));
    }

    // The code must return a bool. A Lua error fails the test with its own text.
    bool check(const std::string& code)
    {
        auto r = state.safe_script(code, state.globals(), script_pass_on_error);
        EXPECT_TRUE(r.valid()) << r.error();
        return r.get<bool>();
    }
};
} // namespace

TEST_F(KernelScripts, ReadOnlyViewsReadTwoLevelsDeepAndRefuseWrites)
{
    // `data`, `inner` and `view` are globals on purpose, so the later chunks can compare the view
    // with the tables behind it.
    state.safe_script(R"(
        inner = { leaf = 1 }
        data = { mod = { api = inner, n = 2 }, list = { 10, 20, 30 } }
        view = ReadOnly.make_read_only(data)
    )");
    // `view.mod` is itself a view, but one level further down `api` is the plain `inner` table.
    EXPECT_TRUE(check("return view.mod.n == 2 and view.mod.api == inner"));
    EXPECT_TRUE(check("return view.mod == view.mod")); // one view per table
    EXPECT_TRUE(check("return #view.list == 3 and view.list[2] == 20"));
    EXPECT_TRUE(check(
        "local n = 0 for k, v in pairs(view.mod) do n = n + 1 end return n == 2"));
    // Tries a new key at the top, a new key one level down, and an element that already exists.
    for (const char* write : {"view.x = 1", "view.mod.x = 1", "view.list[1] = 0"})
    {
        auto r = state.safe_script(write, state.globals(), script_pass_on_error);
        EXPECT_FALSE(r.valid()) << write;
        EXPECT_NE(r.error().find("read-only"), std::string::npos) << r.error();
    }
    EXPECT_TRUE(check("return data.x == nil and data.mod.x == nil and data.list[1] == 10"));
    // `getmetatable` gives the `__metatable` field when there is one, so a script gets false and
    // not the view's real metatable.
    EXPECT_TRUE(check("return getmetatable(view) == false"));
}

TEST_F(KernelScripts, SortedPairsWalksKeysInOrder)
{
    // Numbers come before strings, each group in rising order. Lua raises when a number is
    // compared with a string, so mixed keys need such a rule.
    EXPECT_TRUE(check(R"(
        local seen = {}
        for k, v in Iter.sorted_pairs({ b = 2, a = 1, [2] = 'y', [1] = 'x' }) do
            seen[#seen + 1] = tostring(k) .. '=' .. tostring(v)
        end
        return table.concat(seen, ',') == '1=x,2=y,a=1,b=2'
    )"));
}

TEST_F(KernelScripts, ThePreludeGivesModsASafeSubsetOfTheStandardLibrary)
{
    Table globals = state.create_table();
    // `import` fills the empty table passed to it; the raw reads below see just what was put
    // there.
    state.globals().get<Table>("prelude").get<Function>("import").call(globals);
    for (const char* present : {"pairs", "ipairs", "pcall", "error", "tostring", "tonumber",
             "setmetatable", "getmetatable", "select", "type", "string", "table", "math",
             "utf8", "coroutine", "os"})
        EXPECT_NE(globals.raw_get<Object>(present).get_type(), Type::nil) << present;
    for (const char* absent : {"io", "debug", "load", "loadfile", "dofile", "require",
             "rawset", "package", "collectgarbage"})
        EXPECT_EQ(globals.raw_get<Object>(absent).get_type(), Type::nil) << absent;
    // `os` is present but cut down: it has `time` and lacks `execute` and `remove`.
    Table os = globals.raw_get<Table>("os");
    EXPECT_EQ(os.raw_get<Object>("time").get_type(), Type::function);
    EXPECT_EQ(os.raw_get<Object>("execute").get_type(), Type::nil);
    EXPECT_EQ(os.raw_get<Object>("remove").get_type(), Type::nil);

    // The metatables of the game's objects stay out of reach.
    state.globals().set("mod_getmetatable", globals.raw_get<Object>("getmetatable"));
    // A game object yields nil, while a script's own table still gives its metatable.
    EXPECT_TRUE(check("return mod_getmetatable(LuaPosition.new()) == nil"));
    EXPECT_TRUE(check("local mt = {} return mod_getmetatable(setmetatable({}, mt)) == mt"));
}
