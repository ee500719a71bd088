/*
 * Holds the current map's grid of cells, packs feats and item stacks into single words, and reads
 * and writes the grid as bytes. The map is sized by init, after which load_tile_grid can set the
 * chips. Saving writes a header and then each cell through write_cell; loading mirrors it through
 * read_cell and replaces the grid only once everything has been read. Both directions rest on the
 * same little-endian helpers, so field order and widths must change together.
 */
#include "game/map/cell_data.hpp"

#include <array>
#include <istream>
#include <ostream>
#include <stdexcept>

namespace quarn
{

CellData cell_data;

// For example, 20321231 splits into tile 231, id 21, param1 3 and param2 2. The last part has no
// modulus, so it takes all the remaining digits.
FeatParts decode_feat(int feat_word)
{
    return {
        feat_word % 1000,
        feat_word / 1000 % 100,
        feat_word / 100000 % 100,
        feat_word / 10000000,
    };
}

int encode_feat(const FeatParts& parts)
{
    return parts.tile + 1000 * parts.id + 100000 * parts.param1 +
        10000000 * parts.param2;
}

std::uint64_t shown_items_of(const std::vector<int>& ground_slots)
{
    const auto n = ground_slots.size();
    if (n == 0)
    {
        return 0;
    }
    if (n <= 4)
    {
        std::uint64_t value = 0;
        for (std::size_t k = 0; k < n; ++k)
        {
            // The + 1 keeps slot 0 apart from an empty group. Slots 5 and 9 give 6 + (10 << 15) =
            // 327686. A slot above 32766 would not fit its 15 bits.
            value |= static_cast<std::uint64_t>(ground_slots[k] + 1) << (15 * k);
        }
        return value;
    }
    // Twelve items give 12 / 5 = 2 marks, bits 60 and 61. The cap at 4 keeps the shift below 64.
    // Four item groups end at bit 59, so marks and slots never overlap.
    const std::size_t marks = n >= 20 ? 4 : n / 5;
    std::uint64_t value = 0;
    for (std::size_t bit = 0; bit < marks; ++bit)
    {
        value |= std::uint64_t{1} << (60 + bit);
    }
    return value;
}

int single_shown_item_slot(std::uint64_t shown_items)
{
    const auto as_signed = static_cast<std::int64_t>(shown_items);
    // Zero means no item and a set bit 63 makes the value negative; the mask then rejects words
    // with a second group or a lower count mark.
    if (as_signed <= 0 || (shown_items & ~std::uint64_t{0x7FFF}) != 0)
    {
        return -1;
    }
    return static_cast<int>(shown_items & 0x7FFF) - 1;
}



void CellData::init(int width, int height)
{
    _width = width;
    _height = height;
    // Clearing first makes resize build every cell anew; resizing alone would keep old contents. A
    // size of zero or less leaves the grid empty.
    _cells.clear();
    if (width > 0 && height > 0)
    {
        _cells.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    }
}

void CellData::load_tile_grid(const std::vector<int>& tiles)
{
    // Checked before the loop so that a short grid changes nothing; surplus entries are ignored.
    if (tiles.size() < _cells.size())
    {
        throw std::invalid_argument{
            "tile grid of " + std::to_string(tiles.size()) +
            " chips for a map of " + std::to_string(_cells.size()) + " cells"};
    }
    for (std::size_t i = 0; i < _cells.size(); ++i)
    {
        _cells[i].chip = tiles[i];
    }
}



namespace
{

// Shifting makes the byte order independent of the host: 0x1234 goes out as 34 12. Negative values
// are sign-extended, and their low bytes keep the two's complement form.
template <typename T>
void write_le(std::ostream& out, T value)
{
    std::array<char, sizeof(T)> bytes{};
    auto bits = static_cast<std::uint64_t>(value);
    for (auto& byte : bytes)
    {
        byte = static_cast<char>(bits & 0xFF);
        bits >>= 8;
    }
    out.write(bytes.data(), bytes.size());
}

template <typename T>
bool read_le(std::istream& in, T& value)
{
    std::array<unsigned char, sizeof(T)> bytes{};
    if (!in.read(reinterpret_cast<char*>(bytes.data()), bytes.size()))
    {
        return false;
    }
    // The last byte is the highest, so the loop runs backwards. On a short read value is left
    // untouched.
    std::uint64_t bits = 0;
    for (std::size_t i = bytes.size(); i-- > 0;)
    {
        bits = (bits << 8) | bytes[i];
    }
    value = static_cast<T>(bits);
    return true;
}

constexpr std::size_t grid_head_size = 4 + 4 + 8;

} // namespace

// Seven 4-byte and two 8-byte fields make the 44 bytes of Cell::serialized_size, which deserialize
// relies on for its size check.
void write_cell(std::ostream& out, const Cell& cell)
{
    write_le<std::int32_t>(out, cell.chip);
    write_le<std::int32_t>(out, cell.remembered_chip);
    write_le<std::int32_t>(out, cell.chara_plus_one);
    write_le<std::uint64_t>(out, cell.shown_items);
    write_le<std::uint64_t>(out, cell.remembered_items);
    write_le<std::int32_t>(out, cell.feat_word);
    write_le<std::int32_t>(out, cell.blood_frag);
    write_le<std::int32_t>(out, cell.mef_plus_one);
    write_le<std::int32_t>(out, cell.light);
}

bool read_cell(std::istream& in, Cell& cell)
{
    std::int32_t chip{}, remembered_chip{}, chara{}, feat{}, blood{}, mef{}, light{};
    std::uint64_t shown{}, remembered{};
    const bool ok = read_le(in, chip) && read_le(in, remembered_chip) &&
        read_le(in, chara) && read_le(in, shown) && read_le(in, remembered) &&
        read_le(in, feat) && read_le(in, blood) && read_le(in, mef) &&
        read_le(in, light);
    if (ok)
    {
        // Built from locals only after every field was read, so a failed read leaves the cell
        // alone. The initialiser follows the member order of Cell.
        cell = Cell{chip, remembered_chip, chara, shown, remembered, feat, blood, mef, light};
    }
    return ok;
}

void CellData::serialize(std::ostream& out) const
{
    write_le<std::int32_t>(out, _width);
    write_le<std::int32_t>(out, _height);
    write_le<std::uint64_t>(out, _cells.size());
    for (const auto& cell : _cells)
    {
        write_cell(out, cell);
    }
}

void CellData::deserialize(
    std::istream& in,
    std::uint64_t available,
    const std::string& file)
{
    const auto fail = [&](const std::string& why) {
        throw std::runtime_error{"Cannot read the map cells of " + file + ": " + why};
    };
    std::int32_t width{}, height{};
    std::uint64_t count{};
    if (available < grid_head_size || !read_le(in, width) ||
        !read_le(in, height) || !read_le(in, count))
    {
        fail("the grid's size is cut short");
    }
    // Negative sizes must be refused before the conversion to unsigned, where they would become
    // huge.
    if (width < 0 || height < 0 ||
        count != static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height))
    {
        fail("it stores " + std::to_string(count) + " cells for a " +
             std::to_string(width) + " x " + std::to_string(height) + " grid");
    }
    // Checked before allocating, so a damaged count cannot request an enormous vector. With 280
    // bytes available, (280 - 16) / 44 allows 6 cells.
    if (count > (available - grid_head_size) / Cell::serialized_size)
    {
        fail("it stores " + std::to_string(count) +
             " cells, more than the file holds");
    }
    std::vector<Cell> cells(static_cast<std::size_t>(count));
    for (auto& cell : cells)
    {
        if (!read_cell(in, cell))
        {
            fail("the cells are cut short");
        }
    }
    _width = width;
    _height = height;
    _cells = std::move(cells);
}

} // namespace quarn
