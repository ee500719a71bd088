/*
 * Pins down what happens where C++ functions and Lua scripts meet: how exceptions and Lua errors
 * cross over, how an overload set picks a member, and how arguments and results are converted. The
 * tests bind small lambdas as globals of the fixture's state and call them from script text
 * through eval or pcall_message, so values pass through the binding in both directions. The three
 * fixture names are aliases of one fixture, and each test gets a fresh state. Where there are many
 * inputs, a table of Lua expressions is spliced into calls and compared with the expected results.
 */
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "binding_helpers.hpp"

using namespace quarn::lua;
using quarn::lua::testing::LuaTest;

namespace
{
// Neither a std::exception nor a string, so only a catch-all can take it; the value of code does
// not show up in the message.
struct NotStandard
{
    int code;
};

struct Point
{
    int x = 0;
    int y = 0;
};
} // namespace

using BindingBoundary = LuaTest;

TEST_F(BindingBoundary, ExceptionsReachLuaWithTheirMessage)
{
    Table g = state.globals();
    g.set_function("throw_runtime", [] {
        // Heap-owning objects alive at the throw: the leak check of the
        // sanitizer build tells whether their destructors ran.
        std::vector<std::string> held(8, std::string(64, 'x'));
        throw std::runtime_error("runtime text");
    });
    g.set_function("throw_binding", [] { throw Error("bad handle"); });
    g.set_function("throw_cstring", [] { throw "plain text"; });
    g.set_function("throw_string", [] { throw std::string("string text"); });
    g.set_function("throw_other", [] { throw NotStandard{3}; });

    EXPECT_EQ(pcall_message("throw_runtime()"), "runtime text");
    // An Error arrives with the prefix that its what() carries, not as the bare text().
    EXPECT_EQ(pcall_message("throw_binding()"), "lua: error: bad handle");
    EXPECT_EQ(pcall_message("throw_cstring()"), "plain text");
    EXPECT_EQ(pcall_message("throw_string()"), "string text");
    EXPECT_EQ(pcall_message("throw_other()"), "caught (...) exception");

    // The script goes on after catching: pcall gives false and the text.
    EXPECT_EQ(
        eval<std::string>("local ok, e = pcall(throw_runtime) return tostring(ok) .. ':' .. e"),
        "false:runtime text");
    // Six errors have been caught by now; a value left behind by one of them would show here as a
    // nonzero top.
    EXPECT_EQ(lua_gettop(state.lua_state()), 0);
}

TEST_F(BindingBoundary, ALuaErrorInsideAnUnprotectedCallTravelsBackUnchanged)
{
    Table g = state.globals();
    // Lua calls call_it, which calls back into Lua, so the error raised in f crosses a C++ frame
    // holding a string before the outer pcall sees it. The first check compares tables by
    // identity: an error copied or turned into text on the way would fail it.
    g.set_function("call_it", [](Function f) {
        std::string held(100, 'y');
        f.call(held);
    });
    // The error value (a table here) comes back as it was raised.
    EXPECT_TRUE(eval<bool>(
        "local err = {} "
        "local ok, e = pcall(call_it, function() error(err) end) "
        "return not ok and e == err"));
    // Level 0 keeps error from putting a position before the text, which allows an exact
    // comparison.
    EXPECT_EQ(
        pcall_message("call_it(function() error('deep', 0) end)"), "deep");
}

TEST_F(BindingBoundary, UnprotectedCallsFromCppThrowTheBindingError)
{
    // One function serves both paths: false skips the error and returns 1, true raises.
    Function f{eval("return function(a) if a then error('bad arg', 0) end return 1 end")};
    EXPECT_EQ(f.call<int>(false), 1);
    try
    {
        f.call(true);
        // FAIL returns from the test, so a call that does not throw cannot pass unnoticed.
        FAIL();
    }
    catch (const Error& e)
    {
        EXPECT_STREQ(e.what(), "lua: error: bad arg");
        EXPECT_EQ(e.text(), "bad arg");
    }
    ProtectedFunction p{eval("return function() error('soft', 0) end")};
    // Unlike Function, a ProtectedFunction reports the failure in its result instead of throwing,
    // so ask valid() before reading a value.
    auto r = p.call();
    EXPECT_FALSE(r.valid());
    EXPECT_EQ(r.error(), "soft");
}

