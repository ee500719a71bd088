#pragma once

// The home map editor: the player repaints the home map tile by tile with a
// chip chosen from a palette or taken from the map, flood-fills an area
// with Ctrl held, and undoes or redoes single placements. It changes only
// the cells' chips; walls go through the magic dispatcher's create-wall
// effect, which obeys its own rules while `homemapmode` is 1.
//
// It calls the screen (update_screen, the house board's refresh), the
// input (key_check, the mouse), the magic dispatcher and the map's cells.
//
//     mapeditor::UndoHistory history;
//     history.push_and_execute_command(
//         std::make_unique<mapeditor::PutTileCommand>(x, y, old_chip, new_chip));
//     history.undo();

#include <memory>
#include <vector>

namespace quarn::mapeditor
{

/// One undoable edit of one cell.
class AbstractCommand
{
public:
    virtual ~AbstractCommand() = default;
    virtual void redo() = 0;
    virtual void undo() = 0;
};

/// Paints a chip: the cell's chip and remembered chip both change.
class PutTileCommand : public AbstractCommand
{
public:
    PutTileCommand(int x, int y, int old_tile, int new_tile)
        : cell_x(x)
        , cell_y(y)
        , old_tile(old_tile)
        , new_tile(new_tile)
    {
    }

    void redo() override;
    void undo() override;

    int cell_x;
    int cell_y;
    int old_tile;
    int new_tile;
};

/// Raises a wall through the create-wall effect, which refuses a cell with
/// a character or a feat; undo writes the old chip back whatever happened.
class CreateWallCommand : public AbstractCommand
{
public:
    CreateWallCommand(int x, int y, int old_tile, int new_tile)
        : cell_x(x)
        , cell_y(y)
        , old_tile(old_tile)
        , new_tile(new_tile)
    {
    }

    void redo() override;
    void undo() override;

    int cell_x;
    int cell_y;
    int old_tile;
    int new_tile;
};

/// The placements in order; `current` of them are in effect, the rest are
/// undone ones that `redo` reapplies.
class UndoHistory
{
public:
    /// Forgets the undone commands, runs the new one and keeps it.
    void push_and_execute_command(std::unique_ptr<AbstractCommand>&& command);

    bool can_undo() const
    {
        return current != 0;
    }
    bool can_redo() const
    {
        return current < commands.size();
    }

    void undo();
    void redo();

    std::vector<std::unique_ptr<AbstractCommand>> commands;
    std::size_t current = 0;
};

/// Places `chip` on the cell (x, y) as an undoable command: a wall through
/// the wall effect, any other chip directly. A cell that holds the chip
/// already is left alone, so a held click that paints the same cell over
/// several frames leaves one step for undo, not one a frame.
void place_tile(UndoHistory& history, int x, int y, int chip);

/// The chips offered by the palette from the current atlas, in order.
std::vector<int> build_tile_palette(int home_scale);

/// The palette entry under a click at (x, y) of a palette drawn in cells of
/// `cell` pixels, 33 a row; -1 outside the entries.
int palette_entry_at(int x, int y, int cell, int entries);

/// Replaces the chip `old_chip` by `new_chip` in the 4-connected area of
/// cells holding it from (x, y); a blocking chip is not laid where a
/// character stands. Not recorded in any history.
void fill_tile(int x, int y, int old_chip, int new_chip);

/// Runs the editor on the current map until the player cancels.
void start_home_map_mode();

} // namespace quarn::mapeditor
