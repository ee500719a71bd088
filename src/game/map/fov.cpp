/*
 * Answers what can be seen and which cells a straight shot or a breath passes. fov_los only tests
 * a line, while get_route records one as single steps along x or y in the shared route and
 * maxroute. route_info and breath_list then replay those steps, so get_route has to come first;
 * past the target they start again from the first step and continue in the same direction. Cells
 * are tested through the chip of their tile and, in most places, that of their feat.
 */
#include "game/map/fov.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "database/ability_db.hpp"
#include "game/chara/character.hpp"
#include "game/map/chip_data.hpp"
#include "game/state/game_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "app/position.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

// For each of 17 rows around a viewer in row and column 8: entry 0 is the first visible column,
// entry 1 the one after the last.
quarn_vector2<int> fovlist;

namespace
{

constexpr int sight_blocking = 1;
constexpr int route_capacity = 100;
constexpr int breath_capacity = 100;

int sign(int v)
{
    return (v > 0) - (v < 0);
}

bool on_map(int x, int y)
{
    return x >= 0 && y >= 0 && x < map_data.width && y < map_data.height;
}

bool on_screen(int x, int y)
{
    return x >= scx && x < scx + inf_screenw && y >= scy &&
        y < scy + inf_screenh;
}

// Axis 1 moves along x and axis 2 along y; the direction is 1, -1 or 0 for a step that stays in
// place.
void add_step(int& count, int axis, int direction)
{
    route(0, static_cast<std::size_t>(count)) = axis;
    route(1, static_cast<std::size_t>(count)) = direction;
    ++count;
}

} // namespace

bool cell_blocks_sight(int x, int y)
{
    return (chip_data.for_cell(x, y).effect & sight_blocking) != 0 ||
        (chip_data.for_feat(x, y).effect & sight_blocking) != 0;
}

void init_fovlist()
{
    fovlist.allocate_and_clear(2, 17);
    for (int r = 0; r < 17; ++r)
    {
        int start = -1;
        int end = -1;
        for (int c = 0; c < 17; ++c)
        {
            const int d2 = (r - 8) * (r - 8) + (c - 8) * (c - 8);
            // Cutting off the fraction makes this the same as d2 < 64. Row 1 has 49 from its
            // height, so columns 5 to 11 pass and it stores 5 and 12. Row 0 already has 64, so
            // nothing passes and it stores 0 and 0, an empty span.
            if (static_cast<int>(std::sqrt(static_cast<double>(d2))) < 8)
            {
                if (start < 0)
                {
                    start = c;
                }
                end = c + 1;
            }
        }
        fovlist(0, static_cast<std::size_t>(r)) = std::max(start, 0);
        fovlist(1, static_cast<std::size_t>(r)) = std::max(end, 0);
    }
}

// A cell is in view when its mark equals the current msync, so a new msync value outdates old
// marks without clearing them. The position must lie on the map, as it is used as an index
// unchecked.
bool is_in_fov(const Position& position)
{
    return mapsync(static_cast<std::size_t>(position.x),
                   static_cast<std::size_t>(position.y)) == msync;
}

bool is_in_fov(const Character& character)
{
    // The mount counts as in view whatever its stamp says.
    return character.fov_stamp == msync || character.index == game_data.mount;
}

