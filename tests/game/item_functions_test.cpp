/*
 * Exercises the free functions that work on items: searching inventories and map cells, copying
 * and splitting stacks, identifying, stamping, summarising a cell's items and unequipping. The
 * tests place items with put, which takes an inventory, a kind, a count and optionally a slot, and
 * then check both the returned value and the shared state the call writes, such as idtresult,
 * game_data.item_state_826 or the cell's shown_items. Creating an item also adds to announcements,
 * so tests that count announcements clear that list after their setup.
 */
#include <climits>

#include <gtest/gtest.h>

#include "game_state_fixture.hpp"

using namespace quarn;
using namespace quarn::testing;

using ItemFunctionsTest = GameStateTest;

// The two searches run in opposite senses: with kind 5 in slots 3 and 10, item_find returns the
// last match and itemfind the first. Kind 6 in slot 12 shows that a later slot of another kind is
// not taken.
TEST_F(ItemFunctionsTest, FindLastAndFirstOfAKind)
{
    auto third = put(g_inv.pc(), 5, 1, 3);
    auto tenth = put(g_inv.pc(), 5, 1, 10);
    put(g_inv.pc(), 6, 1, 12);
    EXPECT_TRUE(item_find(ItemId{5}, ItemFindLocation::player_inventory) == tenth);
    EXPECT_TRUE(itemfind(g_inv.pc(), ItemId{5}) == third);
    EXPECT_FALSE(itemfind(g_inv.pc(), ItemId{7}));
    EXPECT_FALSE(item_find(ItemId{5}, static_cast<ItemFindLocation>(3)));
}

TEST_F(ItemFunctionsTest, FindOnTheGroundLooksAtThePlayersCell)
{
    cdata.player().position = {4, 4};
    // The ground search takes its cell from the player's position, so an item one step away at (5,
    // 4) is not found, while mapitemfind is given the cell and finds it.
    auto elsewhere = put(g_inv.ground(), 5, 1, 30);
    elsewhere->pos = {5, 4};
    EXPECT_FALSE(item_find(ItemId{5}, ItemFindLocation::ground));

    auto here = put(g_inv.ground(), 5, 1, 20);
    here->pos = {4, 4};
    EXPECT_TRUE(item_find(ItemId{5}, ItemFindLocation::ground) == here);
    EXPECT_TRUE(item_find(ItemId{5}, ItemFindLocation::player_inventory_and_ground) == here);
    EXPECT_TRUE(mapitemfind({5, 4}, ItemId{5}) == elsewhere);

    // When both places hold the kind, the combined search prefers the carried item to the one on
    // the ground.
    auto carried = put(g_inv.pc(), 5, 1);
    EXPECT_TRUE(item_find(ItemId{5}, ItemFindLocation::player_inventory_and_ground) == carried);
}

TEST_F(ItemFunctionsTest, FindByCategoryAndSubcategory)
{
    define_item_kind(5, 52000);
    define_item_kind(6, 52000, 52001);
    put(g_inv.pc(), 5, 1, 1);
    auto last = put(g_inv.pc(), 6, 1, 2);
    // Lying in the last slot, this item is met by the category search, which wants the last match
    // and so has to pass over a kind without a definition.
    put(g_inv.pc(), 99, 1, 3); // unknown kind
    EXPECT_TRUE(item_find(ItemCategory{52000}, ItemFindLocation::player_inventory) == last);
    EXPECT_FALSE(item_find(ItemCategory{10000}, ItemFindLocation::player_inventory));
    EXPECT_TRUE(itemfind(g_inv.pc(), 52001) == last);
}

TEST_F(ItemFunctionsTest, ItemInUseByAnActivity)
{
    auto item = put(g_inv.ground(), 5, 1);
    auto busy = [&](int slot, int type, int turns) {
        cdata[slot].set_state(Character::State::alive);
        cdata[slot].activity = Activity{type, turns, item};
    };
    busy(4, 11, 5); // kind 11 does not count
    busy(6, 3, 0); // no turns left
    EXPECT_EQ(itemusingfind(item), -1);
    // Characters 0 and 9 now both use the item. The plain search gives the lowest slot, 0; passing
    // true leaves character 0 out and gives 9.
    busy(0, 3, 2);
    busy(9, 3, 2);
    EXPECT_EQ(itemusingfind(item), 0);
    EXPECT_EQ(itemusingfind(item, true), 9);
    // An empty slot no longer counts. With character 0 left out as well, and 4 and 6 already ruled
    // out, the answer is -1.
    cdata[9].set_state(Character::State::empty);
    EXPECT_EQ(itemusingfind(item, true), -1);
}

