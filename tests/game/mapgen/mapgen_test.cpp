#include <algorithm>
#include <limits>
#include <queue>
#include <set>

#include "app/random.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_fixture.hpp"
#include "game/map/chara_filter.hpp"
#include "game/state/game_data.hpp"
#include "game/item/randomgen.hpp"
#include "game/item/random_generation_sets.hpp"
#include "game/mapgen/mapgen.hpp"

namespace quarn::testing
{

// A seeded engine and a fresh generator state for each case.
class MapgenTest : public MapTest
{
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        randomize(12345);
        roomsum = 0;
        rdroomnum = 0;
        game_data.current_map = 450;
        game_data.current_dungeon_level = 1;
        area_data[450].deepest_level = 10;
        initialize_cell_object_data();
        // A floor's random items are drawn from the dungeon's three
        // category sets; only these are filled (the start-up's full sets
        // also read the mods' books).
        fsetrare.vector() = {60000, 77000};
        fsetitem.vector() = {52000};
        fsetwear.vector() = {10000};
    }

    void TearDown() override
    {
        fsetrare.vector().clear();
        fsetitem.vector().clear();
        fsetwear.vector().clear();
        MapTest::TearDown();
    }

    static void blank(int w, int h, int tileset = 0)
    {
        map_data.clear();
        map_data.width = w;
        map_data.height = h;
        map_data.tileset = tileset;
        map_initialize();
    }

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
    EXPECT_EQ(tile_wall(0), -1);
    EXPECT_EQ(tile_fog(1), 4);
    map_tileset(57);
    EXPECT_EQ(tile_default(0), 396);
    EXPECT_EQ(tile_doorclosed, 726);
    for (const auto& [stood, base, fog] :
         {std::tuple{25, 0, 528}, {26, 45, 532}, {570, 45, 532}, {571, 0, 528}})
    {
        game_data.stood_world_map_tile = stood;
        map_tileset(4);
        EXPECT_EQ(tile_default(0), base) << stood;
        EXPECT_EQ(tile_fog(0), fog) << stood;
    }
}

TEST_F(MapgenTest, GridSetUpAndConversion)
{
    rdroomnum = 45;
    roomexist(3) = 1;
    blank(10, 10, 0);
    EXPECT_EQ(rdroomnum, 30);
    EXPECT_EQ(roomexist(3), 0);
    EXPECT_EQ(mef.size(), 200u);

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
    EXPECT_LE(placed, 26);
    EXPECT_GE(placed, 20);
}

