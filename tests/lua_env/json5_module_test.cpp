/*
 * Runs short Lua chunks against the JSON5 module and compares the text they return. Most checks
 * are pairs of Lua code and expected text, walked in a loop that names the failing chunk. Errors
 * are caught inside Lua with `pcall`, so their words can be compared as plain strings too. The
 * last test reaches the same parser and writer through the functions in the config manager's
 * environment.
 */
#include <gtest/gtest.h>

#include <string>

#include "lua_env/api_manager.hpp"
#include "lua_env/config_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_api/game_host.hpp"

using namespace quarn::lua;

namespace
{

struct JSON5Module : ::testing::Test
{
    // Must stay above `api`, which refers into it: members are set up in the order they are
    // declared.
    LuaEnv env{quarn::lua::api::game_host()};
    APIManager& api = env.get_api_manager();

    // Runs the code with `J` standing for the module; gives its text result.
    std::string run(const std::string& code)
    {
        // The result is read as a string, so the chunks turn other values into text with
        // `tostring` or `..` before returning them.
        return api.safe_script("local J = api_table.core.JSON5\n" + code, api.env())
            .get<std::string>();
    }

    // The error text of the code, or "<no error>".
    std::string error_of(const std::string& code)
    {
        // The code becomes the body of a function, so a raise ends up in `e`. `tostring` covers
        // error values that are not strings.
        return run(
            "local ok, e = pcall(function() " + code +
            " end) if ok then return '<no error>' end return tostring(e)");
    }
};

} // namespace

TEST_F(JSON5Module, ParseGivesLuaValues)
{
    // A parsed null and a failure both give nil first; only the second value, an error text, tells
    // them apart. 9007199254740993 is 2^53 + 1, which a double can't hold, so it has to stay an
    // integer. A null in an array is left out, so 3 moves up to index 2 and the length is 2. The
    // key "1" stays a string and a null member is absent.
    const std::pair<const char*, const char*> cases[] = {
        {"local v, e = J.parse('null') return tostring(v) .. ',' .. tostring(e)", "nil,nil"},
        {"local v = J.parse('1.5') return math.type(v) .. ' ' .. v", "float 1.5"},
        {"return tostring(J.parse('Infinity'))", "inf"},
        {"local v = J.parse('9007199254740993') return math.type(v) .. ' ' .. v",
         "integer 9007199254740993"},
        {"local t = J.parse('[1, null, 3]') return #t .. ':' .. t[1] .. ',' .. t[2]", "2:1,3"},
        {"local t = J.parse('{\"1\": true, a: null}') return type(next(t)) .. tostring(t.a)", "stringnil"},
        {"local v, e = J.parse('{a: }') return tostring(v) .. ' ' .. type(e)", "nil string"},
    };
    for (const auto& [code, expected] : cases)
    {
        SCOPED_TRACE(code);
        EXPECT_EQ(run(code), expected);
    }
}

