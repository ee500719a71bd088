/*
 * Checks what scripts can reach through QUARN: the core modules, the tables mods publish with
 * QUARN.api:add, and the usertypes. The fixture takes the API manager and the state from one Lua
 * environment and binds QUARN into further tables that play the part of mods. Mod code goes in
 * through load_script or init_from_mod and is looked up again with try_find_api, the master table
 * or QUARN.require.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "lua_env/api_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_api/game_host.hpp"

using namespace quarn::lua;

namespace
{
struct APIManagerTest : ::testing::Test
{
    // Must stay the first member: api and state are taken from env, and members are initialised in
    // the order they are declared.
    LuaEnv env{quarn::lua::api::game_host()};
    APIManager& api = env.get_api_manager();
    State& state = *env.get_state();

    APIManagerTest()
    {
        APIManager::set_on(env);
    }

    /// An environment standing in for a mod's: a table with a `QUARN`.
    Table mod_env()
    {
        Table t = state.create_environment(state.globals());
        APIManager::bind(env, t);
        return t;
    }

    // Runs the code inside a Lua pcall and returns the error's text, or '<no error>'. The code
    // becomes a function body, so it must be made of statements: a call or an assignment works, a
    // bare 1 + 2 would not compile.
    std::string pcall_message(const std::string& code)
    {
        return state
            .safe_script(
                "local ok, e = pcall(function() " + code +
                " end) if ok then return '<no error>' end return tostring(e)")
            .get<std::string>();
    }
};
} // namespace

TEST_F(APIManagerTest, CoreHoldsTheModulesTheSupportLibrariesAndLuaPosition)
{
    const char* modules[] = {"Animation", "Calc", "Chara", "Config", "Console", "Data", "Debug",
        "Enchantment", "Env", "FOV", "GUI", "I18N", "Input", "Internal", "Inventory", "Item",
        "JSON5", "Magic", "Map", "Pos", "Rand", "Skill", "Trait", "Wish", "World", "LuaPosition",
        "Iter", "ReadOnly", "Event"};
    Table core = api.get_core_api_table();
    for (const char* name : modules)
        EXPECT_EQ(core.get<Object>(name).get_type(), Type::table) << name;
    // The loop above cannot notice an extra entry, but the count does. A new module therefore
    // needs its name in the list and a higher number here.
    int count = 0;
    core.for_each([&](Object, Object) { ++count; });
    EXPECT_EQ(count, 29);
    EXPECT_TRUE(core.get<Object>("LuaPosition") == state.globals().get<Object>("LuaPosition"));
    EXPECT_EQ(state.globals().get<Object>("prelude").get_type(), Type::table);
}

TEST_F(APIManagerTest, EnvHoldsTheVersionStrings)
{
    Table env_module = *api.try_find_api("core.Env");
    struct Case
    {
        const char* key;
        const char* value;
    };
    // The type is checked apart from the text because Lua can convert numbers to strings: a
    // numeric 1.22 could also read back as "1.22".
    for (const Case c : {Case{"LUA_VERSION", "5.3"}, Case{"QUARN_VERSION", "1.22"},
             Case{"QUARN_VANTOR_VERSION", "0.7.5"}})
    {
        EXPECT_EQ(env_module.get<Object>(c.key).get_type(), Type::string) << c.key;
        EXPECT_EQ(env_module.get<std::string>(c.key), c.value);
    }
}

TEST_F(APIManagerTest, RequireOfTheQuarnTable)
{
    Table published = state.create_table();
    published.set("x", 1);
    Table mod = api.get_master_api_table().create_named("mymod");
    mod.set("tools", published);
    // A key with a dot shows that names split at the first one: 'mymod.a.b' is key 'a.b' of
    // 'mymod', so 'mymod.a' finds nothing.
    mod.set("a.b", published);
    mod.set("number", 3);

    struct Case
    {
        const char* name;
        const char* expected; // "nil", or the check that must hold
    };
    EXPECT_TRUE(state.safe_script("return QUARN.require('core.Env').LUA_VERSION == '5.3'").get<bool>());
    EXPECT_TRUE(state.safe_script("return QUARN.require('mymod.tools').x == 1").get<bool>());
    EXPECT_TRUE(state.safe_script("return QUARN.require('mymod.a.b').x == 1").get<bool>());
    // An unknown module, an unknown mod, a value that is not a table and half of a dotted key give
    // nil; a name without a dot raises an error.
    for (const char* name : {"core.Nothing", "nomod.tools", "mymod.number", "mymod.a"})
        EXPECT_TRUE(state.safe_script(std::string("return QUARN.require('") + name + "') == nil").get<bool>())
            << name;
    EXPECT_EQ(pcall_message("QUARN.require('nodot')"), "Cannot find \".\" in \"nodot\"");
}

TEST_F(APIManagerTest, AddPublishesStringKeysOfAModUnderItsId)
{
    Table m = mod_env();
    // Both scripts run under the id 'first', so the second adds to the same entry: greet is
    // replaced, other stays and more joins them.
    api.load_script("first", m, "QUARN.api:add({ greet = { hi = 1 }, other = {} })");
    api.load_script("first", m, "QUARN.api:add({ greet = { hi = 2 }, more = {} })");
    Table first = api.get_master_api_table().get<Table>("first");
    EXPECT_EQ(first.get_optional<int>("greet", "hi"), 2); // a later value replaces
    EXPECT_TRUE(api.try_find_api("first.other"));
    EXPECT_TRUE(api.try_find_api("first.more"));

    try
    {
        api.load_script("second", m, "QUARN.api:add({ [1] = {} })");
        FAIL();
    }
    catch (const Error& e)
    {
        EXPECT_NE(
            std::string(e.what()).find(
                "Error loading mod 'second': mod API tables must only have string keys."),
            std::string::npos)
            << e.what();
    }

    // Here add runs without load_script and with the id cleared. script_pass_on_error keeps the
    // failure in r, where a plain safe_script would throw.
    state.globals().set("_MOD_ID", nil);
    auto r = state.safe_script("QUARN.api:add({ x = {} })", m, script_pass_on_error);
    EXPECT_FALSE(r.valid()); // the new table's key is nil
}

TEST_F(APIManagerTest, ModScriptsFromAFolder)
{
    const auto dir = std::filesystem::temp_directory_path() /
        ("quarn_api_mod_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    Table m = mod_env();

    api.init_from_mod("nofile", m, lib::filesystem::from_u8string(dir.string())); // no api.lua: publishes nothing
    EXPECT_EQ(m.get<Table>("QUARN").get<Object>("api").get_type(), Type::table);
    EXPECT_EQ(api.get_master_api_table().get<Object>("nofile").get_type(), Type::nil);

    // The temporary stream closes at the end of the statement, so the text is written before
    // init_from_mod reads it. Publishing _MOD_ID shows the id is set while the script runs.
    std::ofstream(dir / "api.lua") << "QUARN.api:add({ Tools = { n = _MOD_ID } })";
    api.init_from_mod("withfile", m, lib::filesystem::from_u8string(dir.string()));
    EXPECT_EQ(api.try_find_api("withfile.Tools")->get<std::string>("n"), "withfile");

    std::ofstream(dir / "api.lua") << "error('api script failed')";
    EXPECT_THROW(api.init_from_mod("failing", m, lib::filesystem::from_u8string(dir.string())), Error);

    api.init_from_mods();
    EXPECT_EQ(state.globals().get<Object>("_MOD_ID").get_type(), Type::nil);
    std::filesystem::remove_all(dir);
}

TEST_F(APIManagerTest, LockMakesTheTableReadOnlyButStillFindable)
{
    Table m = mod_env();
    api.load_script("early", m, "QUARN.api:add({ Tools = { v = 1 } })");
    api.lock();

    ASSERT_TRUE(api.try_find_api("early.Tools"));
    EXPECT_EQ(api.try_find_api("early.Tools")->get<int>("v"), 1);
    EXPECT_TRUE(api.try_find_api("core.Chara"));
    EXPECT_TRUE(state.safe_script("return QUARN.require('core.Env').LUA_VERSION == '5.3'").get<bool>());

    // A new id and one that published before the lock are both refused, and the lookups that
    // follow show that neither left a table behind.
    EXPECT_THROW(api.load_script("late", m, "QUARN.api:add({ X = {} })"), Error);
    EXPECT_THROW(api.load_script("early", m, "QUARN.api:add({ Y = {} })"), Error);
    EXPECT_FALSE(api.try_find_api("late.X"));
    EXPECT_FALSE(api.try_find_api("early.Y"));
}

TEST_F(APIManagerTest, UsertypesAreRegisteredWithTheirConstructionRules)
{
    const char* refused[] = {"LuaAbility", "LuaArea", "LuaCharacter", "LuaDateTime",
        "LuaGameData", "LuaInventory", "LuaItem", "LuaMapData"};
    for (const char* name : refused)
        EXPECT_EQ(
            pcall_message(std::string(name) + ".new()"),
            "sol: cannot call this constructor (tagged as non-constructible)")
            << name;
    EXPECT_EQ(pcall_message("local g = LuaMapGenerator.new()"), "<no error>");
}

TEST_F(APIManagerTest, LuaPositionFollowsTheConversionAndErrorRules)
{
    const std::string no_match =
        "sol: no matching function call takes this number of arguments and the specified types";
    state.safe_script("P = QUARN.require('core.LuaPosition')");
    struct Case
    {
        const char* code; // an expression
        const char* text; // its tostring, or the error message
    };
    // Numbers round to the nearest integer, halves away from zero: 2.5 gives 3, -2.5 gives -3, 2.4
    // gives 2. 1e300 stops at the largest 32-bit int and NaN becomes 0. P:new passes P itself as
    // an extra first argument, which is dropped. Field assignment is looser than construction: p.y
    // = '3' works, while P.new('1', 2) is refused below.
    const Case values[] = {
        {"P.new()", "(0, 0)"},
        {"P.new(-3, 4)", "(-3, 4)"},
        {"P.new(2.5, 1)", "(3, 1)"},
        {"P.new(-2.5, 2.4)", "(-3, 2)"},
        {"P:new(5, 6)", "(5, 6)"},
        {"P.new(1e300, 0/0)", "(2147483647, 0)"},
        {"P.new(1, 2).x", "1"},
        {"P.new(1, 2).z", "nil"},
        {"P.new(1, 2) == P.new(1, 2)", "true"},
        {"P.new(1, 2) == P.new(1, 3)", "false"},
        {"P.new(1, 2) == {x = 1, y = 2}", "false"},
        {"P.new(1, 2) == 1", "false"},
        {"(function() local p = P.new(); p.x = 7.5; p.y = '3'; return p end)()", "(8, 3)"},
        {"(function() local p = P.new(); p.x = 'abc'; return p end)()", "(0, 0)"},
    };
    // Lua 5.3 prints a float one as 1.0, so the expected "1" for x also shows that the field reads
    // back as an integer.
    for (const auto& c : values)
        EXPECT_EQ(state.safe_script(std::string("return tostring(") + c.code + ")").get<std::string>(), c.text)
            << c.code;

    // These run as statements, so the last can be an assignment: reading the unknown field z gives
    // nil, but writing it raises an error.
    const Case errors[] = {
        {"P.new(1)", no_match.c_str()},
        {"P.new(1, 2, 3)", no_match.c_str()},
        {"P.new('1', 2)", no_match.c_str()},
        {"P.new({}, 2)", no_match.c_str()},
        {"P.new(1, 2).z = 3",
            "sol: cannot set (new_index) into this object: no defined new_index operation on usertype"},
    };
    for (const auto& c : errors)
        EXPECT_EQ(pcall_message(c.code), c.text) << c.code;
}