// The largest density draws twenty cells a cell and stops: a density near
// the top of int would otherwise draw for hours. What it draws is exactly
// what the largest density taken draws.
TEST_F(MapgenTest, SprayingAHugeDensityDrawsAsTheLargestOneTaken)
{
    blank(50, 50);
    randomize(7);
    map_randomtile(7, std::numeric_limits<int>::max());
    const int after_huge = rnd(1000000);
    std::vector<int> huge;
    for (const auto& cell : cell_data.cells())
        huge.push_back(cell.chip);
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
        for (int k = 0; k < 40; ++k)
            map_createroom(1);
        ASSERT_LE(roomsum, 30);
        for (int a = 0; a < roomsum; ++a)
        {
            EXPECT_EQ((roomx(a) - 2) % 3, 0);
            EXPECT_LT(roomx(a) + roomwidth(a), 48);
            for (int b = a + 1; b < roomsum; ++b)
            {
                const bool apart = roomx(a) + roomwidth(a) < roomx(b) ||
                    roomx(b) + roomwidth(b) < roomx(a) ||
                    roomy(a) + roomheight(a) < roomy(b) ||
                    roomy(b) + roomheight(b) < roomy(a);
                EXPECT_TRUE(apart) << seed << ": rooms " << a << " and " << b;
            }
        }
    }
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
        rdroomnum = 48 * 36 / 70;
        rdroomsizemin = 3;
        rdroomsizemax = 4;
        rdroomentrance = 1;
        rdhiddenpath = 20;
        if (initialize_random_dezoz_rdtype1() == 0)
            continue;
        const auto inside = [](int packed, int room) {
            const int sx = packed % 1000;
            const int sy = packed / 1000;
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
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 26; ++x)
            if (cell_data.at(x, y).chip == 100)
                floor.insert({x, y});
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_TRUE(floor.count({4 + 4 * c, 4 + 4 * r}));
    int edges = 0;
    for (const auto& [x, y] : floor)
        edges += floor.count({x + 1, y}) + floor.count({x, y + 1});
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
    EXPECT_EQ(edges, static_cast<int>(floor.size()) - 1) << "no loop";
    EXPECT_EQ(feat_id_at(map_data.stair_up_pos), 10);

    blank(26, 26);
    _bold = 1;
    EXPECT_EQ(mapgen_dig_maze(), 0) << "no spacing, no maze, no endless search";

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
    map_placeupstairs(0, 0);
    const int ux = map_data.stair_up_pos % 1000;
    const int uy = map_data.stair_up_pos / 1000;
    EXPECT_GE(ux, 11);
    EXPECT_LE(ux, 13);
    EXPECT_GE(uy, 5);
    EXPECT_LE(uy, 6);
    map_placeupstairs(7, 0);
    EXPECT_EQ(map_data.stair_up_pos, 7);

    game_data.current_dungeon_level = 10;
    map_data.stair_down_pos = 0;
    EXPECT_EQ(map_placedownstairs(3, 3), 0);
    EXPECT_EQ(map_data.stair_down_pos, 0);
    game_data.current_dungeon_level = 9;
    EXPECT_EQ(map_placedownstairs(3, 3), 1);

    game_data.current_dungeon_level = 5;
    EXPECT_EQ(map_trap(5, 5, 0, 5), 0);
    game_data.current_dungeon_level = 6;
    EXPECT_EQ(map_trap(5, 5, 0, 5), 1);
    EXPECT_EQ(map_trap(5, 5, 0, 3), 0) << "the cell carries a feat now";
    EXPECT_EQ(map_trap(6, 5, 0, 7), 0);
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
            map_data.clear();
            generate_random_dezoz();
            EXPECT_EQ(feat_id_at(map_data.stair_up_pos), 10) << type << " " << seed;
            EXPECT_EQ(feat_id_at(map_data.stair_down_pos), 11) << type << " " << seed;
        }
    }
    area_data[450].type = 20;
    game_data.current_dungeon_level = 10;
    map_data.clear();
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
        if (kind == 10 || kind == 11 || kind == 20 || kind == 21 || kind == 22)
            return true;
        return (chip_data.for_cell(x, y).effect & 4) == 0;
    };
    const auto reachable = [&](int from, int to) {
        const int w = cell_data.width();
        std::set<int> seen{from % 1000 + from / 1000 * w};
        std::queue<std::pair<int, int>> todo;
        todo.push({from % 1000, from / 1000});
        while (!todo.empty())
        {
            const auto [x, y] = todo.front();
            todo.pop();
            if (x == to % 1000 && y == to / 1000)
                return true;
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
                map_data.clear();
                generate_random_dezoz();
                EXPECT_TRUE(reachable(map_data.stair_up_pos, map_data.stair_down_pos))
                    << "type " << type << ", level " << level << ", seed " << seed;
            }
    }
}

