/*
 * Exercises how characters leave, enter and change slots: vanquishing, copying, relocating,
 * joining the party and revival. alive() puts a living character into a slot and on a cell, and
 * the tests then check two records that must agree, the state in cdata and the occupant noted in
 * cell_data. Allies take low slots, while copies and characters relocated without a destination
 * get slots from 57 up, so a reference taken before a move still names the old slot. Save files,
 * deferred events and mapsync are cleared around the tests that use them.
 */
#include <gtest/gtest.h>

#include "conditions_fixture.hpp"
#include "game/chara/conditions.hpp"
#include "game/map/fov.hpp"
#include "game/state/variables.hpp"
#include "game/turn/deferred_event.hpp"
#include "saves/save_fs.hpp"

using namespace quarn;
using quarn::testing::ConditionsTest;

namespace
{

using RemovalTest = ConditionsTest;

// Cells store the occupant's index plus one so that 0 can mean nobody; the result is therefore -1
// for an empty cell and 0 for the player.
int chara_on(int x, int y)
{
    return cell_data.at(x, y).chara_plus_one - 1;
}

TEST_F(RemovalTest, VanquishingKeepsTheRecordAndLeavesTheMap)
{
    auto& player = alive(0, {1, 1});
    chara_vanquish(player);
    // The player is exempt: the call leaves both the state and the cell as they were.
    EXPECT_EQ(player.state(), Character::State::alive);
    EXPECT_EQ(chara_on(1, 1), 0);

    // Forget earlier file activity, so that the removal seen below can come only from this
    // vanquishing.
    save_fs_clear();
    auto& shopkeeper = alive(70, {3, 3});
    shopkeeper.basename = "Kept";
    shopkeeper.role = 1000;
    shopkeeper.shop_store_id = 12;
    game_data.crowd_density = 5;
    chara_vanquish(shopkeeper);
    EXPECT_EQ(shopkeeper.state(), Character::State::empty);
    EXPECT_EQ(shopkeeper.basename, "Kept");
    EXPECT_EQ(shopkeeper.role, 0);
    EXPECT_EQ(shopkeeper.shop_store_id, 0);
    // The shop's stock leaves the save.
    EXPECT_EQ(save_fs_status("shop12.s2"), FileStatus::removed);
    save_fs_clear();
    EXPECT_EQ(chara_on(3, 3), -1);
    EXPECT_EQ(game_data.crowd_density, 4);
}

TEST_F(RemovalTest, ACopyStandsBesideItsSourceWithoutItsBelongings)
{
    auto& source = alive(60, {5, 5});
    source.relationship = -3;
    source.original_relationship = 0;
    source.impression = 80;
    source.gold = 500;
    source.set_flag(CharaFlag::is_married);
    source.legacy_id = 7;
    const int slot = chara_copy(source);
    // Slots below 57 are not for map characters, so a copy must land at 57 or above.
    ASSERT_GE(slot, 57);
    const auto& copy = cdata[slot];
    EXPECT_EQ(chara_on(copy.position.x, copy.position.y), slot);
    EXPECT_LE(std::abs(copy.position.x - 5), 1);
    EXPECT_LE(std::abs(copy.position.y - 5), 1);
    // The index must be the copy's own and not the 60 of its source, or lookups through it would
    // reach the wrong character.
    EXPECT_EQ(copy.index, slot);
    EXPECT_EQ(copy.relationship, -3);
    // The source's original value was 0; the copy takes its current relationship, -3, as the
    // original one.
    EXPECT_EQ(copy.original_relationship, -3);
    EXPECT_EQ(copy.impression + copy.gold, 0);
    EXPECT_FALSE(copy.flag(CharaFlag::is_married));
    EXPECT_TRUE(copy.flag(CharaFlag::needs_refreshing_status));
    // The copy counts as one more character of legacy id 7.
    EXPECT_EQ(npcmemory(1, 7), 1);
}

TEST_F(RemovalTest, ACopyInAClosedSpaceFails)
{
    // The source stands on the only floor cell, so there is no room beside it.
    draw({"###", "#.#", "###"});
    auto& source = alive(60, {1, 1});
    EXPECT_EQ(chara_copy(source), -1);
    // Failure leaves no half-made copy behind in the first slot a copy could use.
    EXPECT_EQ(cdata[57].state(), Character::State::empty);
}

TEST_F(RemovalTest, RelocatingIntoAFullMapVanquishesARolelessCharacter)
{
    for (int i = 57; i < CData::max_chara; ++i)
    {
        // Spread the crowd over a map 20 wide and 15 high: slot 57 stands at (17, 2), slot 100 at
        // (0, 5).
        alive(i, {i % 20, i / 20 % 15});
        // Slot 100 is the only one without a role, hence the only one that may be given up.
        cdata[i].role = i == 100 ? 0 : 3;
    }
    auto& newcomer = alive(20, {0, 0});
    newcomer.basename = "Newcomer";
    chara_relocate(newcomer, nullptr, CharaRelocationMode::normal);
    EXPECT_EQ(cdata[100].basename, "Newcomer");
    EXPECT_EQ(newcomer.state(), Character::State::empty);

    for (int i = 57; i < CData::max_chara; ++i)
    {
        // The newcomer now in slot 100 gets a role as well, which leaves nobody to give up.
        cdata[i].role = 3;
    }
    auto& another = alive(21, {0, 1});
    try
    {
        chara_relocate(another, nullptr, CharaRelocationMode::normal);
        ADD_FAILURE() << "no throw";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "chara_get_free_slot_force() failed");
    }
}

