/*
 * Thin access layer between the save code and the map, area and quest records. Most functions
 * forward to one global record, packing it into its integer array (mdata, adata, qdata) or
 * unpacking it from there. Neither side follows the other by itself, so a change to a record
 * reaches its array only with the next pack, and the reverse holds for unpack.
 */
#include "saves/map_record.hpp"

#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/quest/quest.hpp"
#include "game/state/variables.hpp"
#include "saves/records.hpp"
#include "saves/save_checks.hpp"

namespace quarn::saves
{

void map_pack_header()
{
    map_data.pack_to(mdata);
}

void map_unpack_header()
{
    map_data.unpack_from(mdata);
}

// Taken from the cell grid, not from the header in map_data or mdata.
int map_width()
{
    return cell_data.width();
}

int map_height()
{
    return cell_data.height();
}

void write_cells(serialization::binary::OArchive& ar)
{
    serialization::serialize(ar, cell_data);
}

void read_cells(serialization::binary::IArchive& ar, int width, int height)
{
    // Into a scratch grid first: a grid of another size than the header's,
    // or one cut short, leaves the map as it was.
    CellData grid;
    serialization::serialize(ar, grid);
    if (grid.width() != width || grid.height() != height)
    {
        throw serialization::binary::ArchiveError{
            "the grid is " + std::to_string(grid.width()) + " x " +
            std::to_string(grid.height()) + ", its header says " +
            std::to_string(width) + " x " + std::to_string(height)};
    }
    // Each cell is checked while still in the scratch grid, so one bad cell throws and the current
    // map stays whole.
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
            check_cell(grid.at(x, y), x, y);
    }
    cell_data = std::move(grid);
}

void clear_cell_map_effects()
{
    for (auto& cell : cell_data.cells())
    {
        cell.mef_plus_one = 0;
    }
}

void clear_cell_blood()
{
    for (auto& cell : cell_data.cells())
    {
        cell.blood_frag = 0;
    }
}

void init_cells(int width, int height)
{
    cell_data.init(width, height);
}

void load_tile_grid(const std::vector<int>& grid)
{
    cell_data.load_tile_grid(grid);
}

// Clears the record in area_data only; adata keeps the old values until area_pack runs.
void area_clear(int area)
{
    area_data[area].clear();
}

void area_pack()
{
    area_data.pack_to(adata);
}

void area_unpack()
{
    area_data.unpack_from(adata);
}

void quest_pack()
{
    quest_data.pack_to(qdata);
}

void quest_unpack()
{
    quest_data.unpack_from(qdata);
}

} // namespace quarn::saves
