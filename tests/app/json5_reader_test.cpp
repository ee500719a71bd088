/*
 * Checks json5::parse on text, the value type that it returns, and json5util::parse_stream, which
 * wraps parsing of a stream in an either. Tables pair a text with the value or the exact error
 * message expected; syntax_error_of() turns a failed parse into its message for the error tables.
 * The value tests cover access by type, copying and moving. The stream tests tell a syntax error
 * from a stream that did not open or broke off, and the last test checks either by itself.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "app/json5.hpp"

using json5::array_type;
using json5::object_type;
using json5::value;
using json5::value_type;

namespace
{

constexpr double inf = std::numeric_limits<double>::infinity();

// Returns the message of the syntax error, or a marker that matches no expected message when the
// text parses. Other exception types pass through to the calling test and fail it.
std::string syntax_error_of(const std::string& text)
{
    try
    {
        json5::parse(text);
    }
    catch (const json5::syntax_error& e)
    {
        return e.what();
    }
    // Makes an unexpected success show up as a plain mismatch of strings.
    return "<parsed>";
}

} // namespace



TEST(Json5Reader, ReadsValues)
{
    struct Case
    {
        std::string text;
        value expected;
    };
    // Integer and number are separate kinds: "10" gives an integer, while "10.0" and "1e1" give
    // numbers. Strings are stored as UTF-8, and a surrogate pair is joined first: for D83D DE00
    // the sum 0x10000 + 0x3D * 0x400 + 0x200 gives U+1F600, the four bytes F0 9F 98 80. Of
    // repeated keys the first one wins, and keys are compared after their escapes are resolved, so
    // 'a' and '\x61' are the same key.
    const Case cases[] = {
        {"null", value{}},
        {"true", value{true}},
        {"false", value{false}},
        {"10", value{10}},
        {"10.0", value{10.0}},
        {"1e1", value{10.0}},
        {"5.", value{5.0}},
        {".5", value{0.5}},
        {"007", value{7}},
        {"+15", value{15}},
        {"-0x10", value{-16}},
        {"0XfF", value{255}},
        {"9223372036854775807", value{std::numeric_limits<std::int64_t>::max()}},
        {"-9223372036854775808", value{std::numeric_limits<std::int64_t>::min()}},
        {"-0x8000000000000000", value{std::numeric_limits<std::int64_t>::min()}},
        {"Infinity", value{inf}},
        {"+Infinity", value{inf}},
        {"-Infinity", value{-inf}},
        // Beyond the double range but within the long-double range.
        {"1e400", value{inf}},
        {"-1e400", value{-inf}},
        {"1e-400", value{0.0}},
        {"'single'", value{"single"}},
        {"\"it's\"", value{"it's"}},
        {"'say \"hi\"'", value{"say \"hi\""}},
        {"'tab\there'", value{"tab\there"}},
        {"'\\b\\f\\n\\r\\t\\v\\\"\\'\\\\'", value{"\b\f\n\r\t\v\"'\\"}},
        {"'\\q\\-'", value{"q-"}},
        {"'\\x41'", value{"A"}},
        {"'\\xff'", value{"\xC3\xBF"}},
        {"'\\u00e9'", value{"\xC3\xA9"}},
        {"'\\u3042'", value{"\xE3\x81\x82"}},
        {"'\\uD83D\\uDE00'", value{"\xF0\x9F\x98\x80"}},
        // Unpaired surrogates stand as code points of their own.
        {"'\\uD800x'", value{"\xED\xA0\x80x"}},
        {"'\\uDE00'", value{"\xED\xB8\x80"}},
        {"'\\uD800\\u0041'", value{"\xED\xA0\x80" "A"}},
        {"'\\uD800\\uD83D\\uDE00'", value{"\xED\xA0\x80\xF0\x9F\x98\x80"}},
        // An escaped zero adds nothing.
        {"'\\0a'", value{"a"}},
        {"'line \\\nnext'", value{"line next"}},
        {"'line \\\r\nnext'", value{"line next"}},
        {"'line \\\rnext'", value{"line next"}},
        {"[]", value{array_type{}}},
        {"[1, 'a', [null],]", value{array_type{1, "a", array_type{value{}}}}},
        {"{}", value{object_type{}}},
        {"{a: 1, 'b': 2, \"c\": 3,}", value{object_type{{"a", 1}, {"b", 2}, {"c", 3}}}},
        {"{null: 1, true: 2, false: 3, Infinity: 4, NaN: 5, $_x1: 6}",
         value{object_type{
             {"null", 1},
             {"true", 2},
             {"false", 3},
             {"Infinity", 4},
             {"NaN", 5},
             {"$_x1", 6}}}},
        // A sign before an identifier is dropped.
        {"{-key: 1}", value{object_type{{"key", 1}}}},
        {"{a: 1, a: [2], b: 3, a: 4}", value{object_type{{"a", 1}, {"b", 3}}}},
        {"{a: 1, '\\x61': 2}", value{object_type{{"a", 1}}}},
        // Objects side by side with the same keys, then other keys, then
        // the same count of keys with a repeated one: each reads its own.
        {"[{b: 1, a: 2}, {b: 3, a: 4}, {b: 5, c: 6}, {a: 7, a: 8}, {a: 9, a: 10}, {b: 11, a: 12}]",
         value{array_type{
             object_type{{"a", 2}, {"b", 1}},
             object_type{{"a", 4}, {"b", 3}},
             object_type{{"b", 5}, {"c", 6}},
             object_type{{"a", 7}},
             object_type{{"a", 9}},
             object_type{{"a", 12}, {"b", 11}}}}},
        // Arrays at several depths, some under objects, and siblings after
        // a deeper array: each keeps exactly its own elements.
        {"[[1, {a: [2, [3, {b: [4, 5]}]], c: [6]}], 7, [8, [9]], [], 10]",
         value{array_type{
             array_type{
                 1,
                 object_type{
                     {"a", array_type{2, array_type{3, object_type{{"b", array_type{4, 5}}}}}},
                     {"c", array_type{6}}}},
             7,
             array_type{8, array_type{9}},
             array_type{},
             10}}},
        {"/* lead */ [ // line\n 1 /* mid */ , 2 ] // tail", value{array_type{1, 2}}},
        {"// only a comment line\r\ntrue", value{true}},
        // Text after the top-level value is ignored as long as it scans.
        {"[1] [2", value{array_type{1}}},
        {"1e2.3", value{100.0}},
        {"null garbage !", value{}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        value v;
        // v is declared outside the macro so that the comparison below can use it. A throw ends
        // the test at this row, since there is no value left to compare.
        ASSERT_NO_THROW(v = json5::parse(c.text));
        EXPECT_EQ(v, c.expected);
    }
}



