/*
 * Checks the table that ties members of the global game_data to indexes of a flat integer array,
 * the copying both ways, and small helpers for crowd density, seeding, dates and positions. A
 * table entry gives a member's first index and its number of integers; pack_to writes to those
 * places and unpack_from reads them back. Tests that touch the record use a fixture that resets it
 * before and after, since it is shared by the whole process.
 */
#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/random.hpp"
#include "game/turn/date_time.hpp"
#include "game/state/game_data.hpp"
#include "app/position.hpp"

using namespace quarn;

namespace
{

class GameDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        game_data = GameData{};
    }
    void TearDown() override
    {
        game_data = GameData{};
    }
};

} // namespace

TEST(GameDataFields, EveryIntHasOneIndexAndEveryNameIsUsedOnce)
{
    std::set<int> indexes;
    std::set<std::string> names;
    int ints = 0;
    for (auto f = game_data_fields_begin(); f != game_data_fields_end(); ++f)
    {
        EXPECT_TRUE(names.insert(f->name).second) << f->name;
        // A field may span several integers, as ranks does with twenty from 120, so its indexes
        // are entered one by one and an overlap with another field makes an insert fail.
        for (int k = 0; k < f->count; ++k)
        {
            EXPECT_TRUE(indexes.insert(f->index + k).second) << f->name;
        }
        ints += f->count;
    }
    EXPECT_EQ(ints, 261);
    EXPECT_EQ(*indexes.rbegin(), 851);
    for (int unused : {21, 23, 33, 34, 100, 251, 500, 852})
    {
        EXPECT_EQ(indexes.count(unused), 0u) << unused;
    }
}

TEST(GameDataFields, NamesAtTheirIndexes)
{
    const std::pair<int, std::string> expected[] = {
        {0, "score_state"},
        {10, "date"},
        {20, "current_map"},
        {22, "current_dungeon_level"},
        {120, "ranks"},
        {252, "main_quest"},
        {261, "duration_of_kamikaze_attack"},
        {474, "blue_capsule_drug"},
        {826, "item_state_826"},
        {851, "lost_items_returned"},
    };
    for (const auto& [index, name] : expected)
    {
        auto f = std::find_if(
            game_data_fields_begin(),
            game_data_fields_end(),
            [&](const GameDataField& field) { return field.index == index; });
        ASSERT_NE(f, game_data_fields_end()) << index;
        EXPECT_EQ(f->name, name);
    }
}

TEST_F(GameDataTest, PackingAZeroedRecordLeavesClearedArrayZero)
{
    quarn_vector1<int> gdata;
    allocate_and_clear_vector(gdata, 1000);
    game_data.pack_to(gdata);
    // Packing can grow the array but does not cut it: 1000 entries stay, though the last field
    // ends at 851.
    EXPECT_EQ(gdata.size(), 1000u);
    EXPECT_TRUE(std::all_of(
        gdata.begin(), gdata.end(), [](int v) { return v == 0; }));
}

TEST_F(GameDataTest, PackingIntoEmptyArrayGrowsItTo852)
{
    quarn_vector1<int> gdata;
    allocate_and_clear_vector(gdata, 0);
    game_data.pack_to(gdata);
    EXPECT_EQ(gdata.size(), 852u);

    game_data.kill_count = 5;
    quarn_vector1<int> empty;
    allocate_and_clear_vector(empty, 0);
    // Unpacking also grows the array it reads from, and the new zeros replace the kill count of 5.
    game_data.unpack_from(empty);
    EXPECT_EQ(empty.size(), 852u);
    EXPECT_EQ(game_data.kill_count, 0);
}

TEST_F(GameDataTest, DateAndRanksLandAtTheirIndexes)
{
    game_data.date = DateTime{517, 8, 12, 16, 10, 3};
    for (int k = 0; k < 20; ++k)
    {
        game_data.ranks[static_cast<std::size_t>(k)] = 100 + k;
    }
    quarn_vector1<int> gdata;
    game_data.pack_to(gdata);
    const int date[] = {517, 8, 12, 16, 10, 3};
    for (int k = 0; k < 6; ++k)
    {
        EXPECT_EQ(gdata(10 + k), date[k]);
    }
    for (int k = 0; k < 20; ++k)
    {
        EXPECT_EQ(gdata(120 + k), 100 + k);
    }
}

TEST_F(GameDataTest, UnusedIndexesSurvivePackingAndAreIgnored)
{
    quarn_vector1<int> gdata;
    gdata(21) = 77;
    gdata(500) = 88;
    game_data.pack_to(gdata);
    EXPECT_EQ(gdata(21), 77);
    EXPECT_EQ(gdata(500), 88);

    // The record has no place for 77 and 88, so a trip through it drops them.
    game_data.unpack_from(gdata);
    quarn_vector1<int> again;
    game_data.pack_to(again);
    EXPECT_EQ(again(21), 0);
    EXPECT_EQ(again(500), 0);
}

