/*
 * Builds small grids and whole dungeon floors from seeded draws, then checks rules that must hold
 * whatever the dice gave: rooms stay apart, stairs connect, creatures and items fit the floor's
 * filter. The generator works on globals (the room table, map_data, cell_data, the creature slots,
 * the ground inventory), so a case sets those inputs, calls a step and reads the same globals
 * back. Cases for single steps start from blank(), which prepares a grid of a given size;
 * whole-floor cases call new_floor() and let generate_random_dezoz() choose the size. Stair
 * positions are packed as x + y * 1000.
 */
#include <algorithm>
#include <limits>
#include <queue>
#include <set>

#include "app/random.hpp"
#include "chara/chara_fixture.hpp"
#include "database/item_db.hpp"
#include "draw/core_mod_support.hpp"
#include "game/item/inventory.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/chara_filter.hpp"
#include "game/state/game_data.hpp"
#include "game/item/randomgen.hpp"
#include "game/item/random_generation_sets.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/map/chip_data.hpp"
#include "game/map/area_data.hpp"

namespace quarn::testing
{

// A seeded engine and a fresh generator state for each case. The floors
// make their creatures and items for real: the creatures are kinds of the
// test's own, the items (the floor's and what the creatures carry) the core
// mod's, loaded once for the suite.
class MapgenTest : public CoreModMapTest
{
protected:
    // Legacy id of the fixture's creature kind; the hunting field case compares the creatures it
    // finds with it.
    static constexpr int dweller = 600;

    void SetUp() override
    {
        CharaTest::SetUp();
        randomize(12345);
        // These counters are globals and outlive a case, so rooms left by the case before would
        // otherwise still count here.
        roomsum = 0;
        rdroomnum = 0;
        // Level 1 of 10 leaves room below, so a floor gets down stairs by default; cases about the
        // deepest floor set the level to 10 themselves.
        game_data.current_map = 450;
        game_data.current_dungeon_level = 1;
        area_data[450].deepest_level = 10;
        initialize_cell_object_data();
        // The one kind the floors' creature filter draws unless a case
        // adds more.
        add_kind("test.dweller", dweller, 1);
        // A floor's random items are drawn from the dungeon's three
        // category sets; only these are filled (the start-up's full sets
        // also read the mods' books).
        fsetrare.vector() = {60000, 77000};
        fsetitem.vector() = {52000};
        fsetwear.vector() = {10000};
    }

    void TearDown() override
    {
        // The sets, the ground and the pack setting are globals too. They are emptied before the
        // base class tears down, so nothing made here reaches the next suite.
        fsetrare.vector().clear();
        fsetitem.vector().clear();
        fsetwear.vector().clear();
        g_inv.ground().clear();
        // The oracle's record of the special items the floors made.
        artifactlocation.clear();
        creaturepack = 0;
        CharaTest::TearDown();
    }

    // A floor about to be generated: nobody on it, nothing on the ground,
    // a fresh header.
    static void new_floor()
    {
        // Starts at the first map-local slot, so the player and the others in lower slots stay.
        // Assigning a default Character also overwrites the index, which has to equal the slot
        // number again afterwards.
        for (int i = CData::first_map_local; i < CData::max_chara; ++i)
        {
            cdata[i] = Character{};
            cdata[i].index = i;
        }
        g_inv.ground().clear();
        map_data.clear();
    }

    // An empty, initialized grid for calling single generator steps. The order matters:
    // new_floor() clears the header, so size and tileset are written after it, and
    // map_initialize() comes last because it works from them.
    static void blank(int w, int h, int tileset = 0)
    {
        new_floor();
        map_data.width = w;
        map_data.height = h;
        map_data.tileset = tileset;
        map_initialize();
    }


