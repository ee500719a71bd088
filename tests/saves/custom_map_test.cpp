/*
 * Tests loading custom maps, each a set of files with one base name: a header (.idx), the tiles
 * (.map) and optionally objects (.obj). write_map makes such a set in the test folder, fmapfile
 * tells ctrl_file which one to load, and the results appear in the globals map_data, cell_data,
 * cmapdata and mef. Damaged sets must be refused before the current map changes. The last test
 * reads the maps that lie beside the executable.
 */
#include <gtest/gtest.h>

#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "saves/ctrl_file.hpp"
#include "saves/custom_map.hpp"
#include "saves/save_files.hpp"
#include "save_fixture.hpp"

using namespace quarn;

namespace
{

class CustomMap : public quarn::testing::SaveTest
{
protected:
    std::string base() const
    {
        return (folder.path() / "map" / "cellar").string();
    }

    // Accepts impossible sizes too, for the tests of bad headers. Without objects it leaves an
    // .obj file from an earlier call in place.
    void write_map(int width, int height, bool with_objects)
    {
        boost::filesystem::create_directories(folder.path() / "map");
        quarn_vector1<int> header;
        header(0) = width;
        header(1) = height;
        header(4) = 2 + 1000 * 1;
        save_v1(base() + ".idx", header, 100);
        quarn_vector1<int> tiles;
        // Each tile has its own number, so a swapped row and column shows.
        for (int i = 0; i < width * height; ++i)
            tiles(i) = 100 + i;
        // A width of -1 and height of 3 would give -3 tiles; the count is kept at 0 or more.
        save_v1(base() + ".map", tiles, std::max(width * height, 0));
        if (with_objects)
        {
            quarn_vector2<int> objects;
            objects(0, 0) = 21;
            save_v2(base() + ".obj", objects, 5, 400);
        }
    }
};

} // namespace

TEST_F(CustomMap, ReadsHeaderTilesAndObjects)
{
    write_map(3, 2, true);
    // Left over from a previous map; a full read has to clear it.
    mef(0, 0) = 9;
    fmapfile = base();
    ctrl_file(FileOperation::custom_map_read);
    EXPECT_EQ(map_data.width, 3);
    EXPECT_EQ(map_data.stair_down_pos, 1002);
    EXPECT_EQ(mdatatmp(4), 1002);
    // Cell (2, 1) of a map 3 wide is tile 1 * 3 + 2 = 5, stored as 100 + 5.
    EXPECT_EQ(cell_data.at(2, 1).chip, 105);
    EXPECT_EQ(cmapdata(0, 0), 21);
    EXPECT_EQ(mef(0, 0), 0);

    // Reloading keeps the map's size and effects, and an absent object file
    // leaves no objects.
    boost::filesystem::remove(base() + ".obj");
    mef(0, 0) = 4;
    cell_data.at(0, 0).chip = 1;
    ctrl_file(FileOperation::custom_map_reload);
    EXPECT_EQ(cell_data.at(0, 0).chip, 100);
    EXPECT_EQ(cmapdata(0, 0), 0);
    EXPECT_EQ(mef(0, 0), 4);
}

TEST_F(CustomMap, BadFilesAreRefusedBeforeTheMapChanges)
{
    // A 2 x 2 map stands for the one in play; its width shows whether a refused load changed it.
    cell_data.init(2, 2);
    fmapfile = base();
    for (const auto& [w, h] : {std::pair{0, 3}, std::pair{-1, 3}, std::pair{max_map_extent + 1, 1}})
    {
        write_map(w, h, false);
        EXPECT_THROW(ctrl_file(FileOperation::custom_map_read), std::runtime_error);
        EXPECT_EQ(cell_data.width(), 2);
    }
    // Gives the error text, or "read" if the load succeeded, so that a missing error shows as a
    // plain mismatch.
    const auto error_of = [&] {
        try
        {
            ctrl_file(FileOperation::custom_map_read);
        }
        catch (const std::runtime_error& e)
        {
            return std::string{e.what()};
        }
        return std::string{"read"};
    };
    write_map(3, 2, false);
    spit(base() + ".map", std::string(8, '\0')); // two chips for six cells
    EXPECT_EQ(error_of(), "Damaged map file " + base() + ".map: 8 bytes instead of 24");
    EXPECT_EQ(cell_data.width(), 2);

    // A chip past the chip table, and a header that gives no atlas.
    write_map(3, 2, false);
    quarn_vector1<int> tiles;
    // Tile 4 of a map 3 wide is cell (1, 1), and 825 is the first chip number out of range.
    for (int i = 0; i < 6; ++i)
        tiles(i) = i == 4 ? 825 : 1;
    save_v1(base() + ".map", tiles, 6);
    EXPECT_EQ(
        error_of(),
        "Damaged map file " + base() + ".map: chip of cell (1, 1) is 825, outside 0 to 824");
    EXPECT_EQ(cell_data.width(), 2);
    // Restores valid tiles, so that the header is the only thing wrong.
    write_map(3, 2, false);
    quarn_vector1<int> header;
    header(0) = 3;
    header(1) = 2;
    header(2) = 7;
    save_v1(base() + ".idx", header, 100);
    EXPECT_EQ(
        error_of(),
        "Damaged map file " + base() + ".idx: atlas_number (word 2) is 7, outside 0 to 2");
}

TEST_F(CustomMap, EveryShippedMapReads)
{
    const auto shipped = lib::filesystem::get_executable_path()->parent_path() / "map";
    int maps = 0;
    for (const auto& entry : boost::filesystem::directory_iterator{shipped})
    {
        if (entry.path().extension() != ".map")
            continue;
        // read_custom_map_files takes the base name and adds the extensions itself.
        auto stem = entry.path();
        stem.replace_extension();
        SCOPED_TRACE(stem.string());
        EXPECT_NO_THROW(read_custom_map_files(stem.string()));
        ++maps;
    }
    // An empty folder would otherwise pass without testing anything.
    EXPECT_GT(maps, 0);
}
