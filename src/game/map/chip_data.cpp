/*
 * Holds the chip tables of the atlases and fills them from the definitions on first use. Each
 * reader runs a kept build before it touches the tables, and lookups by cell go through the
 * current map's atlas number. The stamp lets others notice that a table may have changed.
 */
#include "game/map/chip_data.hpp"

#include "database/chip_db.hpp"
#include "game/draw/draw_map_chip_sheets.hpp"
#include "lua_env/data_table.hpp"
#include "game/draw/draw_seams.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"

namespace quarn
{

ChipData chip_data;

namespace
{
std::uint64_t next_stamp()
{
    // Shared by all ChipData objects, so two of them never carry the same number; the first stamp
    // given is 1.
    static std::uint64_t last = 0;
    return ++last;
}
} // namespace

ChipData::ChipData()
    : _stamp(next_stamp())
{
    for (int atlas = 0; atlas <= 2; ++atlas)
    {
        auto& table = _tables[atlas];
        for (int chip = 0; chip < 825; ++chip)
            table.emplace(chip, MapChip{});
    }
}

// Complete before the destructor and the moves below, which need its full type to delete a kept
// build.
struct ChipData::PendingBuild
{
    lua::DataTable definitions;
    boost::filesystem::path sheets;
};

ChipData::~ChipData() = default;
ChipData::ChipData(ChipData&& other) noexcept
    : _tables(std::move(other._tables))
    , _stamp(next_stamp())
    , _pending(std::move(other._pending))
{
}

ChipData& ChipData::operator=(ChipData&& other) noexcept
{
    _tables = std::move(other._tables);
    _pending = std::move(other._pending);
    _stamp = next_stamp();
    return *this;
}

void ChipData::build_before_first_read(const lua::DataTable& definitions, const boost::filesystem::path& sheets)
{
    _pending = std::make_unique<PendingBuild>(PendingBuild{definitions, sheets});
}

void ChipData::drop_pending_build()
{
    _pending.reset();
}

void ChipData::run_pending_build_now() const
{
    // Taken out first: the build reads the tables itself.
    const auto pending = std::move(_pending);
    // The map chip table and its picture pages, from the definitions of the
    // data initialisation and the map sheets.
    MapChipDB db;
    db.initialize(pending->definitions);
    db.load_all();
    initialize_map_chips(db, pending->sheets);
}

const MapChip& ChipData::operator[](int chip) const
{
    return at(map_data.atlas_number).at(chip);
}

const MapChip& ChipData::for_cell(int x, int y) const
{
    return at(map_data.atlas_number).at(cell_data.at(x, y).chip);
}

// The last three digits of the feat word are the tile: a word ending in 235 gives chip 235.
const MapChip& ChipData::for_feat(int x, int y) const
{
    return at(map_data.atlas_number).at(cell_data.at(x, y).feat_word % 1000);
}

ChipData::Table& ChipData::at(int atlas)
{
    run_pending_build();
    auto& table = _tables.at(atlas);
    // Renewed only after the lookup succeeded, so an unknown atlas throws and leaves the stamp as
    // it was.
    _stamp = next_stamp();
    return table;
}

const ChipData::Table& ChipData::at(int atlas) const
{
    run_pending_build();
    return _tables.at(atlas);
}

} // namespace quarn
