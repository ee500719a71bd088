/*
 * Exercises the inventories of the game state: their layout and addressing, weights and free
 * slots, the removal of items to make room, stacking, moving, clearing, and the files behind the
 * temporary inventory. The tests place items with put or fill, call one inventory function, then
 * look at slots, piece counts and the recorded announcements and messages. Where a random choice
 * matters, randomize fixes the seed first. Some tests replace process-wide state, such as the Lua
 * environment, the program folder or the slot count of the temporary inventory, and put it back at
 * the end because later tests share it.
 */
#include <filesystem>
#include <set>

#include <boost/filesystem/path.hpp>
#include <gtest/gtest.h>

#include "app/random.hpp"
#include "lua_env/binding/binding.hpp"
#include "lua_env/i18n_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "app/filesystem.hpp"
#include "app/startup_test_support.hpp"
#include "game_state_fixture.hpp"
#include "saves/save_fs.hpp"
#include "lua_api/game_host.hpp"

using namespace quarn;
using namespace quarn::testing;

using InventoryTest = GameStateTest;

TEST_F(InventoryTest, AllInventoriesLayout)
{
    // Positions 0 to 244 belong to characters and equal the owner number. The ground (owner -1)
    // and the temporary inventory (owner 255) follow at 245 and 246, so position and owner differ
    // there.
    auto all = g_inv.all();
    ASSERT_EQ(all.size(), 247u);
    EXPECT_EQ(all[0].size(), 200u);
    EXPECT_EQ(all[0].owner(), 0);
    for (std::size_t i = 1; i < 245; ++i)
    {
        EXPECT_EQ(all[i].size(), 20u);
        EXPECT_EQ(all[i].owner(), static_cast<int>(i));
    }
    EXPECT_EQ(all[245].size(), 400u);
    EXPECT_EQ(all[245].owner(), -1);
    EXPECT_EQ(all[246].size(), 400u);
    EXPECT_EQ(all[246].owner(), 255);

    // by_index takes the owner number, not the position in all(): -1 finds the ground at position
    // 245 and 255 the temporary inventory at 246.
    EXPECT_EQ(&g_inv.by_index(-1), &g_inv.ground());
    EXPECT_EQ(&g_inv.by_index(255), &g_inv.tmp());
    EXPECT_EQ(&g_inv.by_index(0), &g_inv.pc());
    EXPECT_EQ(&g_inv.by_index(12), &g_inv.for_chara(cdata[12]));
    EXPECT_EQ(&g_inv.for_chara(cdata[12]), &all[12]);
    // The first 57 inventories, positions 0 to 56, are global. The map-local ones start at 57 and
    // end with the ground, which leaves the temporary inventory outside both.
    EXPECT_EQ(g_inv.global().size(), 57u);
    EXPECT_EQ(&g_inv.map_local().front(), &all[57]);
    EXPECT_EQ(&g_inv.map_local().back(), &g_inv.ground());
    EXPECT_EQ(all[5].capacity(), std::optional<std::size_t>{20});
}

TEST_F(InventoryTest, LegacyIndexResolvesToTheSlot)
{
    auto ground = put(g_inv.ground(), 1, 1, 5);
    auto tmp = put(g_inv.tmp(), 1, 1, 5);
    auto mine = put(g_inv.pc(), 1, 1, 5);
    auto other = put(g_inv.for_chara(cdata[9]), 1, 1, 19);
    // A legacy index is ((owner + 1) << 18) + slot. The ground has owner -1, so its upper part is
    // 0 and index 5 is simply its slot 5; character 9 uses 10 << 18, and the temporary inventory
    // 256 << 18.
    EXPECT_TRUE(g_inv[5] == ground);
    EXPECT_TRUE(g_inv[(256 << 18) + 5] == tmp);
    EXPECT_TRUE(g_inv[(1 << 18) + 5] == mine);
    EXPECT_TRUE(g_inv[(10 << 18) + 19] == other);
    EXPECT_TRUE(g_inv[other->global_index()] == other);

    // An empty slot within range and a bad address fail differently. Ground slot 6 exists but
    // holds nothing, so the optional error is thrown; slot 20 of a 20-slot inventory and the
    // unknown owner 299 are out of range.
    EXPECT_THROW(g_inv[6], eobject::bad_optional_error);
    EXPECT_THROW(g_inv[(10 << 18) + 20], std::out_of_range);
    EXPECT_THROW(g_inv[(300 << 18)], std::out_of_range);
}