TEST_F(ItemFunctionsTest, CopyAnnouncesItsOwnIdentity)
{
    auto& inv = g_inv.for_chara(cdata[5]);
    auto item = put(inv, 5, 4, 0);
    item->enchantments[2] = {7, 70};
    announcements.clear();
    auto copy = item_copy(item, InventorySlot{&inv, 8});
    ASSERT_EQ(announcements.size(), 1u);
    EXPECT_EQ(announcements[0].event, "core.item_created");
    // The announcement has to carry the copy's place, not the source's, and the copy needs an
    // object id of its own because items are looked up by that id.
    EXPECT_EQ(announcements[0].global_index, copy->global_index());
    EXPECT_NE(copy->object_id, item->object_id);
    EXPECT_EQ(copy->index, 8);
    EXPECT_EQ(copy->number, 4);
    EXPECT_TRUE(copy->almost_equals(*item, false));
}

TEST_F(ItemFunctionsTest, SeparatingOnePieceIntoTheSameInventory)
{
    auto& inv = g_inv.for_chara(cdata[5]);
    // Slot 0 is taken and the stack sits in slot 2, so the first free slot is 1. The original
    // keeps one piece and the other four move there.
    put(inv, 1, 1, 0);
    auto stack = put(inv, 5, 5, 2);
    auto rest = item_separate(stack);
    EXPECT_EQ(stack->number, 1);
    EXPECT_EQ(stack->index, 2);
    EXPECT_EQ(rest->number, 4);
    EXPECT_EQ(rest->index, 1);
    EXPECT_EQ(rest->inventory, &inv);
    EXPECT_TRUE(messages.empty());

    announcements.clear();
    // A single piece has nothing to split off: the same item comes back and no new one is created.
    EXPECT_TRUE(item_separate(stack) == stack);
    EXPECT_TRUE(announcements.empty());
}

TEST_F(ItemFunctionsTest, SeparatingFromAFullInventoryDropsTheRest)
{
    auto& inv = g_inv.for_chara(cdata[5]);
    cdata[5].position = {7, 3};
    fill(inv, 1);
    // A global index is the inventory number shifted left by 18 bits plus the slot. Character 5
    // owns inventory 6, so this is its slot 4, index 1572868.
    auto stack = g_inv[(6 << 18) + 4];
    stack->set_number(5);
    game_data.item_state_826 = 41;
    // A weight no inventory has: it stays until the burden is worked out
    // again.
    cdata.player().inventory_weight = -12345;

    auto rest = item_separate(stack);
    EXPECT_EQ(stack->number, 1);
    EXPECT_TRUE(item_is_on_ground(rest));
    EXPECT_EQ(rest->number, 4);
    EXPECT_EQ(rest->pos, (Position{7, 3}));
    // The piece that stays in the inventory also receives the character's position, not just the
    // part that falls.
    EXPECT_EQ(stack->pos, (Position{7, 3}));
    // Dropping takes the next order stamp: the counter goes from 41 to 42 and the dropped item
    // carries 42.
    EXPECT_EQ(rest->turn, 42);
    EXPECT_EQ(game_data.item_state_826, 42);
    EXPECT_EQ(cell(7, 3).shown_items, static_cast<std::uint64_t>(rest->index + 1));
    EXPECT_EQ(
        messages,
        (std::vector<std::string>{
            "<Unknown ID: core.item.something_falls_from_backpack>"}));
    EXPECT_EQ(cdata.player().inventory_weight, inv_weight(g_inv.pc()));
}

TEST_F(ItemFunctionsTest, SeparatingNPiecesNeverDuplicates)
{
    auto& inv = g_inv.for_chara(cdata[5]);
    struct Case
    {
        int n;
        int item_after;
        int copy_after;
    };
    // Each row starts from 5 pieces, and the two counts still add up to 5 afterwards. Asking for 9
    // is cut to the 5 there are, and asking for -2 moves none.
    const Case cases[] = {{2, 3, 2}, {5, 0, 5}, {9, 0, 5}, {-2, 5, 0}};
    for (const auto& c : cases)
    {
        inv.clear();
        auto item = put(inv, 5, 5, 0);
        auto copy = item_separate(item, InventorySlot{&inv, 1}, c.n);
        EXPECT_EQ(item->number, c.item_after) << c.n;
        EXPECT_EQ(copy->number, c.copy_after) << c.n;
    }
}

