/*
 * Checks how lua::ConfigTable turns the fields of a Lua table into C++ values. The tests build a
 * table from Lua source, read it through the typed accessors and compare the results. Reads of a
 * single field are strict about the Lua type, while the elements of lists and maps are converted
 * leniently. The tag and id-number converters in `data` run on the same kind of table, and the
 * closing tests cover errors raised by Lua and the height of the state's stack.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "database_helpers.hpp"

using namespace quarn;
using quarn::testing::LuaStateTest;

using ConfigTableTest = LuaStateTest;

TEST_F(ConfigTableTest, IntegersFromNumbersOnlyRoundedOrCutTo32Bits)
{
    // In Lua `+` binds tighter than `|`, so `wide` is (2^32 + 7) | 0, the integer 4294967303,
    // while `big` stays a float. The two cover both number forms beyond 32 bits.
    const auto data = definition(R"({
        i = 5, half = 2.5, neg_half = -2.5, wide = 2^32 + 7 | 0, big = 4294967297.0,
        text = "5", yes = true, tbl = {} })");
    EXPECT_EQ(data.required<int>("i"), 5);
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3, where truncation or rounding to
    // even would give 2 and -2.
    EXPECT_EQ(data.optional_or<int>("half", 0), 3);
    EXPECT_EQ(data.optional_or<int>("neg_half", 0), -3);
    // Only the low 32 bits are kept: 4294967303 - 4294967296 = 7. The value is neither clamped nor
    // replaced by the default.
    EXPECT_EQ(data.optional_or<int>("wide", 0), 7);
    EXPECT_EQ(data.optional_or<int>("big", 0), 1);
    // Only numbers count: a numeric string, a boolean or a table is absent.
    EXPECT_EQ(data.optional_or<int>("text", -1), -1);
    EXPECT_EQ(data.optional<int>("yes"), std::nullopt);
    EXPECT_EQ(data.optional<int>("tbl"), std::nullopt);
    EXPECT_EQ(data.optional<int>("missing"), std::nullopt);
}

TEST_F(ConfigTableTest, RequiredFailsOnAbsentOrMistypedFieldsNamingTheTableAndField)
{
    // `t` and `o` are left out of the table, so those two cases test absence; the other four
    // fields exist with the wrong type. Both kinds must fail alike.
    const auto data = definition(R"({ n = "5", flag = 1, s = 12, f = "not callable" })", "core.thing");
    struct Case
    {
        const char* key;
        std::function<void()> read;
    };
    const Case cases[] = {
        {"n", [&] { data.required<int>("n"); }},
        {"flag", [&] { data.required<bool>("flag"); }},
        {"s", [&] { data.required<std::string>("s"); }},
        {"f", [&] { data.required<lua::ProtectedFunction>("f"); }},
        {"t", [&] { data.required<lua::Table>("t"); }},
        {"o", [&] { data.required<lua::Object>("o"); }},
    };
    for (const auto& c : cases)
    {
        try
        {
            c.read();
            // ADD_FAILURE records the failure without leaving the test, so the remaining keys are
            // still tried.
            ADD_FAILURE() << c.key << " did not fail";
        }
        catch (const std::runtime_error& e)
        {
            // The whole message is compared; for `n` it is: core.thing: Expected required field
            // "n".
            EXPECT_EQ(
                std::string{e.what()},
                std::string{"core.thing: Expected required field \""} + c.key + "\"");
        }
    }
}

TEST_F(ConfigTableTest, ValueKindsOfBooleansTextsTablesFunctionsAndObjects)
{
    const auto data = definition(R"({
        t = true, f = false, zero = 0, s = "text", n = 12,
        tbl = {}, fn = function() return 1 end,
        callable = setmetatable({}, { __call = function() return 2 end }),
        plain = setmetatable({}, {}) })");
    EXPECT_EQ(data.optional<bool>("t"), true);
    // A stored false is a present value and must stay distinct from an empty optional.
    EXPECT_EQ(data.optional<bool>("f"), false);
    // Zero is true in a Lua condition, but it is not a boolean, so the field counts as absent.
    EXPECT_EQ(data.optional<bool>("zero"), std::nullopt);
    EXPECT_EQ(data.optional<std::string>("s"), "text");
    EXPECT_EQ(data.optional<std::string>("n"), std::nullopt);
    EXPECT_TRUE(data.optional<lua::Table>("tbl"));
    EXPECT_FALSE(data.optional<lua::Table>("s"));
    EXPECT_FALSE(data.optional<lua::ProtectedFunction>("missing"));
    // A metatable alone does not make a table callable; `callable` below passes because its
    // metatable has `__call`.
    EXPECT_FALSE(data.optional<lua::ProtectedFunction>("plain"));
    auto call = data.optional<lua::ProtectedFunction>("callable");
    ASSERT_TRUE(call);
    EXPECT_EQ(call->call().get<int>(0), 2);
    EXPECT_EQ(data.required<lua::ProtectedFunction>("fn").call().get<int>(0), 1);
    // Even the value false is present when read as an object.
    EXPECT_TRUE(data.optional<lua::Object>("f"));
    EXPECT_FALSE(data.optional<lua::Object>("missing"));
}

TEST_F(ConfigTableTest, FieldsAreReadThroughMetamethods)
{
    // The table itself is empty, so a raw read would find nothing; "a!" can only come from
    // `__index`.
    const auto data = definition(R"(setmetatable({}, { __index = function(_, k) return k .. "!" end }))");
    EXPECT_EQ(data.optional<std::string>("a"), "a!");
}

TEST_F(ConfigTableTest, AValueThatIsNoTableHasNoFields)
{
    const lua::ConfigTable data{lua::Table{eval("return 'a string'")}, "core.x"};
    // With the string library loaded, indexing a Lua string by `len` finds a function, which still
    // must not be read as a number.
    EXPECT_EQ(data.optional<int>("len"), std::nullopt);
    EXPECT_TRUE(data.vector<int>("x").empty());
}

TEST_F(ConfigTableTest, ListsAndMapsConvertTheirValuesWithoutACheck)
{
    const auto data = definition(R"({
        list = { 1, "2", "x", 4.6 }, text = "not a table",
        strings = { "a", 3, true },
        names = { male = "m", female = 2 },
        numbers = { [20] = 100, ["35"] = 50.5 } })");
    // Elements are converted one by one and keep their places: "2" is parsed to 2, "x" becomes 0
    // rather than being dropped, and 4.6 rounds to 5.
    EXPECT_EQ(data.vector<int>("list"), (std::vector<int>{1, 2, 0, 5}));
    EXPECT_TRUE(data.vector<int>("text").empty());
    EXPECT_TRUE(data.vector<int>("missing").empty());
    // Unlike a single string field, a list element may be a number, which becomes its text; a
    // boolean becomes an empty string.
    EXPECT_EQ(data.vector<std::string>("strings"), (std::vector<std::string>{"a", "3", ""}));
    const auto names = data.unordered_map<std::string, std::string>("names");
    EXPECT_EQ(names.size(), 2u);
    EXPECT_EQ(names.at("male"), "m");
    EXPECT_EQ(names.at("female"), "2");
    const auto numbers = data.unordered_map<int, int>("numbers");
    EXPECT_EQ(numbers.size(), 2u);
    EXPECT_EQ(numbers.at(20), 100);
    // Keys are converted as well: the string key "35" becomes 35, and its value 50.5 rounds to 51.
    EXPECT_EQ(numbers.at(35), 51);
}

TEST_F(ConfigTableTest, EnumerationsByNameWithADefaultOnlyForAnAbsentField)
{
    const auto data = definition(R"({ color = "random_any", number = 3, wrong = "Red" })");
    const auto& colors = lua::LuaEnums::ColorIndexTable;
    EXPECT_EQ(data.enum_or("color", colors, ColorIndex::none), ColorIndex::random_any);
    // A number is not a name, so it counts as absent and yields the default.
    EXPECT_EQ(data.enum_or("number", colors, ColorIndex::blue), ColorIndex::blue);
    EXPECT_EQ(data.enum_or("missing", colors, ColorIndex::blue), ColorIndex::blue);
    try
    {
        // A default does not excuse a wrong name: a string that the table lacks throws.
        data.enum_or("wrong", colors, ColorIndex::none);
        FAIL() << "an unknown name was accepted";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Enum value Red for Color not found.");
    }
}

TEST_F(ConfigTableTest, TagsEnclosedInSlashes)
{
    const auto data = definition(R"({ two = { "a", "b" }, one = { "man" }, none = {}, text = "man" })");
    // With a slash on both sides of each tag, a search for "/man/" cannot match inside "/woman/".
    EXPECT_EQ(data::convert_tags(data, "two"), "/a/b/");
    EXPECT_EQ(data::convert_tags(data, "one"), "/man/");
    // No tags give an empty string, not a lone slash, just as a mistyped or missing field does.
    EXPECT_EQ(data::convert_tags(data, "none"), "");
    EXPECT_EQ(data::convert_tags(data, "text"), "");
    EXPECT_EQ(data::convert_tags(data, "missing"), "");
}

TEST_F(ConfigTableTest, IdNumberTables)
{
    const auto data = definition(R"({ skills = { ["core.fire"] = 10, ["core.cold"] = 2.5 }, text = "x" })");
    const auto skills = data::convert_id_number_table(data, "skills");
    EXPECT_EQ(skills.size(), 2u);
    EXPECT_EQ(skills.at(data::InstanceId{"core.fire"}), 10);
    EXPECT_EQ(skills.at(data::InstanceId{"core.cold"}), 3);
    EXPECT_TRUE(data::convert_id_number_table(data, "text").empty());
}

TEST_F(ConfigTableTest, ALuaErrorWhileIndexingReachesTheCaller)
{
    const auto data = definition(R"(setmetatable({}, { __index = function() error("boom") end }))");
    // The error must not be mistaken for an absent field and turned into an empty optional.
    EXPECT_THROW(data.optional<int>("x"), lua::Error);
}

TEST_F(ConfigTableTest, ReadsLeaveTheLuaStackAsTheyFoundIt)
{
    // Scalar fields are read on the state's stack: present, absent,
    // mistyped, through a metamethod or raising, the stack is as before.
    const auto data = definition(R"({ n = 4, b = true, s = "x", t = {} })");
    const auto through = definition(R"(setmetatable({}, { __index = function(_, k) return #k end }))");
    const auto raising = definition(R"(setmetatable({}, { __index = function() error("boom") end }))");
    lua_State* L = state.lua_state();
    // Measured after the three tables are built, so that only the reads below can change it.
    const int top = lua_gettop(L);
    EXPECT_EQ(data.optional<int>("n"), 4);
    EXPECT_EQ(data.optional<bool>("b"), true);
    EXPECT_EQ(data.optional<std::string>("s"), "x");
    EXPECT_EQ(data.optional<int>("s"), std::nullopt);
    EXPECT_EQ(data.optional<bool>("t"), std::nullopt);
    EXPECT_EQ(data.optional<std::string>("missing"), std::nullopt);
    EXPECT_EQ(through.optional<int>("abc"), 3);
    // Here the read is left by an exception, so cleanup placed only on the normal path would leave
    // values behind.
    EXPECT_THROW(raising.optional<std::string>("x"), lua::Error);
    EXPECT_THROW(raising.optional<bool>("x"), lua::Error);
    EXPECT_EQ(lua_gettop(L), top);
}
