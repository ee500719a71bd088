/*
 * Checks the life of a single item, which is driven by its count. Raising the count from zero
 * gives the item an object id, registers it in the id table and announces it; bringing it to zero
 * reverses this and empties its slot. The same calls refresh the ground cell or the player's
 * burden, which the tests detect by planting a false value beforehand. The remaining tests cover
 * comparison for stacking, the global index, clearing and the lookup of the data id.
 */
#include <gtest/gtest.h>

#include "game_state_fixture.hpp"

using namespace quarn;
using namespace quarn::testing;

using ItemTest = GameStateTest;

TEST_F(ItemTest, RaisingACountFromZeroAnnouncesTheItemOnce)
{
    // Creating an item only fills the slot. Until its count rises above zero it has no object id
    // and nobody is told of it.
    auto item = Inventory::create(InventorySlot{&g_inv.for_chara(cdata[3]), 4});
    EXPECT_EQ(item->number, 0);
    EXPECT_TRUE(item->object_id.is_nil());
    EXPECT_TRUE(announcements.empty());

    item->set_number(1);
    EXPECT_FALSE(item->object_id.is_nil());
    EXPECT_EQ(
        item->object_id.version(),
        boost::uuids::uuid::version_random_number_based);
    EXPECT_TRUE(eobject::IdTable<Item>::instance().get(item->object_id) == item);
    ASSERT_EQ(announcements.size(), 1u);
    EXPECT_EQ(announcements[0].event, "core.item_created");
    EXPECT_EQ(announcements[0].id, item->object_id);
    // Character 3 owns inventory 4, since inventory 0 is the ground and character numbers are
    // shifted by one.
    EXPECT_EQ(announcements[0].global_index, (4 << 18) + 4);

    // Moving between two counts above zero, 1 to 9 to 7, must not announce the item again.
    item->set_number(9);
    item->modify_number(-2);
    EXPECT_EQ(item->number, 7);
    EXPECT_EQ(announcements.size(), 1u);
}

TEST_F(ItemTest, BringingTheCountToZeroWithdrawsTheItemOnce)
{
    auto& inv = g_inv.for_chara(cdata[3]);
    auto item = put(inv, 10, 4, 2);
    // The id is kept here because removal resets the item's own copy to nil.
    const auto id = item->object_id;
    announcements.clear();

    // A negative count is stored as 0 and counts as a removal.
    item->set_number(-5);
    EXPECT_EQ(item->number, 0);
    ASSERT_EQ(announcements.size(), 1u);
    EXPECT_EQ(announcements[0].event, "core.item_removed");
    EXPECT_EQ(announcements[0].id, id);
    EXPECT_FALSE(eobject::IdTable<Item>::instance().get(id));
    EXPECT_TRUE(item->object_id.is_nil());
    EXPECT_FALSE(inv.slot(2));
    // The handle outlives the slot, so the item must stop naming a place it no longer occupies.
    EXPECT_EQ(item->index, -1);
    EXPECT_EQ(item->inventory, nullptr);

    item->set_number(0);
    EXPECT_EQ(announcements.size(), 1u);
}

TEST_F(ItemTest, UnchangedCountDoesNothing)
{
    auto item = put(g_inv.ground(), 10, 7);
    announcements.clear();
    // A mark on the cell shows whether it was refreshed.
    constexpr std::uint64_t untouched = 0xABCD;
    cell(item->pos.x, item->pos.y).shown_items = untouched;
    item->set_number(7);
    EXPECT_TRUE(announcements.empty());
    EXPECT_EQ(cell(item->pos.x, item->pos.y).shown_items, untouched);
}

TEST_F(ItemTest, GroundCellIsRefreshedOnlyWhenTheItemAppearsOrGoes)
{
    auto item = Inventory::create(*g_inv.ground().get_free_slot());
    // The position is set before the count, because raising the count refreshes the cell the item
    // lies on at that moment.
    item->pos = {4, 6};
    item->set_number(5);
    EXPECT_EQ(cell(4, 6).shown_items, static_cast<std::uint64_t>(item->index + 1));
    // A mark on the cell shows whether it was refreshed.
    constexpr std::uint64_t untouched = 0xABCD;
    cell(4, 6).shown_items = untouched;

    // The cell records which items lie there and not how many pieces each has, so 5 to 3 needs no
    // refresh.
    item->set_number(3);
    EXPECT_EQ(cell(4, 6).shown_items, untouched);

    item->set_number(0);
    EXPECT_EQ(cell(4, 6).shown_items, 0u);
}

TEST_F(ItemTest, PlayerItemsRefreshTheBurden)
{
    // A weight no inventory has: it stays until the burden is worked out
    // again.
    constexpr int stale = -12345;
    auto& pc = cdata.player();
    pc.inventory_weight = stale;
    auto mine = put(g_inv.pc(), 10, 1);
    EXPECT_EQ(pc.inventory_weight, inv_weight(g_inv.pc()));
    pc.inventory_weight = stale;
    // Unlike the ground cell, the burden depends on the count, so going from 1 to 3 has to work it
    // out again.
    mine->modify_number(2);
    EXPECT_EQ(pc.inventory_weight, inv_weight(g_inv.pc()));
    pc.inventory_weight = stale;
    // Character 1's items leave the player's burden alone, both when created and when their count
    // changes.
    put(g_inv.for_chara(cdata[1]), 10, 1)->modify_number(1);
    EXPECT_EQ(pc.inventory_weight, stale);
}

