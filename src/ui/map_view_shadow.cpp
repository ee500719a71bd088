/*
 * Draws the shadow over one map cell, choosing the pictures from a single number. Numbers from 1
 * to 255 look up a table entry that names a ready picture or a pattern, with an optional second
 * pattern over it; patterns are put together from pieces of the "shadow" grid. Numbers from 1000
 * up carry side and corner bits that select one picture of "shadow_edges". render_shadow makes
 * this choice and keeps each lookup inside its table.
 */
#include <array>

#include "game/draw_asset.hpp"
#include "ui/map_view.hpp"

namespace quarn
{

namespace
{

// One piece of the "shadow" grid: where in the cell, which grid cells.
struct Piece
{
    int dx, dy;
    int column, row, columns, rows;
};

// A pattern: up to three single pieces or named sub-patterns.
void draw_pattern(int pattern, int x, int y);

// `dx` and `dy` are added to the cell's screen position, while the other four numbers select a
// block of the asset's grid, `columns` wide and `rows` high.
void draw_piece(const Piece& p, int x, int y)
{
    draw_indexed_region("shadow", x + p.dx, y + p.dy, p.column, p.row, p.columns, p.rows);
}

// Patterns 1 to 4 each put one piece at a corner: top left, bottom right, bottom left and top
// right. Patterns 5 to 10 and 34 to 37 combine only those four, so the recursion goes one level
// deep. A number without a case, such as -1, draws nothing.
void draw_pattern(int pattern, int x, int y)
{
    switch (pattern)
    {
    case 1: draw_piece({0, 0, 7, 1, 1, 1}, x, y); break;
    case 2: draw_piece({24, 24, 6, 0, 1, 1}, x, y); break;
    case 3: draw_piece({0, 24, 7, 0, 1, 1}, x, y); break;
    case 4: draw_piece({24, 0, 6, 1, 1, 1}, x, y); break;
    case 5: draw_pattern(2, x, y); draw_pattern(1, x, y); break;
    case 6: draw_pattern(3, x, y); draw_pattern(4, x, y); break;
    case 7: draw_pattern(3, x, y); draw_pattern(2, x, y); break;
    case 8: draw_pattern(1, x, y); draw_pattern(4, x, y); break;
    case 9: draw_pattern(1, x, y); draw_pattern(3, x, y); break;
    case 10: draw_pattern(4, x, y); draw_pattern(2, x, y); break;
    // From here to 33 each pattern is two strips on opposite sides of the cell, left and right for
    // 20, 32 and 33, top and bottom for 21, 30 and 31.
    case 20:
        draw_piece({0, 0, 0, 2, 1, 2}, x, y);
        draw_piece({24, 0, 5, 2, 1, 2}, x, y);
        break;
    case 21:
        draw_piece({0, 0, 2, 0, 2, 1}, x, y);
        draw_piece({0, 24, 2, 5, 2, 1}, x, y);
        break;
    case 30:
        draw_piece({0, 0, 0, 0, 2, 1}, x, y);
        draw_piece({0, 24, 0, 5, 2, 1}, x, y);
        break;
    case 31:
        draw_piece({0, 0, 4, 0, 2, 1}, x, y);
        draw_piece({0, 24, 4, 5, 2, 1}, x, y);
        break;
    case 32:
        draw_piece({0, 0, 0, 0, 1, 2}, x, y);
        draw_piece({24, 0, 5, 0, 1, 2}, x, y);
        break;
    case 33:
        draw_piece({0, 0, 0, 4, 1, 2}, x, y);
        draw_piece({24, 0, 5, 4, 1, 2}, x, y);
        break;
    case 34: draw_pattern(4, x, y); draw_pattern(3, x, y); draw_pattern(2, x, y); break;
    case 35: draw_pattern(1, x, y); draw_pattern(4, x, y); draw_pattern(3, x, y); break;
    case 36: draw_pattern(1, x, y); draw_pattern(4, x, y); draw_pattern(2, x, y); break;
    case 37: draw_pattern(1, x, y); draw_pattern(3, x, y); draw_pattern(2, x, y); break;
    default: break;
    }
}

struct Deco
{
    int column, second, extra;
};

// For a cell in view, by its value 0 to 255: a "shadow_deco" cell
// (column, row) when the column is 0 or more, else the pattern named by
// the second number; a non-zero third number adds that pattern.
constexpr Deco D(int c, int s, int e = 0)
{
    // Leaving out the third number gives 0, which render_shadow takes as no extra pattern.
    return {c, s, e};
}

// The upper four bits stand for corners: 16 is pattern 1, 32 is 2, 64 is 3 and 128 is 4. Entry 112
// = 16 + 32 + 64 therefore uses pattern 37, which draws 1, 3 and 2. Its second number, -1, draws
// nothing, so the extra is its whole picture. Entry 24, D(2, 1, 1), draws cell (2, 1) of
// "shadow_deco" and then pattern 1 over it.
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
int shadow_edge_piece(int value)
{
    // `value` must be 1000 or more, or the remainders could be negative indexes. 1003 has the low
    // bits 3 and gives by_sides[3] = 5. 1127 leaves 127, whose low bits are all set, so the corner
    // bits 127 / 16 = 7 give by_corners[7] = 13.
    static constexpr int by_sides[15] = {0, 9, 10, 5, 12, 7, 0, 1, 11, 0, 6, 3, 8, 4, 2};
    static constexpr int by_corners[16] = {0, 0, 0, 17, 0, 0, 0, 13, 0, 0, 0, 15, 17, 14, 16, 0};
    const int v = value - 1000;
    const int r = v % 16;
    // by_sides has 15 entries, so a remainder of 15 must go to the corner table.
    if (r < 15)
    {
        return by_sides[r];
    }
    // The % 256 drops bits above the eighth and keeps the index within 0 to 15. A result of 0 is
    // still a piece number, and render_shadow draws it.
    return by_corners[v % 256 / 16];
}

} // namespace



void render_shadow(int value, int x, int y)
{
    // Besides skipping cells without shadow, this keeps a negative number from becoming a huge
    // index in the cast below.
    if (value <= 0)
    {
        return;
    }
    // This test has to come before the one for numbers above 255, which would otherwise drop the
    // edge values.
    if (value >= 1000)
    {
        draw_indexed("shadow_edges", x, y, shadow_edge_piece(value));
        return;
    }
    // Numbers from 256 to 999 draw nothing; the table ends at 255.
    if (value > 255)
    {
        return;
    }
    const auto& deco = shadow_deco[static_cast<std::size_t>(value)];
    if (deco.column >= 0)
    {
        draw_indexed("shadow_deco", x, y, deco.column, deco.second);
    }
    else
    {
        draw_pattern(deco.second, x, y);
    }
    // Drawn last, so that it lies over the picture or pattern above.
    if (deco.extra != 0)
    {
        draw_pattern(deco.extra, x, y);
    }
}

} // namespace quarn
