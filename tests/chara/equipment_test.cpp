/*
 * Checks how items get into a character's equipment slots, from wearing one given piece to the
 * routines that supply gear on their own. A worn item records its place as 100 plus the slot
 * index, and 0 means it is not worn, so the tests compare the item's record with the slot's
 * reference. Requests for special gear travel through globals that are set before the supply call
 * and are back at 0 after it.
 */
#include <gtest/gtest.h>

#include "app/random.hpp"
#include "game/chara/equipment.hpp"
#include "game/item/item_create.hpp"
#include "game/item/item_fixture.hpp"

using namespace quarn;

namespace
{

class EquipmentTest : public quarn::testing::ItemTest
{
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        // Kind 700 fits slots of type 6 and kind 701 fits slots of type 5, the hands.
        auto ring = kind(700, 32000);
        add(ring);
        auto dagger = kind(701, 10000, 10003);
        dagger.weight = 800;
        add(dagger);
        chara.index = 60;
        chara.set_state(Character::State::alive);
    }

    void TearDown() override
    {
        // These requests are globals and would otherwise carry over into the next test.
        eqmultiweapon = 0;
        eqtwohand = 0;
        ItemTest::TearDown();
    }

    ItemRef ring(int value)
    {
        auto item = put(g_inv.for_chara(chara), 700, 1);
        item->value = value;
        item->param1 = value; // keeps rings of different worth apart
        return item;
    }

    Character& chara = cdata[60];
};

} // namespace

// Two empty ring slots fill in order, giving 100 and 101. From then on a newcomer competes with
// the cheaper ring only.
TEST_F(EquipmentTest, TheCheaperOfTwoRingsIsTheOneReplaced)
{
    chara.equipment_slots[0].type = 6;
    chara.equipment_slots[1].type = 6;
    const auto dear = ring(100);
    const auto cheap = ring(50);
    wear_most_valuable_equipment(chara, dear);
    wear_most_valuable_equipment(chara, cheap);
    EXPECT_EQ(dear->body_part, 100);
    EXPECT_EQ(cheap->body_part, 101);

    // 40 is below the cheap ring's 50 and is refused, an equal 50 already replaces it, and 150
    // still displaces the cheap ring although it is worth more than the dear one.
    const struct
    {
        int value;
        bool worn;
    } cases[] = {{40, false}, {50, true}, {150, true}};
    for (const auto& c : cases)
    {
        const auto candidate = ring(c.value);
        wear_most_valuable_equipment(chara, candidate);
        EXPECT_EQ(candidate->body_part != 0, c.worn) << c.value;
        EXPECT_EQ(dear->body_part, 100) << c.value;
        if (c.worn)
        {
            EXPECT_EQ(candidate->body_part, 101);
            // Putting the cheap ring back lets each case start from the same pair, 100 and 50.
            unequip_item(chara, 1);
            equip_item(chara, 1, cheap);
        }
    }
}

TEST_F(EquipmentTest, EquippingTakesOnePieceAndLeavesAnOccupiedSlotAlone)
{
    chara.equipment_slots[0].type = 6;
    auto stack = put(g_inv.for_chara(chara), 700, 3);
    equip_item(chara, 0, stack);
    // The passed reference itself becomes the single worn piece, and the other two rings move to
    // an entry of their own, hence two inventory entries.
    EXPECT_EQ(stack->number, 1);
    EXPECT_EQ(stack->body_part, 100);
    EXPECT_EQ(inv_count(g_inv.for_chara(chara)), 2);

    const auto other = ring(10);
    equip_item(chara, 0, other);
    EXPECT_EQ(other->body_part, 0);
    EXPECT_EQ(chara.equipment_slots[0].equipment.unwrap(), stack);

    unequip_item(chara, 0);
    EXPECT_EQ(stack->body_part, 0);
    EXPECT_FALSE(chara.equipment_slots[0].equipment);
    // Index 30 lies past the last slot and is reported by an exception.
    EXPECT_THROW(equip_item(chara, 30, other), std::out_of_range);
}

TEST_F(EquipmentTest, AMultiWeaponKindFillsEveryHand)
{
    for (std::size_t k = 0; k < 3; ++k)
        chara.equipment_slots[k].type = 5;
    // This slot is no hand, so it must stay empty while the three hands are filled.
    chara.equipment_slots[3].type = 6;
    chara.level = 5;
    eqmultiweapon = 701;
    randomize(8);
    supply_initial_equipments(chara);
    for (std::size_t k = 0; k < 3; ++k)
    {
        ASSERT_TRUE(chara.equipment_slots[k].equipment) << k;
        EXPECT_EQ(chara.equipment_slots[k].equipment.unwrap()->id, ItemId{701});
    }
    EXPECT_FALSE(chara.equipment_slots[3].equipment);
    // The request is spent by the call, so a later character is not armed the same way.
    EXPECT_EQ(eqmultiweapon, 0);
    EXPECT_EQ(eqweapon1(0), 0);
}

TEST_F(EquipmentTest, NewEquipmentStopsWhenNothingCanMakeRoom)
{
    chara.equipment_slots[0].type = 5;
    auto& inv = g_inv.for_chara(chara);
    while (inv.has_free_slot())
    {
        auto item = put(inv, 700, 1);
        // The flag protects an item from being discarded to make room. With a full inventory of
        // such items the routine has to give up and return.
        item->set_flag(ItemFlag::is_quest_target);
    }
    supply_new_equipment(chara);
    EXPECT_FALSE(chara.equipment_slots[0].equipment);

    // With room, a weapon is found for the empty hand.
    inv.clear();
    chara.role = 13;
    // The supply draws at random, so a fixed seed keeps the outcome repeatable.
    randomize(6);
    supply_new_equipment(chara);
    ASSERT_TRUE(chara.equipment_slots[0].equipment);
    EXPECT_EQ(chara.equipment_slots[0].equipment.unwrap()->id, ItemId{701});
}