TEST_F(ItemTest, FailedAnnouncementLeavesNoHalfMadeItem)
{
    auto& inv = g_inv.for_chara(cdata[2]);
    // The final comparison with this size shows that the failed calls left no entry in the id
    // table.
    const auto tables_before = eobject::IdTable<Item>::instance().size();

    // The item's slot no longer holds it.
    auto detached = Inventory::create(InventorySlot{&inv, 1});
    Inventory::at(detached->inventory_slot()).reset();
    EXPECT_THROW(detached->set_number(3), eobject::bad_optional_error);
    EXPECT_EQ(detached->number, 0);
    EXPECT_TRUE(detached->object_id.is_nil());

    // The item names a slot beyond its inventory.
    auto misplaced = Inventory::create(InventorySlot{&inv, 2});
    misplaced->index = 500;
    // An index outside the inventory raises a different error from an empty slot, but the count
    // stays 0 in both cases.
    EXPECT_THROW(misplaced->set_number(3), std::out_of_range);
    EXPECT_EQ(misplaced->number, 0);

    // The same check guards the removal.
    misplaced->index = 2;
    misplaced->set_number(3);
    announcements.clear();
    Inventory::at(misplaced->inventory_slot()).reset();
    // The error has to come before any change: the count is still 3 and no removal has been
    // announced.
    EXPECT_THROW(misplaced->set_number(0), eobject::bad_optional_error);
    EXPECT_EQ(misplaced->number, 3);
    EXPECT_TRUE(announcements.empty());
    // The failed removal left the id registered, so the test takes it out by hand.
    eobject::IdTable<Item>::instance().remove(misplaced->object_id);
    EXPECT_EQ(eobject::IdTable<Item>::instance().size(), tables_before);
}

TEST_F(ItemTest, StackingTest)
{
    Item base;
    base.id = ItemId{3};
    base.value = 50;
    base.pos = {1, 1};
    base.enchantments[4] = {20, 100};

    struct Case
    {
        const char* what;
        // Lambdas without captures convert to this plain function pointer.
        void (*change)(Item&);
        bool ignore_position;
        bool equal;
    };
    // Count, quality and order stamp do not keep two items apart. The position matters only when
    // ignore_position is false; the other fields changed here do so even when it is true.
    const Case cases[] = {
        {"number and quality",
         [](Item& i) {
             i.number = 9;
             i.quality = Quality::great;
             i.turn = 5;
         },
         false,
         true},
        {"body part", [](Item& i) { i.body_part = 101; }, true, false},
        {"enchantment power", [](Item& i) { i.enchantments[4].power = 99; }, true, false},
        {"flag", [](Item& i) { i.set_flag(ItemFlag::is_precious); }, true, false},
        {"unnamed flag", [](Item& i) { i.flags[31] = true; }, true, false},
        {"position, ignored", [](Item& i) { i.pos = {2, 1}; }, true, true},
        {"position", [](Item& i) { i.pos = {2, 1}; }, false, false},
        {"kind", [](Item& i) { i.id = ItemId{4}; }, true, false},
        {"param4", [](Item& i) { i.param4 = 1; }, true, false},
    };
    for (const auto& c : cases)
    {
        Item other = base;
        c.change(other);
        EXPECT_EQ(base.almost_equals(other, c.ignore_position), c.equal) << c.what;
        // Comparing in the other direction as well makes sure the result does not depend on which
        // item is asked.
        EXPECT_EQ(other.almost_equals(base, c.ignore_position), c.equal) << c.what;
    }
}

TEST_F(ItemTest, GlobalIndexNamesTheSlot)
{
    EXPECT_EQ(put(g_inv.ground(), 1, 1, 7)->global_index(), 7);
    // The temporary inventory has number 256, and 256 * 262144 + 7 = 67108871. The player's has
    // number 1, which gives 262144 + 7 = 262151.
    EXPECT_EQ(put(g_inv.tmp(), 1, 1, 7)->global_index(), 67108871);
    EXPECT_EQ(put(g_inv.pc(), 1, 1, 7)->global_index(), 262151);
    // An item that belongs to no inventory has no place to name and yields -1.
    EXPECT_EQ(Item{}.global_index(), -1);
}

TEST_F(ItemTest, ClearKeepsOnlyTheSlot)
{
    auto item = put(g_inv.for_chara(cdata[4]), 30, 2, 3);
    item->pos = {5, 5};
    item->curse_state = CurseState::doomed;
    item->set_flag(ItemFlag::is_handmade);
    item->enchantments[14] = {1, 2};
    // Clearing wipes the id without unregistering it, so it has to be saved first for the cleanup
    // below.
    const auto id = item->object_id;
    item->clear();
    EXPECT_EQ(item->index, 3);
    EXPECT_EQ(item->inventory, &g_inv.for_chara(cdata[4]));
    Item fresh;
    fresh.index = 3;
    fresh.inventory = item->inventory;
    EXPECT_TRUE(item->almost_equals(fresh, false));
    EXPECT_EQ(item->number, 0);
    EXPECT_TRUE(item->object_id.is_nil());
    EXPECT_EQ(item->enchantments.size(), 15u);
    // Withdraw the registration that clearing bypassed.
    eobject::IdTable<Item>::instance().remove(id);
    // The count is already 0, so setting it to 0 would change nothing; the slot is emptied
    // directly.
    Inventory::at(item->inventory_slot()).reset();
}

TEST_F(ItemTest, DataIdComesFromTheItemDatabase)
{
    Item item;
    item.id = ItemId{7};
    EXPECT_EQ(item.new_id(), "");
    // The same item object now yields the id, so the lookup happens at the call and is not fixed
    // when the kind is assigned.
    define_item_kind(7, 59000, 0, "core.torch");
    EXPECT_EQ(item.new_id(), "core.torch");
    item.id = ItemId{8};
    EXPECT_EQ(item.new_id(), "");
}
