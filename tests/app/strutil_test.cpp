/*
 * Pins down the results of the strutil string helpers with small literal inputs, mostly edge cases
 * such as empty text, an empty pattern, no match and separators at either end. Helpers with many
 * cases run from a table, and a failed check prints its inputs so that the row can be found. The
 * last two tests measure text in display columns rather than bytes, so they also feed in
 * multi-byte and broken UTF-8.
 */
#include "app/strutil.hpp"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

TEST(Strutil, Replace)
{
    struct Case
    {
        std::string str, pattern, with, expected;
    };
    const Case cases[] = {
        {"path/<LANGUAGE>/x", "<LANGUAGE>", "en", "path/en/x"},
        // The inserted text is never searched again.
        {"aaa", "a", "aa", "aaaaaa"},
        {"abab", "ab", "b", "bb"},
        {"abc", "x", "y", "abc"},
        {"", "a", "b", ""},
        {"abc", "", "y", "abc"},
        {"a.b.c", ".", "", "abc"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(strutil::replace(c.str, c.pattern, c.with), c.expected)
            << c.str << " / " << c.pattern;
    }
}

// Erasing the middle "ab" of "aabb" joins the outer letters into a new "ab", which goes too, so
// nothing is left.
TEST(Strutil, RemoveStrSearchesAgainAfterEachErasure)
{
    EXPECT_EQ(strutil::remove_str("a-b-c", "-"), "abc");
    EXPECT_EQ(strutil::remove_str("aabb", "ab"), "");
    EXPECT_EQ(strutil::remove_str("summon putit", "summon"), " putit");
    EXPECT_EQ(strutil::remove_str("abc", "x"), "abc");
    EXPECT_EQ(strutil::remove_str("abc", ""), "abc");
}

// With n separators there are n + 1 pieces, hence one empty piece for empty text.
TEST(Strutil, SplitKeepsEmptyPieces)
{
    EXPECT_EQ(strutil::split("a,,b", ','), (Lines{"a", "", "b"}));
    EXPECT_EQ(strutil::split("", ','), (Lines{""}));
    EXPECT_EQ(strutil::split("a,", ','), (Lines{"a", ""}));
    EXPECT_EQ(strutil::split(",a", ','), (Lines{"", "a"}));
    EXPECT_EQ(strutil::split("abc", ','), (Lines{"abc"}));
}

// A line feed ends a line instead of separating two: "a\n" is one line and empty text is none. A
// carriage return stays in its line.
TEST(Strutil, SplitLines)
{
    EXPECT_EQ(strutil::split_lines(""), Lines{});
    EXPECT_EQ(strutil::split_lines("a\r\nb"), (Lines{"a\r", "b"}));
    EXPECT_EQ(strutil::split_lines("a\n\nb"), (Lines{"a", "", "b"}));
    EXPECT_EQ(strutil::split_lines("a\n"), (Lines{"a"}));
    EXPECT_EQ(strutil::split_lines("\n"), (Lines{""}));
    EXPECT_EQ(strutil::split_lines("a\n\n"), (Lines{"a", ""}));
}

TEST(Strutil, SplitOnStringAtTheFirstOccurrence)
{
    using Pair = std::pair<std::string, std::string>;
    EXPECT_EQ(strutil::split_on_string("key.value", "."), (Pair{"key", "value"}));
    EXPECT_EQ(strutil::split_on_string("a.b.c", "."), (Pair{"a", "b.c"}));
    EXPECT_EQ(strutil::split_on_string("core-0.2.6", "-"), (Pair{"core", "0.2.6"}));
    EXPECT_EQ(strutil::split_on_string("a::b", "::"), (Pair{"a", "b"}));
    // An empty separator matches at position 0, so the whole text becomes the second half.
    EXPECT_EQ(strutil::split_on_string("abc", ""), (Pair{"", "abc"}));

    try
    {
        strutil::split_on_string("abc", ",");
        FAIL() << "no error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Cannot find \",\" in \"abc\"");
    }
}

TEST(Strutil, FindWidthwiseCountsColumnsBeforeTheMatch)
{
    struct Case
    {
        std::string str, pattern;
        // Signed, because both values are -1 when the pattern is not found.
        std::int64_t bytes, columns;
    };
    // Three kana of three bytes and two columns each stand before the "x" in the second row: 9
    // bytes, 6 columns.
    const Case cases[] = {
        {"abcdef", "cd", 2, 2},
        {"あいうx", "x", 9, 6},
        {"あいうx", "z", -1, -1},
        {"あいうx", "", 0, 0},
        {"", "", 0, 0},
        {"abc", "a", 0, 0},
        {"aé♪1", "♪", 3, 3},
        // A stray continuation byte is one column.
        {"\x80x", "x", 1, 1},
        // A match inside a character: the character counts whole.
        {"あx", "\x82x", 2, 2},
    };
    for (const auto& c : cases)
    {
        const auto [bytes, columns] = strutil::find_widthwise(c.str, c.pattern);
        EXPECT_EQ(bytes, c.bytes) << c.str << " / " << c.pattern;
        EXPECT_EQ(columns, c.columns) << c.str << " / " << c.pattern;
    }
}

// A line closes once it has reached the width, so a two-column character can overshoot by one: at
// width 3, "あ" leaves room and "い" brings the line to 4 columns. The last line gets a line feed
// too.
TEST(Strutil, WrapText)
{
    struct Case
    {
        std::string text;
        std::size_t width;
        std::string expected;
        std::size_t lines;
    };
    const Case cases[] = {
        {"abcdefghij", 4, "abcd\nefgh\nij\n", 3},
        {"あいうえ", 3, "あい\nうえ\n", 2},
        {"", 5, "", 0},
        {"abc", 3, "abc\n", 1},
        {"aあb", 2, "aあ\nb\n", 2},
        // A line feed is an ordinary one-column character here.
        {"a\nb", 2, "a\n\nb\n", 2},
        // A width of 0 still ends: one character a line.
        {"abc", 0, "a\nb\nc\n", 3},
        // A character cut short by the end of the text keeps what is there.
        {"ab\xE3\x81", 10, "ab\xE3\x81\n", 1},
        {"\xE3", 1, "\xE3\n", 1},
    };
    for (const auto& c : cases)
    {
        // wrap_text rewrites its argument in place and returns the line count, so it needs a copy
        // of the const row.
        auto text = c.text;
        EXPECT_EQ(strutil::wrap_text(text, c.width), c.lines) << c.text;
        EXPECT_EQ(text, c.expected) << c.text;
    }
}
