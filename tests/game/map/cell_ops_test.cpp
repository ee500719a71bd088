/*
 * Checks the cell operations on small maps: packing feats into one word, querying and searching
 * cells, moving characters, reading item stacks and choosing tile chips. Several operations answer
 * through globals such as feat, rtval and cellaccess, so a test calls the operation first and
 * reads those right after. Characters are recorded in a cell as index plus one, with 0 for an
 * empty cell.
 */
#include "game/item/inventory.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_fixture.hpp"

namespace quarn::testing
{

TEST_F(MapTest, FeatSetKeepsThePartsGivenAsMinusOne)
{
    open(3, 3);
    // In decimal, the last three digits hold the feat's id and the next part starts at the
    // thousands: 12345 is id 345 with 12. Replacing that 12 by 5 gives 5 x 1000 + 345 = 5345.
    cell_data.at(1, 1).feat_word = 12345;
    EXPECT_EQ(cell_featset(1, 1, -1, 5, -1, -1), 5345);
    EXPECT_EQ(cell_featset(1, 1, -1, -1, -1, -1), 5345);
    cell_featset(1, 1, 40, -1, 3, 2);
    cell_featread(1, 1);
    EXPECT_EQ(feat(0), 40);
    EXPECT_EQ(feat(1), 5);
    EXPECT_EQ(feat(2), 3);
    EXPECT_EQ(feat(3), 2);
    cell_featclear(1, 1);
    EXPECT_EQ(cell_data.at(1, 1).feat_word, 0);
}

TEST_F(MapTest, CellCheckReportsAccessCharacterAndFeat)
{
    // The row is five cells wide, so x = -1 and x = 5 test both edges. The open door at x = 1 is
    // the one passable case; the closed door at x = 2 reports the same feat without access.
    draw({"./+#p"});
    struct Case
    {
        int x;
        int access, chara, feat;
    };
    cell_data.at(0, 0).chara_plus_one = 6;
    for (const auto& c : std::vector<Case>{
             {-1, 0, -1, -1},
             {5, 0, -1, -1},
             {0, 0, 5, -1},
             {1, 1, -1, door_feat},
             {2, 0, -1, door_feat},
             {3, 0, -1, -1},
             {4, 0, -1, -1},
         })
    {
        cell_check(c.x, 0);
        EXPECT_EQ(cellaccess, c.access) << c.x;
        EXPECT_EQ(cellchara, c.chara) << c.x;
        EXPECT_EQ(cellfeat, c.feat) << c.x;
    }
}

TEST_F(MapTest, FindSpaceTakesTheRightmostFreeCellOfTheFirstRow)
{
    draw({
        "#####",
        "##.##",
        "#.#.#",
        "#####",
    });
    // Occupying (2, 1) rules out the free cell of the upper row. Row 2 then offers x = 1 and x =
    // 3, and the right one is taken.
    cell_data.at(2, 1).chara_plus_one = 3;
    // The marker -7 shows whether rtval was written: a failed search must leave it alone.
    rtval(0) = -7;
    EXPECT_TRUE(cell_findspace(2, 2, 1));
    EXPECT_EQ(rtval(0), 3);
    EXPECT_EQ(rtval(1), 2);
    draw({"###", "###"});
    rtval(0) = -7;
    EXPECT_FALSE(cell_findspace(0, 0, 1));
    EXPECT_EQ(rtval(0), -7);
}

TEST_F(MapTest, CharactersMoveSwapAndTheMountStaysWithThePlayer)
{
    open(6, 6);
    auto& player = cdata[0];
    auto& other = cdata[60];
    cell_setchara(player, 1, 1);
    cell_setchara(other, 3, 1);
    EXPECT_EQ(cell_data.at(1, 1).chara_plus_one, 1);

    cell_movechara(player, 2, 2);
    EXPECT_EQ(player.position, (Position{2, 2}));
    EXPECT_EQ(cell_data.at(1, 1).chara_plus_one, 0);
    EXPECT_EQ(cell_data.at(2, 2).chara_plus_one, 1);

    // Moving onto an occupied cell swaps the two, so the other character lands on (2, 2), stored
    // as 60 + 1 = 61.
    cell_movechara(player, 3, 1);
    EXPECT_EQ(player.position, (Position{3, 1}));
    EXPECT_EQ(other.position, (Position{2, 2}));
    EXPECT_EQ(cell_data.at(2, 2).chara_plus_one, 61);

    auto& mount = cdata[5];
    game_data.mount = 5;
    // The mount shares the rider's position but is not entered in the cell. It can neither swap
    // with its rider nor move by itself; it follows when the rider moves.
    mount.position = player.position;
    EXPECT_FALSE(cell_swap(player, mount));
    EXPECT_FALSE(cell_swap(mount, Position{4, 4}));
    EXPECT_TRUE(cell_swap(player, Position{4, 4}));
    EXPECT_EQ(mount.position, (Position{4, 4}));
    EXPECT_EQ(cell_data.at(3, 1).chara_plus_one, 0);
    EXPECT_TRUE(cell_swap(player, other));
    EXPECT_EQ(player.position, (Position{2, 2}));
    EXPECT_EQ(mount.position, (Position{2, 2}));
}

TEST_F(MapTest, ItemStacksOnACell)
{
    open(4, 4);
    auto& ground = g_inv.ground();
    ground.clear();
    for (int i = 0; i < 2; ++i)
    {
        auto item = Inventory::create(*ground.get_free_slot());
        item->pos = {2, 2};
        item->set_number(1);
    }
    cell_data.at(2, 2).shown_items = shown_items_of({0, 1});
    EXPECT_EQ(cell_count_exact_item_stacks({2, 2}), 2);
    EXPECT_FALSE(cell_get_item_if_only_one({2, 2}));
    // Both items still lie at (2, 2), so it is the cell's shown list, naming slot 1, that decides
    // the answer.
    cell_data.at(2, 2).shown_items = shown_items_of({1});
    ASSERT_TRUE(cell_get_item_if_only_one({2, 2}));
    EXPECT_EQ(cell_get_item_if_only_one({2, 2}).unwrap(), ground.slot(1).unwrap());
    ground.clear();
}

TEST_F(MapTest, TileKindsDrawFromTheirTable)
{
    // The first entry is the base chip, the second the number of variants and the third turns
    // variation on: 5 with 3 variants gives 5, 6 and 7. With the third at 0, the base comes back
    // each time.
    tile_wall(0) = 5;
    tile_wall(1) = 3;
    tile_wall(2) = 1;
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(cell_get_type(TileKind::wall));
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7}));
    tile_wall(2) = 0;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(cell_get_type(TileKind::wall), 5);
}

} // namespace quarn::testing