#ifndef QUARN_LUA_C_BUILD
// A Lua built as C++ raises its errors by throwing. One built as C uses longjmp, and jumping over
// the destructor of held would be undefined behaviour, so that build leaves this test out.
TEST_F(BindingBoundary, LuaErrorsUnwindThroughCppFramesInTheCppBuild)
{
    // A Lua error raised directly by the C API inside a bound function
    // passes the boundary's catch-all and still reaches pcall; the frame's
    // destructors run on the way.
    state.globals().set_function("raise_directly", [](ThisState s) {
        std::string held(200, 'z');
        luaL_error(s, "raised %s", "directly");
    });
    // luaL_error puts the position of the calling Lua code before the text where it is known,
    // hence a search and not an equality.
    EXPECT_NE(pcall_message("raise_directly()").find("raised directly"), std::string::npos);
}
#endif

TEST_F(BindingBoundary, ExceptionsInsideNestedCallsKeepTheStackClean)
{
    Table g = state.globals();
    g.set_function("thrower", [](int n) -> int {
        // The script's f counts up from 0: thrower lets 0, 1 and 2 through and throws at 3, which
        // gives "depth 3".
        if (n > 2)
            throw std::runtime_error("depth " + std::to_string(n));
        return n;
    });
    EXPECT_EQ(
        pcall_message("local function f(n) thrower(n) return f(n + 1) end f(0)"),
        "depth 3");
    EXPECT_EQ(lua_gettop(state.lua_state()), 0);
}


using BindingOverloads = LuaTest;

