// The balance table through the real game: a new character of every class
// wins most one-on-one fights against the creatures of the first floors of
// a danger-1 dungeon (at least 80 % against floor-1 creatures, 50 % against
// those of floor 3), and reaches level 2 within about a dozen floor-1
// kills.
// Fewer fights a cell than the printed table, on fixed seeds; a cell
// depends on its seed alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include <boost/filesystem/operations.hpp>

#include "app/profile.hpp"
#include "app/startup_test_support.hpp"
#include "app/random.hpp"
#include "game/chara/chara.hpp"
#include "game/game_data.hpp"
#include "database/ability_db.hpp"
#include "database/class_db.hpp"
#include "game/item/item_name.hpp"
#include "balance_sim.hpp"

using namespace quarn;

namespace
{

// The floor-1 bound is the stricter one: its cells get more fights, so that
// a class's luck in a few of them does not decide it.
constexpr int floor1_fights_a_cell = 20;
constexpr int fights_a_cell = 6;
constexpr int seed = 7;

class BalanceTable : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A program folder of its own: the game locks its working folder,
        // and tests beside this one start games from the built folder.
        static quarn::testing::TempDir folder;
        quarn::testing::copy_program_folder(folder.path());
        filesystem::testing::override_program_folder(folder.path());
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
        {
            EXPECT_GE(c.attack_spells, 1) << class_id;
        }
        if (class_id == "core.priest")
        {
            EXPECT_GE(c.spells, 1) << class_id;
        }
        if (class_id == "core.ranger")
        {
            EXPECT_TRUE(c.can_shoot) << class_id;
        }
        EXPECT_TRUE(c.hand_weapon || c.can_shoot || c.attack_spells > 0) << class_id;
    }
}

// A new character sets out in the kit character making gives, not in the
// chance pieces of a creature of the dungeon: its body armour where its set
// has one, and nothing cursed.
TEST_F(BalanceTable, ANewCharacterWearsTheWholeKitOfCharacterMaking)
{
    for (const auto& class_id : balance::playable_classes())
    {
        for (int run = 0; run < 6; ++run)
        {
            const auto c = balance::new_character(class_id, seed + run);
            // The set of the two-handed sword (the warmage's) has no body
            // armour; every other set has.
            if (class_get_equipment_type(data::InstanceId{class_id}) != 8)
            {
                EXPECT_TRUE(c.body_armour) << class_id << ", seed " << seed + run;
            }
            EXPECT_EQ(c.cursed_pieces, 0) << class_id << ", seed " << seed + run;
        }
    }
}

// A class whose set names its weapon sets out with a weapon of its own
// weapon skill, named for it: the priest's blunt arms, the warmage's long
// blades, the short blades of the ranger and the pianist.
TEST_F(BalanceTable, AClassSetsOutWithTheWeaponOfItsSkill)
{
    struct Case
    {
        const char* class_id;
        int skill;
        const char* name;
    };
    for (const auto& c : {Case{"core.priest", 102, "mace"}, Case{"core.warmage", 100, "great sword"},
             Case{"core.ranger", 101, "short sword"}, Case{"core.pianist", 101, "short sword"}})
    {
        for (int run = 0; run < 3; ++run)
        {
            SCOPED_TRACE(std::string{c.class_id} + ", seed " + std::to_string(seed + run));
            balance::new_character(c.class_id, seed + run);
            std::optional<ItemRef> weapon;
            for (const auto& slot : cdata.player().equipment_slots)
            {
                if (slot.type == 5 && slot.equipment && slot.equipment.unwrap()->dice_x > 0)
                {
                    weapon = slot.equipment.unwrap();
                    break;
                }
            }
            ASSERT_TRUE(weapon);
            EXPECT_EQ((*weapon)->skill, c.skill);
            EXPECT_NE(itemname(*weapon).find(c.name), std::string::npos) << itemname(*weapon);
            const auto& skills = the_class_db.ensure(data::InstanceId{c.class_id}).skills;
            EXPECT_TRUE(std::any_of(skills.begin(), skills.end(), [&](const auto& entry) {
                return the_ability_db.ensure(entry.first).legacy_id == c.skill;
            }));
        }
    }
}

// A cell is the same on every machine and in every order: it owes nothing
// to the game's own seed, set at random when the game starts, nor to the
// cells before it. The engine's state after the cell stands for every draw
// of its fights.
TEST_F(BalanceTable, ACellDependsOnlyOnItsSeed)
{
    const auto classes = balance::playable_classes();
    const auto creatures = balance::creatures_up_to_level(1);
    ASSERT_FALSE(creatures.empty());
    const int foe = creatures.front().legacy_id;
    for (std::size_t i = 0; i < classes.size(); ++i)
    {
        const auto cell = [&] {
            const double won = balance::won_share(classes[i], foe, 3, seed);
            return std::pair{won, detail::engine.state_word(0)};
        };
        const auto first = cell();
        // Another class's cell, and a game seeded otherwise, in between.
        balance::won_share(classes[(i + 1) % classes.size()], creatures.back().legacy_id, 2, seed + 1);
        game_data.random_seed = 1234567;
        game_data.random_seed_offset = 89;
        randomize(424242);
        EXPECT_EQ(cell(), first) << classes[i];
    }
}

TEST_F(BalanceTable, EveryClassWinsAgainstTheCreaturesOfTheFirstFloors)
{
    const auto classes = balance::playable_classes();
    const auto creatures = balance::creatures_up_to_level(3);
    ASSERT_GE(classes.size(), 8u);
    ASSERT_FALSE(balance::creatures_up_to_level(1).empty());
    ASSERT_GT(creatures.size(), balance::creatures_up_to_level(1).size());
    // The shares of a class against the creatures of floor 1 and against
    // those that only the deeper floors add, each over all their fights.
    for (const auto& class_id : classes)
    {
        double floor1 = 0, floor3 = 0;
        int floor1_cells = 0, floor3_cells = 0;
        for (const auto& c : creatures)
        {
            const int fights = c.level <= 1 ? floor1_fights_a_cell : fights_a_cell;
            const double won = balance::won_share(class_id, c.legacy_id, fights, seed + c.legacy_id);
            (c.level <= 1 ? floor1 : floor3) += won;
            ++(c.level <= 1 ? floor1_cells : floor3_cells);
            EXPECT_GT(won, 0.0) << class_id << " never beats " << c.id;
        }
        EXPECT_GE(floor1 / floor1_cells, 0.8) << class_id << " against the creatures of floor 1";
        EXPECT_GE(floor3 / floor3_cells, 0.5) << class_id << " against the creatures of floors 2 and 3";
    }
}

// Fights teach: the skills trained in them, and the kills themselves,
// carry a new character of every class to level 2 within about a dozen
// kills on the first floor. The bound is the median of seeded runs, as in
// the table; a run in which the character died counts as never getting
// there.
TEST_F(BalanceTable, EveryClassReachesLevelTwoWithinAboutADozenFirstFloorKills)
{
    constexpr int most_kills = 15;
    for (const auto& class_id : balance::playable_classes())
    {
        const auto kills = balance::kills_to_level_two_runs(class_id, seed, 5);
        std::string runs;
        for (const int k : kills.runs)
            runs += " " + std::to_string(k);
        EXPECT_GT(kills.median, 0) << class_id << " died or never got there in most runs:" << runs;
        EXPECT_LE(kills.median, most_kills) << class_id << ", runs:" << runs;
    }
}

} // namespace