// Neither end is tested for blocking, so a wall can itself be seen. Adjacent cells see each other
// with no test at all; longer lines fail at the first blocking cell between the ends.
bool fov_los(const Position& from, const Position& to)
{
    if (!on_map(from.x, from.y) || !on_map(to.x, to.y))
    {
        return false;
    }
    const int dx = std::abs(to.x - from.x);
    const int dy = std::abs(to.y - from.y);
    const int sx = to.x >= from.x ? 1 : -1;
    const int sy = to.y >= from.y ? 1 : -1;
    if (dx <= 1 && dy <= 1)
    {
        return true;
    }
    if (dx == 0)
    {
        for (int y = from.y + sy;; y += sy)
        {
            if (y == to.y)
                return true;
            if (cell_blocks_sight(from.x, y))
                return false;
        }
    }
    if (dy == 0)
    {
        for (int x = from.x + sx;; x += sx)
        {
            if (x == to.x)
                return true;
            if (cell_blocks_sight(x, from.y))
                return false;
        }
    }
    // One open cell straight ahead is enough for this short slant. The general walk below would
    // also test the cell beside it.
    if (dx == 1 && dy == 2 && !cell_blocks_sight(from.x, from.y + sy))
    {
        return true;
    }
    if (dx == 2 && dy == 1 && !cell_blocks_sight(from.x + sx, from.y))
    {
        return true;
    }
    if (dx == dy)
    {
        for (int x = from.x + sx, y = from.y + sy; x != to.x; x += sx, y += sy)
        {
            if (cell_blocks_sight(x, y))
                return false;
        }
        return true;
    }
    if (dx > dy)
    {
        // The counter tracks how far the line has drifted sideways. From (0, 0) to (5, 2) it
        // starts at 2 and reaches 6 at x = 1, so y steps to 1 and the counter drops to -4; the
        // next side step comes at x = 4, where it reaches 8.
        int e = dy;
        for (int x = from.x + sx, y = from.y; x != to.x; x += sx)
        {
            if (cell_blocks_sight(x, y))
                return false;
            e += 2 * dy;
            if (e >= dx)
            {
                y += sy;
                // On equality the line crosses exactly at a corner, so the cell beside it is not
                // tested. From (0, 0) to (3, 1) this happens at x = 1: only (1, 0) and (2, 1) are
                // looked at.
                if (e != dx && cell_blocks_sight(x, y))
                    return false;
                e -= 2 * dx;
            }
        }
        return true;
    }
    int e = dx;
    for (int y = from.y + sy, x = from.x; y != to.y; y += sy)
    {
        if (cell_blocks_sight(x, y))
            return false;
        e += 2 * dx;
        if (e >= dy)
        {
            x += sx;
            if (e != dy && cell_blocks_sight(x, y))
                return false;
            e -= 2 * dy;
        }
    }
    return true;
}

// Returns 1 with the finished route, or 0 when a cell on the way blocks sight. maxroute is written
// only on success, so after a 0 it still has its earlier value. The target cell itself is not
// tested.
int get_route(int x1, int y1, int x2, int y2)
{
    route.allocate_and_clear(2, route_capacity);
    int count = 0;
    if (x1 == x2 && y1 == y2)
    {
        // A route to the same cell still gets one step, with direction 0, so maxroute is 1 and the
        // modulo in route_info is valid.
        add_step(count, 2, 0);
        maxroute = count;
        return 1;
    }
    if (x1 == x2 || y1 == y2)
    {
        const int axis = x1 == x2 ? 2 : 1;
        const int dir = axis == 2 ? sign(y2 - y1) : sign(x2 - x1);
        int x = x1;
        int y = y1;
        while (true)
        {
            (axis == 2 ? y : x) += dir;
            add_step(count, axis, dir);
            // Reaching the target ends the walk before the blocking test, so a blocking target can
            // be reached.
            if (x == x2 && y == y2)
                break;
            if (cell_blocks_sight(x, y))
                return 0;
        }
        maxroute = count;
        return 1;
    }
    const int sx = sign(x2 - x1);
    const int sy = sign(y2 - y1);
    const int ax = std::abs(x2 - x1);
    const int ay = std::abs(y2 - y1);
    if (ax == 1 && ay == 2 && !cell_blocks_sight(x1, y1 + sy))
    {
        add_step(count, 2, sy);
        // A step that stays in place; route_info answers -1 for it.
        add_step(count, 2, 0);
        add_step(count, 1, sx);
        maxroute = count;
        return 1;
    }
    if (ax == 2 && ay == 1 && !cell_blocks_sight(x1 + sx, y1))
    {
        add_step(count, 1, sx);
        add_step(count, 1, 0);
        add_step(count, 2, sy);
        maxroute = count;
        return 1;
    }
    // These are the counter values of fov_los multiplied by the shorter distance, so side steps
    // fall at the same cells. They are computed as long long so the products do not overflow an
    // int.
    const long long f2 = static_cast<long long>(ax) * ay;
    const long long f1 = 2 * f2;
    int x = x1;
    int y = y1;
    if (ax < ay)
    {
        long long q = static_cast<long long>(ax) * ax;
        const long long m = 2 * q;
        add_step(count, 2, sy);
        y += sy;
        while (y != y2)
        {
            if (cell_blocks_sight(x, y))
                return 0;
            q += m;
            if (q >= f2)
            {
                add_step(count, 1, sx);
                x += sx;
                if (q > f2 && cell_blocks_sight(x, y))
                    return 0;
                q -= f1;
            }
            add_step(count, 2, sy);
            y += sy;
        }
    }
    else
    {
        long long q = static_cast<long long>(ay) * ay;
        const long long m = 2 * q;
        add_step(count, 1, sx);
        x += sx;
        // Equal only when both distances are the same. The first side step is then taken at once,
        // so a route from (0, 0) to (2, 2) is x, y, y, x and tests only (1, 1).
        if (q == f2)
        {
            add_step(count, 2, sy);
            y += sy;
            q -= f1;
        }
        while (x != x2)
        {
            if (cell_blocks_sight(x, y))
                return 0;
            q += m;
            if (q >= f2)
            {
                add_step(count, 2, sy);
                y += sy;
                if (q > f2 && cell_blocks_sight(x, y))
                    return 0;
                q -= f1;
            }
            add_step(count, 1, sx);
            x += sx;
        }
    }
    maxroute = count;
    return 1;
}

