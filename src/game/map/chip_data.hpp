#pragma once

#include <functional>
#include <unordered_map>

#include "database/map_chip.hpp"

namespace quarn
{

/// The map tiles of each atlas by chip number: atlases 0, 1 and 2, each
/// made with 825 empty chips (numbers 0 to 824).
///
/// The tables may be filled when first read: start-up draws no map, so the
/// data layer hands over the building of the tables, which every reader
/// below runs first.
class ChipData
{
public:
    using Table = std::unordered_map<int, MapChip>;

    ChipData();

    /// Keeps `build`, which fills the tables, to run before the first read;
    /// it replaces one kept and not yet run.
    void build_before_first_read(std::function<void()> build)
    {
        _pending_build = std::move(build);
    }

    /// Drops a kept build: the tables are being filled by other means.
    void drop_pending_build()
    {
        _pending_build = nullptr;
    }

    bool has_pending_build() const
    {
        return static_cast<bool>(_pending_build);
    }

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
        run_pending_build();
        return _tables.find(atlas) != _tables.end();
    }

private:
    void run_pending_build() const
    {
        if (_pending_build)
            run_pending_build_now();
    }
    void run_pending_build_now() const;

    std::unordered_map<int, Table> _tables;
    // Run once, by the first reader; mutable since reading runs it.
    mutable std::function<void()> _pending_build;
};

extern ChipData chip_data;

} // namespace quarn
