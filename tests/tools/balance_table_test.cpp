// The balance table through the real game: a new character of every class
// wins most one-on-one fights against the creatures of the first floors of
// a danger-1 dungeon (at least 80 % against floor-1 creatures, 50 % against
// those of floor 3), and a new fighter reaches level 2 on the first floor.
// Fewer fights a cell than the printed table, on fixed seeds.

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

constexpr int fights_a_cell = 10;
constexpr int seed = 7;

class BalanceTable : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        balance::start_headless_game("balance_test");
    }
};

// A caster sets out able to cast: its starting spellbooks are read
// through; a ranger's bow and arrows fit each other; the others hold a
// weapon.
TEST_F(BalanceTable, EveryClassCanDoItsJobFromTheFirstTurn)
{
    for (const auto& class_id : balance::playable_classes())
    {
        const auto c = balance::new_character(class_id, seed);
        if (class_id == "core.wizard" || class_id == "core.warmage")
            EXPECT_GE(c.attack_spells, 1) << class_id;
        if (class_id == "core.priest")
            EXPECT_GE(c.spells, 1) << class_id;
        if (class_id == "core.ranger")
            EXPECT_TRUE(c.can_shoot) << class_id;
        EXPECT_TRUE(c.hand_weapon || c.can_shoot || c.attack_spells > 0) << class_id;
    }
}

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

// Fights teach: the skills trained in them carry a new fighter to level 2
// on the first floor. The bound is the table's kills to level 2 with room
// for a seeded run's luck.
TEST_F(BalanceTable, ANewFighterReachesLevelTwoOnTheFirstFloor)
{
    for (const char* class_id : {"core.warrior", "core.farmer"})
    {
        const int kills = balance::kills_to_level_two(class_id, seed);
        EXPECT_GT(kills, 0) << class_id << " died or never got there";
        EXPECT_LE(kills, 40) << class_id;
    }
}

} // namespace