    // Id of the feat at a packed position: 5004 is x 4, y 5. The up stairs read as 10 and the down
    // stairs as 11.
    static int feat_id_at(int packed)
    {
        return decode_feat(cell_data.at(packed % 1000, packed / 1000).feat_word).id;
    }
};

TEST_F(MapgenTest, TilesetsSetTheirFamiliesAndDoors)
{
    map_tileset(8);
    EXPECT_EQ(tile_doorclosed, 728);
    EXPECT_EQ(tile_dooropen, 241);
    EXPECT_EQ(tile_wall(0), 462);
    map_tileset(1);
    // Tileset 1 has no wall tile of its own, and -1 is not a chip that can be looked up.
    EXPECT_EQ(tile_wall(0), -1);
    EXPECT_EQ(tile_fog(1), 4);
    map_tileset(57);
    EXPECT_EQ(tile_default(0), 396);
    EXPECT_EQ(tile_doorclosed, 726);
    // Tileset 4 depends on the world map tile the player stands on. The four values sit on both
    // sides of each limit: 26 and 570 are the first and last that give base 45, while 25 and 571
    // fall back to 0.
    for (const auto& [stood, base, fog] :
         {std::tuple{25, 0, 528}, {26, 45, 532}, {570, 45, 532}, {571, 0, 528}})
    {
        // Has to be set before map_tileset(), which reads it while choosing the tiles.
        game_data.stood_world_map_tile = stood;
        map_tileset(4);
        EXPECT_EQ(tile_default(0), base) << stood;
        EXPECT_EQ(tile_fog(0), fog) << stood;
    }
}

TEST_F(MapgenTest, GridSetUpAndConversion)
{
    // Stale values on purpose: blank() runs map_initialize(), which must cut the 45 rooms asked
    // for down to 30 and forget the room marked as existing.
    rdroomnum = 45;
    roomexist(3) = 1;
    blank(10, 10, 0);
    EXPECT_EQ(rdroomnum, 30);
    EXPECT_EQ(roomexist(3), 0);
    EXPECT_EQ(mef.size(), 200u);

    // Layout codes at the edges of their groups, one per column of the top row. Conversion turns
    // them into tiles of tileset 0: 0 and 1 become 469, 3 becomes one of 33 to 36, while 2, 5 and
    // 99 are kept as they are.
    const int codes[] = {0, 1, 2, 3, 4, 5, 99, 100, 250};
    for (int i = 0; i < 9; ++i)
        cell_data.at(i, 0).chip = codes[i];
    map_converttile();
    EXPECT_EQ(cell_data.at(0, 0).chip, 469);
    EXPECT_EQ(cell_data.at(1, 0).chip, 469);
    EXPECT_EQ(cell_data.at(2, 0).chip, 2);
    EXPECT_GE(cell_data.at(3, 0).chip, 33);
    EXPECT_LE(cell_data.at(3, 0).chip, 36);
    EXPECT_EQ(cell_data.at(5, 0).chip, 5);
    EXPECT_EQ(cell_data.at(6, 0).chip, 99);
    EXPECT_LE(cell_data.at(8, 0).chip, 36);

    blank(50, 50);
    map_randomtile(7, 1);
    int placed = 0;
    for (const auto& cell : cell_data.cells())
        placed += cell.chip == 7;
    // Density 1 hits about one cell in a hundred, here at most 26 of 2,500. Two draws can land on
    // the same cell, so fewer may end up changed and the lower bound leaves room for that.
    EXPECT_LE(placed, 26);
    EXPECT_GE(placed, 20);
}

// The largest density draws twenty cells a cell and stops: a density near
// the top of int would otherwise draw for hours. What it draws is exactly
// what the largest density taken draws.
TEST_F(MapgenTest, SprayingAHugeDensityDrawsAsTheLargestOneTaken)
{
    blank(50, 50);
    // Seeded after blank(), so both runs enter map_randomtile() with the engine in the same state,
    // whatever the set-up drew.
    randomize(7);
    map_randomtile(7, std::numeric_limits<int>::max());
    // The next number drawn serves as a fingerprint of the engine: it matches the second run's
    // when both sprays used the same number of draws.
    const int after_huge = rnd(1000000);
    std::vector<int> huge;
    for (const auto& cell : cell_data.cells())
        huge.push_back(cell.chip);
    // Twenty draws a cell are 50,000 draws over 2,500 cells, so a cell left out is next to
    // impossible, and the seed is fixed besides.
    EXPECT_EQ(std::count(huge.begin(), huge.end(), 7), 2500) << "every cell is hit";

    blank(50, 50);
    randomize(7);
    map_randomtile(7, map_randomtile_max_density);
    EXPECT_EQ(rnd(1000000), after_huge) << "as many draws";
    std::vector<int> largest;
    for (const auto& cell : cell_data.cells())
        largest.push_back(cell.chip);
    EXPECT_EQ(huge, largest);
}

TEST_F(MapgenTest, CellObjectsKeepTheirStartUpTiles)
{
    map_tileset(8);
    // The table was filled in SetUp, and changing the tileset must not rewrite it: row 0 still
    // holds 726 below, although tileset 8 sets the closed door to 728.
    EXPECT_EQ(cellobjdata(0, 5), 10);
    EXPECT_EQ(cellobjdata(3, 5), 232);
    EXPECT_EQ(cellobjdata(0, 13), 21);
    EXPECT_EQ(cellobjdata(3, 13), 733);
    EXPECT_EQ(cellobjdata(3, 0), 726);
    EXPECT_EQ(cellobjdata(0, 20), 0);
}

TEST_F(MapgenTest, RoomsKeepOneFreeCellBetweenThem)
{
    for (int seed = 1; seed <= 20; ++seed)
    {
        randomize(seed);
        blank(48, 36);
        roomsum = 0;
        rdroomsizemin = 3;
        rdroomsizemax = 4;
        // More attempts than the 30 rooms the table takes, so a crowded grid and the limit are
        // both put to the test.
        for (int k = 0; k < 40; ++k)
            map_createroom(1);
        ASSERT_LE(roomsum, 30);
        for (int a = 0; a < roomsum; ++a)
        {
            // Rooms of this kind start on a grid of three columns offset by two: x is 2, 5, 8 and
            // so on.
            EXPECT_EQ((roomx(a) - 2) % 3, 0);
            EXPECT_LT(roomx(a) + roomwidth(a), 48);
            for (int b = a + 1; b < roomsum; ++b)
            {
                // The strict comparison is what demands the free cell. A room at x 2 of width 3
                // covers 2 to 4; a neighbour at 5 would touch it and fail, since 5 < 5 is false,
                // while one at 8 passes. Being apart along one axis is enough.
                const bool apart = roomx(a) + roomwidth(a) < roomx(b) ||
                    roomx(b) + roomwidth(b) < roomx(a) ||
                    roomy(a) + roomheight(a) < roomy(b) ||
                    roomy(b) + roomheight(b) < roomy(a);
                EXPECT_TRUE(apart) << seed << ": rooms " << a << " and " << b;
            }
        }
    }
    // Claims a full table without making the rooms: the next attempt has to be refused before it
    // writes past the last entry.
    roomsum = 30;
    EXPECT_EQ(map_createroom(1), 0);
    blank(20, 20);
    roomsum = 0;
    rdroomsizemin = 8;
    EXPECT_EQ(map_createroom(3), 0);
    EXPECT_EQ(map_createroom(0), 0) << "kind 0 needs floor to hang off";
}

TEST_F(MapgenTest, RoomsAndCorridorsFloorHasItsStairsInsideItsRooms)
{
    for (int seed = 1; seed <= 30; ++seed)
    {
        randomize(seed);
        blank(48, 36);
        roomsum = 0;
        // 1728 / 70 gives 24 rooms, under the limit of 30. It is set after blank(), which may
        // lower an earlier value.
        rdroomnum = 48 * 36 / 70;
        rdroomsizemin = 3;
        rdroomsizemax = 4;
        rdroomentrance = 1;
        rdhiddenpath = 20;
        // A result of 0 means the attempt failed and its stairs can't be relied on, so the seed is
        // passed over.
        if (initialize_random_dezoz_rdtype1() == 0)
            continue;
        const auto inside = [](int packed, int room) {
            const int sx = packed % 1000;
            const int sy = packed / 1000;
            // Leaves out the room's outer ring, which is its wall: a room at x 10 of width 5
            // accepts 11 to 13.
            return sx > roomx(room) && sx < roomx(room) + roomwidth(room) - 1 &&
                sy > roomy(room) && sy < roomy(room) + roomheight(room) - 1;
        };
        EXPECT_TRUE(inside(map_data.stair_up_pos, rdroomupstair)) << seed;
        EXPECT_TRUE(inside(map_data.stair_down_pos, rdroomdownstair)) << seed;
        EXPECT_EQ(feat_id_at(map_data.stair_up_pos), 10);
        EXPECT_EQ(feat_id_at(map_data.stair_down_pos), 11);
    }
}

TEST_F(MapgenTest, MazeIsATreeThroughEverySquare)
{
    blank(26, 26);
    _mclass = 5;
    _bold = 2;
    rdsecond = 0;
    EXPECT_EQ(mapgen_dig_maze(), 24);
    std::set<std::pair<int, int>> floor;
    // Chip 100 marks dug floor at this stage, since the maze step leaves layout codes that have
    // not been converted to tiles.
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 26; ++x)
            if (cell_data.at(x, y).chip == 100)
                floor.insert({x, y});
    // The 25 squares of the maze lie four cells apart, at 4, 8, 12, 16 and 20 on both axes.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_TRUE(floor.count({4 + 4 * c, 4 + 4 * r}));
    // Looks right and down from each cell, so a pair of neighbours is counted once.
    int edges = 0;
    for (const auto& [x, y] : floor)
        edges += floor.count({x + 1, y}) + floor.count({x, y + 1});
    // A flood fill from one floor cell. Inserting into the set doubles as the visited test, so a
    // cell is queued once and the loop ends.
    std::set<std::pair<int, int>> seen{*floor.begin()};
    std::queue<std::pair<int, int>> todo;
    todo.push(*floor.begin());
    while (!todo.empty())
    {
        const auto [x, y] = todo.front();
        todo.pop();
        for (const auto& n : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}})
            if (floor.count(n) && seen.insert(n).second)
                todo.push(n);
    }
    EXPECT_EQ(seen.size(), floor.size()) << "every square is reached";
    // A connected graph is a tree exactly when it has one edge fewer than cells. Three cells in a
    // row have two edges; a block of two by two has four cells and four edges, which is a loop.
    EXPECT_EQ(edges, static_cast<int>(floor.size()) - 1) << "no loop";
    EXPECT_EQ(feat_id_at(map_data.stair_up_pos), 10);

    blank(26, 26);
    _bold = 1;
    EXPECT_EQ(mapgen_dig_maze(), 0) << "no spacing, no maze, no endless search";

    // The shuffle works in place. Its order is left unchecked; what counts is that no value is
    // lost or doubled.
    quarn_vector1<int> list;
    list.vector() = {0, 1, 2, 3};
    dimmix(list);
    EXPECT_EQ((std::multiset<int>(list.begin(), list.end())), (std::multiset<int>{0, 1, 2, 3}));
}

