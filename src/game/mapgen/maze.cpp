/*
 * Carves a maze into the grid as tunnel chips by a depth-first walk with backtracking over a
 * coarse square of cells. `mapgen_dig_maze` reads its size and spacing from globals, reshuffles
 * the four directions with `dimmix` on every pass, and retreats when no neighbour is fresh. The
 * grid has to be sized and cleared beforehand. Unless `rdsecond` is set, it then looks for two
 * tunnel cells for the stairs.
 */
#include <cmath>
#include <vector>

#include "app/random.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

int _mclass = 0, _bold = 0, rdsecond = 0;

namespace
{

// The search for two distant floor cells accepts any two after this many
// tries; a maze without floor (too small a spacing) ends the search here.
constexpr int stairs_distance_tries = 1000;
constexpr int stairs_search_limit = 100000;

// Both ends are inclusive and nothing is clipped, so the grid must hold the whole maze: the
// highest column or row dug is 2 * b * m - b + 2, which is 12 for 3 cells a side at spacing 2.
void dig_rect(int x1, int x2, int y1, int y2)
{
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            cell_data.at(x, y).chip = 100;
}

} // namespace

// Swaps each place with a random one at or after it; an empty list draws nothing.
void dimmix(quarn_vector1<int>& list)
{
    auto& v = list.vector();
    const int n = static_cast<int>(v.size());
    for (int i = 0; i < n; ++i)
    {
        const int j = i + rnd(n - i);
        std::swap(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(j)]);
    }
}

int mapgen_dig_maze()
{
    const int m = _mclass;
    const int b = _bold;
    if (m < 1 || b < 2)
    {
        return 0;
    }
    // 0 marks a cell not entered yet, 7 the start, and 1 to 4 the way back to where it was entered
    // from: north, east, south, west.
    std::vector<int> maze(static_cast<std::size_t>(m * m), 0);
    quarn_vector1<int> dirs;
    dirs.vector() = {0, 1, 2, 3};
    maze[0] = 7;
    int current = 0;
    int passages = 0;
    // Every cell is entered once and left once.
    for (int guard = 0; guard < 4 * m * m + 4; ++guard)
    {
        dimmix(dirs);
        const int col = current % m;
        const int row = current / m;
        int found = -1;
        int next = 0;
        for (const int d : dirs.vector())
        {
            if (d == 0 && row != 0)
                next = current - m;
            else if (d == 1 && col != m - 1)
                next = current + 1;
            else if (d == 2 && row != m - 1)
                next = current + m;
            else if (d == 3 && col != 0)
                next = current - 1;
            else
                continue;
            if (maze[static_cast<std::size_t>(next)] == 0)
            {
                found = d;
                break;
            }
        }
        if (found >= 0)
        {
            ++passages;
            static const int back[] = {3, 4, 1, 2};
            maze[static_cast<std::size_t>(next)] = back[found];
            const int sx = 4 + 2 * b * col;
            const int sy = 4 + 2 * b * row;
            // East and south dig both cells, which the start needs because it can only leave those
            // ways. North and west stop short of the current cell, already dug when it was
            // entered.
            switch (found)
            {
            case 0: dig_rect(sx, sx + b - 2, sy - 2 * b, sy - 1); break;
            case 1: dig_rect(sx, sx + 3 * b - 2, sy, sy + b - 2); break;
            case 2: dig_rect(sx, sx + b - 2, sy, sy + 3 * b - 2); break;
            default: dig_rect(sx - 2 * b, sx - 1, sy, sy + b - 2); break;
            }
            current = next;
            continue;
        }
        const int value = maze[static_cast<std::size_t>(current)];
        if (value == 7)
            break;
        current += value == 1 ? -m : value == 2 ? 1 : value == 3 ? m : -1;
    }
    i(0) = passages;
    if (rdsecond != 0)
    {
        return passages;
    }
    // Draws that miss the tunnel use up tries too, so the minimum distance of 10 falls away after
    // 1000 draws, not after 1000 pairs.
    for (int attempt = 0; attempt < stairs_search_limit; ++attempt)
    {
        x(0) = rnd(map_data.width);
        y(0) = rnd(map_data.height);
        if (cell_data.at(x(0), y(0)).chip != 100)
            continue;
        dx(0) = rnd(map_data.width);
        dy = rnd(map_data.height);
        if (cell_data.at(dx(0), dy).chip != 100)
            continue;
        const double ddx = dx(0) - x(0);
        const double ddy = dy - y(0);
        if (attempt > stairs_distance_tries - 1 ||
            static_cast<int>(std::sqrt(ddx * ddx + ddy * ddy)) >= 10)
        {
            map_placeupstairs(x(0), y(0));
            map_placedownstairs(dx(0), dy);
            break;
        }
    }
    return passages;
}

} // namespace quarn
