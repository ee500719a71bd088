#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace quarn
{

/// One cell of the current map; every member is 0 in a new cell.
struct Cell
{
    /// Bytes of one serialized cell.
    static constexpr std::size_t serialized_size = 44;

    /// Chip id of the cell's tile in the map's atlas.
    int chip = 0;
    /// The chip the player remembers, drawn while the cell is out of sight.
    int remembered_chip = 0;
    /// Slot of the character on the cell + 1; 0 for none.
    int chara_plus_one = 0;
    /// The ground item stacks on the cell (see `shown_items_of`).
    std::uint64_t shown_items = 0;
    /// The `shown_items` the player saw last.
    std::uint64_t remembered_items = 0;
    /// tile + 1000 * feat id + 100000 * param1 + 10000000 * param2.
    int feat_word = 0;
    /// Units digit: blood 0 to 5; tens digit: debris 0 to 4.
    int blood_frag = 0;
    /// Index of the cell's map effect + 1; 0 for none.
    int mef_plus_one = 0;
    /// Light source id of an item lying on the cell; 0 for none.
    int light = 0;

    friend bool operator==(const Cell&, const Cell&) = default;
};

/// The four parts of a feat word.
struct FeatParts
{
    int tile = 0;
    int id = 0;
    int param1 = 0;
    int param2 = 0;

    friend bool operator==(const FeatParts&, const FeatParts&) = default;
};

/// Splits a feat word: tile = word mod 1000, id = (word / 1000) mod 100,
/// param1 = (word / 100000) mod 100, param2 = word / 10000000.
FeatParts decode_feat(int feat_word);

/// Packs the parts without range limits; a part past its width spills into
/// the next one.
int encode_feat(const FeatParts& parts);

/// The shown-items word of a cell from its ground slots in drawing order:
/// 0 for none; one 15-bit group (slot + 1) per item for 1 to 4 items,
/// lowest bits first; for 5 or more only a count marker in bits 60 to 63
/// (bit 60 for 5 to 9, 60 and 61 for 10 to 14, 60 to 62 for 15 to 19, all
/// four for 20 or more).
std::uint64_t shown_items_of(const std::vector<int>& ground_slots);

/// The ground slot of the only item a shown-items word holds; -1 when it
/// holds none or more than one.
int single_shown_item_slot(std::uint64_t shown_items);

/// The current map's cells in row-major order: (x, y) at x + y * width.
/// Every access outside the vector raises std::out_of_range.
class CellData
{
public:
    int width() const noexcept
    {
        return _width;
    }

    int height() const noexcept
    {
        return _height;
    }

    /// Sets the size and refills the grid with width * height new cells.
    void init(int width, int height);

    /// Sets the `chip` of every cell from a row-major grid of width *
    /// height chip ids; a shorter grid raises std::invalid_argument and
    /// changes nothing.
    void load_tile_grid(const std::vector<int>& tiles);

    Cell& at(int x, int y)
    {
        return _cells.at(index(x, y));
    }

    const Cell& at(int x, int y) const
    {
        return _cells.at(index(x, y));
    }

    std::vector<Cell>& cells() noexcept
    {
        return _cells;
    }

    const std::vector<Cell>& cells() const noexcept
    {
        return _cells;
    }

    /// Whether (x, y) lies on the map.
    bool contains(int x, int y) const noexcept
    {
        return x >= 0 && y >= 0 && x < _width && y < _height;
    }

    /// Writes int32 width, int32 height, uint64 cell count and the cells,
    /// little-endian.
    void serialize(std::ostream& out) const;

    /// Reads what `serialize` writes. The stored count must equal width *
    /// height and fit in the bytes that remain (`available`, the stream's
    /// remaining length); otherwise std::runtime_error names `file` and the
    /// grid is left as it was.
    void deserialize(
        std::istream& in,
        std::uint64_t available,
        const std::string& file);

private:
    std::size_t index(int x, int y) const
    {
        const auto i = static_cast<long long>(x) +
            static_cast<long long>(y) * static_cast<long long>(_width);
        return i < 0 ? static_cast<std::size_t>(-1)
                     : static_cast<std::size_t>(i);
    }

    int _width = 0;
    int _height = 0;
    std::vector<Cell> _cells;
};

/// Writes one cell's 44 bytes: int32 chip, remembered_chip,
/// chara_plus_one, uint64 shown_items, remembered_items, int32 feat_word,
/// blood_frag, mef_plus_one, light.
void write_cell(std::ostream& out, const Cell& cell);

/// Reads one cell's 44 bytes; false when the stream ran short.
bool read_cell(std::istream& in, Cell& cell);

extern CellData cell_data;

} // namespace quarn