TEST_F(RemovalTest, JoiningThePartyCapsResistances)
{
    auto& player = alive(0, {1, 1});
    player.skills[17].base_level = 10;
    // The party limit depends on the charisma level, which the refresh derives from the base value
    // set above.
    chara_refresh(player);
    auto& recruit = alive(60, {6, 6});
    recruit.skills[50].base_level = 300;
    recruit.skills[51].base_level = 500;
    recruit.skills[52].base_level = 80;
    recruit.skills[50].experience = 99;
    recruit.role = 3;
    recruit.relationship = -1;
    auto* ally = new_ally_joins(recruit);
    ASSERT_NE(ally, nullptr);
    EXPECT_EQ(ally->index, 1);
    // Resistances above 100 are cut to 100, but 500 is kept as it is and 80 is not raised.
    EXPECT_EQ(ally->skills[50].base_level, 100);
    EXPECT_EQ(ally->skills[51].base_level, 500);
    EXPECT_EQ(ally->skills[52].base_level, 80);
    EXPECT_EQ(ally->skills[50].experience, 0);
    EXPECT_EQ(ally->relationship, 10);
    EXPECT_EQ(ally->role, 0);
    // The ally stays on its cell, and the cell now names slot 1 instead of 60.
    EXPECT_EQ(chara_on(6, 6), 1);
    EXPECT_EQ(sounds.heard(), (std::vector<std::string>{"core.pray1"}));
    EXPECT_TRUE(said("core.action.ally_joins.success"));
}

// A newcomer made a moment ago has met no view pass; joining on a cell the
// player sees, it is named in the message (it once joined as "something"),
// while one that joins out of view stays unseen.
TEST_F(RemovalTest, ANewcomerJoiningInViewIsSeen)
{
    alive(0, {5, 5});
    mapsync.allocate_and_clear(20, 15);
    msync = 9;
    // A cell counts as seen when its stamp equals msync; (12, 12) keeps its cleared value and so
    // is out of view.
    mapsync(6, 6) = 9;
    for (const auto& [at, seen] : {std::pair{Position{6, 6}, true}, {Position{12, 12}, false}})
    {
        auto& newcomer = alive(60, at);
        newcomer.fov_stamp = 0;
        auto* ally = new_ally_joins(newcomer);
        ASSERT_NE(ally, nullptr);
        EXPECT_EQ(is_in_fov(*ally), seen) << at.x;
        // Empty the ally's slot and cell, so that the second round again starts with a lone
        // player.
        ally->load_state(Character::State::empty);
        cell_data.at(at.x, at.y).chara_plus_one = 0;
    }
    mapsync.allocate_and_clear(0, 0);
}

