// The balance table through the real game: a new character of every class
// wins most one-on-one fights against the creatures of the first floors of
// a danger-1 dungeon, and reaches level 2 within about a dozen floor-1
// kills. Fewer fights a cell than the printed table, on fixed seeds.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <boost/filesystem/operations.hpp>

#include "app/profile.hpp"
#include "balance_sim.hpp"

using namespace quarn;

namespace
{

constexpr int fights_a_cell = 60;
constexpr int seed = 7;

class BalanceTable : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        balance::start_headless_game("balance_test");
    }
};

TEST_F(BalanceTable, EveryClassWinsAgainstTheCreaturesOfTheFirstFloors)
{
    const auto classes = balance::playable_classes();
    const auto creatures = balance::creatures_up_to_level(3);
    ASSERT_GE(classes.size(), 8u);
    ASSERT_FALSE(balance::creatures_up_to_level(1).empty());
    ASSERT_GT(creatures.size(), balance::creatures_up_to_level(1).size());
    for (const auto& class_id : classes)
    {
        for (const auto& c : creatures)
        {
            const double floor_share = c.level <= 1 ? 0.8 : 0.5;
            const double won = balance::won_share(class_id, c.legacy_id, fights_a_cell, seed + c.legacy_id);
            EXPECT_GE(won, floor_share) << class_id << " against " << c.id << " (level " << c.level << ")";
        }
    }
}

TEST_F(BalanceTable, ANewCharacterReachesLevelTwoWithinADozenFloorOneKills)
{
    for (const auto& class_id : balance::playable_classes())
    {
        std::vector<int> kills;
        for (int run = 0; run < 3; ++run)
        {
            const int k = balance::kills_to_level_two(class_id, seed + run);
            kills.push_back(k < 0 ? 1000 : k);
        }
        std::sort(kills.begin(), kills.end());
        EXPECT_LE(kills[1], 15) << class_id;
    }
}

} // namespace
