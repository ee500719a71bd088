/*
 * Checks a comparator that orders digit runs inside text by size, so p2 comes before p10: first on
 * pairs, then through std::sort and std::set, and last on the chunks it splits strings into.
 */
#include "app/natural_order.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{
const lib::basic_natural_order_comparator<std::string> less;
}

TEST(NaturalOrder, PairsInOrder)
{
    // Digit count decides before value, so a1 comes before a01. The long pair exceeds 64 bits, and
    // the last pair needs bytes above 0x7F to rank after ASCII.
    const std::pair<std::string, std::string> ordered[] = {
        {"p2", "p10"},
        {"item2", "item10"},
        {"x9y", "x10y"},
        {"a1", "a01"},
        {"a01", "a001"},
        {"abc", "abd"},
        {"Z1", "a1"},
        {"", "a"},
        {"9", "10"},
        {"a", "a1"},
        {"1", "a"},
        {"a2b", "a2c"},
        {"a2b3", "a2b10"},
        {"99999999999999999999999", "100000000000000000000000"},
        {"a", "\xE3\x81\x82"},
    };
    for (const auto& [a, b] : ordered)
    {
        EXPECT_TRUE(less(a, b)) << a << " < " << b;
        // std::sort and std::set need a strict order: never true both ways, nor for equal strings.
        EXPECT_FALSE(less(b, a)) << b << " < " << a;
    }
    for (const std::string s : {"", "a", "10", "a01b"})
    {
        EXPECT_FALSE(less(s, s)) << s;
    }
}

TEST(NaturalOrder, SortsAndOrdersSets)
{
    std::vector<std::string> names{"p10", "p1", "p2", "p01", "q", "p", "p2a"};
    std::sort(names.begin(), names.end(), less);
    // A digit run with fewer digits is smaller, leading zeros included.
    EXPECT_EQ(
        names,
        (std::vector<std::string>{"p", "p1", "p2", "p2a", "p01", "p10", "q"}));

    const std::set<std::string, lib::basic_natural_order_comparator<std::string>>
        set{"core.face10", "core.face2", "core.face1"};
    EXPECT_EQ(
        std::vector<std::string>(set.begin(), set.end()),
        (std::vector<std::string>{"core.face1", "core.face2", "core.face10"}));
}

TEST(NaturalOrder, Chunks)
{
    EXPECT_EQ(less._get_chunk("ab12cd", 0), "ab");
    EXPECT_EQ(less._get_chunk("ab12cd", 2), "12");
    // Starting inside a digit run gives just the rest of it.
    EXPECT_EQ(less._get_chunk("ab12cd", 3), "2");
    EXPECT_EQ(less._get_chunk("ab12cd", 4), "cd");
    // The literal is split so that the 1 is not read as part of the hex escape.
    EXPECT_EQ(less._get_chunk("\xE3\x81\x82" "1", 0), "\xE3\x81\x82");
}
