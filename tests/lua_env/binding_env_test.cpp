/*
 * Checks how the Lua binding runs chunks: which table their globals go to, which chunks it
 * refuses, and how errors and return values come back to C++. Plain runs throw Error on failure,
 * while runs given script_pass_on_error return a result whose status and text are examined. The
 * last test goes the other way and finds the environment of a function that is already there.
 */
#include <filesystem>
#include <fstream>
#include <random>

#include "binding_helpers.hpp"

using namespace quarn::lua;
using quarn::lua::testing::LuaTest;

using BindingEnvironment = LuaTest;

TEST_F(BindingEnvironment, AChunkRunInAnEnvironmentWritesGlobalsOnlyIntoIt)
{
    Table env = state.create_environment(state.globals());
    Table other = state.create_environment(state.globals());
    state.globals().set("shared", 7);

    // The second environment shares the same globals, so it would show a leak between
    // environments. raw_get skips the fallback, which proves that x and seen were stored in env
    // itself.
    state.safe_script("x = 1; seen = shared; function f() return x end", env);

    EXPECT_EQ(env.raw_get<int>("x"), 1);
    EXPECT_EQ(env.raw_get<int>("seen"), 7); // read through to the globals
    EXPECT_EQ(state.globals().get<Object>("x").get_type(), Type::nil);
    EXPECT_EQ(state.globals().get<Object>("f").get_type(), Type::nil);
    EXPECT_EQ(other.get<Object>("x").get_type(), Type::nil);

    // Later scripts of the same environment see what earlier ones defined.
    EXPECT_EQ(state.safe_script("return f() + 1", env).get<int>(), 2);
}

TEST_F(BindingEnvironment, PrecompiledChunksAreRefused)
{
    const std::string bytecode =
        eval("return string.dump(function() return 1 end)").as<std::string>();
    // Compiled Lua chunks start with the escape byte. Without this check, a refusal below could
    // come from an ordinary syntax error.
    ASSERT_EQ(bytecode[0], '\x1b');

    LoadResult loaded = state.load(bytecode, "=dump");
    EXPECT_FALSE(loaded.valid());
    EXPECT_EQ(loaded.status, CallStatus::syntax);
    EXPECT_NE(loaded.error.find("binary chunk"), std::string::npos) << loaded.error;

    const auto path = std::filesystem::temp_directory_path() /
        ("quarn_lua_dump_" + std::to_string(std::random_device{}()) + ".lua");
    {
        // Binary mode keeps the bytes unchanged on Windows, and the inner scope closes the file
        // before it is loaded.
        std::ofstream out(path, std::ios::binary);
        out << bytecode;
    }
    auto result = state.safe_script_file(path.string(), state.globals(), script_pass_on_error);
    std::filesystem::remove(path);
    EXPECT_FALSE(result.valid());
    EXPECT_NE(result.error().find("binary chunk"), std::string::npos);
}

TEST_F(BindingEnvironment, RaisingRunnersThrowWithStatusAndText)
{
    Table env = state.create_environment(state.globals());
    struct Case
    {
        const char* code;
        const char* status;
        const char* text;
    };
    const Case cases[] = {
        {"error('boom')", "runtime error", "boom"},
        {"x = = 1", "syntax error", "unexpected symbol"},
    };
    for (const auto& c : cases)
    {
        try
        {
            state.safe_script(c.code, env);
            ADD_FAILURE() << "expected an error from " << c.code;
        }
        catch (const Error& e)
        {
            const std::string what = e.what();
            // rfind from position 0 can match only at the start, so the text must begin with, for
            // example, "lua: error: runtime error: ".
            EXPECT_EQ(what.rfind(std::string("lua: error: ") + c.status + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.text), std::string::npos) << what;
        }
    }
    // Failed runs must leave nothing on the Lua stack, or values would pile up with each error.
    EXPECT_EQ(lua_gettop(state.lua_state()), 0);

    auto failed = state.safe_script("error('quiet')", env, script_pass_on_error);
    EXPECT_EQ(failed.status(), CallStatus::runtime);
    EXPECT_NE(failed.error().find("quiet"), std::string::npos);

    auto missing = state.safe_script_file("/nonexistent/file.lua", env, script_pass_on_error);
    EXPECT_EQ(missing.status(), CallStatus::file);
}

TEST_F(BindingEnvironment, ResultsHoldEveryReturnedValue)
{
    // The nil in the middle must still count, so that 4.5 stays at index 3.
    auto result = state.safe_script("return 1, 'two', nil, 4.5");
    ASSERT_TRUE(result.valid());
    EXPECT_EQ(result.return_count(), 4);
    EXPECT_EQ(result.get<int>(0), 1);
    EXPECT_EQ(result.get<std::string>(1), "two");
    EXPECT_EQ(result.type(2), Type::nil);
    EXPECT_EQ(result.get<double>(3), 4.5);
    EXPECT_EQ(result.get<int>(9), 0); // past the end reads as nil
}

TEST_F(BindingEnvironment, FindsTheCallingFunctionsEnvironmentAndSource)
{
    std::optional<Table> seen_env;
    std::string seen_source;
    // The binding supplies the ThisState argument, so the script calls probe with none. The marker
    // 99 then tells env apart from the globals.
    state.globals().set_function("probe", [&](ThisState s) {
        seen_env = calling_environment(s);
        seen_source = calling_source(s);
    });
    Table env = state.create_environment(state.globals());
    env.raw_set("marker", 99);
    state.safe_script("probe()", env, script_pass_on_error);
    ASSERT_TRUE(seen_env);
    EXPECT_EQ(seen_env->raw_get<int>("marker"), 99);
    EXPECT_EQ(seen_source, "probe()");

    // The inner function reads the global answer, so it carries an environment that can be
    // replaced. It returns 42 only if the lookup goes to e2, which has no fallback to the globals.
    auto chunk = state.load("return function() return answer end", "=named");
    ASSERT_TRUE(chunk.valid());
    Function make{chunk.function};
    Function inner{make.call().get<Object>()};
    Table e2 = state.create_table();
    e2.set("answer", 42);
    EXPECT_TRUE(set_environment(inner, e2));
    EXPECT_EQ(inner.call<int>(), 42);
    ASSERT_TRUE(get_environment(inner));
    EXPECT_TRUE(*get_environment(inner) == e2);
}
