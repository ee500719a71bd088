/*
 * Checks how ailments are applied and healed. A dose goes through protections and resistance,
 * becomes a number of turns, and then either starts the ailment with a message or adds to one
 * already running. Poison, sleep and others roll random turns, so their tests check ranges or use
 * powers that leave no doubt, whereas bleeding, insanity and sickness follow directly from the
 * power. Messages depend on the character being in view, the turns do not.
 */
#include <gtest/gtest.h>

#include "conditions_fixture.hpp"
#include "game/chara/conditions.hpp"

using namespace quarn;
using quarn::testing::ConditionsTest;

namespace
{

using AilmentTest = ConditionsTest;

TEST_F(AilmentTest, PoisonTurnsFollowThePowerAndTheResistance)
{
    auto& c = alive(60);
    for (const auto& [resistance, low, high] : {std::tuple{0, 20, 40}, {100, 6, 13}})
    {
        c.skills[55].base_level = resistance;
        // Resistance is read from the refreshed level and not from the base, so the refresh must
        // come before the dose; the assertion makes sure it took effect.
        chara_refresh(c);
        ASSERT_EQ(c.skills.level(55), resistance);
        // Forty seeds sample the random roll. Without resistance the 100 to 200 turns are divided
        // by 5, giving 20 to 40. Resistance 100 first cuts them to a third, which gives 6 to 13.
        for (int seed = 0; seed < 40; ++seed)
        {
            randomize(seed);
            // Start from zero, since a dose on top of running poison adds by another rule.
            c.poisoned = 0;
            status_ailment_damage(c, StatusAilment::poisoned, 100);
            EXPECT_GE(c.poisoned, low) << resistance;
            EXPECT_LE(c.poisoned, high) << resistance;
        }
    }
}

TEST_F(AilmentTest, ASecondDoseAddsWithoutASecondMessage)
{
    auto& c = alive(60);
    status_ailment_damage(c, StatusAilment::poisoned, 100);
    const int first = c.poisoned;
    // Drop the message of the first dose, so that only the second one is judged.
    messages.clear();
    status_ailment_damage(c, StatusAilment::poisoned, 100);
    // turns of 100 to 200 add turns / 15 + 3.
    EXPECT_GE(c.poisoned - first, 9);
    EXPECT_LE(c.poisoned - first, 16);
    EXPECT_TRUE(messages.empty());
}

TEST_F(AilmentTest, UnknownValuesThrowOnlyWithPower)
{
    auto& c = alive(60);
    const auto ten = static_cast<StatusAilment>(10);
    // Power 0 returns before the ailment is looked at, so even an unknown value passes. Healing
    // has no such early exit, as the last check shows.
    EXPECT_NO_THROW(status_ailment_damage(c, ten, 0));
    try
    {
        status_ailment_damage(c, ten, 1);
        ADD_FAILURE() << "no throw";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Unknown status ailment: 10");
    }
    EXPECT_THROW(status_ailment_heal(c, ten, 0), std::runtime_error);
}

TEST_F(AilmentTest, ProtectionsKeepAilmentsAway)
{
    auto& c = alive(60);
    c.skills[58].base_level = 150;
    chara_refresh(c);
    status_ailment_damage(c, StatusAilment::sleep, 50); // at most 75 turns * 100 / 200
    EXPECT_EQ(c.sleep, 0);

    // The protections pile up on one character, and each new one is tested with an ailment the
    // earlier ones do not stop. A power of 500 is five times what poisons an unprotected character
    // above, so a 0 is due to the protection.
    c.race = data::InstanceId{"core.golem"};
    status_ailment_damage(c, StatusAilment::dimmed, 500);
    EXPECT_EQ(c.dimmed, 0);

    buff_add(c, data::InstanceId{"core.hero"}, 100, 10);
    status_ailment_damage(c, StatusAilment::confused, 500);
    status_ailment_damage(c, StatusAilment::fear, 500);
    EXPECT_EQ(c.confused, 0);
    EXPECT_EQ(c.fear, 0);

    c.set_flag(CharaFlag::is_immune_to_poison);
    status_ailment_damage(c, StatusAilment::poisoned, 500);
    EXPECT_EQ(c.poisoned, 0);
}

TEST_F(AilmentTest, FearIsNotProlongedButAnnouncedAgain)
{
    auto& c = alive(60);
    c.activity.type = 3;
    status_ailment_damage(c, StatusAilment::fear, 200);
    const int first = c.fear;
    ASSERT_GT(first, 0);
    status_ailment_damage(c, StatusAilment::fear, 200);
    // A second dose leaves the running fear as it is, unlike poison, which adds turns.
    EXPECT_EQ(c.fear, first);
    EXPECT_EQ(count_said("core.status_ailment.message.fear.apply"), 2);
    EXPECT_EQ(c.activity.type, 3) << "fear does not break off the activity";

    status_ailment_damage(c, StatusAilment::sleep, 200);
    // Sleep does end the activity, which shows that the check above is about fear itself.
    EXPECT_EQ(c.activity.type, 0);
}

TEST_F(AilmentTest, AilmentsWithoutResistanceUseThePowerItself)
{
    auto& c = alive(60);
    c.quality = Quality::miracle;
    status_ailment_damage(c, StatusAilment::bleeding, 49); // halved to 24: below 25
    EXPECT_EQ(c.bleeding, 0);
    status_ailment_damage(c, StatusAilment::bleeding, 100);
    // 100 is halved to 50 for this quality, and 50 / 25 = 2.
    EXPECT_EQ(c.bleeding, 2);
    status_ailment_damage(c, StatusAilment::insane, 80);
    status_ailment_damage(c, StatusAilment::insane, 48);
    // A first dose of 80 gives 10. At that rate 48 would give 6, but on top of running insanity it
    // adds only 3.
    EXPECT_EQ(c.insane, 10 + 3);
    status_ailment_damage(c, StatusAilment::sick, 9);
    EXPECT_EQ(c.sick, 0);
}

TEST_F(AilmentTest, HealingShowsItsMessageOnlyWhenCured)
{
    auto& c = alive(60);
    c.blinded = 10;
    status_ailment_heal(c, StatusAilment::blinded, 4);
    // 10 - 4 leaves 6, so the character is not cured and nothing is said.
    EXPECT_EQ(c.blinded, 6);
    EXPECT_TRUE(messages.empty());
    status_ailment_heal(c, StatusAilment::blinded, 9);
    EXPECT_EQ(c.blinded, 0);
    // The previous call stopped at 0 rather than going below. Healing someone healthy is silent,
    // so the count stays at 1.
    status_ailment_heal(c, StatusAilment::blinded, 9);
    EXPECT_EQ(count_said("core.status_ailment.message.blinded.heal"), 1);
    c.drunk = 50;
    // An amount of 0 means a full cure, not no change.
    status_ailment_heal(c, StatusAilment::drunk, 0);
    EXPECT_EQ(c.drunk, 0);
}

TEST_F(AilmentTest, OutOfSightTheAilmentTakesHoldSilently)
{
    auto& c = alive(60);
    // In view means a stamp equal to msync, so any other value hides the character.
    c.fov_stamp = msync - 1; // out of sight
    status_ailment_damage(c, StatusAilment::paralyzed, 300);
    EXPECT_GT(c.paralyzed, 0);
    EXPECT_TRUE(messages.empty());
}

} // namespace