// A table without elements is written as an object, and one with elements as an array that drops
// its named keys: `{1, 2, x = 3}` gives [1,2]. A float with a whole value loses its point, while
// 2.5 gets six decimals. The length honours `__len`, so an empty table claiming two elements gives
// two nulls.
TEST_F(JSON5Module, StringifyWritesJSON5)
{
    // 1a keeps its quotes under `unquote_key`, since an identifier can't begin with a digit. The
    // 300 keys are all different because 7919 and 1000 share no factor. The keys 2 and '2' both
    // become "2" and only one is written; the test accepts either value. `prettify = 1` is not the
    // boolean true, so the output stays compact. A width of 3.5 indents by 4 spaces.
    const std::pair<const char*, const char*> cases[] = {
        {"return J.stringify({1, 2, 3}, {})", "[1,2,3]"},
        {"return J.stringify({}, {})", "{}"},
        {"return J.stringify(2.0, nil)", "2"},
        {"return J.stringify(2.5, nil)", "2.500000"},
        {"return J.stringify(0/0, nil)", "NaN"},
        {"return J.stringify({b = 1, a = 2}, {})", R"({"a":2,"b":1})"},
        {"return J.stringify({b = 1, a = 2, ['1a'] = 3}, {unquote_key = true})", R"({"1a":3,a:2,b:1})"},
        {"return J.stringify({1, 2, x = 3}, {})", "[1,2]"},
        // Many keys, in the table's hash order, still come out in byte order.
        {"local t, keys = {}, {}\n"
         "for i = 1, 300 do local k = 'k' .. (i * 7919 % 1000) t[k] = i keys[#keys + 1] = k end\n"
         "table.sort(keys)\n"
         "local parts = {}\n"
         "for _, k in ipairs(keys) do parts[#parts + 1] = string.format('%q:%d', k, t[k]) end\n"
         "return J.stringify(t, {}) == '{' .. table.concat(parts, ',') .. '}' and 'sorted' or J.stringify(t, {})",
         "sorted"},
        {"local s = J.stringify({[2] = 'n', ['2'] = 's'}, {})\n"
         "return (s == '{\"2\":\"n\"}' or s == '{\"2\":\"s\"}') and 'one member' or s",
         "one member"},
        {"return J.stringify({a = {1}}, {prettify = true, line_ending = 'CRLF'})",
         "{\r\n  \"a\": [\r\n    1\r\n  ]\r\n}"},
        {"return J.stringify({1}, {prettify = true, line_ending = 'lf'})", "[\r\n  1\r\n]"},
        {"return J.stringify({1}, {prettify = 1})", "[1]"},
        {"return J.stringify({}, {prettify = true})", "{\n}"},
        {"return J.stringify({1}, {prettify = true, indentation_width = 3.5, insert_trailing_comma = true})",
         "[\n    1,\n]"},
        {"return J.stringify(setmetatable({}, {__len = function() return 2 end}), {})", "[null,null]"},
    };
    for (const auto& [code, expected] : cases)
    {
        SCOPED_TRACE(code);
        EXPECT_EQ(run(code), expected);
    }
}

TEST_F(JSON5Module, ValuesWithoutAJSON5FormRaise)
{
    EXPECT_EQ(error_of("J.stringify({f = print}, {})"), "JSON5.stringify(): invalid type");
    EXPECT_EQ(error_of("J.stringify(coroutine.create(print), {})"), "JSON5.stringify(): invalid type");
    // One table holds itself directly and the next pair do so through each other; both are
    // reported as a cycle, not as depth.
    EXPECT_EQ(error_of("local t = {} t[1] = t J.stringify(t, {})"),
              "JSON5.stringify(): the table contains itself");
    EXPECT_EQ(error_of("local a, b = {}, {} a.b = b b.a = a J.stringify(a, {})"),
              "JSON5.stringify(): the table contains itself");
    // No table repeats here, yet 601 nested levels are refused: the depth has a limit of its own.
    EXPECT_EQ(error_of("local t = {} for i = 1, 600 do t = {t} end J.stringify(t, {})"),
              "JSON5.stringify(): nested too deeply");
    EXPECT_EQ(error_of("J.stringify({1}, {prettify = true, indentation_width = -1})"),
              "JSON5.stringify(): negative indentation width");
    // An empty table has no member line to indent, so the negative width that fails just above
    // raises nothing.
    EXPECT_EQ(error_of("J.stringify({}, {prettify = true, indentation_width = -1})"), "<no error>");
    // Leaving the options out raises, although an explicit nil is accepted in the cases above.
    EXPECT_NE(error_of("J.stringify({})"), "<no error>");
    // Level 0 keeps Lua from adding a position, so the text shows that an error from a metamethod
    // comes through unchanged.
    EXPECT_EQ(error_of("J.stringify(setmetatable({}, {__len = function() error('len!', 0) end}), {})"),
              "len!");

    // A table met twice without containing itself is fine.
    EXPECT_EQ(run("local s = {1} return J.stringify({s, s}, {})"), "[[1],[1]]");
}

TEST_F(JSON5Module, WhatIsWrittenReadsBack)
{
    // The pieces are 'x', true, 1.25 and the array's length 3, joined without a gap, hence the
    // ending 1.253.
    EXPECT_EQ(
        run("local t = J.parse(J.stringify({a = {1, 2, {b = 'x'}}, c = true, d = 1.25}, {}))\n"
            "return t.a[3].b .. tostring(t.c) .. t.d .. #t.a"),
        "xtrue1.253");
}

TEST_F(JSON5Module, TheOptionObjectGetsTheSameFunctions)
{
    auto& config = env.get_config_manager();
    // Uses nil for the options; the space after the comma is gone because the text was parsed and
    // written anew.
    EXPECT_EQ(
        env.get_state()
            ->safe_script("return json5_stringify(json5_parse('[1, 2]'), nil)", config.env())
            .get<std::string>(),
        "[1,2]");
}