TEST_F(MapgenTest, StairsAndScatteredPlacers)
{
    blank(20, 20);
    roomx(0) = 10;
    roomy(0) = 4;
    roomwidth(0) = 5;
    roomheight(0) = 4;
    cr = 0;
    // Coordinates 0, 0 ask for a drawn cell inside the room instead of a fixed one. The room at
    // 10, 4 of size 5 by 4 leaves x 11 to 13 and y 5 to 6 once its walls are taken off.
    map_placeupstairs(0, 0);
    const int ux = map_data.stair_up_pos % 1000;
    const int uy = map_data.stair_up_pos / 1000;
    EXPECT_GE(ux, 11);
    EXPECT_LE(ux, 13);
    EXPECT_GE(uy, 5);
    EXPECT_LE(uy, 6);
    // Any non-zero coordinate is taken as given, and 7, 0 packs to 7.
    map_placeupstairs(7, 0);
    EXPECT_EQ(map_data.stair_up_pos, 7);

    // Equal to the deepest level set in SetUp, so down stairs are refused and the header stays
    // untouched; one level higher they are placed.
    game_data.current_dungeon_level = 10;
    map_data.stair_down_pos = 0;
    EXPECT_EQ(map_placedownstairs(3, 3), 0);
    EXPECT_EQ(map_data.stair_down_pos, 0);
    game_data.current_dungeon_level = 9;
    EXPECT_EQ(map_placedownstairs(3, 3), 1);

    // The same trap on the same free cell is refused on level 5 and taken on level 6, so the level
    // alone decides.
    game_data.current_dungeon_level = 5;
    EXPECT_EQ(map_trap(5, 5, 0, 5), 0);
    game_data.current_dungeon_level = 6;
    EXPECT_EQ(map_trap(5, 5, 0, 5), 1);
    EXPECT_EQ(map_trap(5, 5, 0, 3), 0) << "the cell carries a feat now";
    EXPECT_EQ(map_trap(6, 5, 0, 7), 0);
    // The refused trap left this cell free, so the barrel can still go there.
    EXPECT_EQ(map_barrel(6, 5), 1);
}