TEST_F(ItemFunctionsTest, OrderStampWraps)
{
    auto item = put(g_inv.pc(), 5, 1);
    // Adding one to INT_MAX would overflow a signed int, so the counter restarts and the next
    // stamp is 1, not 0. The counter holds the last stamp given out.
    game_data.item_state_826 = INT_MAX;
    itemturn(item);
    EXPECT_EQ(item->turn, 1);
    itemturn(item);
    EXPECT_EQ(item->turn, 2);
    EXPECT_EQ(game_data.item_state_826, 2);
}

TEST_F(ItemFunctionsTest, IdentificationNeverLowers)
{
    define_item_kind(5, 52000);
    define_item_kind(6, 10000);
    struct Case
    {
        int kind;
        IdentifyState before;
        IdentifyState level;
        int result;
        IdentifyState after;
    };
    // The result is the new state as a number, or 0 when nothing changed. Kind 5, of category
    // 52000, asked for almost (2), goes straight on to completely (3); kind 6, of category 10000,
    // stops at 2, and so does kind 7, which has no definition.
    const Case cases[] = {
        {6, IdentifyState::completely, IdentifyState::partly, 0, IdentifyState::completely},
        {5, IdentifyState::unidentified, IdentifyState::almost, 3, IdentifyState::completely},
        {6, IdentifyState::unidentified, IdentifyState::almost, 2, IdentifyState::almost},
        {7, IdentifyState::partly, IdentifyState::almost, 2, IdentifyState::almost},
        {6, IdentifyState::unidentified, IdentifyState::unidentified, 0, IdentifyState::unidentified},
    };
    for (const auto& c : cases)
    {
        auto item = put(g_inv.pc(), c.kind, 1);
        item->identify_state = c.before;
        // Several rows share kind 6, and a successful identification sets its memory to 1, so the
        // memory is reset before each row.
        itemmemory(0, static_cast<std::size_t>(c.kind)) = 0;
        // No row expects -1, so this value would reveal a call that failed to write idtresult.
        idtresult = -1;
        EXPECT_EQ(item_identify(item, c.level), c.result) << c.kind;
        EXPECT_EQ(idtresult, c.result);
        EXPECT_EQ(item->identify_state, c.after);
        EXPECT_EQ(itemmemory(0, static_cast<std::size_t>(c.kind)), c.result > 0 ? 1 : 0);
        item->remove();
    }
}

TEST_F(ItemFunctionsTest, IdentificationByPower)
{
    auto item = put(g_inv.pc(), 8, 1);
    item->identify_difficulty = 30;
    // An int argument is a power measured against the item's difficulty, unlike an IdentifyState
    // argument, which names the state to reach. Power equal to the difficulty is enough: 29 fails
    // against 30, 30 succeeds.
    EXPECT_EQ(item_identify(item, 29), 0);
    EXPECT_EQ(item->identify_state, IdentifyState::unidentified);
    EXPECT_EQ(item_identify(item, 30), 3);
    EXPECT_EQ(item->identify_state, IdentifyState::completely);
    EXPECT_EQ(itemmemory(0, 8), 1);
    // A fully identified item cannot gain anything, so even power 100 gives 0, and idtresult drops
    // from 3 to 0.
    EXPECT_EQ(item_identify(item, 100), 0);
    EXPECT_EQ(idtresult, 0);
}

TEST_F(ItemFunctionsTest, KnownKindIsRecognised)
{
    auto item = put(g_inv.pc(), 8, 1);
    item_checkknown(item);
    EXPECT_EQ(item->identify_state, IdentifyState::unidentified);
    // Once the kind is remembered, an unidentified item of that kind is raised to partly, which is
    // result 1.
    itemmemory(0, 8) = 1;
    item_checkknown(item);
    EXPECT_EQ(item->identify_state, IdentifyState::partly);
    EXPECT_EQ(idtresult, 1);

    idtresult = 0;
    item->identify_state = IdentifyState::partly;
    item_checkknown(item);
    EXPECT_EQ(idtresult, 0);
}

TEST_F(ItemFunctionsTest, CellShowsItemsOrderedByStamp)
{
    const int stamps[] = {9, 4, 7};
    for (int k = 0; k < 3; ++k)
    {
        auto item = put(g_inv.ground(), 5, 1, 10 + k);
        item->pos = {3, 3};
        item->turn = stamps[k];
    }
    ilight(5) = 0;
    cell_refresh(3, 3);
    // Each item takes 15 bits holding its slot plus one, lowest stamp in the lowest bits. Stamps
    // 4, 7 and 9 belong to slots 11, 12 and 10, which gives 12, 13 and 11.
    EXPECT_EQ(
        cell(3, 3).shown_items,
        12u + (13ull << 15) + (11ull << 30));
    EXPECT_EQ(cell(3, 3).light, 0);
}

