/*
 * Checks the growing arrays of one, two and three dimensions, and then the start values of some
 * globals built on them. Access outside the current size enlarges the array, even for a read, so
 * the size checks depend on the order of the statements. The innermost index comes first: v(3, 2)
 * is element 3 of row 2.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/random.hpp"
#include "app/quarn_vector.hpp"
#include "game/state/variables.hpp"

using namespace quarn;

TEST(QuarnVector, NewOneDimensionalArrayHoldsOneClearedElement)
{
    quarn_vector1<int> ints;
    quarn_vector1<std::string> strings;
    EXPECT_EQ(ints.size(), 1u);
    EXPECT_EQ(ints(0), 0);
    EXPECT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings(0), "");
}

TEST(QuarnVector, OneDimensionalReadGrowsLikeWrite)
{
    quarn_vector1<int> v;
    v(2) = 5;
    EXPECT_EQ(v.size(), 3u);
    // Reading index 9 makes ten elements and leaves the 5 written earlier in place. The bracket
    // form grows the array in the same way.
    EXPECT_EQ(v(9), 0);
    EXPECT_EQ(v.size(), 10u);
    EXPECT_EQ(v(2), 5);
    EXPECT_EQ(v[12], 0);
    EXPECT_EQ(v.size(), 13u);
}

TEST(QuarnVector, TwoDimensionalWriteCreatesEmptyLowerRows)
{
    quarn_vector2<int> v;
    EXPECT_EQ(v.size(), 0u);
    // Row 2 grows to four elements to hold index 3. Rows 0 and 1 come into being without elements.
    v(3, 2) = 7;
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v.row_size(0), 0u);
    EXPECT_EQ(v.row_size(1), 0u);
    EXPECT_EQ(*v.rows()[2], (std::vector<int>{0, 0, 0, 7}));
}

TEST(QuarnVector, TwoDimensionalReadGrowsOnlyTheTouchedRow)
{
    quarn_vector2<int> v;
    v.allocate_and_clear(5, 3);
    EXPECT_EQ(v(7, 1), 0);
    EXPECT_EQ(v.row_size(0), 5u);
    EXPECT_EQ(v.row_size(1), 8u);
    EXPECT_EQ(v.row_size(2), 5u);
}

TEST(QuarnVector, AllocateAndClearShrinksAndClears)
{
    quarn_vector2<std::string> strings;
    strings(9, 6) = "x";
    strings(2, 1) = "y";
    strings.allocate_and_clear(3, 2);
    ASSERT_EQ(strings.size(), 2u);
    for (std::size_t j = 0; j < 2; ++j)
    {
        EXPECT_EQ(*strings.rows()[j], (std::vector<std::string>(3)));
    }

    quarn_vector3<int> cube;
    cube(4, 4, 4) = 9;
    // Two elements per row, three rows per plane, two planes. The 9 at (4, 4, 4) lay outside the
    // new size and must be gone.
    cube.allocate_and_clear(2, 3, 2);
    ASSERT_EQ(cube.size(), 2u);
    for (auto& plane : cube.planes())
    {
        ASSERT_EQ(plane->size(), 3u);
        for (auto& row : *plane)
        {
            EXPECT_EQ(*row, (std::vector<int>{0, 0}));
        }
    }
}

TEST(QuarnVector, ThreeDimensionalGrowthCreatesEmptyPlanes)
{
    quarn_vector3<int> v;
    v(1, 2, 3) = 4;
    ASSERT_EQ(v.size(), 4u);
    for (std::size_t k = 0; k < 3; ++k)
    {
        EXPECT_TRUE(v.planes()[k]->empty());
    }
    auto& plane = *v.planes()[3];
    ASSERT_EQ(plane.size(), 3u);
    EXPECT_TRUE(plane[0]->empty());
    EXPECT_EQ(*plane[2], (std::vector<int>{0, 4}));
    EXPECT_EQ(v(1, 2, 3), 4);
}

TEST(QuarnVector, StringArrayStandsForItsFirstElement)
{
    quarn_vector1<std::string> v;
    allocate_and_clear_vector(v, 0);
    EXPECT_EQ(v.size(), 0u);
    // Comparing reads element 0, so the emptied array grows to one element.
    EXPECT_FALSE(v == "abc");
    EXPECT_EQ(v.size(), 1u);

    v(0) = "abc";
    v(1) = "ignored";
    EXPECT_TRUE(v == "abc");
    EXPECT_TRUE(v != "ab");
    // A number is joined on as decimal text, sign included.
    EXPECT_EQ(v + 12, "abc12");
    EXPECT_EQ(v + -3, "abc-3");
    EXPECT_EQ(v + std::string{"!"}, "abc!");
    EXPECT_EQ(std::string{">"} + v, ">abc");
    quarn_vector1<std::string> w;
    w(0) = "de";
    EXPECT_EQ(v + w, "abcde");
}

TEST(QuarnVector, RandomChoiceWorksOnTheArray)
{
    quarn_vector1<int> v;
    v(0) = 3;
    v(1) = 3;
    randomize(std::int64_t{5});
    // Both elements are 3, so the result is the same whichever index the seed leads to.
    EXPECT_EQ(choice(v), 3);
}

TEST(LegacyGlobals, StartValues)
{
    // Globals that no test changes.
    EXPECT_EQ(fsetarmor.size(), 1u);
    // The array already holds one element, so this read does not change its size for another test.
    EXPECT_EQ(fsetarmor(0), 0);
    EXPECT_EQ(booktitle.size(), 1u);
    EXPECT_EQ(booktitle(0), "");
    EXPECT_EQ(_melee.size(), 0u);
    EXPECT_EQ(pochart.size(), 0u);
    EXPECT_TRUE(artifactlocation.empty());
    EXPECT_EQ(dmgmulti, 0.0);
    EXPECT_FALSE(key_escape);
    EXPECT_EQ(key_zap, "");
    EXPECT_EQ(ruvidueaster, 0);
}