TEST_F(MapgenTest, EveryLayoutDigsItsStairs)
{
    for (const int type : {20, 21, 22, 23})
    {
        area_data[450].type = type;
        for (int seed = 1; seed <= 25; ++seed)
        {
            randomize(seed * 7 + type);
            // new_floor() is enough here, because the generator sets the grid's size and
            // initializes it.
            new_floor();
            generate_random_dezoz();
            EXPECT_EQ(feat_id_at(map_data.stair_up_pos), 10) << type << " " << seed;
            EXPECT_EQ(feat_id_at(map_data.stair_down_pos), 11) << type << " " << seed;
        }
    }
    area_data[450].type = 20;
    game_data.current_dungeon_level = 10;
    new_floor();
    map_data.stair_down_pos = 0;
    generate_random_dezoz();
    EXPECT_EQ(map_data.stair_down_pos, 0) << "the deepest floor has no way down";
}

// A player who arrives by the up stairs can walk to the down stairs: over
// floor, through doors (they open) and through hidden passages (searching
// beside one reveals it), never through a wall.
TEST_F(MapgenTest, EveryLayoutsDownStairsCanBeWalkedToFromItsUpStairs)
{
    const auto passable = [](int x, int y) {
        const int kind = decode_feat(cell_data.at(x, y).feat_word).id;
        // The feat is asked before the tile, because a door or hidden passage counts as a way
        // through even where the tile under it blocks.
        if (kind == 10 || kind == 11 || kind == 20 || kind == 21 || kind == 22)
            return true;
        // Bit 4 of a tile's effect marks it as blocking.
        return (chip_data.for_cell(x, y).effect & 4) == 0;
    };
    const auto reachable = [&](int from, int to) {
        const int w = cell_data.width();
        // Visited cells are keyed x + y * width, unique because x stays below the width: on a grid
        // 48 wide, packed 5004 becomes 4 + 5 * 48 = 244.
        std::set<int> seen{from % 1000 + from / 1000 * w};
        std::queue<std::pair<int, int>> todo;
        todo.push({from % 1000, from / 1000});
        while (!todo.empty())
        {
            const auto [x, y] = todo.front();
            todo.pop();
            if (x == to % 1000 && y == to / 1000)
                return true;
            // Diagonal steps count as walking. The bounds test comes first because passable()
            // reads the cell, and the centre cell drops out as already seen.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (cell_data.contains(x + dx, y + dy) && passable(x + dx, y + dy) &&
                        seen.insert(x + dx + (y + dy) * w).second)
                        todo.push({x + dx, y + dy});
        }
        return false;
    };
    for (const int type : {20, 21, 22, 23})
    {
        area_data[450].type = type;
        for (const int level : {1, 5})
            for (int seed = 1; seed <= 20; ++seed)
            {
                game_data.current_dungeon_level = level;
                randomize(seed * 31 + level * 7 + type);
                new_floor();
                generate_random_dezoz();
                EXPECT_TRUE(reachable(map_data.stair_up_pos, map_data.stair_down_pos))
                    << "type " << type << ", level " << level << ", seed " << seed;
            }
    }
}