TEST_F(GameDataTest, UnpackingRestoresEveryMember)
{
    // A distinct negative value at every index, so that a member read from
    // or written to the wrong place shows.
    quarn_vector1<int> source;
    for (int i = 0; i < 1000; ++i)
    {
        // Index 15, the seconds of the date that starts at 10, gets -(15 * 7 + 1) = -106.
        source(static_cast<std::size_t>(i)) = -(i * 7 + 1);
    }
    game_data.unpack_from(source);
    EXPECT_EQ(game_data.date.second, -(15 * 7 + 1));
    EXPECT_EQ(game_data.tracked_skills[9], -(759 * 7 + 1));
    EXPECT_EQ(game_data.thieves_guild_quota_recurring, -(471 * 7 + 1));

    quarn_vector1<int> packed;
    game_data.pack_to(packed);
    for (auto f = game_data_fields_begin(); f != game_data_fields_end(); ++f)
    {
        for (int k = 0; k < f->count; ++k)
        {
            const auto i = static_cast<std::size_t>(f->index + k);
            EXPECT_EQ(packed(i), source(i)) << f->name << " " << k;
        }
    }
}

TEST_F(GameDataTest, CrowdDensityCountsMapLocalSlotsOnly)
{
    struct Case
    {
        int before;
        int slot;
        int delta;
        int after;
    };
    // Slot 56 leaves the count alone, while 57 changes it. The result stops at zero: 0 with -1
    // stays 0, but 3 with -1 gives 2.
    const Case cases[] = {
        {0, 56, 1, 0},
        {4, 0, -3, 4},
        {0, 57, -1, 0},
        {3, 57, -1, 2},
        {3, 244, 2, 5},
    };
    for (const auto& c : cases)
    {
        game_data.crowd_density = c.before;
        modify_crowd_density(c.slot, c.delta);
        EXPECT_EQ(game_data.crowd_density, c.after) << c.slot;
    }
}

TEST_F(GameDataTest, RandomizeReseedsFromSeedAndOffset)
{
    game_data.random_seed = 1234;
    game_data.random_seed_offset = 5;
    randomize();
    EXPECT_EQ(game_data.random_seed_offset, 6);
    // The offset goes up before it is used, so the seed is 1234 + 6 = 1240. Calling the engine
    // advances it, which is why the first value is kept.
    xoshiro256::xoshiro256_engine expected{1234 + 5 + 1};
    const auto first = detail::engine();
    EXPECT_EQ(first, expected());

    randomize();
    EXPECT_EQ(game_data.random_seed_offset, 7);
    EXPECT_NE(detail::engine(), first);

    // A game loaded with the same seed and offset repeats the sequence.
    game_data.random_seed_offset = 5;
    randomize();
    EXPECT_EQ(detail::engine(), first);
}

TEST(DateTime, TextAndHours)
{
    EXPECT_EQ((DateTime{517, 8, 12, 16, 10, 0}.to_string()), "517/08/12 16:10:00");
    EXPECT_EQ((DateTime{517, 8, 12, 16, 10, 5}.to_string()), "517/08/12 16:10:05");
    EXPECT_EQ((DateTime{7, 1, 2, 3, 4, 5}.to_string()), "7/01/02 03:04:05");
    // Month and day are padded to two characters but not cut, so 100 stays whole; the year is not
    // padded.
    EXPECT_EQ((DateTime{7, 100, -1, 0, 0, 0}.to_string()), "7/100/-1 00:00:00");
    // Months count 30 days and years 360: 360 + 30 + 1 = 391 days, times 24 is 9384. The minutes
    // and seconds add nothing.
    EXPECT_EQ((DateTime{1, 1, 1, 0, 59, 59}.hours()), 9384);
}

TEST(Position, TextAndStream)
{
    EXPECT_EQ((Position{3, 14}.to_string()), "(3, 14)");
    EXPECT_EQ((Position{-2, 0}.to_string()), "(-2, 0)");
    std::ostringstream out;
    out << Position{3, 14} << "!";
    EXPECT_EQ(out.str(), "(3, 14)!");
}

TEST(Position, Direction)
{
    struct Case
    {
        int x2;
        int y2;
        int expected;
    };
    // The horizontal axis wins only when its distance is larger: (2, 4) is 3 across and 1 up,
    // giving 1. On a tie the vertical sign decides, so (3, 3) gives 3 and (7, 7) gives 0, as does
    // the same cell.
    const Case cases[] = {
        {2, 4, 1},
        {8, 4, 2},
        {6, 1, 3},
        {4, 9, 0},
        {7, 7, 0},
        {3, 3, 3},
        {5, 5, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(direction(5, 5, c.x2, c.y2), c.expected)
            << c.x2 << "," << c.y2;
    }
}
