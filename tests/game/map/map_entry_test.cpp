#include "app/random.hpp"
#include "game/map/map_entry.hpp"
#include "game/map/map_fixture.hpp"

namespace quarn::testing
{

using MapEntryTest = MapTest;

TEST_F(MapEntryTest, ACharacterOnATakenOrBlockedCellMovesToAFreeOne)
{
    randomize(5);
    draw({
        "#####",
        "#...#",
        "#...#",
        "#####",
    });
    auto& first = cdata[57];
    auto& second = cdata[58];
    first.position = {1, 1};
    cell_data.at(1, 1).chara_plus_one = 58;
    second.position = {1, 1};
    EXPECT_TRUE(map_entry::place_on_free_cell(first)) << "its own cell";
    EXPECT_EQ(first.position, (Position{1, 1}));

    ASSERT_TRUE(map_entry::place_on_free_cell(second));
    EXPECT_NE(second.position, (Position{1, 1}));
    EXPECT_EQ(cell_data.at(second.position.x, second.position.y).chip, floor_chip);

    auto& walled = cdata[59];
    walled.position = {0, 0};
    ASSERT_TRUE(map_entry::place_on_free_cell(walled));
    EXPECT_EQ(cell_data.at(walled.position.x, walled.position.y).chip, floor_chip);
}

TEST_F(MapEntryTest, TheLastFreeCellIsFoundAndAFullMapKeepsThePosition)
{
    randomize(5);
    draw({
        "##########",
        "#........#",
        "##########",
    });
    for (int x = 1; x < 9; ++x)
        cell_data.at(x, 1).chara_plus_one = x == 6 ? 0 : 100 + x;
    auto& c = cdata[60];
    c.position = {0, 0};
    ASSERT_TRUE(map_entry::place_on_free_cell(c));
    EXPECT_EQ(c.position, (Position{6, 1}));

    cell_data.at(6, 1).chara_plus_one = 200;
    c.position = {0, 0};
    EXPECT_FALSE(map_entry::place_on_free_cell(c));
    EXPECT_EQ(c.position, (Position{0, 0}));
}

TEST_F(MapEntryTest, AreasOnFixedPlacesMoveAndAnAreaWithNoRoomStays)
{
    randomize(7);
    open(20, 20);
    area_data[10].id = 3;
    area_data[10].position = {5, 5};
    area_data[300].id = 8;
    area_data[300].position = {5, 5};
    area_data[301].id = 8;
    area_data[301].position = {9, 9};
    area_data[302].id = 8;
    area_data[302].position = {9, 9};
    map_entry::move_colliding_areas();
    EXPECT_NE(area_data[300].position, (Position{5, 5}));
    EXPECT_EQ(area_data[301].position, (Position{9, 9})) << "two made areas may share";

    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            cell_data.at(x, y).chip = 30;
    area_data[300].position = {5, 5};
    map_entry::move_colliding_areas();
    EXPECT_EQ(area_data[300].position, (Position{5, 5}));
}

} // namespace quarn::testing
