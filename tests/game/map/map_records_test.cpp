/*
 * Checks the records behind a map: the header, the area table, feat words, item markers and the
 * cell grid, mostly by packing a value, comparing the packed numbers and reading it back. The area
 * tests fill the definition database first and then build the table from it. The grid tests also
 * feed in bad sizes and broken streams and check that the old contents survive. Packed layouts are
 * shared with saved data, so the literal indexes and codes here are part of what is tested.
 */
#include <sstream>
#include <stdexcept>

#include "database/mapdef_db.hpp"
#include "game/item/item_functions.hpp"
#include "game/seams.hpp"
#include "game/draw/draw_seams.hpp"
#include "game/map/map_fixture.hpp"

namespace quarn::testing
{

TEST(MapDataTest, MembersPackToTheirIndexesAndBack)
{
    MapData header;
    header.width = 40;
    header.atlas_number = 2;
    // Positions pack as y * 1000 + x, so 12034 unpacks to x 34 and y 12.
    header.stair_up_pos = 12034;
    header.turn_cost = 10000;
    header.has_saved_mefs = 1;
    quarn_vector1<int> mdata;
    header.pack_to(mdata);
    // Index 21 is read below, so the vector must have at least 22 entries; the assertion stops the
    // test before a read past the end.
    ASSERT_GE(mdata.size(), 22u);
    EXPECT_EQ(mdata(0), 40);
    EXPECT_EQ(mdata(2), 2);
    EXPECT_EQ(mdata(5), 12034);
    EXPECT_EQ(mdata(9), 10000);
    EXPECT_EQ(mdata(21), 1);
    EXPECT_EQ(packed_position_x(mdata(5)), 34);
    EXPECT_EQ(packed_position_y(mdata(5)), 12);

    MapData back;
    back.unpack_from(mdata);
    EXPECT_EQ(back.width, 40);
    EXPECT_EQ(back.stair_up_pos, 12034);
    EXPECT_EQ(back.has_saved_mefs, 1);
    back.clear();
    EXPECT_EQ(back.width, 0);
    EXPECT_EQ(back.has_saved_mefs, 0);
}

TEST(AreaTest, BooleansPackByTheirLegacyCodes)
{
    quarn_vector2<int> adata;
    Area area;
    area.clear();
    area.pack_to(adata, 3);
    // The code is inverted: 0 stands for true here, and the 1 written further down reads back as
    // false.
    EXPECT_EQ(adata(11, 3), 0); // generated every time
    EXPECT_EQ(adata(21, 3), 2); // not indoors
    EXPECT_EQ(adata(29, 3), 0);

    // Both 0 and 2 read as not indoors, but packing writes 2, so a stored 0 comes back as 2 after
    // a round trip.
    adata(21, 3) = 0;
    adata(11, 3) = 1;
    adata(16, 3) = 101;
    adata(30, 3) = 4;
    Area back;
    back.unpack_from(adata, 3);
    EXPECT_FALSE(back.is_indoor);
    EXPECT_FALSE(back.is_generated_every_time);
    EXPECT_TRUE(back.is_museum_or_shop());
    EXPECT_EQ(back.outer_map, 4);
    back.pack_to(adata, 3);
    EXPECT_EQ(adata(21, 3), 2);
    EXPECT_EQ(adata(11, 3), 1);
}

TEST(AreaTest, OnlyGuildsAndTownsTakeAWizardsReturn)
{
    for (const auto& [type, expected] :
         {std::pair{1, false}, {2, true}, {3, true}, {4, false}, {20, false}})
    {
        Area area;
        area.type = type;
        EXPECT_EQ(area.can_return_to_if_wizard(), expected) << type;
    }
}

TEST(AreaDataTest, CurrentAreaPastTheTableIsOutOfRange)
{
    game_data.current_map = 500;
    EXPECT_THROW(area_data.current(), std::out_of_range);
    // This test has no fixture to reset game data, so it puts the index back itself.
    game_data.current_map = 0;
}



// Adds map definitions to the area tests and clears them afterwards, since initialize_adata reads
// the whole database and would pick up records left by another test.
class AreaInitTest : public MapTest
{
protected:
    void TearDown() override
    {
        the_mapdef_db.storage.clear();
        the_mapdef_db.legacy_id_table.clear();
        MapTest::TearDown();
    }

