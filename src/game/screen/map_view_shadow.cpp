/*
 * Turns a cell's shadow value into image copies appended to the caller's batch; nothing is drawn
 * here. Values of 1000 or more pick one piece of the edge sheet, while 1 to 255 index a table that
 * names a decoration cell or a pattern, with an optional further pattern after it. Patterns are
 * lists of small pieces placed relative to the cell. The sheets are looked up on first need
 * through the caller's ShadowSheets, so one object passed for many cells spares repeated lookups.
 */
#include <array>
#include <utility>
#include <vector>

#include "ui/draw_asset.hpp"
#include "media/hsp.hpp"
#include "game/screen/map_view.hpp"

namespace quarn
{

namespace
{

using shadow_pieces::Piece;

// The pieces of each pattern, with the patterns that a pattern names
// drawn in the order given.
const std::array<std::vector<Piece>, shadow_pieces::pattern_count>& pattern_table()
{
    // Built once, on the first call, so the references that pattern() hands out stay valid
    // afterwards. Numbers left unassigned, such as 11 to 19, keep an empty list and add nothing.
    static const auto table = [] {
        std::array<std::vector<Piece>, shadow_pieces::pattern_count> t;
        t[1] = {{0, 0, 7, 1, 1, 1}};
        t[2] = {{24, 24, 6, 0, 1, 1}};
        t[3] = {{0, 24, 7, 0, 1, 1}};
        t[4] = {{24, 0, 6, 1, 1, 1}};
        t[20] = {{0, 0, 0, 2, 1, 2}, {24, 0, 5, 2, 1, 2}};
        t[21] = {{0, 0, 2, 0, 2, 1}, {0, 24, 2, 5, 2, 1}};
        t[30] = {{0, 0, 0, 0, 2, 1}, {0, 24, 0, 5, 2, 1}};
        t[31] = {{0, 0, 4, 0, 2, 1}, {0, 24, 4, 5, 2, 1}};
        t[32] = {{0, 0, 0, 0, 1, 2}, {24, 0, 5, 0, 1, 2}};
        t[33] = {{0, 0, 0, 4, 1, 2}, {24, 0, 5, 4, 1, 2}};
        const std::pair<int, std::vector<int>> combined[] = {
            {5, {2, 1}},     {6, {3, 4}},     {7, {3, 2}},     {8, {1, 4}},     {9, {1, 3}},
            {10, {4, 2}},    {34, {4, 3, 2}}, {35, {1, 4, 3}}, {36, {1, 4, 2}}, {37, {1, 3, 2}},
        };
        // Pieces are copied from the parts, so patterns 1 to 4 must be filled before this loop.
        // Pattern 5 becomes the piece of 2 at (24, 24), then that of 1 at (0, 0). A part that is
        // itself combined would have to stand earlier in the list.
        for (const auto& [pattern, parts] : combined)
            for (const int part : parts)
                t[static_cast<std::size_t>(pattern)].insert(
                    t[static_cast<std::size_t>(pattern)].end(), t[static_cast<std::size_t>(part)].begin(),
                    t[static_cast<std::size_t>(part)].end());
        return t;
    }();
    return table;
}

void add_pattern_copies(ShadowSheets& sheets, int pattern, int x, int y, std::vector<snail::hsp::Copy>& copies)
{
    for (const auto& p : shadow_pieces::pattern(pattern))
        copies.push_back(indexed_region_copy(sheets.pieces(), x + p.dx, y + p.dy, p.column, p.row, p.columns, p.rows));
}

using shadow_pieces::Deco;

// For a cell in view, by its value 0 to 255: a "shadow_deco" cell
// (column, row) when the column is 0 or more, else the pattern named by
// the second number; a non-zero third number adds that pattern.
constexpr Deco D(int c, int s, int e = 0)
{
    return {c, s, e};
}

// The position of an entry is its lookup key, so an inserted or dropped entry shifts all later
// values. Value 24 gives D(2, 1, 1): column 2, row 1 of the decoration sheet, then pattern 1.
// Value 112 gives D(-1, -1, 37): the negative column selects a pattern, -1 yields no pieces, and
// only pattern 37 is added.
constexpr std::array<Deco, 256> shadow_deco = {
    // 0
    D(0, 0), D(0, 1), D(1, 2), D(0, 0), D(1, 0), D(0, 0), D(-1, 21), D(-1, 30),
    D(2, 1), D(-1, 20), D(2, 2), D(-1, 33), D(2, 0), D(-1, 32), D(-1, 31), D(3, 1),
    // 16
    D(-1, 1), D(0, 1), D(1, 2), D(0, 2), D(1, 0), D(0, 0), D(-1, 21), D(-1, 30),
    D(2, 1, 1), D(-1, 20), D(2, 2), D(-1, 33), D(2, 0), D(-1, 32), D(-1, 31), D(3, 1),
    // 32
    D(-1, 2), D(0, 1), D(1, 2), D(0, 2), D(1, 0), D(0, 0), D(-1, 21), D(-1, 30),
    D(2, 1), D(-1, 20), D(2, 2), D(-1, 33), D(2, 0), D(-1, 32), D(-1, 31), D(3, 1),
    // 48
    D(-1, 5), D(0, 1, 2), D(1, 2, 1), D(0, 2), D(1, 0, 2), D(0, 0, 2), D(-1, 21), D(-1, 30),
    D(2, 1, 1), D(-1, 20), D(2, 2, 1), D(-1, 33), D(2, 0), D(-1, 32), D(-1, 31), D(3, 1),
    // 64
    D(-1, 3), D(0, 1), D(1, 2), D(0, 2), D(1, 0), D(0, 0), D(-1, 21), D(-1, 30),
    D(2, 1), D(-1, 20), D(2, 2), D(-1, 33), D(2, 0), D(-1, 32), D(-1, 31), D(3, 1),
    // 80
    D(-1, 9), D(0, 1), D(1, 2, 1), D(0, 2), D(1, 0, 3), D(0, 0), D(-1, 21), D(-1, 30),
    D(2, 1), D(-1, 20), D(2, 2), D(0, 1), D(2, 0), D(0, 1), D(-1, 31), D(3, 1),
    // 96
    D(-1, 7), D(0, 1, 2), D(1, 2), D(0, 2), D(1, 0), D(0, 0), D(-1, 21), D(-1, 30),
    D(2, 1, 3), D(-1, 20), D(2, 2), D(-1, 33), D(2, 0), D(-1, 32), D(-1, 31), D(3, 1),
    // 112
    D(-1, -1, 37), D(0, 1, 2), D(1, 2, 1), D(0, 2), D(1, 0), D(0, 0, 2), D(-1, 21), D(-1, 30),
    D(2, 1), D(-1, 20), D(2, 2, 1), D(-1, 33), D(2, 0), D(-1, 32), D(-1, 31), D(3, 1),
    // 128
    D(-1, 4), D(0, 1), D(1, 2), D(0, 2), D(1, 0), D(0, 0), D(-1, 21), D(-1, 30),
    D(2, 1), D(-1, 20), D(2, 2), D(-1, 33), D(2, 0), D(-1, 32), D(-1, 31), D(3, 1),
    // 144
    D(-1, 8), D(0, 1, 4), D(1, 2), D(0, 2), D(1, 0), D(0, 0), D(-1, 21), D(-1, 30),
    D(2, 1, 1), D(-1, 20), D(2, 2), D(-1, 33), D(2, 0), D(-1, 32), D(-1, 31), D(3, 1),
    // 160
    D(-1, 10), D(0, 1), D(1, 2, 4), D(0, 2), D(1, 0, 2), D(0, 0), D(-1, 21), D(-1, 30),
    D(2, 1), D(-1, 20), D(2, 2), D(-1, 33), D(2, 0), D(-1, 32), D(-1, 31), D(3, 1),
    // 176
    D(-1, -1, 36), D(0, 1), D(1, 2, 8), D(0, 2), D(1, 0, 2), D(0, 0, 2), D(-1, 21), D(-1, 30),
    D(2, 1, 1), D(-1, 20), D(2, 2, 1), D(-1, 33), D(2, 0), D(-1, 32), D(-1, 31), D(3, 1),
    // 192
    D(-1, 6), D(0, 1), D(1, 2, 4), D(0, 2, 4), D(1, 0, 3), D(0, 0), D(-1, 21), D(-1, 30),
    D(2, 1, 3), D(-1, 20), D(2, 2), D(-1, 33), D(2, 0, 3), D(-1, 32), D(-1, 31), D(3, 1),
    // 208
    D(-1, -1, 35), D(0, 1, 4), D(1, 2), D(0, 2), D(1, 0, 3), D(0, 0), D(-1, 21), D(-1, 30),
    D(2, 1), D(-1, 20), D(2, 2), D(-1, 33), D(2, 0, 3), D(-1, 32), D(-1, 31), D(3, 1),
    // 224
    D(-1, -1, 34), D(0, 1), D(1, 2, 4), D(0, 2), D(1, 0), D(0, 0), D(-1, 21), D(-1, 30),
    D(2, 1, 3), D(-1, 20), D(2, 2), D(-1, 33), D(2, 0, 3), D(-1, 32), D(-1, 31), D(3, 1),
    // 240
    D(-1, -1), D(0, 1, 10), D(1, 2, 8), D(0, 2, 4), D(1, 0, 7), D(0, 0), D(-1, 21), D(-1, 30),
    D(2, 1), D(-1, 20), D(2, 2), D(-1, 33), D(2, 0), D(-1, 32), D(-1, 31), D(3, 1),
};

// The piece of "shadow_edges" of a cell out of view, by its four side
// bits; with all four dark, by its corner bits.
int edge_piece_of(int value)
{
    // Fifteen entries are enough, because a remainder of 15 goes to the corner table. Value 1005
    // has side bits 5 and gives piece 7; value 1127 leaves 127, with side bits 15 and corner bits
    // 7, and gives piece 13.
    static constexpr int by_sides[15] = {0, 9, 10, 5, 12, 7, 0, 1, 11, 0, 6, 3, 8, 4, 2};
    static constexpr int by_corners[16] = {0, 0, 0, 17, 0, 0, 0, 13, 0, 0, 0, 15, 17, 14, 16, 0};
    const int v = value - 1000;
    // The value must be 1000 or more: a smaller one can make this remainder, and with it the
    // index, negative.
    const int r = v % 16;
    if (r < 15)
    {
        return by_sides[r];
    }
    return by_corners[v % 256 / 16];
}

} // namespace

namespace shadow_pieces
{

const std::vector<Piece>& pattern(int number)
{
    static const std::vector<Piece> none;
    // Zero, negative and too large numbers share one empty list, which lets the table use -1 for
    // no pattern.
    if (number <= 0 || number >= pattern_count)
        return none;
    return pattern_table()[static_cast<std::size_t>(number)];
}

Deco deco(int value)
{
    // The checked access throws std::out_of_range outside 0 to 255; the cast turns a negative
    // value into a huge index, so it is caught too.
    return shadow_deco.at(static_cast<std::size_t>(value));
}

int edge_piece(int value)
{
    return edge_piece_of(value);
}

} // namespace shadow_pieces

const AssetData& ShadowSheets::edges()
{
    // The address of the asset is kept, not a copy, so the asset must stay in place while this
    // object is in use.
    if (!_edges)
        _edges = &get_image_info("shadow_edges");
    return *_edges;
}

const AssetData& ShadowSheets::deco()
{
    if (!_deco)
        _deco = &get_image_info("shadow_deco");
    return *_deco;
}

const AssetData& ShadowSheets::pieces()
{
    if (!_pieces)
        _pieces = &get_image_info("shadow");
    return *_pieces;
}

void add_shadow_copies(ShadowSheets& sheets, int value, int x, int y, std::vector<snail::hsp::Copy>& copies)
{
    if (value <= 0)
    {
        return;
    }
    if (value >= 1000)
    {
        copies.push_back(indexed_copy(sheets.edges(), x, y, edge_piece_of(value), 0));
        return;
    }
    // This test has to follow the edge case, as it would also catch values of 1000 and more.
    // Values 256 to 999 add nothing.
    if (value > 255)
    {
        return;
    }
    // Only 1 to 255 get this far, so the unchecked index is in range.
    const auto& deco = shadow_deco[static_cast<std::size_t>(value)];
    if (deco.column >= 0)
    {
        copies.push_back(indexed_copy(sheets.deco(), x, y, deco.column, deco.second));
    }
    else
    {
        add_pattern_copies(sheets, deco.second, x, y, copies);
    }
    // The extra pattern is appended after the base, so it comes later in the batch. Zero can mean
    // none because no pattern has that number.
    if (deco.extra != 0)
    {
        add_pattern_copies(sheets, deco.extra, x, y, copies);
    }
}

} // namespace quarn