// Uses far more members than the table above, with keys out of order and the repeated ones far
// from their first use.
TEST(Json5Reader, ObjectsOfManyMembersKeepTheFirstOfEachKey)
{
    // Keys from k39 down to k0, then k7 again and k0 written with an
    // escape: the later ones are dropped.
    std::string text = "{";
    // Filled beside the text from the same loop but without the two repeats, so it holds 40
    // members with their first values.
    object_type expected;
    for (int i = 39; i >= 0; --i)
    {
        text += "k" + std::to_string(i) + ": " + std::to_string(i) + ", ";
        expected.emplace("k" + std::to_string(i), i);
    }
    text += "k7: 'again', 'k\\u0030': 'again'}";
    // The second document holds the same object twice in an array, which shows that the keys of
    // one object do not count as repeats in the next.
    for (const auto& document : {text, "[" + text + ", " + text + "]"})
    {
        SCOPED_TRACE(document);
        const auto v = json5::parse(document);
        // Only the first document has an object at the top; the other falls through to the array
        // comparison.
        if (v.is_object())
        {
            EXPECT_EQ(v, value{expected});
            continue;
        }
        EXPECT_EQ(v, value(array_type{expected, expected}));
    }
}



TEST(Json5Reader, NaNAndSignedZero)
{
    for (const char* text : {"NaN", "+NaN", "-NaN"})
    {
        const auto v = json5::parse(text);
        ASSERT_TRUE(v.is_number()) << text;
        EXPECT_TRUE(std::isnan(v.get<double>())) << text;
        // A sign in front of NaN is accepted but leaves no trace in the value.
        EXPECT_FALSE(std::signbit(v.get<double>())) << text;
    }
    // With a point the numeral is a double and keeps its minus sign; without one it is an integer,
    // which has no negative zero.
    EXPECT_TRUE(std::signbit(json5::parse("-0.0").get<double>()));
    EXPECT_EQ(json5::parse("-0"), value{0});
}



