/*
 * Runs the item operations on a small map with a living player at 3, 3, and checks what they
 * return, how stack counts and inventories change, and which sounds and messages they cause. Each
 * test adds its kinds before putting items of them, and sets the globals an operation reads, such
 * as the map type or the player's god, before calling it. Several operations answer with an item
 * other than the one passed in, so the tests go on with the returned reference.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/random.hpp"
#include "game/item/item_create.hpp"
#include "game/item/item_ops.hpp"
#include "game/item/item.hpp"
#include "item_fixture.hpp"
#include "support/heard_sounds.hpp"

using namespace quarn;

namespace
{

class ItemOpsTest : public quarn::testing::ItemTest
{
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        cdata.player().position = Position{3, 3};
        cdata.player().set_state(Character::State::alive);
        add(kind(600, 57000));
    }

    void TearDown() override
    {
        map_data.type = 0;
        ItemTest::TearDown();
    }

    quarn_test::HeardSounds sounds{"core.drop1", "core.pray1", "core.fail1"};
};

} // namespace

TEST_F(ItemOpsTest, DroppingPartOfAStackMergesWithTheStackOnTheGround)
{
    auto carried = put(g_inv.pc(), 600, 5);
    auto lying = put(g_inv.ground(), 600, 2);
    // The pile has to lie on the player's own cell, or the dropped pieces would start a pile of
    // their own.
    lying->set_pos(Position{3, 3});

    // Three of the five move over: two stay in hand and the pile grows from 2 to 5. The call
    // returns that pile, the item that now holds the pieces.
    const auto dropped = item_drop(carried, 3);
    EXPECT_EQ(carried->number, 2);
    EXPECT_EQ(dropped, lying);
    EXPECT_EQ(lying->number, 5);
    EXPECT_EQ(inv_count(g_inv.ground()), 1);
    EXPECT_EQ(sounds.heard(), std::vector<std::string>{"core.drop1"});
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(ItemOpsTest, SheltersAreNumberedInTheOrderTheyAreBuilt)
{
    add(kind(555, 59000));
    auto kit = put(g_inv.pc(), 555, 2);
    // Keeps the second shelter from joining the first one's stack. Apart, each holds its own
    // number in count, 100 and then 101.
    nostack = 1;
    const auto first = item_build_shelter(kit);
    const auto second = item_build_shelter(kit);
    EXPECT_EQ(first->own_state, 3);
    EXPECT_EQ(second->count, first->count + 1);
    EXPECT_EQ(first->count, 100);
    EXPECT_TRUE(sounds.heard().empty());
}

TEST_F(ItemOpsTest, HolyWaterIsBlessedNearAnAltarOfThePlayersGodOnce)
{
    add(kind(516, 52000));
    auto altar_kind = kind(172, 60002);
    add(altar_kind);
    auto altar = put(g_inv.ground(), 172, 1);
    altar->set_pos(Position{3, 3});
    // 2 on the altar and core.vozev on the player stand for the same god, which the blessing
    // depends on.
    altar->param1 = 2;
    cdata.player().god = "core.vozev";

    auto water = put(g_inv.pc(), 516, 2);
    auto dropped = item_drop(water, 1);
    EXPECT_EQ(dropped->curse_state, CurseState::blessed);
    EXPECT_EQ(sounds.heard(), (std::vector<std::string>{"core.drop1", "core.pray1"}));

    sounds.forget();
    // Blesses the piece still in hand, so the second drop has nothing to change and makes only the
    // drop sound.
    water->curse_state = CurseState::blessed;
    item_drop(water, 1);
    EXPECT_EQ(sounds.heard(), std::vector<std::string>{"core.drop1"});
}

TEST_F(ItemOpsTest, CargoIsUsableOnlyOnTheWorldMapAndInTowns)
{
    auto cargo_kind = kind(601, 92000);
    cargo_kind.is_cargo = true;
    add(cargo_kind);
    auto cargo = put(g_inv.pc(), 601, 1);
    map_data.type = 3;
    EXPECT_TRUE(cargocheck(cargo));
    map_data.type = 20;
    EXPECT_FALSE(cargocheck(cargo));
    EXPECT_EQ(sounds.heard(), std::vector<std::string>{"core.fail1"});
    // The map type is still 20, so this shows that a kind without is_cargo passes where cargo is
    // refused.
    EXPECT_TRUE(cargocheck(put(g_inv.pc(), 600, 1)));
}

TEST_F(ItemOpsTest, SlotTypesAndWieldingMessages)
{
    add(kind(602, 10000));
    add(kind(603, 32000));
    auto sword = put(g_inv.pc(), 602, 1);
    EXPECT_EQ(iequiploc(sword), 5);
    EXPECT_EQ(iequiploc(put(g_inv.pc(), 603, 1)), 6);
    EXPECT_EQ(iequiploc(put(g_inv.pc(), 600, 1)), 0);

    auto& pc = cdata.player();
    pc.equipment_slots[0].type = 5;
    pc.equipment_slots[0].equipment = sword;
    sword->dice_x = 1;
    // One below 4000, which is still too light for the two-handed style set below.
    sword->weight = 3999;
    pc.combat_style = 2;
    equip_melee_weapon(pc);
    EXPECT_EQ(attacknum, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("core.action.equip.two_handed.too_light"), std::string::npos);
}

TEST_F(ItemOpsTest, ADuplicatedArtifactIsReplacedByAnOrdinaryItemOfItsClass)
{
    auto unique = kind(63, 10000, 10002);
    add(unique);
    // It shares category and subcategory with the artifact, so a replacement of the same class can
    // be drawn.
    auto ordinary = kind(604, 10000, 10002);
    add(ordinary);
    auto& ally = cdata[1];
    ally.set_state(Character::State::alive);

    auto carried = put(g_inv.pc(), 63, 1);
    carried->quality = Quality::special;
    auto other = put(g_inv.for_chara(ally), 63, 1);
    other->quality = Quality::special;

    randomize(4);
    const auto result = item_convert_artifact(carried);
    EXPECT_NE(result, carried);
    EXPECT_EQ(carried->number, 0);
    EXPECT_EQ(result->id, ItemId{604});
    EXPECT_NE(result->quality, Quality::special);
    EXPECT_EQ(result->inventory, &g_inv.pc());

    // A worn artifact stays.
    auto worn = put(g_inv.pc(), 63, 1);
    worn->quality = Quality::special;
    // The ally still holds its copy, so the artifact is still duplicated; the body_part other than
    // 0 is what keeps this one.
    worn->body_part = 100;
    EXPECT_EQ(item_convert_artifact(worn), worn);
}

TEST_F(ItemOpsTest, AnArtifactWithoutAnOrdinaryReplacementStaysAndAFullInventoryIsNoObstacle)
{
    // Every kind of the class is special: the bounded regeneration gives
    // up and the original is untouched.
    auto unique = kind(63, 10000, 10002);
    add(unique);
    auto& ally = cdata[1];
    ally.set_state(Character::State::alive);
    auto carried = put(g_inv.pc(), 63, 1);
    carried->quality = Quality::special;
    put(g_inv.for_chara(ally), 63, 1)->quality = Quality::special;
    EXPECT_EQ(item_convert_artifact(carried), carried);
    EXPECT_EQ(carried->number, 1);

    // With an ordinary kind and a full inventory the replacement is made
    // aside and takes the original's slot.
    add(kind(604, 10000, 10002));
    // Runs after carried has its place, so no slot is left free. The replacement can only go where
    // the original was, and the temporary inventory has to end up empty.
    fill(g_inv.pc(), 600);
    const auto slot = carried->index;
    const auto result = item_convert_artifact(carried);
    EXPECT_EQ(result->id, ItemId{604});
    EXPECT_EQ(result->inventory, &g_inv.pc());
    EXPECT_EQ(result->index, slot);
    EXPECT_EQ(carried->number, 0);
    EXPECT_EQ(inv_count(g_inv.tmp()), 0);
}

TEST_F(ItemOpsTest, InheritanceIsTheSameForTheSameItemAndNeverSlotZero)
{
    auto item = put(g_inv.pc(), 600, 1);
    // Slot 0 is filled like the others, so its absence from the result is a rule and not for want
    // of an enchantment. The powers mix -100 and 100, with -100 in slots 0, 3, 6, 9 and 12.
    for (std::size_t k = 0; k < 15; ++k)
        item->enchantments[k] = Enchantment{30 + static_cast<int>(k), k % 3 == 0 ? -100 : 100};
    item->turn = 1234;
    const auto first = item_get_inheritance(item);
    EXPECT_EQ(item_get_inheritance(item), first);
    EXPECT_LE(first.size(), 10u);
    EXPECT_EQ(std::count(first.begin(), first.end(), 0), 0);
}