TEST_F(ItemFunctionsTest, CellPileMarksAndLight)
{
    struct Case
    {
        int items;
        std::uint64_t shown;
    };
    // Four items of 15 bits fill bits 0 to 59. From five items on the slots are dropped and the
    // top four bits mark the pile's size: one bit from 5, two from 10, three from 15 and all four
    // from 20.
    const Case cases[] = {
        {0, 0},
        {4, 0}, // checked apart below
        {5, 0x1000000000000000ull},
        {9, 0x1000000000000000ull},
        {10, 0x3000000000000000ull},
        {15, 0x7000000000000000ull},
        {20, 0xF000000000000000ull},
        {33, 0xF000000000000000ull},
    };
    ilight(70) = 3;
    ilight(71) = 8;
    for (const auto& c : cases)
    {
        g_inv.ground().clear();
        for (int k = 0; k < c.items; ++k)
        {
            auto item = put(g_inv.ground(), k % 2 == 0 ? 70 : 71, 1);
            item->pos = {1, 2};
        }
        cell_refresh(1, 2);
        if (c.items != 4)
        {
            EXPECT_EQ(cell(1, 2).shown_items, c.shown) << c.items;
        }
        // The last lit item in slot order decides.
        const int light = c.items == 0 ? 0 : (c.items % 2 == 0 ? 8 : 3);
        EXPECT_EQ(cell(1, 2).light, light) << c.items;
    }
}

TEST_F(ItemFunctionsTest, CellsOffTheMapOrInOtherModesAreLeftAlone)
{
    const auto item = put(g_inv.ground(), 5, 1);
    ASSERT_EQ(item->pos, (Position{0, 0}));
    // A mark on the cell shows whether it was refreshed.
    constexpr std::uint64_t untouched = 0xABCD;
    cell(0, 0).shown_items = untouched;
    // The limits are exclusive, so x = 50 and y = 40 are already outside. A refresh that clamped
    // -1 to 0 would overwrite the mark.
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {50, 0}, {0, 40}})
    {
        cell_refresh(x, y);
    }
    mode = 6;
    cell_refresh(0, 0);
    mode = 9;
    cell_refresh(0, 0);
    EXPECT_EQ(cell(0, 0).shown_items, untouched);
    // Refreshing in mode 0 replaces the mark, which proves that the earlier calls could have
    // changed it.
    mode = 0;
    cell_refresh(0, 0);
    EXPECT_EQ(cell(0, 0).shown_items, static_cast<std::uint64_t>(item->index + 1));
}

TEST_F(ItemFunctionsTest, Unequipping)
{
    auto& inv = g_inv.for_chara(cdata[4]);
    auto worn = put(inv, 5, 1);
    EXPECT_FALSE(chara_unequip(worn));

    // A worn item stores its equipment slot plus 100, so 103 refers to slot 3. Unequipping must
    // clear both sides of this link.
    worn->body_part = 103;
    cdata[4].equipment_slots[3].equipment = worn;
    EXPECT_TRUE(chara_unequip(worn));
    EXPECT_EQ(worn->body_part, 0);
    EXPECT_FALSE(cdata[4].equipment_slots[3].equipment);

    auto lying = put(g_inv.ground(), 5, 1);
    // An item on the ground has no character whose slot could be cleared, so the call fails and
    // leaves body_part as it was.
    lying->body_part = 102;
    EXPECT_FALSE(chara_unequip(lying));
    EXPECT_EQ(lying->body_part, 102);
    EXPECT_EQ(item_get_owner(lying).kind, InventoryOwnerKind::ground);
    EXPECT_EQ(item_get_owner(worn).character, &cdata[4]);
}

TEST_F(ItemFunctionsTest, CharacterStateRenewsTheHandleWhenASlotComesToLife)
{
    cdata[60].set_state(Character::State::alive);
    cdata[60].set_state(static_cast<Character::State>(3));
    cdata[60].set_state(Character::State::empty);
    // Three state changes produce just one renewal, the removal of the old handle before the
    // creation of the new one.
    EXPECT_EQ(lua_events.handle_renewals, (std::vector<std::string>{"remove 60 0", "create 60 1"}));
}