// Moves x and y by one step of the route. It returns 1 for a cell to act on, 0 when the path must
// stop, and -1 when there is no route or the step is only part of a move.
int route_info(int& x, int& y, int step)
{
    if (maxroute <= 0)
    {
        return -1;
    }
    const auto k = static_cast<std::size_t>(step % maxroute);
    const int axis = route(0, k);
    const int dir = route(1, k);
    (axis == 1 ? x : y) += dir;
    const auto next = static_cast<std::size_t>((step + 1) % maxroute);
    // An even step followed by one along the other axis is the first half of a diagonal. On the
    // route x, y, y, x the steps 0 and 2 give -1, and 1 and 3 give 1.
    if (k % 2 == 0 && route(0, next) != axis)
    {
        return -1;
    }
    // Up to the target get_route has already tested the cells. Beyond it the steps repeat over
    // untested ground, so screen, map and blocking are checked here, the map bounds before the
    // cell is read.
    if (step >= maxroute)
    {
        if (!on_screen(x, y) || !on_map(x, y))
            return 0;
        if (chip_data.for_cell(x, y).effect & sight_blocking)
            return 0;
        const auto& cell = cell_data.at(x, y);
        if (cell.feat_word != 0)
        {
            const auto parts = decode_feat(cell.feat_word);
            feat(0) = parts.tile;
            feat(1) = parts.id;
            feat(2) = parts.param1;
            feat(3) = parts.param2;
            if (chip_data.for_feat(x, y).effect & sight_blocking)
                return 0;
        }
    }
    return dir == 0 ? -1 : 1;
}

// Collects the cells a breath covers into breathlist, with their number in maxbreath; the return
// value is 1 on each path. A square is laid around each step of the route, and cells nearer the
// start come first.
int breath_list(const Position& position)
{
    breathlist.allocate_and_clear(2, breath_capacity);
    maxbreath = 0;
    // Without a finished route the breath has no direction.
    if (maxroute <= 0)
    {
        return 1;
    }
    const int range = the_ability_db.ensure(efid).range % 1000;
    if (range < 0)
    {
        return 1;
    }
    int px = position.x;
    int py = position.y;
    int n = 1;
    for (int i = 0; i <= range; ++i)
    {
        const auto k = static_cast<std::size_t>(i % maxroute);
        (route(0, k) == 1 ? px : py) += route(1, k);
        // The square's side goes 1, 3, 3, 3, 5, 5 for steps 0 to 5 and stays at 3 from step 6 on.
        if (i == 1 || i == 4)
            n += 2;
        else if (i >= 6)
            n = std::max(3, n - 2);
        for (int y = py - n / 2; y < py - n / 2 + n; ++y)
        {
            for (int x = px - n / 2; x < px - n / 2 + n; ++x)
            {
                if (maxbreath >= breath_capacity)
                    return 1;
                if (!on_screen(x, y) || !on_map(x, y))
                    continue;
                // Only this cell is left out; the centre moves on, so cells behind it can still be
                // listed.
                if (chip_data.for_cell(x, y).effect & sight_blocking)
                    continue;
                // Squares of neighbouring steps overlap, and without this search a cell would be
                // listed more than once.
                bool listed = false;
                for (int j = 0; j < maxbreath && !listed; ++j)
                {
                    listed = breathlist(0, static_cast<std::size_t>(j)) == x &&
                        breathlist(1, static_cast<std::size_t>(j)) == y;
                }
                if (listed)
                    continue;
                breathlist(0, static_cast<std::size_t>(maxbreath)) = x;
                breathlist(1, static_cast<std::size_t>(maxbreath)) = y;
                ++maxbreath;
            }
        }
    }
    return 1;
}

} // namespace quarn