// The floor's creatures come from its filter; a creature whose kind
// brings a pack may be followed by ten or more of the pack's category,
// drawn at the leader's level (never above it), mostly of bad quality.
// The floor's items are of the dungeon's categories, drawn at the floor's
// level, the equipment mostly of bad quality.
TEST_F(MapgenTest, PacksFollowTheirLeadersLevelAndItemsTheFloorsFilter)
{
    constexpr int pack_category = 99;
    constexpr int leader_kind = 610;
    // The leader is nearly every creature the floor draws.
    auto& leader = add_kind("test.leader", leader_kind, 3);
    leader.creaturepack = pack_category;
    leader.rarity = 2000000;
    leader.coefficient = 0;
    // The pack's kinds, the last above the leader's level; the floor
    // itself hardly ever draws them.
    for (const auto& [id, level] : {std::pair{611, 1}, {612, 3}, {613, 8}})
    {
        auto& member = add_kind("test.pack" + std::to_string(id), id, level);
        member.category = pack_category;
        member.rarity = 0;
    }
    const auto kind_of = [](const Character& c) { return the_character_db[c.legacy_id]; };
    // The dungeon's categories, and the containers of the nests.
    const std::set<int> floor_categories{60000, 77000, 52000, 10000, 72000};

    area_data[450].type = 20;
    // Level 10 of 20 is neither the first nor the last floor, so a filter wrongly using level 1
    // would show in the items' levels.
    area_data[450].deepest_level = 20;
    game_data.current_dungeon_level = 10;
    int packs = 0;
    int members = 0;
    int bad_members = 0;
    int floor_items = 0;
    int floor_level_items = 0;
    int deep_items = 0;
    int equipment = 0;
    int bad_equipment = 0;
    for (int seed = 1; seed <= 12; ++seed)
    {
        randomize(seed);
        new_floor();
        generate_random_dezoz();
        for (int slot = CData::first_map_local; slot < CData::max_chara; ++slot)
        {
            const auto& head = cdata[slot];
            if (head.state() != Character::State::alive || head.legacy_id != leader_kind)
                continue;
            // Pack members are created straight after their leader and fill the slots behind it,
            // so a pack is the unbroken run of living creatures of its category.
            int end = slot + 1;
            while (end < CData::max_chara && cdata[end].state() == Character::State::alive &&
                   kind_of(cdata[end])->category == pack_category)
                ++end;
            // With the leader in slot 60 and the run ending at 72, there are 11 followers. Shorter
            // runs are passed over.
            if (end - slot - 1 < 10)
                continue;
            ++packs;
            for (int m = slot + 1; m < end; ++m)
            {
                const auto& member = cdata[m];
                const int quality = static_cast<int>(member.quality);
                ++members;
                bad_members += member.quality == Quality::bad ? 1 : 0;
                EXPECT_GE(quality, 1) << seed << " " << m;
                EXPECT_LE(quality, 4) << seed << " " << m;
                // A miracle draw that finds no unique one looks ten levels
                // higher.
                if (member.quality != Quality::miracle)
                    EXPECT_LE(kind_of(member)->level, head.level) << seed << " " << m;
            }
            // The loop's own step moves on to end, which may hold the next leader.
            slot = end - 1;
        }
        for (const auto& item : g_inv.ground())
        {
            const auto& kind = the_item_db.ensure(static_cast<int>(item->id));
            EXPECT_EQ(floor_categories.count(kind.category), 1u) << kind.id.get();
            ++floor_items;
            floor_level_items += kind.level <= 10 ? 1 : 0;
            deep_items += kind.level > 3 ? 1 : 0;
            // A kind whose stats make it special keeps that quality; what
            // is not equipment is always of good quality.
            if (item->quality == Quality::special)
                continue;
            // Of the floor's categories only 10000 is equipment; the others start at 52000 and
            // leave the loop before the equipment is counted.
            if (kind.category >= 52000)
            {
                EXPECT_EQ(item->quality, Quality::good) << kind.id.get();
                continue;
            }
            ++equipment;
            bad_equipment += item->quality == Quality::bad ? 1 : 0;
            EXPECT_GE(static_cast<int>(item->quality), 1) << kind.id.get();
            EXPECT_LE(static_cast<int>(item->quality), 4) << kind.id.get();
        }
    }
    // Without this, the checks on pack members could pass because no pack was ever found.
    EXPECT_GT(packs, 0);
    // Doubling keeps the comparison in whole numbers and asks for more than half: 25 of 49 passes,
    // 24 of 48 does not.
    EXPECT_GT(bad_members * 2, members) << "mostly bad quality";
    ASSERT_GT(floor_items, 0);
    EXPECT_GT(floor_level_items * 2, floor_items) << "mostly the floor's level";
    EXPECT_GT(deep_items, 0) << "the floor's level, not the first floor's";
    ASSERT_GT(equipment, 0);
    EXPECT_GT(bad_equipment * 2, equipment) << "mostly bad quality";
}

