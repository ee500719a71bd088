/*
 * Checks how items come into being: by a given kind or by a random draw, into the player's or a
 * character's inventory or onto the map. The kinds are registered by each test, and the request is
 * shaped by globals such as fixlv, objlv, flttypemajor, flttypeminor and nostack. Creation reads
 * these and may change them, so the order of setting, creating and checking matters. Seeds given
 * to randomize() make the draws repeatable, and the checks use ranges where the exact draw does
 * not matter.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/random.hpp"
#include "game/item/item_create.hpp"
#include "game/item/item_db.hpp"
#include "game/item/item_stats_table.hpp"
#include "game/item/randomgen.hpp"
#include "item_fixture.hpp"

using namespace quarn;

namespace
{

// Adds nothing to ItemTest; the separate type gives these tests a suite name of their own.
class ItemCreateTest : public quarn::testing::ItemTest
{
};

} // namespace

TEST_F(ItemCreateTest, CreationByIdGivesDataStatsThenTableRowAndAnnouncesOnceWithBasicStats)
{
    auto wand = kind(19, 56000);
    wand.value = 700;
    wand.weight = 80;
    wand.dice_x = 1;
    add(wand);
    material(1, 100, 100);

    // Copies of the fields at the moment of the event. The item goes on changing after it is
    // announced, so keeping the reference would show only the final values.
    struct Seen
    {
        int number;
        Quality quality;
        int value;
    };
    std::vector<Seen> seen;
    lua_events.on_item = [&](std::string_view event, const ItemRef& item) {
        if (event == seams::item_created_event)
            seen.push_back({item->number, item->quality, item->value});
    };

    fixlv = 3;
    randomize(11);
    const auto item = itemcreate_player_inv(19, 0).unwrap();

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].number, 1);
    // The event comes before the quality is settled: the listener sees none here, while the
    // finished item below is good.
    EXPECT_EQ(seen[0].quality, Quality::none);
    EXPECT_EQ(seen[0].value, 700);

    EXPECT_EQ(item->id, ItemId{19});
    EXPECT_EQ(item->weight, 80);
    EXPECT_EQ(item->dice_x, 1);
    // Charges of base 12: 12 + rnd(12) - rnd(12).
    EXPECT_TRUE(item->has_flag(ItemFlag::has_charge));
    // rnd(12) gives 0 to 11, so the ends are 12 + 0 - 11 = 1 and 12 + 11 - 0 = 23.
    EXPECT_GE(item->count, 1);
    EXPECT_LE(item->count, 23);
    // Categories above 51999 end at quality good.
    EXPECT_EQ(item->quality, Quality::good);
    EXPECT_GT(item->turn, 0);
    EXPECT_EQ(itemmemory(1, 19), 1);
}

TEST_F(ItemCreateTest, SpecialKindsTakeTheirFixedEnchantmentsAndLeaveAnOracleLine)
{
    auto sword = kind(63, 10000, 10002);
    sword.value = 5000;
    add(sword);
    randomize(3);
    const auto item = itemcreate_player_inv(63, 0).unwrap();
    EXPECT_EQ(item->quality, Quality::special);
    EXPECT_EQ(item->curse_state, CurseState::none);
    EXPECT_EQ(item->skill, 107);
    EXPECT_EQ(item->identify_difficulty, 500);
    EXPECT_TRUE(item->has_flag(ItemFlag::is_precious));
    // Gathered into a set because only the presence of the five ids counts, not their order or any
    // further enchantments.
    std::set<int> ids;
    for (const auto& e : item->enchantments)
        ids.insert(e.id);
    for (const int id : {32, 38, 34, 20060, 80025})
        EXPECT_TRUE(ids.count(id)) << id;
    EXPECT_EQ(artifactlocation.size(), 1u);
    // The special quality stays in the filter for the next creation.
    EXPECT_EQ(fixlv, 6);
}

TEST_F(ItemCreateTest, AFilterMatchingNothingFallsBackToKindTwentyFiveAfterARetry)
{
    add(kind(600, 52000));
    flttypemajor = 99000;
    const int level = objlv;
    const auto item = itemcreate_player_inv(0, 0).unwrap();
    EXPECT_EQ(item->id, ItemId{25});
    // The retry raises the object level by 10 and clears fltselect, and both changes remain in the
    // globals after the creation.
    EXPECT_EQ(objlv, level + 10);
    EXPECT_EQ(fltselect, 0);

    // An altar request that finds nothing becomes the altar kind.
    auto altar = kind(501, 60002);
    add(altar);
    flttypemajor = 60002;
    EXPECT_EQ(itemcreate_player_inv(0, 0).unwrap()->id, ItemId{501});
}

TEST_F(ItemCreateTest, RandomKindsFollowTheFilterAndTheirWeights)
{
    auto common = kind(600, 52000, 52001);
    // With no type filter, 600 and 601 are both candidates, but a weight of 900000 against 1 makes
    // 600 win nearly every draw. Kind 602 is shut out by its level of 50, whatever its weight.
    common.rarity = 900000;
    add(common);
    auto rare = kind(601, 52000, 52002);
    rare.rarity = 1;
    add(rare);
    auto deep = kind(602, 52000, 52001);
    deep.level = 50;
    add(deep);
    auto tagged = kind(603, 53000);
    tagged.tags = "/fest/sweet/";
    add(tagged);

    randomize(5);
    std::map<int, int> drawn;
    for (int i = 0; i < 200; ++i)
        ++drawn[get_random_item_id()];
    EXPECT_EQ(drawn.count(602), 0u); // above the object level
    EXPECT_GT(drawn[600], 150);

    flttypeminor = 52002;
    // The minor type leaves 601 as the one candidate, so even a weight of 1 is always drawn.
    EXPECT_EQ(get_random_item_id(), 601);
    flttypeminor = 0;
    // The text is split at the slashes and each piece is wrapped in slashes again. Kind 603 must
    // contain both pieces, but their order is free: its tags name fest before sweet.
    fltn("sweet/fest");
    EXPECT_EQ(filtermax, 2);
    EXPECT_EQ(filtern(0), "/sweet/");
    EXPECT_EQ(filtern(1), "/fest/");
    EXPECT_EQ(get_random_item_id(), 603);
    // A trailing slash adds an empty piece that no tag list contains.
    filtermax = 0;
    fltn("fest/");
    EXPECT_EQ(filtermax, 2);
    EXPECT_EQ(filtern(1), "//");
    EXPECT_EQ(get_random_item_id(), 25);
}

TEST_F(ItemCreateTest, GroundCreationAtAGivenCellStacksAndRandomCellsAvoidItems)
{
    // Junk: never cursed, so that two pieces are always equal.
    auto pebble = kind(600, 64000);
    add(pebble);
    auto first = itemcreate_map_inv(600, 5, 6, 2).unwrap();
    EXPECT_EQ(first->pos, (Position{5, 6}));
    EXPECT_EQ(first->number, 2);
    // Same kind and same cell: the new pieces join the lying stack, 2 + 3 = 5, and the returned
    // reference is that stack, not a new item.
    auto second = itemcreate_map_inv(600, 5, 6, 3).unwrap();
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->number, 5);
    EXPECT_EQ(inv_count(g_inv.ground()), 1);

    randomize(9);
    for (int i = 0; i < 30; ++i)
    {
        // Set on each pass because a creation puts it back to 0, as the check after the loop
        // shows.
        nostack = 1;
        // Coordinates of -1 ask for a random cell. The draw keeps at least 2 away from the low
        // edges and passes over cells that already hold an item, such as (5, 6).
        auto item = itemcreate_map_inv(600, -1, -1, 0).unwrap();
        EXPECT_NE(item->pos, (Position{5, 6}));
        EXPECT_GE(item->pos.x, 2);
        EXPECT_GE(item->pos.y, 2);
    }
    EXPECT_EQ(nostack, 0);
}

TEST_F(ItemCreateTest, ARandomCellRefusedForItsItemsIsLeftInTheCandidateCell)
{
    // Every cell a random placement draws on a 4 x 4 map holds an item:
    // the creation gives up, leaving its last candidate in sx(0), sy(0).
    add(kind(600, 64000));
    const int width = map_data.width;
    const int height = map_data.height;
    // On a 4 x 4 map a random coordinate can only be 2 or 3, so the four cells filled below are
    // all there are. The real size is kept and put back at the end, because map_data is shared.
    map_data.width = map_data.height = 4;
    for (const auto& cell : {Position{2, 2}, Position{2, 3}, Position{3, 2}, Position{3, 3}})
        ASSERT_TRUE(itemcreate_map_inv(600, cell, 1));
    // -7 is no cell that could be drawn, so finding 2 or 3 afterwards proves that the creation
    // wrote its candidate here.
    sx(0) = sy(0) = -7;
    randomize(9);
    EXPECT_FALSE(itemcreate_map_inv(600, -1, -1, 0));
    EXPECT_TRUE(sx(0) == 2 || sx(0) == 3) << sx(0);
    EXPECT_TRUE(sy(0) == 2 || sy(0) == 3) << sy(0);
    map_data.width = width;
    map_data.height = height;
}

TEST_F(ItemCreateTest, GoldBecomesACharactersMoneyButStaysAnItemOnTheGround)
{
    add(kind(54, 68000));
    auto& shopkeeper = cdata[60];
    shopkeeper.level = 4;
    randomize(1);
    const auto removed = itemcreate_chara_inv(shopkeeper, 54, 0).unwrap();
    // The gold item has been turned into the character's money: the returned reference is still
    // there to read, but its number is 0 and the inventory holds nothing.
    EXPECT_EQ(removed->number, 0);
    EXPECT_GT(shopkeeper.gold, 0);
    EXPECT_EQ(inv_count(g_inv.for_chara(shopkeeper)), 0);

    const auto on_ground = itemcreate_map_inv(54, 3, 3, 250).unwrap();
    EXPECT_EQ(on_ground->number, 250);
    EXPECT_EQ(on_ground->identify_state, IdentifyState::completely);
}

TEST_F(ItemCreateTest, RawFoodOfAKnownFoodTypeRotsAtItsShelfLifeFromNow)
{
    auto meat = kind(177, 57000);
    meat.material = 35;
    add(meat);
    material(35, 100, 100);
    game_data.date = DateTime{517, 8, 12, 16, 0, 0};
    const auto item = itemcreate_player_inv(177, 0).unwrap();
    EXPECT_EQ(item->param1, 3000);
    // Time in hours, with months of 30 days: a year is 8640 and a month 720. The date comes to
    // 4472944, and the shelf life of 72 makes it 4473016.
    EXPECT_EQ(item->param3, 517 * 8640 + 8 * 720 + 12 * 24 + 16 + 72);

    // Food type 0: the shelf life stays as the table set it.
    auto bread = kind(600, 57000);
    bread.material = 35;
    add(bread);
    EXPECT_EQ(itemcreate_player_inv(600, 0).unwrap()->param3, 0);
}

TEST_F(ItemCreateTest, NoSlotMeansNoItemAndNoEvent)
{
    add(kind(600, 52000));
    auto& npc = cdata[70];
    fill(g_inv.for_chara(npc), 600);
    // Forgets whatever was announced up to here, so that the count below covers the refused
    // creation alone.
    announcements.clear();
    EXPECT_FALSE(itemcreate_chara_inv(npc, 600, 0));
    EXPECT_EQ(count_events("core.item_created"), 0);
}

TEST_F(ItemCreateTest, TheStatsTableCoversItsKindsOnly)
{
    int rows = 0;
    for (int id = 0; id <= 800; ++id)
        rows += stats_table_has_row(id) ? 1 : 0;
    // The number of ids from 0 to 800 that have a row. Adding a row to the table or taking one out
    // means changing this number too.
    EXPECT_EQ(rows, 400);

    // Kind 664's one enchantment has a drawn power of 400 to 1399.
    auto elixir = kind(664, 52000);
    add(elixir);
    randomize(2);
    for (int i = 0; i < 20; ++i)
    {
        nostack = 1;
        auto item = itemcreate_player_inv(664, 0).unwrap();
        // fixeditemenc still holds the id and power used by the last creation, so it is read
        // straight after each one.
        EXPECT_EQ(fixeditemenc(0), 10018);
        EXPECT_GE(fixeditemenc(1), 400);
        EXPECT_LE(fixeditemenc(1), 1399);
        item->remove();
    }
}

TEST_F(ItemCreateTest, AMonsterBallHoldsCreaturesUpToALevelDrawnFromTheObjectLevel)
{
    add(kind(685, 59000));
    material(1, 100, 100);
    for (int seed = 0; seed < 20; ++seed)
    {
        randomize(seed);
        // Sets the object level to 12 again for each ball, so that one creation cannot affect the
        // limits of the next.
        flt(12, 0);
        const auto ball = itemcreate_player_inv(685, 0).unwrap();
        EXPECT_GE(ball->param2, 1);
        // One above the object level of 12. The value follows from the drawn level: level 1 gives
        // 101 * 1 + 2000 = 2101, and level 13 gives 113 * 13 + 2000 = 3469.
        EXPECT_LE(ball->param2, 13);
        EXPECT_EQ(ball->value, (ball->param2 + 100) * ball->param2 + 2000);
        ball->remove();
    }
}
