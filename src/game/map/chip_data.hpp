#pragma once

#include <unordered_map>

#include "database/map_chip.hpp"

namespace quarn
{

/// The map tiles of each atlas by chip number: atlases 0, 1 and 2, each
/// made with 825 empty chips (numbers 0 to 824).
class ChipData
{
public:
    using Table = std::unordered_map<int, MapChip>;

    ChipData();

    /// The chip of the current map's atlas; an unknown atlas or chip raises
    /// std::out_of_range.
    const MapChip& operator[](int chip) const;

    /// The chip of cell (x, y)'s tile in the current map's atlas; raises
    /// std::out_of_range off the grid or for an unknown chip.
    const MapChip& for_cell(int x, int y) const;

    /// The chip of cell (x, y)'s feat tile (chip 0 for a cell without a
    /// feat) in the current map's atlas.
    const MapChip& for_feat(int x, int y) const;

    /// The table of an atlas; one without a table raises
    /// std::out_of_range.
    Table& at(int atlas);
    const Table& at(int atlas) const;

    bool has_atlas(int atlas) const
    {
        return _tables.find(atlas) != _tables.end();
    }

private:
    std::unordered_map<int, Table> _tables;
};

extern ChipData chip_data;

} // namespace quarn