// A hunting field's creatures attack on sight, whatever their kind's
// relationship; everything it leaves lying about is of one category and
// belongs to someone.
TEST_F(MapgenTest, HuntingFieldCreaturesAttackAndItsFindsAreOfOneCategory)
{
    // The kind is made friendly first, so the -3 found below can only have come from the field.
    auto& friendly = the_character_db.storage.at(data::InstanceId{"test.dweller"});
    friendly.original_relationship = 10;
    blank(30, 22);
    initialize_random_dezoz_rdtype6();
    const auto made = people();
    ASSERT_GE(made.size(), 10u);
    for (const auto* c : made)
    {
        EXPECT_EQ(c->legacy_id, dweller);
        EXPECT_EQ(c->relationship, -3) << c->index;
        EXPECT_EQ(c->original_relationship, -3) << c->index;
    }
    int finds = 0;
    for (const auto& item : g_inv.ground())
    {
        const auto& kind = the_item_db.ensure(static_cast<int>(item->id));
        EXPECT_EQ(kind.category, 80000) << kind.id.get();
        EXPECT_EQ(item->own_state, 1) << kind.id.get();
        // Equal items may lie in one stack, so the pieces are added up rather than the entries.
        finds += item->number;
    }
    EXPECT_GE(finds, 10);
}
TEST_F(MapgenTest, ANewFloorFollowsTheGamesSeedNotTheDrawsBeforeIt)
{
    area_data[450].type = 20;
    game_data.current_dungeon_level = 4;
    game_data.random_seed = 424242;
    auto build = [](int offset, std::int64_t engine_seed) {
        // Set for each build, because generating a floor moves the offset on.
        game_data.random_seed_offset = offset;
        randomize(engine_seed);
        new_floor();
        generate_random_dezoz();
        std::vector<int> chips;
        for (const auto& cell : cell_data.cells())
            chips.push_back(cell.chip);
        return std::tuple{map_data.width, map_data.height, chips};
    };
    const auto first = build(9, 1);
    // The offset is part of what seeds a floor, so if it stood still the following floor would
    // repeat this one.
    EXPECT_GT(game_data.random_seed_offset, 9) << "each attempt moves the offset on";
    EXPECT_EQ(build(9, 2), first) << "as after reloading the save";
    // The offset is read after the second build has moved it on from 9, so this is the floor that
    // would come next; the engine seed is the first build's again.
    EXPECT_NE(build(game_data.random_seed_offset, 1), first) << "the next floor";
}

