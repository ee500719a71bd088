/*
 * Checks the handles that C++ holds on Lua values: their lifetime against that of the state, the
 * kinds they report, and table access with and without metamethods. It also covers traversal and
 * the collection of objects that Lua owns. Most tests use the fixture's state; the two lifetime
 * tests make their own, because they have to close it midway. The tests on collection share the
 * static count in Counted and rely on it being back at zero when they start.
 */
#include <memory>
#include <optional>
#include <vector>

#include "binding_helpers.hpp"

using namespace quarn::lua;
using quarn::lua::testing::LuaTest;

using BindingState = LuaTest;

TEST(BindingStateLifetime, ReferencesReleasedAfterTheStateClosedDoNothing)
{
    // Held by pointer so that the state can be closed while the references declared after it are
    // still alive; as plain locals they would be destroyed before it.
    auto state = std::make_unique<State>();
    state->open_libraries();
    Table t = state->create_table();
    t.set("x", 1);
    Object o = t.get("x");
    Function f{state->safe_script("return function() return 1 end").get<Object>()};
    // Ten more references to the same table, released together after the state is gone.
    std::vector<Table> copies(10, t);
    EXPECT_TRUE(t.state_alive());

    state.reset();

    EXPECT_FALSE(t.state_alive());
    EXPECT_FALSE(t.valid());
    Table copy = t; // copying a dead reference gives an empty one
    EXPECT_FALSE(copy.valid());
    // Releasing a dead reference is silent, but calling through one has to report an error, as
    // there is no state left to run it.
    EXPECT_THROW(f.call(), Error);
    copies.clear();
    t.reset();
    // o and f go out of scope after the state: nothing happens.
}

TEST_F(BindingState, CopyMakesANewReferenceAndDestroyReleasesIt)
{
    lua_State* L = state.lua_state();
    Table t = state.create_table();
    // References are kept as numbered registry slots, so the registry's raw length shows how many
    // have been needed. It is taken after t has its own slot.
    const auto before = lua_rawlen(L, LUA_REGISTRYINDEX);
    for (int i = 0; i < 1000; ++i)
    {
        // Each round holds two extra references at most, copy and other, and drops both at its
        // end. That is where the allowance of 2 below comes from, against 2000 references made in
        // all.
        Table copy = t;
        Object other = copy;
        EXPECT_TRUE(other == t);
    }
    // Released slots are reused: the registry does not grow with the copies.
    EXPECT_LE(lua_rawlen(L, LUA_REGISTRYINDEX), before + 2);

    Table a = state.create_table();
    Table b = a;
    a.reset();
    EXPECT_TRUE(b.valid()); // the copy is a reference of its own
}

TEST_F(BindingState, TypeQueryTellsTheKindsOfValues)
{
    struct Case
    {
        const char* code;
        Type type;
        bool callable;
    };
    // The kind and the ability to be called are separate answers: a table with __call stays a
    // table yet is callable. Likewise 3 is an integer and 3.0 a number, although Lua finds them
    // equal. The doubled backslash leaves the escape to Lua, so the zero byte is made there and
    // does not cut the C string short.
    const Case cases[] = {
        {"return nil", Type::nil, false},
        {"return false", Type::boolean, false},
        {"return 3", Type::integer, false},
        {"return 3.0", Type::number, false},
        {"return 'a\\0b'", Type::string, false},
        {"return {}", Type::table, false},
        {"return print", Type::function, true},
        {"return function() end", Type::function, true},
        {"return io.stdout", Type::userdata, false},
        {"return setmetatable({}, {__call = function() end})", Type::table, true},
        {"return coroutine.create(function() end)", Type::thread, false},
    };
    for (const auto& c : cases)
    {
        Object o = eval(c.code);
        EXPECT_EQ(o.get_type(), c.type) << c.code;
        EXPECT_EQ(o.is_callable(), c.callable) << c.code;
    }
    Object s = eval("return 'a\\0b'");
    ASSERT_TRUE(s.string_value());
    // The length of 3 is given because a std::string built from the bare literal would stop at the
    // zero byte.
    EXPECT_EQ(*s.string_value(), std::string("a\0b", 3));
    EXPECT_EQ(s.as<std::string>().size(), 3u);
}

