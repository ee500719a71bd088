/*
 * Checks the map editor without its window: the undo history, tile placement, the tile palette,
 * clicks on the palette and flood fill. The tests run on a small open map whose chips are all
 * reset to plain ones, so each test sets just the chip properties it needs. Commands change the
 * cell and the chip remembered for it together, and undo has to bring both back.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include "game/map/map_fixture.hpp"
#include "game/mapeditor/mapeditor.hpp"

namespace quarn::testing
{

namespace
{

int chip_at(int x, int y)
{
    return cell_data.at(x, y).chip;
}

} // namespace

// The editor's pieces on a small open map of atlas 0.
class MapEditorTest : public MapTest
{
protected:
    void SetUp() override
    {
        // The base version must run first because it saves atlas 0, which the loop below
        // overwrites.
        MapTest::SetUp();
        open(6, 5);
        map_data.atlas_number = 0;
        for (auto& [id, chip] : chip_data.at(0))
            chip = MapChip{};
        // The reset removed the wall's effect too. With this it is the one chip that blocks
        // movement.
        chip_data.at(0)[wall_chip].effect = 4;
    }

    void TearDown() override
    {
        homemapmode = 0;
        MapTest::TearDown();
    }

    static std::vector<int> prefix(const std::vector<int>& palette, std::size_t n)
    {
        // A palette shorter than n comes back whole, so the comparison fails instead of reading
        // past the end.
        return std::vector<int>(palette.begin(), palette.begin() + static_cast<std::ptrdiff_t>(std::min(n, palette.size())));
    }
};

TEST_F(MapEditorTest, UndoHistoryKeepsOnlyTheCommandsInEffect)
{
    using mapeditor::PutTileCommand;
    // One row of the table: undo undo_count times, or redo once if it is negative, then place a
    // tile if put_x is not negative, then compare. Rows run on the same history, so each starts
    // where the last one ended.
    struct Step
    {
        const char* what;
        int undo_count;
        int put_x; // -1: no placement
        int chip00, chip10, chip20;
        bool can_undo, can_redo;
    };
    mapeditor::UndoHistory history;
    EXPECT_FALSE(history.can_undo());
    EXPECT_FALSE(history.can_redo());

    history.push_and_execute_command(std::make_unique<PutTileCommand>(0, 0, floor_chip, 7));
    history.push_and_execute_command(std::make_unique<PutTileCommand>(1, 0, floor_chip, 8));
    const Step steps[] = {
        {"undo restores the second cell", 1, -1, 7, floor_chip, floor_chip, true, true},
        {"a placement drops the undone one", 0, 2, 7, floor_chip, 9, true, false},
        {"redo then does nothing", -1, -1, 7, floor_chip, 9, true, false},
        {"undo twice", 2, -1, floor_chip, floor_chip, floor_chip, false, true},
    };
    for (const auto& s : steps)
    {
        for (int k = 0; k < s.undo_count; ++k)
            history.undo();
        if (s.undo_count < 0)
            history.redo();
        if (s.put_x >= 0)
            history.push_and_execute_command(std::make_unique<PutTileCommand>(s.put_x, 0, floor_chip, 9));
        EXPECT_EQ(chip_at(0, 0), s.chip00) << s.what;
        EXPECT_EQ(chip_at(1, 0), s.chip10) << s.what;
        EXPECT_EQ(chip_at(2, 0), s.chip20) << s.what;
        EXPECT_EQ(cell_data.at(1, 0).remembered_chip, s.chip10) << s.what;
        EXPECT_EQ(history.can_undo(), s.can_undo) << s.what;
        EXPECT_EQ(history.can_redo(), s.can_redo) << s.what;
    }
    // Undone commands stay in the list for redo. The first placement and the one at x 2 remain,
    // while the one at x 1 was dropped when a new command came after its undo.
    EXPECT_EQ(history.commands.size(), 2u);
}

TEST_F(MapEditorTest, PaintingACellOverSeveralFramesIsOneStepToUndo)
{
    // A click held for three frames paints the cell three times; one undo
    // (z) shows the old floor again.
    mapeditor::UndoHistory history;
    for (int frame = 0; frame < 3; ++frame)
        mapeditor::place_tile(history, 1, 0, 7);
    mapeditor::place_tile(history, 2, 0, 8);
    // Four calls leave two commands, since painting a cell with the chip it already has adds none.
    // With one command per frame, two undos would not reach the old floor.
    EXPECT_EQ(history.commands.size(), 2u);
    history.undo();
    history.undo();
    EXPECT_EQ(chip_at(1, 0), floor_chip);
    EXPECT_EQ(chip_at(2, 0), floor_chip);
    EXPECT_FALSE(history.can_undo());
}

TEST_F(MapEditorTest, AWallOnACharacterChangesNothingYetCanBeUndone)
{
    homemapmode = 1;
    mapeditor::UndoHistory history;
    cell_data.at(3, 3).chip = 5;
    // The cell stores the character index plus one, so 2 is character 1 and 0 means nobody.
    cell_data.at(3, 3).chara_plus_one = 2;
    history.push_and_execute_command(std::make_unique<mapeditor::CreateWallCommand>(3, 3, 5, wall_chip));
    EXPECT_EQ(chip_at(3, 3), 5);
    EXPECT_TRUE(history.can_undo());
    // Whatever the wall effect did to the cell, undo puts the old chip back.
    cell_data.at(3, 3).chip = wall_chip;
    history.undo();
    EXPECT_EQ(chip_at(3, 3), 5);
    EXPECT_EQ(cell_data.at(3, 3).remembered_chip, 5);
}

TEST_F(MapEditorTest, ThePaletteSkipsExcludedOrdinalsAndFieldChips)
{
    chip_data.at(0)[30].kind = 2;
    // Chips 14 and 15 are left out by their ordinal, as are 23 to 29, while chip 30 is left out
    // for its kind.
    const std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20, 21, 22, 31};
    EXPECT_EQ(prefix(mapeditor::build_tile_palette(0), expected.size()), expected);

    // Water is offered from scale 4 on and shares the ordinal of the chip
    // before it.
    chip_data.at(0)[14].kind = 3;
    const auto small = mapeditor::build_tile_palette(3);
    EXPECT_EQ(std::count(small.begin(), small.end(), 14), 0);
    const auto large = mapeditor::build_tile_palette(4);
    // Chip 14 takes no ordinal of its own, so every later chip moves down one: 15 and 16 now have
    // the excluded ordinals 14 and 15, and 17 is the next offered.
    EXPECT_EQ(prefix(large, 16), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17}));
}

TEST_F(MapEditorTest, AnimatedChipsAreOfferedOnceAndBadFrameCountsSkipNothing)
{
    // Three frames cover chips 0 to 2, so the palette goes on at 3. Counts of 0 or below must
    // still move ahead by one chip, or the walk would stand still or go backwards.
    chip_data.at(0)[0].anime_frame = 3;
    chip_data.at(0)[4].anime_frame = -5;
    chip_data.at(0)[5].anime_frame = 0;
    const auto palette = mapeditor::build_tile_palette(0);
    EXPECT_EQ(prefix(palette, 5), (std::vector<int>{0, 3, 4, 5, 6}));
    for (int id : palette)
        EXPECT_EQ(std::count(palette.begin(), palette.end(), id), 1) << id;
}

TEST_F(MapEditorTest, AClickPastTheLastColumnIsNoEntry)
{
    EXPECT_EQ(mapeditor::palette_entry_at(5 * 24 + 3, 0, 24, 100), 5);
    // A row has 33 entries, so column 2 of the second row is 33 + 2 = 35. Column 33 itself must
    // give -1 and not run on into the next row.
    EXPECT_EQ(mapeditor::palette_entry_at(2 * 24, 24, 24, 100), 35);
    EXPECT_EQ(mapeditor::palette_entry_at(33 * 24 + 1, 0, 24, 100), -1);
    // The position is valid but entry 33 is past a palette of 30.
    EXPECT_EQ(mapeditor::palette_entry_at(0, 24, 24, 30), -1);
}

TEST_F(MapEditorTest, FloodFillStopsAtOtherChipsAndAroundCharactersForWalls)
{
    draw({
        "......",
        "..#...",
        "..#...",
        "..#...",
        "......",
    });
    // The fill goes round this cell and leaves it as floor, because a wall may not be laid on a
    // character.
    cell_data.at(4, 2).chara_plus_one = 2;
    mapeditor::fill_tile(0, 0, floor_chip, wall_chip);
    EXPECT_EQ(chip_at(4, 2), floor_chip);
    EXPECT_EQ(chip_at(5, 0), wall_chip);
    EXPECT_EQ(chip_at(0, 4), wall_chip);
    EXPECT_EQ(cell_data.at(0, 4).remembered_chip, wall_chip);

    // A plain chip is laid under characters; the same chip changes nothing.
    draw({"...", "..."});
    cell_data.at(1, 1).chara_plus_one = 2;
    mapeditor::fill_tile(0, 0, floor_chip, 9);
    EXPECT_EQ(chip_at(1, 1), 9);
    // With equal chips, every painted cell would still match the chip being replaced, so the fill
    // has to stop before it starts.
    mapeditor::fill_tile(0, 0, 9, 9);
    EXPECT_EQ(chip_at(2, 1), 9);
}

} // namespace quarn::testing