TEST_F(MapgenTest, MainDungeonLevelRules)
{
    game_data.current_map = 3;
    area_data[3].id = 3;
    area_data[3].type = 20;
    area_data[3].deepest_level = 50;
    for (int level : {1, 3, 5, 10})
    {
        game_data.current_dungeon_level = level;
        randomize(level);
        new_floor();
        generate_random_dezoz();
        if (level == 5)
        {
            EXPECT_EQ(map_data.height, 22) << "the long cave";
        }
        if (level == 10)
        {
            EXPECT_EQ(map_data.height, 22) << "the long hall";
        }
        if (level == 3)
        {
            const int down = map_data.stair_down_pos;
            // The low three digits of a feat word hold its tile. Level 3 has to show the locked
            // stairs there.
            EXPECT_EQ(cell_data.at(down % 1000, down / 1000).feat_word % 1000, tile_downlocked);
        }
        // Levels 1 and 3 give 0, level 5 gives 200 and level 10 gives 100, so both changes of
        // tileset are covered.
        EXPECT_EQ(map_data.tileset, level < 5 ? 0 : level < 10 ? 200 : 100) << level;
    }
}

// The fixed dungeons' floors, built from the core mod's own areas: every
// cell holds a tile of the map's atlas. Their areas had the plain tileset,
// whose wall is no tile; placing a creature beside a wall looked it up and
// ended the game ("unordered_map::at"), as the robot found in the knights'
// barrow.
TEST_F(MapgenTest, EveryFixedDungeonsFloorsHoldOnlyTilesOfTheirAtlas)
{
    // A copy, because initialize_adata() overwrites the table the other cases share; it is put
    // back at the end.
    const auto kept = area_data;
    initialize_adata();
    for (const int id : {3, 16, 17, 18, 19, 26, 28, 38, 42})
    {
        const auto& area = area_data[id];
        // First, middle and last floor, the middle one rounded down: 5 and 10 give 7.
        for (const int level : {area.danger_level, (area.danger_level + area.deepest_level) / 2, area.deepest_level})
        {
            for (int seed = 1; seed <= 8; ++seed)
            {
                SCOPED_TRACE(std::to_string(id) + " level " + std::to_string(level) + " seed " + std::to_string(seed));
                game_data.current_map = id;
                game_data.current_dungeon_level = level;
                randomize(seed * 31 + id);
                new_floor();
                // The header is filled from the area after new_floor(), which would otherwise
                // clear these values again.
                map_data.current_dungeon_level = level;
                map_data.atlas_number = area.tile_set;
                map_data.tileset = area.tile_type;
                map_data.type = area.type;
                try
                {
                    generate_random_dezoz();
                }
                catch (const std::exception& e)
                {
                    // Records the failure without leaving the case, so the remaining floors are
                    // still tried and the area table is still restored.
                    ADD_FAILURE() << "threw " << e.what();
                    continue;
                }
                int unknown = 0;
                for (int y = 0; y < map_data.height; ++y)
                    for (int x = 0; x < map_data.width; ++x)
                    {
                        // Looking up a tile the atlas lacks throws. Counting the misses gives one
                        // failure per floor instead of one per cell.
                        try
                        {
                            (void)chip_data.for_cell(x, y);
                        }
                        catch (const std::exception&)
                        {
                            ++unknown;
                        }
                    }
                EXPECT_EQ(unknown, 0);
            }
        }
    }
    area_data = kept;
}
} // namespace quarn::testing