TEST_F(BindingState, TablesGetAndSetWithAndWithoutMetamethods)
{
    Table t = state.create_table();
    t.set("name", "quarn");
    t.set(1, 10);
    t.set(2, 2.5);
    EXPECT_EQ(t.get<std::string>("name"), "quarn");
    EXPECT_EQ(t.get<int>(1), 10);
    EXPECT_EQ(t.get<double>(2), 2.5);
    EXPECT_EQ(t.get<Object>("missing").get_type(), Type::nil);

    // The global is the same table, so the metatable set by the script acts on the C++ handle t as
    // well.
    state.globals().set("t", t);
    // Lua calls __newindex only for absent keys, and rawset inside it keeps the handler from
    // calling itself.
    eval("setmetatable(t, {__index = function(_, k) return 'dflt_' .. tostring(k) end,"
         " __newindex = function(tbl, k, v) rawset(tbl, k, v * 2) end,"
         " __len = function() return 42 end})");
    EXPECT_EQ(t.get<std::string>("other"), "dflt_other");
    EXPECT_EQ(t.raw_get<Object>("other").get_type(), Type::nil);
    // The key is new, so the handler doubles 4 to 8; raw_set below goes round it and stores 4 as
    // it is.
    t.set("n", 4);
    EXPECT_EQ(t.raw_get<int>("n"), 8);
    t.raw_set("m", 4);
    EXPECT_EQ(t.get<int>("m"), 4);
    // length() asks __len and gets 42, while raw_length() counts the entries 1 and 2. Without the
    // metatable both agree on 2.
    EXPECT_EQ(t.length(), 42u);
    EXPECT_EQ(t.raw_length(), 2u);
    ASSERT_TRUE(t.metatable());
    t.clear_metatable();
    EXPECT_FALSE(t.metatable());
    EXPECT_EQ(t.length(), 2u);
}

TEST_F(BindingState, AFailingMetamethodThrowsInsteadOfEndingTheProgram)
{
    Table t = eval("return setmetatable({}, {__index = function() error('no key') end})").as<Table>();
    try
    {
        t.get<int>("x");
        FAIL() << "expected an error";
    }
    catch (const Error& e)
    {
        EXPECT_NE(std::string(e.what()).find("no key"), std::string::npos);
        // A match searched at position 0 only is a test for the prefix.
        EXPECT_EQ(std::string(e.what()).rfind("lua: error: ", 0), 0u);
    }
    EXPECT_EQ(lua_gettop(state.lua_state()), 0);
}

TEST_F(BindingState, NestedOptionalLookups)
{
    Table t = eval("return {a = {b = {c = 5, s = 'x'}}, n = 1}").as<Table>();
    // Each key but the last must lead to a table; a missing step or a value of the wrong kind
    // gives an empty optional, not an error.
    EXPECT_EQ(t.get_optional<int>("a", "b", "c"), 5);
    EXPECT_EQ(t.get_optional<int>("a", "b", "s"), std::nullopt); // not a number
    EXPECT_EQ(t.get_optional<int>("a", "x", "c"), std::nullopt);
    EXPECT_EQ(t.get_optional<int>("n", "b"), std::nullopt); // n is no table
    EXPECT_TRUE(t.get_optional<Table>("a", "b"));
    EXPECT_EQ(lua_gettop(state.lua_state()), 0);
}

TEST_F(BindingState, TraversalAndNamedTables)
{
    Table t = state.create_table();
    Table sub = t.create_named("sub");
    sub.set("k", true);
    t.set("x", 1);
    t.set(1, "one");
    int count = 0;
    t.for_each([&](Object key, Object value) {
        ++count;
        // The type is tested first because the key 1 is an integer. Lua promises no order of
        // traversal, so the test counts entries and looks for one by name.
        if (key.get_type() == Type::string && key.as<std::string>() == "sub")
        {
            EXPECT_TRUE(value.as<Table>().get<bool>("k"));
        }
    });
    EXPECT_EQ(count, 3);
    EXPECT_EQ(t.get_optional<bool>("sub", "k"), true);
}

namespace
{
// Counts its living instances. Copies are counted too, since each of them runs the destructor;
// otherwise the count could fall below zero.
struct Counted
{
    static inline int alive = 0;
    Counted()
    {
        ++alive;
    }
    Counted(const Counted&)
    {
        ++alive;
    }
    ~Counted()
    {
        --alive;
    }
};
} // namespace

TEST_F(BindingState, FullCollectionOnRequestRunsFinalisers)
{
    state.new_usertype<Counted>("Counted").constructors<Counted()>();
    eval("for i = 1, 10 do Counted.new() end");
    // Not compared with 10, as the collector may already have run during the loop.
    EXPECT_GT(Counted::alive, 0);
    state.collect_garbage();
    EXPECT_EQ(Counted::alive, 0);

    // The global keeps this object reachable; it goes when the fixture's state closes.
    eval("keep = Counted.new()");
    EXPECT_EQ(Counted::alive, 1);
}

TEST(BindingStateLifetime, ClosingTheStateDestroysValuesOwnedByLua)
{
    {
        // The inner block ends the state's life before the last check, while keep still refers to
        // the object.
        State state;
        state.open_libraries();
        state.new_usertype<Counted>("Counted").constructors<Counted()>();
        state.safe_script("keep = Counted.new()");
        EXPECT_EQ(Counted::alive, 1);
    }
    EXPECT_EQ(Counted::alive, 0);
}
