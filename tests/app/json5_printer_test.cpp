/*
 * Checks the text that json5::stringify makes of a value, and that json5::parse turns this text
 * back into the same value. The first tests compare exact text for compact and laid-out options,
 * key order and number formats. The last two send the output through the reader, so a failure
 * there can come from either side. Tests that need the program's own file layout start from
 * file_options() and alter their copy.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "app/json5.hpp"

using json5::array_type;
using json5::object_type;
using json5::stringify_options;
using json5::value;

namespace
{

// How the program writes its own files.
stringify_options file_options()
{
    return json5::file_stringify_options();
}

} // namespace



TEST(Json5Printer, CompactForm)
{
    stringify_options trailing;
    trailing.insert_trailing_comma = true;
    stringify_options unquoted;
    unquoted.unquote_key = true;

    struct Case
    {
        value v;
        stringify_options options;
        std::string text;
    };
    // Members come out in key order, whatever order they were given in. A trailing comma needs at
    // least one element, so empty containers stay "[]" and "{}". With unquote_key, keys that are
    // not ASCII identifiers keep their quotes: the empty one, "1a", "a-b" and the accented letter.
    // A tab is written raw, while quote, backslash, LF and CR are escaped.
    const Case cases[] = {
        {value{}, {}, "null"},
        {value{true}, {}, "true"},
        {value{false}, {}, "false"},
        {value{std::numeric_limits<std::int64_t>::min()}, {}, "-9223372036854775808"},
        {value{std::numeric_limits<std::int64_t>::max()}, {}, "9223372036854775807"},
        {value{array_type{1, 2, 3}}, {}, "[1,2,3]"},
        {value{array_type{1, 2, 3}}, trailing, "[1,2,3,]"},
        {value{array_type{}}, trailing, "[]"},
        {value{object_type{}}, trailing, "{}"},
        {value{object_type{{"b", 2}, {"a", array_type{}}}}, {}, "{\"a\":[],\"b\":2}"},
        {value{object_type{{"b", 2}, {"a", 1}}}, trailing, "{\"a\":1,\"b\":2,}"},
        {value{object_type{
             {"a-b", 1},
             {"1a", 2},
             {"", 3},
             {"$x", 4},
             {"_y9", 5},
             {"\xC3\xA9", 6}}},
         unquoted,
         "{\"\":3,$x:4,\"1a\":2,_y9:5,\"a-b\":1,\"\xC3\xA9\":6}"},
        {value{"quote \" backslash \\ lf \n cr \r tab \t nul"},
         {},
         "\"quote \\\" backslash \\\\ lf \\n cr \\r tab \t nul\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(json5::stringify(c.v, c.options), c.text);
    }
}



TEST(Json5Printer, LaidOutForm)
{
    // In the file layout an empty container still puts its closing bracket on a line of its own,
    // unlike the compact "[]".
    EXPECT_EQ(
        json5::stringify(
            value{object_type{{"a", 1}, {"b", array_type{}}}}, file_options()),
        "{\n  a: 1,\n  b: [\n  ],\n}");
    EXPECT_EQ(json5::stringify(value{object_type{}}, file_options()), "{\n}");

    stringify_options wide;
    wide.prettify = true;
    wide.indentation_width = 4;
    // Only prettify and the width are set here, so keys stay quoted and no trailing comma appears.
    // "k" lies three levels deep and gets 3 * 4 = 12 spaces.
    const value nested{object_type{
        {"list", array_type{1, object_type{{"k", "v"}}}},
        {"x", value{}}}};
    EXPECT_EQ(
        json5::stringify(nested, wide),
        "{\n"
        "    \"list\": [\n"
        "        1,\n"
        "        {\n"
        "            \"k\": \"v\"\n"
        "        }\n"
        "    ],\n"
        "    \"x\": null\n"
        "}");

    auto crlf = file_options();
    crlf.line_ending = json5::line_ending_type::crlf;
    EXPECT_EQ(
        json5::stringify(value{array_type{1, array_type{}}}, crlf),
        "[\r\n  1,\r\n  [\r\n  ],\r\n]");

    // Printing inside a container that is already indented.
    json5::detail::pretty_printer inner{file_options(), 2};
    // The second constructor argument counts levels, not columns: at depth 2 and width 2 the
    // element gets 3 * 2 = 6 spaces and the closing bracket 4. The opening bracket gets none, as
    // it follows text already on the line.
    EXPECT_EQ(inner.stringify(value{array_type{1}}), "[\n      1,\n    ]");
    // The printer is back at its depth and prints the same again.
    EXPECT_EQ(inner.stringify(value{array_type{1}}), "[\n      1,\n    ]");
}



TEST(Json5Printer, SortingByKeyKeepsTheOrder)
{
    // Keys compare by character code: B is 66, _ is 95, a is 97 and b is 98. The order is the same
    // with sort_by_key off.
    const value v{object_type{{"b", 1}, {"B", 2}, {"a", 3}, {"_", 4}}};
    auto sorted = file_options();
    auto unsorted = file_options();
    unsorted.sort_by_key = false;
    EXPECT_EQ(json5::stringify(v, sorted), json5::stringify(v, unsorted));
    EXPECT_EQ(
        json5::stringify(v),
        "{\"B\":2,\"_\":4,\"a\":3,\"b\":1}");
}



TEST(Json5Printer, Numbers)
{
    struct Case
    {
        double d;
        std::string text;
    };
    // Six decimals are the normal form. A value that this would change gets a form that reads
    // back: 0.1234567 would shrink to 0.123457, and 1e-7 to zero.
    const Case cases[] = {
        {1.5, "1.500000"},
        {2.0, "2.000000"},
        {0.1, "0.100000"},
        {-0.0, "-0.000000"},
        {1e20, "100000000000000000000.000000"},
        {123456.125, "123456.125000"},
        // These would lose digits with six decimals.
        {1e-7, "1e-07"},
        {-1e-7, "-1e-07"},
        {0.1234567, "0.1234567"},
        {1.0000001, "1.0000001"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(json5::stringify(value{c.d}), c.text);
    }
}



TEST(Json5Printer, EveryNumberReadsBackUnchanged)
{
    // The fixed seed repeats the same engine output on each run, so a failure can be reproduced.
    std::mt19937_64 engine{20240611};
    // Near zero, six decimals are seldom enough, so these values exercise the longer form.
    std::uniform_real_distribution<double> small{-1e-3, 1e-3};
    for (int i = 0; i < 20000; ++i)
    {
        double d;
        if (i % 2 == 0)
        {
            // Any bit pattern, so every exponent comes up.
            const std::uint64_t bits = engine();
            // Copying the bytes is the defined way to view an integer's bits as a double.
            std::memcpy(&d, &bits, sizeof(d));
            // Infinities and NaN print as names, which the Numbers test covers.
            if (!std::isfinite(d))
                continue;
        }
        else
        {
            d = small(engine);
        }
        const auto text = json5::stringify(value{d});
        const auto back = json5::parse(text);
        // A whole number must keep its point or exponent in the text: "2" would read back as an
        // integer, "2.000000" as a number.
        ASSERT_TRUE(back.is_number()) << text;
        const double read = back.get<double>();
        // Comparing bytes also catches a lost sign of zero, which == would let pass.
        ASSERT_EQ(std::memcmp(&read, &d, sizeof(d)), 0) << text;
    }
}



TEST(Json5Printer, OutputReadsBackToTheSameValue)
{
    const value v{object_type{
        {"name", "caf\xC3\xA9 \"quoted\" back\\slash\nnew line\r\ttab"},
        {"count", -42},
        {"ratio", 0.3333333333333333},
        {"tiny", 1e-300},
        {"flags", array_type{true, false, value{}}},
        {"nested", object_type{{"empty list", array_type{}}, {"empty", object_type{}}}},
        {"", "empty key"},
        {"1st", "digit key"},
    }};

    stringify_options compact;
    auto crlf = file_options();
    crlf.line_ending = json5::line_ending_type::crlf;
    crlf.indentation_width = 3;
    // The three layouts differ in quotes, trailing commas, indentation and line endings, none of
    // which may reach the value.
    for (const auto& options : {compact, file_options(), crlf})
    {
        const auto text = json5::stringify(v, options);
        SCOPED_TRACE(text);
        EXPECT_EQ(json5::parse(text), v);
    }
}