TEST_F(InventoryTest, WeightsCountAndIteration)
{
    auto& inv = g_inv.for_chara(cdata[6]);
    put(inv, 1, 3, 4)->weight = 150;
    put(inv, 2, 2, 9)->weight = -1000;
    // Weight is multiplied by the number of pieces, 3 x 150 = 450. A negative weight marks cargo,
    // which is left out of that sum and totalled as a positive one, 2 x 1000 = 2000. inv_count
    // counts occupied slots, not the five pieces.
    EXPECT_EQ(inv_weight(inv), 450);
    EXPECT_EQ(inv_cargo_weight(inv), 2000);
    EXPECT_EQ(inv_count(inv), 2);

    std::vector<int> slots;
    for (const auto& item : inv)
    {
        slots.push_back(item->index);
        item->remove(); // removing while walking is safe
    }
    // The walk skips empty slots and goes in slot order; removing the item in slot 4 must not keep
    // it from reaching slot 9.
    EXPECT_EQ(slots, (std::vector<int>{4, 9}));
    EXPECT_EQ(inv_count(inv), 0);
}

TEST_F(InventoryTest, FreeSlots)
{
    auto& inv = g_inv.for_chara(cdata[6]);
    put(inv, 1, 1, 0);
    put(inv, 1, 1, 2);
    // Slots 0 and 2 are taken, so the lowest free one is 1.
    EXPECT_EQ(inv.get_free_slot()->index, 1u);
    fill(inv, 1);
    EXPECT_FALSE(inv.has_free_slot());
    EXPECT_FALSE(inv_get_free_slot(inv));
    // A full character inventory is not compressed: the call gives no slot, and all 20 items are
    // still there afterwards.
    EXPECT_FALSE(inv_make_free_slot(inv));
    EXPECT_EQ(inv_count(inv), 20);
}

TEST_F(InventoryTest, FullGroundIsCompressedWithAMessage)
{
    fill(g_inv.ground(), 1);
    // Drops the events recorded while filling, so that the count of eleven removals below comes
    // from the compression alone.
    announcements.clear();
    const auto slot = inv_make_free_slot(g_inv.ground());
    ASSERT_TRUE(slot);
    // The returned slot has already been emptied, so the caller can use it at once.
    EXPECT_FALSE(Inventory::at(*slot));
    // Without the Lua environment the store has no texts: the marker names the
    // key.
    EXPECT_EQ(
        messages,
        (std::vector<std::string>{"<Unknown ID: core.item.items_are_destroyed>"}));
    EXPECT_EQ(count_events("core.item_removed"), 11);
}

TEST_F(InventoryTest, ForcedSlotNeverTakesAnEquippedItem)
{
    auto& inv = g_inv.for_chara(cdata[8]);
    // The victim is drawn at random. Trying several seeds shows that the result depends on which
    // items are equipped and not on a lucky draw.
    for (std::uint64_t seed = 1; seed <= 5; ++seed)
    {
        fill(inv, 1);
        for (const auto& item : inv)
        {
            // A body_part of 0 means not equipped. The item in slot 13 is therefore the one
            // candidate, and the other 19 have values from 100 upwards.
            item->body_part = item->index == 13 ? 0 : 100 + item->index;
        }
        auto target = g_inv[(9 << 18) + 13];
        // The owner's ai_item refers to the item about to be destroyed. The forced removal has to
        // clear it as well, or the character would keep a reference to an item with no pieces.
        cdata[8].ai_item = target;
        announcements.clear();

        randomize(static_cast<std::int64_t>(seed));
        const auto slot = inv_make_free_slot_force(inv);
        ASSERT_TRUE(slot);
        EXPECT_EQ(slot->index, 13u);
        EXPECT_EQ(target->number, 0);
        EXPECT_FALSE(cdata[8].ai_item);
        EXPECT_EQ(count_events("core.item_removed"), 1);
        inv.clear();
    }
}

TEST_F(InventoryTest, ForcedSlotOfAFullyEquippedInventoryIsNone)
{
    auto& inv = g_inv.for_chara(cdata[8]);
    fill(inv, 1);
    for (const auto& item : inv)
    {
        item->body_part = 100 + item->index;
    }
    announcements.clear();
    // With no unequipped candidate the call must give up with an empty result, and neither remove
    // an item nor announce anything.
    EXPECT_FALSE(inv_make_free_slot_force(inv));
    EXPECT_EQ(inv_count(inv), 20);
    EXPECT_TRUE(announcements.empty());
}

