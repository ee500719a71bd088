// The kit a new character of every class sets out with, as character
// making gives it (its mode): the weapon of the class's skill, the whole
// set of armour, nothing cursed, spells to cast.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "balance_test_support.hpp"
#include "database/ability_db.hpp"
#include "database/class_db.hpp"
#include "database/race_db.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/item/item.hpp"
#include "game/item/item_name.hpp"

using namespace quarn;

namespace
{

constexpr int seed = 7;

class BalanceTable : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        quarn::testing::start_balance_game();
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

// A skill the class or the race trains starts at least as high as the
// skills every new character starts with and nobody trained (a pianist's
// tactics, negotiation and arbalests ranked below its untrained healing).
TEST_F(BalanceTable, ASkillTheClassTrainsStartsAboveTheUntrainedOnes)
{
    const auto& human = the_race_db.ensure(data::InstanceId{"core.human"}).skills;
    for (const auto& class_id : balance::playable_classes())
    {
        balance::new_character(class_id, seed);
        const auto& player = cdata.player();
        const auto& trained = the_class_db.ensure(data::InstanceId{class_id}).skills;
        const auto is_trained = [&](int id) {
            const auto named = [&](const auto& entry) { return the_ability_db.ensure(entry.first).legacy_id == id; };
            return std::any_of(trained.begin(), trained.end(), named) ||
                std::any_of(human.begin(), human.end(), named);
        };
        int untrained_best = 0;
        for (int id = 100; id < 400; ++id)
        {
            if (player.skills.base_level(id) > 0 && !is_trained(id))
                untrained_best = std::max(untrained_best, player.skills.base_level(id));
        }
        ASSERT_GT(untrained_best, 0) << class_id;
        for (int id = 100; id < 400; ++id)
        {
            if (is_trained(id))
            {
                EXPECT_GE(player.skills.base_level(id), untrained_best) << class_id << ", skill " << id;
            }
        }
    }
}

} // namespace
