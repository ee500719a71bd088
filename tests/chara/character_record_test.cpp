/*
 * Checks the character record and its slot array on their own, without a map or a started game.
 * The array gives each record its index, and the role predicates follow from that index. Clearing
 * a record resets its contents but not its place in the array, and a state change reports to the
 * event seam only when it fills an empty slot.
 */
#include <gtest/gtest.h>

#include "game/chara/character.hpp"
#include "game/seams.hpp"
#include "support/recording_events.hpp"

using namespace quarn;

namespace
{

TEST(CharacterRecord, FreshSlotsAndFreshRecord)
{
    CData slots;
    ASSERT_EQ(slots.size(), 245u);
    for (int i = 0; i < CData::max_chara; ++i)
    {
        EXPECT_EQ(slots[i].index, i);
        EXPECT_EQ(slots[i].state(), Character::State::empty);
    }
    const Character fresh;
    EXPECT_EQ(fresh.index, -1);
    EXPECT_EQ(fresh.growth_buffs.size(), 10u);
    EXPECT_EQ(fresh.attr_adjs.size(), 10u);
    EXPECT_EQ(fresh.equipment_slots.size(), 30u);
    EXPECT_EQ(fresh.buffs.size(), 16u);
    EXPECT_EQ(fresh.skills.records().size(), 600u);
    EXPECT_TRUE(fresh.race.empty());
    // Skill ids run from 0 to 599, and the lookup is range-checked, so 600 throws.
    EXPECT_THROW(fresh.skills[600], std::out_of_range);
}

// The cases sit at the edges of the slot ranges: 0 is the player, 1 to 15 are allies, 16 and 54
// are adventurers, 56 is global without any of these roles, and map-local slots run from 57 to the
// last, 244.
TEST(CharacterRecord, SlotPredicates)
{
    struct Case
    {
        int slot;
        bool player, ally, adventurer, global, map_local;
    };
    for (const auto& c : {
             Case{0, true, false, false, true, false},
             Case{1, false, true, false, true, false},
             Case{15, false, true, false, true, false},
             Case{16, false, false, true, true, false},
             Case{54, false, false, true, true, false},
             Case{56, false, false, false, true, false},
             Case{57, false, false, false, false, true},
             Case{244, false, false, false, false, true},
         })
    {
        const auto& chara = cdata[c.slot];
        EXPECT_EQ(chara.is_player(), c.player) << c.slot;
        EXPECT_EQ(chara.is_ally(), c.ally) << c.slot;
        EXPECT_EQ(chara.is_player_or_ally(), c.player || c.ally) << c.slot;
        EXPECT_EQ(chara.is_adventurer(), c.adventurer) << c.slot;
        EXPECT_EQ(chara.is_global(), c.global) << c.slot;
        EXPECT_EQ(chara.is_map_local(), c.map_local) << c.slot;
    }
}

TEST(CharacterRecord, ClearKeepsTheSlotAndFlagsSplitAt960)
{
    Character chara;
    chara.index = 70;
    chara.hp = 12;
    chara.basename = "someone";
    chara.skills[150].base_level = 5;
    chara.set_flag(CharaFlag::is_floating);
    chara.set_flag(CharaFlag::is_married);
    chara.clear_flags();
    EXPECT_FALSE(chara.flag(CharaFlag::is_floating));
    EXPECT_TRUE(chara.flag(CharaFlag::is_married));
    chara.clear();
    EXPECT_EQ(chara.index, 70);
    EXPECT_EQ(chara.hp, 0);
    EXPECT_EQ(chara.basename, "");
    EXPECT_EQ(chara.skills[150].base_level, 0);
    EXPECT_TRUE(chara.flags.none());
}

// Five state changes give two pairs of callbacks, each removing the old handle before creating the
// new one. Setting alive twice, moving on to pet_in_other_map and emptying the slot report
// nothing; going from empty to villager_dead counts as filling it again. The -1 is the index of a
// record outside any slot array.
TEST(CharacterRecord, HandleCallbacksOnlyWhenAnEmptySlotComesToLife)
{
    quarn_test::RecordingEvents events;
    Character chara;
    chara.set_state(Character::State::alive);
    chara.set_state(Character::State::alive);
    chara.set_state(Character::State::pet_in_other_map);
    chara.set_state(Character::State::empty);
    chara.set_state(Character::State::villager_dead);
    EXPECT_EQ(events.handle_renewals,
        (std::vector<std::string>{"remove -1 0", "create -1 1", "remove -1 0", "create -1 2"}));
}

} // namespace