    // Stores a fixed definition under both ids and returns the stored record for further changes.
    // The outer map has to be defined too by the time initialize_adata runs; a map may name
    // itself, as the world map does.
    static MapDefData& define(const std::string& id, int legacy_id, const std::string& outer)
    {
        MapDefData def;
        def.id = data::InstanceId{id};
        def.legacy_id = legacy_id;
        def.outer_map = data::InstanceId{outer};
        def.is_fixed = true;
        the_mapdef_db.legacy_id_table.insert_or_assign(legacy_id, def.id);
        return the_mapdef_db.storage.insert_or_assign(def.id, def).first->second;
    }
};

TEST_F(AreaInitTest, AreasTakeTheirDefinitionAtTheLegacyId)
{
    auto& world = define("test.world", 4, "test.world");
    world.map_type = MapType::world_map;
    auto& town = define("test.town", 5, "test.world");
    town.map_type = MapType::town;
    town.outer_map_position = {22, 21};
    town.appearance = 132;
    town.can_return_to = true;
    auto& home = define("test.home", 7, "test.world");
    // A map that is not fixed takes its position from the definition only while home_scale is 0,
    // which the second half of the test shows.
    home.is_fixed = false;
    home.outer_map_position = {20, 23};
    auto& deed_home = define("test.deed_home", 9, "test.world");
    deed_home.deed = data::InstanceId{"test.deed"};

    game_data.home_scale = 1;
    // SetUp leaves the area table alone, so clearing it here makes sure that the zeros expected
    // below come from this initialization.
    area_data.clear();
    initialize_adata();
    EXPECT_EQ(area_data[5].id, 5);
    EXPECT_EQ(area_data[5].type, 3);
    EXPECT_EQ(area_data[5].position, (Position{22, 21}));
    EXPECT_EQ(area_data[5].outer_map, 4);
    EXPECT_TRUE(area_data[5].can_return_to());
    EXPECT_EQ(area_data[7].id, 7);
    EXPECT_EQ(area_data[7].position, (Position{0, 0})) << "a built home keeps its place";
    EXPECT_EQ(area_data[9].id, 0) << "a home from a deed is left out";

    game_data.home_scale = 0;
    initialize_adata();
    EXPECT_EQ(area_data[7].position, (Position{20, 23}));
}

TEST_F(AreaInitTest, MissingOuterMapStopsStartUp)
{
    define("test.cave", 12, "test.nowhere");
    // The whole message is compared, which EXPECT_THROW cannot do since it looks only at the type.
    try
    {
        initialize_adata();
        FAIL() << "no error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(
            e.what(),
            "Error when initializing area data. Can't find outer map "
            "'test.nowhere' for map 'test.cave'.");
    }
}

TEST_F(AreaInitTest, AreaFromDefinitionTakesTheDangerLevelAsDeepest)
{
    auto& def = define("test.dungeon", 8, "test.dungeon");
    def.danger_level = 7;
    // The value 30 must lose to the danger level 7, and the outer map comes from the argument 4,
    // not from the definition, which names itself.
    def.deepest_level = 30;
    def.map_type = MapType::dungeon;
    Area area;
    // Generating an area must not wipe progress that the definition knows nothing about.
    area.winning_streak_in_arena = 3;
    area_generate_from_mapdef(area, def, 4, 30, 18);
    EXPECT_EQ(area.deepest_level, 7);
    EXPECT_EQ(area.danger_level, 7);
    EXPECT_EQ(area.position, (Position{30, 18}));
    EXPECT_EQ(area.outer_map, 4);
    EXPECT_EQ(area.winning_streak_in_arena, 3);
}



TEST(FeatWordTest, DecodesItsFourParts)
{
    // The chip is the low three digits, the second part counts thousands and the third hundred
    // thousands: 3045 is 45 + 3 * 1000, and 100045 is 45 + 1 * 100000.
    EXPECT_EQ(decode_feat(3045), (FeatParts{45, 3, 0, 0}));
    EXPECT_EQ(decode_feat(45 + 100000), (FeatParts{45, 0, 1, 0}));
    EXPECT_EQ(decode_feat(0), (FeatParts{}));
    EXPECT_EQ(decode_feat(encode_feat({345, 12, 7, 2})), (FeatParts{345, 12, 7, 2}));
}