TEST_F(RemovalTest, CharismaGivesTheAllySlots)
{
    // The results fit charisma / 5 + 1 held between 2 and 15: 10 gives 3, 70 gives 15, and 200
    // would give 41.
    for (const auto& [charisma, slots] : {std::pair{4, 2}, {10, 3}, {70, 15}, {200, 15}})
    {
        EXPECT_EQ(ally_slot_limit(charisma), slots) << charisma;
    }
    alive(0, {1, 1});
    alive(1, {2, 2});
    alive(2, {3, 2});
    auto& recruit = alive(60, {6, 6});
    // The two allies already fill the party. A refusal returns null and leaves the recruit alive
    // in its own slot.
    EXPECT_EQ(new_ally_joins(recruit), nullptr);
    EXPECT_TRUE(said("core.action.ally_joins.party_full"));
    EXPECT_EQ(recruit.state(), Character::State::alive);
}

TEST_F(RemovalTest, TheScratchSlotIsPlacedNextToThePlayer)
{
    auto& player = alive(0, {10, 10});
    (void)player;
    auto& made = cdata[56];
    // This position is not kept: the character is placed within two cells of the player instead.
    made.position = {0, 0};
    chara_relocate(made, nullptr, CharaRelocationMode::normal);
    const auto& placed = cdata[57];
    EXPECT_EQ(placed.state(), Character::State::alive);
    EXPECT_LE(std::abs(placed.position.x - 10), 2);
    EXPECT_LE(std::abs(placed.position.y - 10), 2);
    EXPECT_EQ(chara_on(placed.position.x, placed.position.y), 57);
}

TEST_F(RemovalTest, AChangeKeepsTheDestinationsPlaceAndStanding)
{
    auto& source = alive(60, {2, 2});
    source.basename = "Changed";
    source.hp = 5;
    auto& dest = alive(61, {8, 8});
    dest.hp = 40;
    dest.relationship = -3;
    dest.hate = 30;
    // In change mode the destination slot takes over who the source is, but keeps its own place,
    // hp and attitude; the source's hp of 5 is lost.
    chara_relocate(source, &dest, CharaRelocationMode::change);
    EXPECT_EQ(dest.basename, "Changed");
    EXPECT_EQ(dest.position, (Position{8, 8}));
    EXPECT_EQ(dest.hp, 40);
    EXPECT_EQ(dest.relationship, -3);
    EXPECT_EQ(dest.hate, 30);
    EXPECT_EQ(source.state(), Character::State::empty);
    EXPECT_EQ(chara_on(8, 8), 61);
}

TEST_F(RemovalTest, RevivalRestoresAThirdAndSchedulesThePenaltyOutsideQuests)
{
    event_clear();
    auto& player = cdata.player();
    player.load_state(Character::State::pet_dead);
    player.max_hp = 100;
    player.max_mp = 30;
    player.original_relationship = 10;
    player.poisoned = 5;
    revive_player(player);
    EXPECT_EQ(player.state(), Character::State::alive);
    // A third of the maximum: 30 / 3 = 10, and for the ally below 100 / 3 truncates to 33.
    EXPECT_EQ(player.mp, 10);
    EXPECT_EQ(player.nutrition, 8000);
    EXPECT_EQ(player.poisoned, 0);
    EXPECT_TRUE(event_find(6));

    event_clear();
    game_data.executing_immediate_quest_type = 1;
    revive_player(player);
    // During an immediate quest the revival itself goes ahead, but event 6 is not scheduled.
    EXPECT_FALSE(event_find(6));

    auto& ally = cdata[3];
    ally.max_hp = 100;
    do_chara_revival(ally);
    EXPECT_EQ(ally.hp, 33);
    EXPECT_EQ(ally.state(), Character::State::alive);
    event_clear();
}

} // namespace
