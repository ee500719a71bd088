/*
 * Pins down how buffs are added, renewed, resisted, removed and cleared in a character's 16 slots.
 * Used slots come first and an id of 0 marks an empty one, so the tests read slots by position.
 * The fixture supplies the characters and records printed messages and calls into Lua, which lets
 * a test tell a silent change from an announced one.
 */
#include <gtest/gtest.h>

#include "conditions_fixture.hpp"
#include "game/chara/conditions.hpp"

using namespace quarn;
using quarn::testing::ConditionsTest;

namespace
{

using BuffTest = ConditionsTest;

const data::InstanceId shield{"core.holy_shield"};
const data::InstanceId veil{"core.holy_veil"};
const data::InstanceId curse{"core.curse"};

std::vector<int> ids_of(const Character& c)
{
    std::vector<int> ids;
    for (const auto& b : c.buffs)
    {
        ids.push_back(b.id);
    }
    return ids;
}

// Length alone decides a renewal, not power. Zero turns add nothing and print nothing; power 300
// for the same 10 turns is refused, while power 50 for 11 turns replaces the stronger buff in its
// own slot and leaves slot 1 empty.
TEST_F(BuffTest, AddingRenewsOnlyALongerBuff)
{
    auto& c = alive(60);
    buff_add(c, shield, 100, 0);
    EXPECT_EQ(c.buffs[0].id, 0);
    EXPECT_TRUE(messages.empty());

    buff_add(c, shield, 100, 10);
    EXPECT_EQ(c.buffs[0], (Buff{1, 100, 10}));
    EXPECT_TRUE(said("core.buff._1.apply"));
    EXPECT_GE(lua_calls("refresh"), 1) << "the refresh applies the buff";

    buff_add(c, shield, 300, 10);
    EXPECT_EQ(c.buffs[0], (Buff{1, 100, 10}));
    EXPECT_TRUE(said("core.magic.buff.no_effect"));

    buff_add(c, shield, 50, 11);
    EXPECT_EQ(c.buffs[0], (Buff{1, 50, 11}));
    EXPECT_EQ(c.buffs[1].id, 0);
}

// Ids 40 to 55 fill all 16 slots, so the shield must take one of theirs. Which one is random,
// hence the count over all slots.
TEST_F(BuffTest, SeventeenthBuffOverwritesARandomSlotWithoutItsEnding)
{
    auto& c = alive(60);
    for (int i = 0; i < 16; ++i)
    {
        c.buffs[static_cast<std::size_t>(i)] = Buff{40 + i, 1, 5};
    }
    buff_add(c, shield, 100, 10);
    int shields = 0;
    for (const auto& b : c.buffs)
    {
        shields += b.id == 1 ? 1 : 0;
    }
    EXPECT_EQ(shields, 1);
    EXPECT_EQ(lua_calls("removal"), 0);
}

TEST_F(BuffTest, TheVeilRepelsWeakHexes)
{
    auto& target = alive(60);
    buff_add(target, veil, 100, 50);
    messages.clear();
    // Twenty seeds show that a veil of power 100 stops a hex of power 59 whatever is drawn, not by
    // one lucky roll.
    for (int seed = 0; seed < 20; ++seed)
    {
        randomize(seed);
        buff_add(target, curse, 59, 10, &cdata.player());
        EXPECT_FALSE(buff_has(target, curse));
    }
    EXPECT_EQ(count_said("core.magic.buff.holy_veil_repels"), 20);
    EXPECT_EQ(target.relationship, 0) << "a repelled hex is no hostile act";
}

TEST_F(BuffTest, GreatTargetsResistMostHexesAndAlwaysTheDeathWord)
{
    auto& target = alive(60);
    target.quality = Quality::miracle;
    int held = 0;
    for (int seed = 0; seed < 40; ++seed)
    {
        randomize(seed);
        // A curse that held under an earlier seed would still be found now and counted again, so
        // each round starts from 16 empty slots.
        target.buffs = std::vector<Buff>(16);
        buff_add(target, curse, 10, 50);
        if (buff_has(target, curse))
        {
            ++held;
            EXPECT_EQ(buff_find(target, curse)->turns, 11);
        }
        buff_add(target, data::InstanceId{"core.death_word"}, 10, 50);
        EXPECT_FALSE(buff_has(target, data::InstanceId{"core.death_word"}));
    }
    EXPECT_GT(held, 0);
    EXPECT_LT(held, 25);
}

TEST_F(BuffTest, AHexThatTakesHoldIsAHostileActOfThePlayer)
{
    auto& target = alive(60);
    buff_add(target, curse, 200, 10, &cdata.player());
    ASSERT_TRUE(buff_has(target, curse));
    EXPECT_EQ(target.relationship, -2);
}

TEST_F(BuffTest, FoodShowsItsNameButNoApplyMessage)
{
    auto& c = alive(60);
    buff_add(c, data::InstanceId{"core.meal"}, 10, 10);
    EXPECT_FALSE(said("core.buff._30.apply"));
    EXPECT_EQ(damage_popups_in_use(), 1) << "the name floats over the eater";
}

// Slot 3 holds id 43 with power 3. Deleting it moves id 44, with its power 4, from slot 4 into the
// gap, so the second delete of slot 3 removes 44 and leaves the slot empty.
TEST_F(BuffTest, DeletingKeepsTheSlotsPackedAndRunsTheEnding)
{
    auto& c = cdata.player();
    c.load_state(Character::State::alive);
    for (int i = 0; i < 5; ++i)
    {
        c.buffs[static_cast<std::size_t>(i)] = Buff{40 + i, i, 5};
    }
    buff_delete(c, 3);
    EXPECT_EQ(ids_of(c), (std::vector<int>{40, 41, 42, 44, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(c.buffs[3].power, 4);
    EXPECT_EQ(lua_calls("removal"), 1);
    EXPECT_TRUE(said("core.magic.buff.ends"));
    buff_delete(c, 3);
    EXPECT_EQ(c.buffs[3].id, 0);
}

// Id 13 is the one that stays: it moves from slot 2 to slot 0, while the four others each run
// their removal.
TEST_F(BuffTest, ClearingStatusEffectsKeepsTheLastingBuffAndSomeAilments)
{
    auto& c = alive(60);
    const int ids[] = {40, 41, 13, 42, 43};
    for (int i = 0; i < 5; ++i)
    {
        c.buffs[static_cast<std::size_t>(i)] = Buff{ids[i], 1, 5};
    }
    c.fear = 5;
    c.wet = 6;
    c.insane = 7;
    c.poisoned = c.sleep = c.furious = c.hate = 9;
    chara_clear_status_effects(c);
    EXPECT_EQ(ids_of(c)[0], 13);
    EXPECT_EQ(ids_of(c)[1], 0);
    EXPECT_EQ(lua_calls("removal"), 4);
    EXPECT_EQ(c.fear, 5);
    EXPECT_EQ(c.wet, 6);
    EXPECT_EQ(c.insane, 7);
    EXPECT_EQ(c.poisoned + c.sleep + c.furious + c.hate, 0);
}

TEST_F(BuffTest, LuaFunctionsGiveDurationAndDescription)
{
    EXPECT_EQ(buff_calc_duration(shield, 40), 20);
    EXPECT_EQ(buff_get_description(shield, 7), "p7");
    EXPECT_THROW(buff_calc_duration(data::InstanceId{"core.nothing"}, 1), std::exception);
}

} // namespace