TEST(ShownItemsTest, OneGroupPerItemOrACountMarker)
{
    EXPECT_EQ(shown_items_of({}), 0u);
    EXPECT_EQ(shown_items_of({0}), 1u);
    EXPECT_EQ(shown_items_of({399}), 400u);
    // Each item takes 15 bits and is stored as its slot plus one, so that zero can mean no item:
    // slots 0 and 1 give 1 + 2 * 32768 = 65537.
    EXPECT_EQ(shown_items_of({0, 1}), 1u + 2u * 32768u);
    EXPECT_EQ(single_shown_item_slot(shown_items_of({399})), 399);
    EXPECT_EQ(single_shown_item_slot(shown_items_of({0, 1})), -1);
    // Longer lists no longer store slots. The top four bits hold a marker that grows with the
    // count: 1 for six items, 3 for fourteen, 15 for twenty-five.
    EXPECT_EQ(shown_items_of(std::vector<int>(6, 3)), std::uint64_t{1} << 60);
    EXPECT_EQ(shown_items_of(std::vector<int>(14, 3)), std::uint64_t{3} << 60);
    const auto many = shown_items_of(std::vector<int>(25, 3));
    EXPECT_EQ(many, std::uint64_t{15} << 60);
    // Marker 15 sets the highest bit, so the value is negative when read as signed. The slot
    // look-up must still answer -1.
    EXPECT_LT(static_cast<std::int64_t>(many), 0);
    EXPECT_EQ(single_shown_item_slot(many), -1);
}



TEST(CellDataTest, GridIsRowMajorAndBoundsChecked)
{
    CellData grid;
    grid.init(1, 1);
    EXPECT_EQ(grid.cells().size(), 1u);
    grid.init(0, 5);
    EXPECT_TRUE(grid.cells().empty());
    grid.init(3, 2);
    grid.load_tile_grid({0, 1, 2, 3, 4, 5});
    // Row-major order puts (2, 1) at 1 * 3 + 2 = 5 in a grid three wide.
    EXPECT_EQ(grid.at(2, 1).chip, 5);
    EXPECT_EQ(grid.at(0, 1).chip, 3);
    EXPECT_THROW(grid.at(0, 2), std::out_of_range);
    EXPECT_THROW(grid.at(-1, 0), std::out_of_range);
    // The list must have one entry per cell. A list of the wrong size is refused before any cell
    // is written, so the first chip is still 0 and not 1.
    EXPECT_THROW(grid.load_tile_grid({1, 2}), std::invalid_argument);
    EXPECT_EQ(grid.at(0, 0).chip, 0);
}

TEST(CellDataTest, CellsSerializeAs44BytesAndReadBack)
{
    CellData grid;
    grid.init(2, 2);
    // The item marker uses the top bit of its 64-bit field, so a sign error or a cut to 32 bits
    // would show in the comparison.
    grid.at(1, 1) = Cell{7, 8, 9, std::uint64_t{15} << 60, 400, 12345, 15, 3, 2};
    std::stringstream bytes;
    grid.serialize(bytes);
    EXPECT_EQ(bytes.str().size(), 16u + 4u * Cell::serialized_size);
    // Little-endian: width first.
    EXPECT_EQ(bytes.str()[0], '\x02');

    CellData back;
    back.deserialize(bytes, bytes.str().size(), "map_4_101.s2");
    EXPECT_EQ(back.width(), 2);
    EXPECT_EQ(back.at(1, 1), grid.at(1, 1));
    EXPECT_EQ(back.at(0, 0), Cell{});
}

TEST(CellDataTest, BrokenGridFailsNamingTheFileAndKeepsTheOldOne)
{
    CellData source;
    source.init(3, 3);
    std::stringstream good;
    source.serialize(good);
    const std::string bytes = good.str();

    // The stored count disagrees with the size; then the cells are cut short.
    std::string wrong_count = bytes;
    // Byte 8 is the low byte of the stored cell count, which is 9 for a 3 by 3 grid.
    wrong_count[8] = 5;
    const std::string cut = bytes.substr(0, bytes.size() - 10);

    for (const auto& broken : {wrong_count, cut})
    {
        CellData target;
        target.init(1, 1);
        target.at(0, 0).chip = 42;
        std::stringstream in{broken};
        try
        {
            target.deserialize(in, broken.size(), "map_7_101.s2");
            FAIL() << "no error";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string{e.what()}.find("map_7_101.s2"), std::string::npos);
        }
        // The old grid must stay whole, so reading has to finish and be checked before the target
        // is replaced.
        EXPECT_EQ(target.width(), 1);
        EXPECT_EQ(target.at(0, 0).chip, 42);
    }
}



TEST_F(MapTest, ChipLookUpsReadTheCellAndItsFeat)
{
    draw({"#+"});
    EXPECT_EQ(chip_data.for_cell(0, 0).effect, 5);
    EXPECT_EQ(chip_data.for_feat(1, 0).effect, 5);
    EXPECT_EQ(chip_data.for_feat(0, 0).effect, 0) << "no feat: chip 0";
    // A chip id that the atlas does not hold throws, as does a cell outside the map in the next
    // line.
    cell_data.at(0, 0).chip = 900;
    EXPECT_THROW(chip_data.for_cell(0, 0), std::out_of_range);
    EXPECT_THROW(chip_data.for_cell(0, 1), std::out_of_range);
}

} // namespace quarn::testing