// Compares whole messages, so a change of wording in the reader has to be repeated here.
TEST(Json5Reader, ExactErrorMessages)
{
    struct Case
    {
        std::string text;
        std::string message;
    };
    // Messages name the token that was met, not its source text: the string 'two' appears without
    // quotes and 1.5 as 1.500000. Characters outside ASCII are decoded first, so the bytes C3 A9
    // are reported as e9, and broken sequences get a text of their own. The NUL row passes a
    // length because a string built from "\0" alone would be empty and give the <EOF> message. The
    // last row fails although [1] is complete, because the token after the top-level value must
    // still scan.
    const Case cases[] = {
        {"", "expect any JSON5 value, but actually <EOF>"},
        {"  /* only */ // comments\n", "expect any JSON5 value, but actually <EOF>"},
        {"/", "expected '//' or '/*', but actually got <EOF>."},
        {"[1 / 2]", "expected '//' or '/*', but actually got ' '."},
        {"true /* open", "expected '*/', but actually got <EOF>."},
        {"[,]", "expect any JSON5 value, but actually ','"},
        {"[1 2]", "expect ']' or ',', but actually 2"},
        {"[1 'two']", "expect ']' or ',', but actually two"},
        {"[1 1.5]", "expect ']' or ',', but actually 1.500000"},
        {"[1 -Infinity]", "expect ']' or ',', but actually -Infinity"},
        {"[", "expect any JSON5 value or ']', but actually <EOF>"},
        {"[1,", "expect any JSON5 value or ']', but actually <EOF>"},
        {"{", "expect any JSON5 value or '}', but actually <EOF>"},
        {"{a 1}", "expect ':', but actually 1"},
        {"{a: 1 b: 2}", "expect '}' or ',', but actually b"},
        {"{a: 1]", "expect '}' or ',', but actually ']'"},
        {"{1: 2}", "expect string or identifier, but actually 1"},
        {"{[: 2}", "expect string or identifier, but actually '['"},
        {"{a: }", "expect any JSON5 value, but actually '}'"},
        {"-null", "expected any number, but actually got 'null'"},
        {"+true", "expected any number, but actually got 'true'"},
        {"-false", "expected any number, but actually got 'false'"},
        {"'a\nb'", "raw line break cannot be included in string literals, use '\\n'"},
        {"'a\rb'", "raw line break cannot be included in string literals, use '\\r'"},
        {"'a\r\nb'", "raw line break cannot be included in string literals, use '\\r\\n'"},
        {"'\\7'", "C-style octal character literal is not allowed except for '\\0'. Use prefix \\x or \\u"},
        {"'\\01'", "C-style octal character literal is not allowed except for '\\0'. Use prefix \\x or \\u"},
        {"'\\x414'", "Escape sequence prefixed by '\\x' must be followed by only two hexadecimal digits, but got third one."},
        {"'\\u00411'", "Escape sequence prefixed by '\\u' must be followed by only four hexadecimal digits, but got fifth one."},
        {"'\\uD83D\\uDE001'", "Escape sequence prefixed by '\\u' must be followed by only four hexadecimal digits, but got fifth one."},
        {"'\\x4g'", "expected hexadecimal digit (0-9, a-f or A-F), but actually got 'g'."},
        {"'\\u12'", "expected hexadecimal digit (0-9, a-f or A-F), but actually got '."},
        {"\"\\u12\"", "expected hexadecimal digit (0-9, a-f or A-F), but actually got \"."},
        {"'\\uD800\\n'", "expected second part of surrogate pair, but actually got 'n'."},
        {"'abc", "expected ', but actually got <EOF>."},
        {"\"abc", "expected '\"', but actually got <EOF>."},
        {"'abc\\", "expected escape sequence, but actually got <EOF>."},
        {"0x", "expected hexadecimal digit (0-9, a-f or A-F), but actually got <EOF>."},
        {"-0xg", "expected hexadecimal digit (0-9, a-f or A-F), but actually got 'g'."},
        {".", "expected any digit, but actually got <EOF>."},
        {"-.x", "expected any digit, but actually got 'x'."},
        {"1e", "expected digit, but actually got <EOF>."},
        {"1e+", "expected any digit, but actually got <EOF>."},
        {"1ex", "expected any digit, but actually got 'x'."},
        {"-", "invalid character, <EOF>"},
        {"--1", "invalid character, '-'"},
        {"#", "invalid character, '#'"},
        {"1 #", "invalid character, '#'"},
        {"\\", "invalid character, '\\'"},
        {"\f1", "invalid character, '\\f'"},
        {"\v1", "invalid character, '\\v'"},
        {"\b", "invalid character, '\\b'"},
        {std::string{"\0", 1}, "invalid character, <NUL>"},
        {"\x01", "invalid character, 'U+'01"},
        {"\x1f", "invalid character, 'U+'1f"},
        {"\x7f", "invalid character, '\x7f'"},
        {"\xC3\xA9", "invalid character, 'U+'e9"},
        {"\xE3\x81\x82", "invalid character, 'U+'3042"},
        {"\xF0\x9F\x98\x80", "invalid character, 'U+'1f600"},
        {"\xC3", "invalid character, <Invalid UTF-8>"},
        {"\xE3\x81", "invalid character, <Invalid UTF-8>"},
        {"\xF8\x80\x80\x80\x80", "invalid character, <Invalid UTF-8>"},
        {"\x80", "invalid character, <Invalid UTF-8>"},
        {"[1] 'open", "expected ', but actually got <EOF>."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(syntax_error_of(c.text), c.message);
    }
}



TEST(Json5Reader, OutOfRangeNumeralsAreSyntaxErrors)
{
    struct Case
    {
        std::string text;
        std::string message;
    };
    // The limits are those of a signed 64-bit integer, and the sign counts: 9223372036854775808
    // fails without a minus but is the lowest value with one. An exponent can be out of range in
    // both directions, too large or too small. A long numeral is cut in the message: of the 101
    // digits in the last row, the first 40 remain, followed by three dots.
    const Case cases[] = {
        {"99999999999999999999", "integer out of range: 99999999999999999999"},
        {"9223372036854775808", "integer out of range: 9223372036854775808"},
        {"-9223372036854775809", "integer out of range: -9223372036854775809"},
        {"0x8000000000000000", "integer out of range: 0x8000000000000000"},
        {"-0x8000000000000001", "integer out of range: -0x8000000000000001"},
        {"0x10000000000000000", "integer out of range: 0x10000000000000000"},
        {"[1e99999]", "number out of range: 1e99999"},
        {"-1e-99999", "number out of range: -1e-99999"},
        {"1" + std::string(100, '0'),
         "integer out of range: 1" + std::string(39, '0') + "..."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Anything but a syntax error, the standard out-of-range error
        // included, escapes this check and fails the test.
        EXPECT_EQ(syntax_error_of(c.text), c.message);
    }
}



// Tests both sides of the limit: 512 levels parse, and 513 fail with a syntax error.
TEST(Json5Reader, NestingIsBoundedAt512Levels)
{
    // A depth of 3 gives "[[[]]]"; the innermost array is empty.
    const auto nested_arrays = [](std::size_t depth) {
        return std::string(depth, '[') + std::string(depth, ']');
    };
    // A depth of 2 gives "{a:{a:0}}".
    const auto nested_objects = [](std::size_t depth) {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i)
            text += "{a:";
        text += "0";
        text += std::string(depth, '}');
        return text;
    };
    // The same message is expected whichever kind of container crosses the limit.
    const std::string too_deep =
        "nesting is too deep: more than 512 levels of arrays and objects";

    const auto v = json5::parse(nested_arrays(512));
    std::size_t depth = 0;
    // Follows the first element downwards and counts each array. The pointer refers into v, which
    // is not changed during the walk.
    for (const value* p = &v; p->is_array();)
    {
        ++depth;
        const auto& elements = p->get<array_type>();
        // The innermost array counts as a level but has no element to follow, so the walk stops
        // here after the increment.
        if (elements.empty())
            break;
        p = &elements[0];
    }
    // Shows that the levels were really built, not merely accepted.
    EXPECT_EQ(depth, 512u);
    EXPECT_NO_THROW(json5::parse(nested_objects(512)));

    EXPECT_EQ(syntax_error_of(nested_arrays(513)), too_deep);
    EXPECT_EQ(syntax_error_of(nested_objects(513)), too_deep);
    // Arrays and objects share one count: the outer array, the object and 511 more arrays make 1 +
    // 1 + 511 = 513.
    EXPECT_EQ(syntax_error_of("[{a:" + nested_arrays(511) + "}]"), too_deep);
    // Far deeper input fails the same way instead of exhausting the stack.
    EXPECT_EQ(syntax_error_of(std::string(1'000'000, '[')), too_deep);
}



TEST(Json5Value, TypedAccessChecksTheKind)
{
    const value number{1.5};
    // A try block instead of EXPECT_THROW, because the message and both kinds held by the
    // exception are checked as well.
    try
    {
        number.get<array_type>();
        FAIL() << "no exception";
    }
    catch (const json5::invalid_type_error& e)
    {
        EXPECT_STREQ(e.what(), "expect array, but actually number");
        EXPECT_EQ(e.actual(), value_type::number);
        EXPECT_EQ(e.expected(), value_type::array);
    }

    // No conversion between integer and number.
    EXPECT_THROW(value{1}.get<double>(), json5::invalid_type_error);
    EXPECT_THROW(value{1.0}.get<std::int64_t>(), json5::invalid_type_error);
    EXPECT_THROW(value{}.get<bool>(), json5::invalid_type_error);
    // is() draws the same line between integer and number, but answers instead of throwing.
    EXPECT_TRUE(value{1}.is<std::int64_t>());
    EXPECT_FALSE(value{1}.is<double>());

    // Mind the order: the actual kind is passed first and the expected one second, while the
    // message names the expected kind first.
    EXPECT_EQ(
        json5::invalid_type_error::build_error_message(
            value_type::null, value_type::object),
        "expect object, but actually null");
    // 7 is one past the last kind, object, which is 6. A number outside the enumeration still
    // gives a readable message.
    EXPECT_EQ(
        json5::invalid_type_error::build_error_message(
            static_cast<value_type>(7), value_type::string),
        "expect string, but actually <invalid>");

    // Ties the numeric order of value_type to the names, so reordering the enumerators fails here.
    const char* names[] = {
        "null", "boolean", "integer", "number", "string", "array", "object"};
    for (int i = 0; i < 7; ++i)
        EXPECT_STREQ(json5::to_string(static_cast<value_type>(i)), names[i]);
}



TEST(Json5Value, CopyIsDeepAndMoveLeavesNull)
{
    value original{object_type{{"list", array_type{1, "two"}}}};
    value copy{original};
    // Changes a list two levels down in the copy; a copy that shared its inner containers would
    // change the original too.
    copy.get<object_type>()["list"].get<array_type>().push_back(3);
    // The original still has two elements, while the copy has three.
    EXPECT_EQ(original.get<object_type>().at("list").get<array_type>().size(), 2u);
    EXPECT_EQ(copy.get<object_type>().at("list").get<array_type>().size(), 3u);

    value moved{std::move(copy)};
    // Reading copy after the move is intended: a value that was moved from is defined to be null.
    EXPECT_TRUE(copy.is_null());
    EXPECT_EQ(moved.get<object_type>().at("list").get<array_type>().size(), 3u);

    // Assigning a value its own member takes the member over safely.
    value tree{array_type{array_type{1, 2}, 3}};
    // The source lives inside the array that the assignment replaces, so its contents must be
    // taken out before the old array is destroyed.
    tree = std::move(tree.get<array_type>()[0]);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(tree, (value{array_type{1, 2}}));
    value other{array_type{array_type{"x"}}};
    // The same hazard with a copy: the member has to be copied before its owner is released.
    other = other.get<array_type>()[0];
    EXPECT_EQ(other, (value{array_type{"x"}}));
}



namespace
{

// Hands out its text, then fails like a device that broke off.
class breaking_buffer : public std::streambuf
{
public:
    explicit breaking_buffer(std::string text)
        : _text(std::move(text))
    {
        // The read pointers refer to the member's own characters, so _text must not change or move
        // after this.
        setg(_text.data(), _text.data(), _text.data() + _text.size());
    }

protected:
    // The stream calls this once the text has been read out. Returning eof() would mean a normal
    // end, so a broken device has to throw instead.
    int_type underflow() override
    {
        throw std::runtime_error{"device error"};
    }

private:
    std::string _text;
};

} // namespace



// The right side holds the parsed value and the left side an error message. Failures of the stream
// itself come back as messages too, not as exceptions.
TEST(Json5ParseStream, ResultSides)
{
    {
        std::istringstream in{"{a: [1, 2]}"};
        const auto result = json5util::parse_stream(in);
        ASSERT_TRUE(result.is_right());
        EXPECT_EQ(
            result.right(),
            (value{object_type{{"a", array_type{1, 2}}}}));
        // Asking for the side that is not held throws, so callers test is_right() or is_left()
        // first.
        EXPECT_THROW(result.left(), std::bad_variant_access);
    }
    {
        std::istringstream in{"[1 2]"};
        const auto result = json5util::parse_stream(in);
        ASSERT_TRUE(result.is_left());
        EXPECT_EQ(result.left(), "expect ']' or ',', but actually 2");
        EXPECT_THROW(result.right(), std::bad_variant_access);
    }
    {
        // An empty stream is in a good state, so it counts as a syntax error and not as a file
        // that failed to open.
        std::istringstream in{""};
        const auto result = json5util::parse_stream(in);
        ASSERT_TRUE(result.is_left());
        EXPECT_EQ(result.left(), "expect any JSON5 value, but actually <EOF>");
    }
    {
        std::istringstream in{"1"};
        // Puts the stream in the state that a file stream has after a failed open. The text "1"
        // would parse, so the message can only come from the check of the state.
        in.setstate(std::ios::failbit);
        const auto result = json5util::parse_stream(in);
        ASSERT_TRUE(result.is_left());
        EXPECT_EQ(result.left(), "failed to open file");
    }
    {
        // The part read so far is a complete value, but it is not the file.
        breaking_buffer buffer{"1"};
        // The stream only borrows the buffer, which is declared first and therefore outlives it.
        std::istream in{&buffer};
        const auto result = json5util::parse_stream(in);
        ASSERT_TRUE(result.is_left());
        // A result of 1 here would pass off a truncated file as a whole one.
        EXPECT_EQ(result.left(), "failed to read file");
    }
}



// Both sides have the same type here, so the type alone cannot tell which one is held; left_of and
// right_of name the side.
TEST(Either, HoldsOneSide)
{
    using result = either::either<std::string, std::string>;
    const auto failure = result::left_of("bad");
    const auto success = result::right_of("good");
    EXPECT_TRUE(failure.is_left());
    EXPECT_FALSE(failure.is_right());
    EXPECT_EQ(failure.left(), "bad");
    // The wrong side throws even though its type matches the string that is stored.
    EXPECT_THROW(failure.right(), std::bad_variant_access);
    EXPECT_TRUE(success.is_right());
    EXPECT_EQ(success.right(), "good");
    EXPECT_THROW(success.left(), std::bad_variant_access);
}