TEST_F(InventoryTest, CompressionOfPreciousItemsRemovesOneRandomItem)
{
    auto& ground = g_inv.ground();
    fill(ground, 1);
    for (const auto& item : ground)
    {
        // Precious items are passed over by the compression passes, so with every item flagged
        // nothing can be freed that way and one randomly chosen item has to go.
        item->set_flag(ItemFlag::is_precious);
    }
    announcements.clear();
    randomize(std::int64_t{42});
    const auto slot = inv_compress(ground);
    EXPECT_FALSE(Inventory::at(slot));
    EXPECT_EQ(inv_count(ground), 399);
    EXPECT_EQ(count_events("core.item_removed"), 1);

    // Seeding again with 42 and drawing once gives the same slot. This pins that the fallback uses
    // inv_get_random_slot and that the passes before it consume no random numbers.
    randomize(std::int64_t{42});
    EXPECT_EQ(slot, inv_get_random_slot(ground));
}

TEST_F(InventoryTest, CompressionStopsAfterTheEleventhRemoval)
{
    auto& ground = g_inv.ground();
    for (int i = 0; i < 400; ++i)
    {
        auto item = put(ground, 1, 1);
        // Slots 0 to 19 are cheap enough for the first pass; the rest only
        // for later passes.
        item->value = i < 20 ? 100 : 100000;
    }
    // The first pass can take slots 0 to 19 but ends after slots 0 to 10, which leaves 400 - 11 =
    // 389 items. The result is the lowest slot freed, 0.
    const auto slot = inv_compress(ground);
    EXPECT_EQ(inv_count(ground), 389);
    EXPECT_EQ(slot.index, 0u);
    // Slots 11 to 19 are as cheap as the removed ones, so their survival shows that the limit
    // applies in the middle of a pass.
    for (int i = 11; i < 400; ++i)
    {
        EXPECT_TRUE(ground.slot(static_cast<std::size_t>(i))) << i;
    }
}

TEST_F(InventoryTest, StackingMovesPiecesOntoAnEqualStack)
{
    auto& inv = g_inv.for_chara(cdata[7]);
    // One requested amount with the piece counts expected afterwards, starting from a stack of 3
    // and an item of 2.
    struct Case
    {
        std::optional<int> amount;
        int stack_after;
        int item_after;
    };
    // No amount moves everything, 3 + 2 = 5. A negative amount is treated as zero, so -4 leaves 3
    // and 2.
    const Case cases[] = {
        {std::nullopt, 5, 0},
        {1, 4, 1},
        // More than the item has: only its own pieces move.
        {5, 5, 0},
        {-4, 3, 2},
    };
    for (const auto& c : cases)
    {
        inv.clear();
        auto stack = put(inv, 40, 3, 2);
        auto item = put(inv, 40, 2, 6);
        item->quality = Quality::good; // not compared
        const auto [stacked, result] = inv_stack(inv, item, false, c.amount);
        // The flag reports that a matching stack was found, not that pieces moved: it is true for
        // the amount -4 too.
        EXPECT_TRUE(stacked);
        EXPECT_TRUE(result == stack);
        EXPECT_EQ(stack->number, c.stack_after);
        EXPECT_EQ(item->number, c.item_after);
    }
}

TEST_F(InventoryTest, StackingMessageNamesTheStackAndItsCount)
{
    // The Lua side of the store answers with what it was asked.
    lua::lua = std::make_unique<lua::LuaEnv>(quarn::lua::api::game_host());
    auto& i18n_manager = lua::lua->get_i18n_manager();
    // Replaces the text lookup with a stub that keeps the key and arguments in the environment,
    // where the checks below read them back.
    i18n_manager.safe_script(
        "get_optional = function(key, args) seen_key, seen_args = key, args "
        "return 'Stacked.' end",
        i18n_manager.env());

    auto& inv = g_inv.for_chara(cdata[7]);
    auto stack = put(inv, 40, 3, 2);
    auto item = put(g_inv.ground(), 40, 2);
    // The item lies on the ground while the stack is in the character's inventory: the search
    // covers the inventory passed in, not the one holding the item.
    inv_stack(inv, item, true);
    EXPECT_EQ(messages, (std::vector<std::string>{"Stacked."}));
    const auto& env = i18n_manager.env();
    EXPECT_EQ(env.raw_get<std::string>("seen_key"), "core.item.stacked");
    const auto args = env.raw_get<lua::Table>("seen_args");
    EXPECT_EQ(args.raw_length(), 2u);
    EXPECT_TRUE(args.raw_get<ItemRef>(1) == stack);
    // The count is the one after the merge, 3 + 2 = 5.
    EXPECT_EQ(args.raw_get<int>(2), 5);
    // The environment is global, and other tests expect the missing-text markers that appear
    // without it.
    lua::lua.reset();
}

