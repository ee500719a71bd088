#pragma once

#include <cstdint>

#include <memory>
#include <unordered_map>

#include <boost/filesystem/path.hpp>

#include "database/map_chip.hpp"

namespace quarn::lua
{
class DataTable;
}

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
    ~ChipData();
    ChipData(ChipData&&) noexcept;
    ChipData& operator=(ChipData&&) noexcept;

    /// Keeps the definitions and the folder of the map sheets that the
    /// tables are built from at the first read; they replace ones kept and
    /// not built yet.
    void build_before_first_read(const lua::DataTable& definitions, const boost::filesystem::path& sheets);

    /// Drops a kept build: the tables are being filled by other means.
    void drop_pending_build();

    bool has_pending_build() const
    {
        return _pending != nullptr;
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
    /// std::out_of_range. Taking a table to write renews the stamp.
    Table& at(int atlas);
    const Table& at(int atlas) const;

    /// Renewed whenever a table is taken to be written (the non-const `at`)
    /// or the tables are replaced, so that what is worked out from them can
    /// be kept until then; never the same for two sets of tables. A table
    /// is to be written when it is taken, not through a reference kept for
    /// later.
    std::uint64_t stamp() const
    {
        run_pending_build();
        return _stamp;
    }

    bool has_atlas(int atlas) const
    {
        run_pending_build();
        return _tables.find(atlas) != _tables.end();
    }

private:
    void run_pending_build() const
    {
        if (_pending)
            run_pending_build_now();
    }
    void run_pending_build_now() const;

    struct PendingBuild;

    std::unordered_map<int, Table> _tables;
    std::uint64_t _stamp = 0;
    // Built once, by the first reader; mutable since reading builds it.
    mutable std::unique_ptr<PendingBuild> _pending;
};

extern ChipData chip_data;

} // namespace quarn
