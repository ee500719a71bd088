#pragma once

// What the save code needs of the current map's records: the header in
// `mdata`, the cell grid, the map effects. Kept in one place so that the
// file sets do not depend on how the map records are laid out.

#include <vector>

#include "saves/archive.hpp"

namespace quarn::saves
{

/// map_data -> mdata entries 0 to 21, and back.
void map_pack_header();
void map_unpack_header();

int map_width();
int map_height();

/// The cell grid record: width, height, the cell count and the cells.
void write_cells(serialization::binary::OArchive& ar);
/// Reads a grid record whose size must match the header's.
void read_cells(serialization::binary::IArchive& ar, int width, int height);

/// Clears the map effect member of every cell.
void clear_cell_map_effects();
/// Clears the blood and fragments member of every cell.
void clear_cell_blood();

/// Resizes the grid to default cells and sets every floor chip from a
/// width * height vector of chip ids (row after row).
void init_cells(int width, int height);
void load_tile_grid(const std::vector<int>& grid);

/// Area record: clear one area; pack all to `adata` and back.
void area_clear(int area);
void area_pack();
void area_unpack();
/// Quest records to `qdata` and back.
void quest_pack();
void quest_unpack();

} // namespace quarn::saves