TEST_F(MapgenTest, PacksFollowTheirLeadersLevelAndItemsTheFloorsFilter)
{
    namespace s = mapgen::seams;
    struct Made
    {
        int objlv, fixlv, kind, x, y;
    };
    std::vector<Made> charas;
    std::vector<Made> items;
    constexpr int pack_kind = 99;
    constexpr int leader_level = 33;
    s::set_chara_generation_filter() = [] {
        flt(7, 2);
        creaturepack = pack_kind;
    };
    int next_slot = 57;
    s::chara_create() = [&](int, int x, int y) {
        charas.push_back({objlv, fixlv, flttypemajor, x, y});
        const int slot = next_slot < 245 ? next_slot++ : 244;
        cdata[slot].level = leader_level;
        return slot;
    };
    // The floor's items are drawn from the dungeon's categories.
    const std::set<int> dungeon_categories{60000, 77000, 52000, 10000};
    s::create_filtered_item() = [&](int id, int x, int y) {
        if (id == 0)
            items.push_back({objlv, fixlv, flttypemajor, x, y});
        return OptionalItemRef{};
    };

    area_data[450].type = 20;
    area_data[450].deepest_level = 20;
    game_data.current_dungeon_level = 10;
    // The qualities are drawn around "bad" (one step up or down now and
    // then, never below bad) and the floor's item level around the floor's:
    // each is checked to lie in its range and to be the drawn base mostly.
    bool pack_seen = false;
    int members = 0;
    int bad_members = 0;
    int floor_items = 0;
    int plain_floor_items = 0;
    for (int seed = 1; seed <= 60 && !pack_seen; ++seed)
    {
        randomize(seed);
        charas.clear();
        items.clear();
        next_slot = 57;
        map_data.clear();
        generate_random_dezoz();
        for (const auto& c : charas)
        {
            if (c.kind != pack_kind)
                continue;
            pack_seen = true;
            ++members;
            bad_members += c.fixlv == 1 ? 1 : 0;
            EXPECT_EQ(c.objlv, leader_level);
            EXPECT_GE(c.fixlv, 1);
            EXPECT_LE(c.fixlv, 4);
        }
    }
    EXPECT_TRUE(pack_seen);
    ASSERT_FALSE(items.empty());
    for (const auto& item : items)
    {
        // A nest's container has no level; a floor's item the floor's.
        if (item.kind == 72000 && item.objlv == 0)
            continue;
        EXPECT_EQ(dungeon_categories.count(item.kind), 1u) << item.kind;
        EXPECT_GE(item.objlv, 10) << "the floor's level";
        EXPECT_GE(item.fixlv, 1);
        EXPECT_LE(item.fixlv, 4);
        ++floor_items;
        plain_floor_items += item.objlv == 10 && item.fixlv == 1 ? 1 : 0;
    }
    EXPECT_GT(bad_members * 2, members) << "mostly bad quality";
    EXPECT_GT(plain_floor_items * 2, floor_items) << "mostly the floor's level, bad quality";
    s::set_chara_generation_filter() = nullptr;
    s::chara_create() = nullptr;
    s::create_filtered_item() = nullptr;
    creaturepack = 0;
}

TEST_F(MapgenTest, HuntingFieldCreaturesAttackAndItsFindsAreOfOneCategory)
{
    namespace s = mapgen::seams;
    std::vector<int> made;
    s::chara_create() = [&](int, int, int) {
        const int slot = 57 + static_cast<int>(made.size());
        cdata[slot].relationship = 0;
        cdata[slot].original_relationship = 0;
        made.push_back(slot);
        return slot;
    };
    std::vector<int> kinds;
    s::create_filtered_item() = [&](int, int, int) {
        kinds.push_back(flttypemajor);
        return OptionalItemRef{};
    };
    blank(30, 22);
    initialize_random_dezoz_rdtype6();
    ASSERT_GE(made.size(), 10u);
    for (const int slot : made)
    {
        EXPECT_EQ(cdata[slot].relationship, -3) << slot;
        EXPECT_EQ(cdata[slot].original_relationship, -3) << slot;
        cdata[slot] = Character{};
    }
    ASSERT_GE(kinds.size(), 10u);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 80000), static_cast<long>(kinds.size()));
    s::chara_create() = nullptr;
    s::create_filtered_item() = nullptr;
}

TEST_F(MapgenTest, ANewFloorFollowsTheGamesSeedNotTheDrawsBeforeIt)
{
    area_data[450].type = 20;
    game_data.current_dungeon_level = 4;
    game_data.random_seed = 424242;
    auto build = [](int offset, std::int64_t engine_seed) {
        game_data.random_seed_offset = offset;
        randomize(engine_seed);
        map_data.clear();
        generate_random_dezoz();
        std::vector<int> chips;
        for (const auto& cell : cell_data.cells())
            chips.push_back(cell.chip);
        return std::tuple{map_data.width, map_data.height, chips};
    };
    const auto first = build(9, 1);
    EXPECT_GT(game_data.random_seed_offset, 9) << "each attempt moves the offset on";
    EXPECT_EQ(build(9, 2), first) << "as after reloading the save";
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
        map_data.clear();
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
            EXPECT_EQ(cell_data.at(down % 1000, down / 1000).feat_word % 1000, tile_downlocked);
        }
        EXPECT_EQ(map_data.tileset, level < 5 ? 0 : level < 10 ? 200 : 100) << level;
    }
}

} // namespace quarn::testing