TEST_F(BindingOverloads, OverloadsAreChosenByArityThenTypesInRegistrationOrder)
{
    // The cases call Point.new, so the class has to exist before the first of them runs.
    state.new_usertype<Point>("Point").constructors<Point(int, int)>();
    // Among the members whose count and types fit, the first registered wins, and each returns its
    // own signature. So "1, 2" stops at (int, int) before the variadic member is asked, while "1,
    // 2, 3" falls through to it with one extra argument. A fraction such as 2.5 passes the int
    // check, which keeps the double member out of reach. Reordering the lambdas changes the
    // expected column.
    state.globals().set_function(
        "f",
        overload(
            [](int) { return "int"; },
            [](int, int) { return "int,int"; },
            [](const std::string&) { return "string"; },
            [](const Point&) { return "point"; },
            [](bool) { return "bool"; },
            [](Table) { return "table"; },
            [](std::string, std::optional<int>) { return "string,opt"; },
            [](int, int, VariadicArgs va) { return "int,int,... " + std::to_string(va.size()); },
            [](double) { return "never: int comes first"; }));
    struct Case
    {
        const char* args;
        const char* chosen;
    };
    const Case cases[] = {
        {"1", "int"},
        {"2.5", "int"},
        {"1, 2", "int,int"},
        {"'s'", "string"},
        {"Point.new(1, 2)", "point"},
        {"true", "bool"},
        {"{}", "table"},
        {"io.stdout", "table"}, // a userdata passes the table check
        {"'s', 3", "string,opt"},
        {"'s', nil", "string,opt"},
        {"1, 2, 3", "int,int,... 1"},
        {"1, 2, 3, 4", "int,int,... 2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eval<std::string>(std::string("return f(") + c.args + ")"), c.chosen) << c.args;

    // The check in a larger set takes no numeric string for an int, no nil for a bool and no
    // string for an optional int, although an unchecked read accepts all three.
    const char* no_match[] = {"", "'1', 2, 3", "nil", "'s', 'x'", "function() end"};
    for (const char* args : no_match)
        EXPECT_EQ(
            pcall_message(std::string("f(") + args + ")"),
            "sol: no matching function call takes this number of arguments and the specified types")
            << args;
}

TEST_F(BindingOverloads, ASingleMemberSetChecksTheCountOnly)
{
    Table g = state.globals();
    g.set_function("one", overload([](int a) { return a; }));
    // The default of 100 makes an absent b visible: 1 + 100 is 101, while a b of 2 gives 3.
    g.set_function("opt", overload([](int a, std::optional<int> b) { return a + b.value_or(100); }));
    g.set_function("pos", overload([](const Point& p) { return p.x; }));
    // Registered after the set that takes a Point: the class is needed by the time of the call,
    // not when the function is bound.
    state.new_usertype<Point>("Point").constructors<Point(int, int)>();

    EXPECT_EQ(eval<int>("return one('12')"), 12); // converted without a type check
    EXPECT_EQ(eval<int>("return one({})"), 0);
    EXPECT_EQ(eval<int>("return opt(1, nil)"), 101);
    EXPECT_EQ(eval<int>("return opt(1, 'x')"), 101); // an optional of another kind is absent
    EXPECT_EQ(eval<int>("return opt(1, 2)"), 3);
    EXPECT_EQ(eval<int>("return pos(Point.new(5, 6))"), 5);
    const std::string no_match =
        "sol: no matching function call takes this number of arguments and the specified types";
    EXPECT_EQ(pcall_message("one()"), no_match);
    // A surplus argument is refused here, whereas a plain function ignores it.
    EXPECT_EQ(pcall_message("one(1, 2)"), no_match);
    EXPECT_EQ(pcall_message("opt(1)"), no_match); // leaving out an optional needs nil
    EXPECT_EQ(pcall_message("pos({})"), no_match); // a usertype argument is always checked
}

TEST_F(BindingOverloads, APlainFunctionReadsItsArgumentsUnchecked)
{
    state.globals().set_function("plain", [](int a, const std::string& s, bool b) {
        return std::to_string(a) + "|" + s + "|" + (b ? "true" : "false");
    });
    // Missing arguments read as 0, an empty string and false, so the middle field between the bars
    // is empty.
    EXPECT_EQ(eval<std::string>("return plain()"), "0||false");
    EXPECT_EQ(eval<std::string>("return plain(1, 2, 0, 'extra')"), "1|2|true");
    EXPECT_EQ(eval<std::string>("return plain('7', {}, nil)"), "7||false");
}


using BindingConversions = LuaTest;

TEST_F(BindingConversions, IntegersRoundHalfAwayFromZeroAndSaturate)
{
    state.globals().set_function("as_int", [](int v) { return v; });
    state.globals().set_function("as_i64", [](std::int64_t v) { return v; });
    state.globals().set_function("strict", [](StrictInteger v) { return v.value; });
    const int max = std::numeric_limits<int>::max();
    const int min = std::numeric_limits<int>::min();
    struct Case
    {
        const char* value;
        int as_int;
        int strict;
    };
    // The columns part where a number has no exact integer: 2.5 rounds to 3 as int but is 0 when
    // strict. 2^40 is a float with an exact 64-bit value, so both columns saturate at max, whereas
    // 1e300 fits no 64-bit integer and is 0 when strict. NaN and values that are not numeric give
    // 0 in both.
    const Case cases[] = {
        {"3", 3, 3},
        {"2.5", 3, 0},
        {"-2.5", -3, 0},
        {"2.4", 2, 0},
        {"-2.4", -2, 0},
        {"3.0", 3, 3},
        {"'12'", 12, 12},
        {"'2.5'", 3, 0},
        {"' 0x10 '", 16, 16},
        {"'abc'", 0, 0},
        {"{}", 0, 0},
        {"nil", 0, 0},
        {"true", 0, 0},
        {"0/0", 0, 0},
        {"1/0", max, 0},
        {"-1/0", min, 0},
        {"1e300", max, 0},
        {"-1e300", min, 0},
        {"2^40", max, max},
        {"1 << 40", max, max},
        {"-(1 << 40)", min, min},
        {"2147483647", max, max},
        {"-2147483648", min, min},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(eval<int>(std::string("return as_int(") + c.value + ")"), c.as_int) << c.value;
        EXPECT_EQ(eval<int>(std::string("return strict(") + c.value + ")"), c.strict) << c.value;
    }
    // The limit is that of the target type: 1 << 40 was clamped for int above but passes whole in
    // 64 bits.
    EXPECT_EQ(eval<std::int64_t>("return as_i64(1 << 40)"), std::int64_t{1} << 40);
    EXPECT_EQ(eval<std::int64_t>("return as_i64(1e300)"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(eval<std::int64_t>("return as_i64(0/0)"), 0);
}

TEST_F(BindingConversions, BooleansStringsAndReturnedValues)
{
    state.globals().set_function("as_bool", [](bool v) { return v; });
    state.globals().set_function("as_string", [](std::string v) { return v; });
    struct Case
    {
        const char* value;
        bool as_bool;
        const char* as_string;
    };
    // Only nil and false read as false; 0 and the empty string are true, as in Lua itself. Read as
    // strings, numbers become their text, while nil, false and a table become empty instead of
    // raising an error.
    const Case cases[] = {
        {"nil", false, ""},
        {"false", false, ""},
        {"0", true, "0"},
        {"''", true, ""},
        {"42", true, "42"},
        {"2.5", true, "2.5"},
        {"'text'", true, "text"},
        {"{}", true, ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(eval<bool>(std::string("return as_bool(") + c.value + ")"), c.as_bool) << c.value;
        EXPECT_EQ(eval<std::string>(std::string("return as_string(") + c.value + ")"), c.as_string)
            << c.value;
    }

    Table g = state.globals();
    // The empty optional still takes its place as a nil, so select counts 2 results; the void
    // function below gives none at all.
    g.set_function("pair", [] { return std::tuple<int, std::optional<std::string>>{1, std::nullopt}; });
    g.set_function("list", [] { return std::vector<int>{3, 1, 2}; });
    g.set_function("maybe", [](bool b) { return b ? std::optional<int>{5} : std::nullopt; });
    g.set_function("nothing", [] {});
    // ThisState is supplied by the binding and takes no script argument: fresh() is called with
    // none.
    g.set_function("fresh", [](ThisState s) {
        Table t = create_table(s);
        t.set("made", true);
        return t;
    });
    EXPECT_TRUE(eval<bool>("return fresh().made and fresh() ~= fresh()"));
    EXPECT_TRUE(eval<bool>("local a, b = pair() return a == 1 and b == nil and select('#', pair()) == 2"));
    EXPECT_TRUE(eval<bool>("local l = list() return #l == 3 and l[1] == 3 and l[3] == 2"));
    EXPECT_TRUE(eval<bool>("return maybe(true) == 5 and maybe(false) == nil"));
    EXPECT_TRUE(eval<bool>("return select('#', nothing()) == 0"));
    EXPECT_TRUE(eval<bool>("return math.type(pair()) == 'integer'"));
}

TEST_F(BindingConversions, TypedResultReadsOfProtectedCalls)
{
    ProtectedFunction f{eval("return function(a, b, c) return a + b + c, 'text', 2.5 end")};
    auto r = f.call(1, 2, 3.5);
    ASSERT_TRUE(r.valid());
    EXPECT_EQ(r.get<int>(0), 7); // 6.5 rounds away from zero
    EXPECT_EQ(r.get<std::string>(1), "text");
    EXPECT_EQ(r.get_if<bool>(1), std::nullopt); // not a boolean
    // get_if tests the kind before converting: 2.5 is a number, so it passes and rounds to 3,
    // while the number at index 0 is not accepted as a string.
    EXPECT_EQ(r.get_if<int>(2), 3);
    EXPECT_EQ(r.get_if<std::string>(0), std::nullopt);
}