TEST_F(InventoryTest, StackingRefusals)
{
    auto& inv = g_inv.for_chara(cdata[7]);
    // Different fields.
    put(inv, 40, 3)->curse_state = CurseState::blessed;
    auto plain = put(inv, 40, 1);
    EXPECT_FALSE(inv_stack(inv, plain).first);

    // Special quality by category of the kind.
    define_item_kind(41, 50000);
    define_item_kind(42, 52000);
    // Only the added item is of special quality. Category 50000 refuses the merge, 52000 allows
    // it, and kind 43, which is not defined here, is refused too.
    for (int kind : {41, 42, 43})
    {
        auto stack = put(inv, kind, 1);
        auto item = put(inv, kind, 1);
        item->quality = Quality::special;
        const bool stacked = inv_stack(inv, item).first;
        EXPECT_EQ(stacked, kind == 42) << kind;
    }
}

TEST_F(InventoryTest, SmallMedalsStackByPlace)
{
    auto& ground = g_inv.ground();
    auto a = put(ground, 622, 1);
    a->pos = {1, 1};
    auto b = put(ground, 622, 1);
    b->pos = {2, 1};
    // On the ground the position decides: (2, 1) does not join (1, 1). Once the places agree, a
    // different value is no obstacle.
    EXPECT_FALSE(inv_stack(ground, b).first);
    b->pos = {1, 1};
    b->value = 77;
    EXPECT_TRUE(inv_stack(ground, b).first);
    EXPECT_EQ(a->number, 2);

    auto& inv = g_inv.for_chara(cdata[3]);
    auto c = put(inv, 622, 1);
    auto d = put(inv, 622, 1);
    d->pos = {9, 9};
    d->value = 5;
    d->curse_state = CurseState::cursed;
    // In a character's inventory the position plays no part, and neither the value nor the curse
    // state keeps these items apart.
    EXPECT_TRUE(inv_stack(inv, d).first);
    EXPECT_EQ(c->number, 2);
}

TEST_F(InventoryTest, MoveAllHandsTheSlotsOver)
{
    auto& from = g_inv.for_chara(cdata[20]);
    auto& to = g_inv.tmp();
    auto first = put(from, 1, 1, 3);
    first->body_part = 104;
    auto second = put(from, 2, 1, 17);
    auto left_behind = put(to, 3, 1, 50);
    // The id is read now because destroying the item can clear the field, as ClearingForgetsTheIds
    // shows.
    const auto left_id = left_behind->object_id;
    announcements.clear();

    Inventory::move_all(from, to);
    // The destination takes over the slot count as well as the items, so the temporary inventory
    // shrinks from 400 to 20 slots. Items keep their slot numbers but lose their body part, 104
    // becoming 0.
    EXPECT_EQ(to.size(), 20u);
    EXPECT_EQ(from.size(), 20u);
    EXPECT_EQ(inv_count(from), 0);
    EXPECT_TRUE(to.slot(3) == first);
    EXPECT_TRUE(to.slot(17) == second);
    EXPECT_EQ(first->inventory, &to);
    EXPECT_EQ(first->index, 3);
    EXPECT_EQ(first->body_part, 0);
    EXPECT_TRUE(announcements.empty());
    // Whatever the destination held before is destroyed and its id dropped from the table, without
    // an announcement.
    EXPECT_EQ(left_behind->number, 0);
    EXPECT_FALSE(eobject::IdTable<Item>::instance().get(left_id));

    // Give the temporary inventory its own slot count back for the other
    // tests.
    Inventory replacement{400, Inventory::tmp_owner};
    Inventory::move_all(replacement, to);
    EXPECT_EQ(to.size(), 400u);
}



