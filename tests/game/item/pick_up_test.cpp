/*
 * Picks up items lying at the player's feet and checks the returned status, the item handed back
 * and what stays on the ground. The global `in` sets how many to take, so each test assigns it
 * before calling pick_up_item. Status 1 means something was taken, and 0 that nothing moved.
 */
#include <gtest/gtest.h>

#include "game/item/pick_up.hpp"
#include "item_fixture.hpp"

using namespace quarn;

namespace
{

class PickUpTest : public quarn::testing::ItemTest
{
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        cdata.player().set_state(Character::State::alive);
        cdata.player().position = Position{4, 4};
        add(kind(54, 68000));
        add(kind(600, 64000));
        allocate_and_clear_vector(invctrl, 2);
        allocate_and_clear_vector(trait, 500);
    }

    ItemRef on_ground(int id, int number)
    {
        auto item = put(g_inv.ground(), id, number);
        // Places the item on the same cell as the player.
        item->set_pos(Position{4, 4});
        return item;
    }
};

} // namespace

TEST_F(PickUpTest, PartOfAStackMovesIntoTheInventory)
{
    const auto lying = on_ground(600, 5);
    in = 2;
    const auto [status, picked] = pick_up_item(g_inv.pc(), lying, nullptr, true);
    EXPECT_EQ(status, 1);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked.unwrap()->number, 2);
    EXPECT_EQ(picked.unwrap()->inventory, &g_inv.pc());
    // Two of the five were taken, and `in` keeps its value after the call.
    EXPECT_EQ(lying->number, 3);
    EXPECT_EQ(in, 2);

    // The rest joins the same stack.
    in = 3;
    const auto again = pick_up_item(g_inv.pc(), lying, nullptr, true);
    EXPECT_EQ(again.second.unwrap(), picked.unwrap());
    EXPECT_EQ(picked.unwrap()->number, 5);
    EXPECT_EQ(inv_count(g_inv.ground()), 0);
}

TEST_F(PickUpTest, CoinsBecomeMoneyAndLeaveNoItem)
{
    const auto coins = on_ground(54, 120);
    // The inventory is filled first to show that coins need no free slot. They go straight into
    // gold, so no item is returned.
    fill(g_inv.pc(), 600);
    in = 1;
    const auto [status, picked] = pick_up_item(g_inv.pc(), coins, nullptr, false);
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(picked);
    EXPECT_EQ(cdata.player().gold, 120);
    EXPECT_EQ(coins->number, 0);
}

TEST_F(PickUpTest, AnItemTheMountUsesMovesNothing)
{
    auto& mount = cdata[1];
    game_data.mount = 1;
    const auto lying = on_ground(600, 1);
    mount.activity.type = 1;
    // The item is tied to the mount's running activity, which blocks the pickup.
    mount.activity.item = lying;
    in = 1;
    EXPECT_EQ(pick_up_item(g_inv.pc(), lying, nullptr, true).first, 0);
    EXPECT_EQ(lying->inventory, &g_inv.ground());
}

TEST_F(PickUpTest, AFullInventoryRefusesBeforeTheQuestMarkIsCleared)
{
    auto& npc = cdata[70];
    npc.index = 70;
    add(kind(601, 64000));
    fill(g_inv.for_chara(npc), 601);
    const auto lying = on_ground(600, 1);
    lying->set_flag(ItemFlag::is_quest_target);
    lying->own_state = -1;
    in = 1;
    EXPECT_EQ(pick_up_item(g_inv.for_chara(npc), lying, nullptr, true).first, 0);
    // The full inventory has to be noticed before the item is changed, or a failed pickup would
    // lose the quest mark.
    EXPECT_TRUE(lying->has_flag(ItemFlag::is_quest_target));
    EXPECT_EQ(lying->own_state, -1);
}