TEST_F(InventoryTest, ClearingForgetsTheIds)
{
    auto& inv = g_inv.for_chara(cdata[30]);
    auto item = put(inv, 1, 4, 2);
    const auto id = item->object_id;
    announcements.clear();

    inv.clear();
    EXPECT_TRUE(announcements.empty());
    // The local reference keeps the object readable after the clear, but it is detached: no
    // pieces, index -1, no inventory and a nil id.
    EXPECT_EQ(item->number, 0);
    EXPECT_EQ(item->index, -1);
    EXPECT_EQ(item->inventory, nullptr);
    EXPECT_TRUE(item->object_id.is_nil());
    EXPECT_FALSE(inv.slot(2));

    // A saved reference to it now reads back as empty.
    OptionalItemRef saved;
    saved.load_id(id);
    eobject::resolve_pending_ids<Item>();
    EXPECT_FALSE(saved);
}

TEST_F(InventoryTest, ExchangeSwapsPlacesAcrossInventories)
{
    auto& a_inv = g_inv.for_chara(cdata[10]);
    auto a = put(a_inv, 1, 1, 1);
    auto b = put(g_inv.pc(), 2, 1, 150);
    Inventory::exchange(a, b);
    // Both the slots and the items' own index and inventory fields must change together. Slot 150
    // fits because the player's inventory has 200 slots.
    EXPECT_TRUE(g_inv.pc().slot(150) == a);
    EXPECT_TRUE(a_inv.slot(1) == b);
    EXPECT_EQ(a->index, 150);
    EXPECT_EQ(a->inventory, &g_inv.pc());
    EXPECT_EQ(b->index, 1);
    // Exchanging an item with itself must leave it in place.
    Inventory::exchange(a, a);
    EXPECT_TRUE(g_inv.pc().slot(150) == a);
}

TEST_F(InventoryTest, RandomSlotIsUniformOverAllSlots)
{
    randomize(std::int64_t{3});
    std::set<std::size_t> seen;
    // This inventory was given no items, so empty slots must be drawn too. With about 100 draws
    // expected per slot, all 20 turn up.
    for (int i = 0; i < 2000; ++i)
    {
        const auto slot = inv_get_random_slot(g_inv.for_chara(cdata[1]));
        ASSERT_LT(slot.index, 20u);
        seen.insert(slot.index);
    }
    EXPECT_EQ(seen.size(), 20u);
    Inventory single{1, 5};
    EXPECT_EQ(inv_get_random_slot(single).index, 0u);
}

TEST_F(InventoryTest, TemporaryInventoryFiles)
{
    // The files are the working folder's, in a scratch program folder.
    quarn::testing::TempDir folder;
    filesystem::testing::override_program_folder(folder.path());
    boost::filesystem::create_directories(folder.path() / "tmp");
    save_fs_clear();

    // No file yet: opening empties the temporary inventory.
    put(g_inv.tmp(), 5, 1);
    inv_open_tmp_inv("shop3.s2");
    EXPECT_EQ(inv_count(g_inv.tmp()), 0);

    // Closing keeps the items in the file and empties the inventory;
    // opening brings them back.
    put(g_inv.tmp(), 5, 3);
    inv_close_tmp_inv("shop3.s2");
    EXPECT_EQ(inv_count(g_inv.tmp()), 0);
    EXPECT_TRUE(boost::filesystem::exists(folder.path() / "tmp" / "shop3.s2"));
    EXPECT_EQ(save_fs_status("shop3.s2"), FileStatus::added);
    inv_open_tmp_inv("shop3.s2");
    ASSERT_EQ(inv_count(g_inv.tmp()), 1);
    for (const auto& item : g_inv.tmp())
    {
        EXPECT_EQ(item->id, ItemId{5});
        EXPECT_EQ(item->number, 3);
    }
    // Another file is another inventory.
    inv_open_tmp_inv("shop4.s2");
    EXPECT_EQ(inv_count(g_inv.tmp()), 0);

    put(g_inv.tmp(), 5, 1);
    inv_close_tmp_inv_no_physical_file();
    EXPECT_EQ(inv_count(g_inv.tmp()), 0);
    save_fs_clear();
    // The folder override outlives the test object, so it is removed here.
    filesystem::testing::override_program_folder(std::nullopt);
}
