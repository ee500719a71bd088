/*
 * Digs rooms and the corridors between them in logical chip codes, before tiles are converted.
 * `map_createroom` appends a room to the shared table and has `map_createroomdoor` open its walls;
 * `map_connectroom` then joins each room to the next through `map_digtoentrance1`, a walk steered
 * by `map_nextdir1` and `map_nextdir2`. `map_makedoor` can afterwards close the gaps in the walls
 * with doors. Room index, door side and digger position all pass between these functions in
 * globals, so each call relies on what the previous one left there.
 */
#include <algorithm>
#include <cstdlib>

#include "app/random.hpp"
#include "game/state/game_data.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/state/variables.hpp"
#include "game/item/item_create.hpp"

namespace quarn
{

namespace
{

constexpr int door_feat = 21;
constexpr int hidden_passage_feat = 22;
// Counts turns of the loop, not cells dug: a blocked step that only changes direction uses one up
// as well.
constexpr int corridor_steps = 2000;
constexpr int room_tries = 100;
// Choosing a corridor opening retries until it does not touch another
// opening; a room whose every wall point touches floor would never yield
// one, so the draws are bounded and the last point taken.
constexpr int opening_tries = 1000;

int& chip(int x, int y)
{
    return cell_data.at(x, y).chip;
}

bool on_map(int x, int y)
{
    return x >= 0 && y >= 0 && x < map_data.width && y < map_data.height;
}

// Step of a direction: 0 south, 1 west, 2 east, 3 north.
int step_x(int dir)
{
    return dir == 1 ? -1 : dir == 2 ? 1 : 0;
}

int step_y(int dir)
{
    return dir == 0 ? 1 : dir == 3 ? -1 : 0;
}

bool diggable(int x, int y)
{
    return map_digcheck(x, y) != 0;
}

// 0 half the time, 1 and 2 a quarter each. For a kind 4 room, 0 means no wall on that axis, 1 a
// wall on the left or top, 2 on the right or bottom.
int side_choice()
{
    if (rnd(2) != 0)
        return 0;
    return rnd(2) + 1;
}

// An item against a wall, one row below the wall cell: the filter is reset
// before the kind is drawn.
void wall_item(int x, int y, int c)
{
    // A third of the draws give 584 on odd columns and nothing on even ones; the rest pick one of
    // the four listed ids.
    const int draw = rnd(3);
    if (draw == 0 && c % 2 == 0)
        return;
    flt(0, 0);
    static const int ids[] = {296, 300, 312, 604};
    const int id = draw != 0 ? ids[rnd(4)] : 584;
    itemcreate_map_inv(id, x, y + 1, 0);
}

// Compares the room being tried, at index `cr`, with those already counted. The inclusive
// comparison keeps a gap: a room at x 5 of width 4 covers 5 to 8, so a neighbour at 9 still counts
// as overlapping and 10 is the first column allowed.
bool overlaps_a_placed_room()
{
    const auto c = static_cast<std::size_t>(cr);
    for (int j = 0; j < roomsum; ++j)
    {
        const auto i = static_cast<std::size_t>(j);
        if (roomx(i) <= roomx(c) + roomwidth(c) &&
            roomx(c) <= roomx(i) + roomwidth(i) &&
            roomy(i) <= roomy(c) + roomheight(c) &&
            roomy(c) <= roomy(i) + roomheight(i))
            return true;
    }
    return false;
}

} // namespace

void map_place_closed_door(int x, int y)
{
    const int level = game_data.current_dungeon_level;
    // Level 10 draws a lock of 0 to 15 and level -3 one of 0 to 4. The + 1 keeps the range
    // positive at level 0, where the lock is 0.
    const int lock = rnd(std::min(std::abs(level * 3 / 2) + 1, 32768));
    cell_featset(x, y, tile_doorclosed, door_feat, lock, 0);
}

// Nonzero means the digger may enter: 1 for rock, 100 for an existing tunnel. The outermost ring
// of the map is refused so that a corridor never breaks its border, and so are walls, room floor
// and cells of chip 4.
int map_digcheck(int x, int y)
{
    if (x < 1 || y < 1 || x > map_data.width - 2 || y > map_data.height - 2)
        return 0;
    const int c = chip(x, y);
    if (c == 0)
        return 1;
    if (c == 100)
        return 100;
    return 0;
}

void rndshuffle(quarn_vector1<int>& v)
{
    auto& data = v.vector();
    for (std::size_t k = data.size(); k-- > 0;)
    {
        const auto j = static_cast<std::size_t>(rnd(static_cast<int>(k) + 1));
        std::swap(data[j], data[k]);
    }
}

// Draws a rectangle for the kind until it fits, then writes its chips. It returns 0 with no room
// added when the table is full, the kind is unknown, the map is too small for kind 3, or 100 draws
// fail. Rejected rectangles only touch the slot past `roomsum`, which the next call reuses.
int map_createroom(int kind)
{
    if (roomsum > max_rooms - 1)
        return 0;
    roomdoor = (kind == 2) ? 1 : (kind == 3) ? 3 : 0;
    cr = roomsum;
    const auto c = static_cast<std::size_t>(cr);
    const int min = rdroomsizemin;
    const int max = rdroomsizemax;
    const int w = map_data.width;
    const int h = map_data.height;
    for (int tries = 0;;)
    {
        switch (kind)
        {
        case 0:
        case 4:
            roomwidth(c) = rnd(max) + min;
            roomheight(c) = rnd(max) + min;
            if (kind == 0)
            {
                roomx(c) = rnd(w) + 2;
                roomy(c) = rnd(h) + 2;
            }
            else
            {
                roomx(c) = rnd(w - max - 8) + 3;
                roomy(c) = rnd(h - max - 8) + 3;
            }
            break;
        // Sizes and positions snap to steps of 3: a drawn size of 7 becomes 6 + 5 = 11, and a
        // drawn column of 10 becomes 9 + 2 = 11.
        case 1:
            roomwidth(c) = (rnd(max) + min) / 3 * 3 + 5;
            roomheight(c) = (rnd(max) + min) / 3 * 3 + 5;
            roomx(c) = rnd(w) / 3 * 3 + 2;
            roomy(c) = rnd(h) / 3 * 3 + 2;
            break;
        // The room sits against a map edge, and `rdpos` names the wall facing inward, where the
        // door goes: 3 puts the room at the top with its door in the bottom wall, 1 at the left
        // with its door in the right wall.
        case 2:
            rdpos = rnd(4);
            if (rdpos == 0 || rdpos == 3)
            {
                roomx(c) = rnd(w - min * 3 / 2 - 2) + min / 2;
                roomwidth(c) = rnd(min) + min / 2 + 3;
                roomheight(c) = min;
                roomy(c) = rdpos == 3 ? 0 : h - roomheight(c);
            }
            else
            {
                roomy(c) = rnd(h - min * 3 / 2 - 2) + min / 2;
                roomwidth(c) = min;
                roomheight(c) = rnd(min) + min / 2 + 3;
                roomx(c) = rdpos == 1 ? 0 : w - roomwidth(c);
            }
            break;
        case 3: {
            const int spread_x = w - 2 * min - 4;
            const int spread_y = h - 2 * min - 4;
            if (spread_x <= 0 || spread_y <= 0)
                return 0;
            roomwidth(c) = 3;
            roomheight(c) = 3;
            roomx(c) = min + rnd(spread_x) + 1;
            roomy(c) = min + rnd(spread_y) + 1;
            break;
        }
        default: return 0;
        }
        const int right = roomx(c) + roomwidth(c) - 1;
        const int bottom = roomy(c) + roomheight(c) - 1;
        bool ok = right < w && bottom < h && roomx(c) >= 0 && roomy(c) >= 0;
        if (ok && kind == 1)
            ok = right + 1 < w && bottom + 1 < h;
        // A kind 0 room must have its bottom-right corner on existing floor. The bounds test has
        // to come first because `chip` does not check its cell.
        if (ok && kind == 0)
            ok = chip(right, bottom) == 3;
        if (ok)
            ok = !overlaps_a_placed_room();
        if (ok)
            break;
        if (++tries >= room_tries)
            return 0;
    }

    ++roomsum;
    // Drawn for every kind although only kind 4 uses them; making the draws conditional would
    // shift the random sequence for the others.
    const int a = side_choice();
    const int b = side_choice();
    const int rw = roomwidth(c);
    const int rh = roomheight(c);
    for (int r = 0; r < rh; ++r)
    {
        for (int col = 0; col < rw; ++col)
        {
            const int x = roomx(c) + col;
            const int y = roomy(c) + r;
            int value = 3;
            const bool edge = r == 0 || col == 0 || col == rw - 1 || r == rh - 1;
            if (edge)
            {
                switch (kind)
                {
                case 1:
                case 2: value = 1; break;
                case 3: value = 4; break;
                case 4:
                    if (col == 0 && a == 1)
                        value = 1;
                    if (r == 0 && b == 1)
                    {
                        value = 1;
                        if (col != 0 && col != rw - 1)
                            wall_item(x, y, col);
                    }
                    if (col == rw - 1 && a == 2)
                        value = 1;
                    if (r == rh - 1 && b == 2)
                    {
                        wall_item(x, y, col);
                        value = 1;
                    }
                    break;
                default: break;
                }
            }
            chip(x, y) = value;
        }
    }

    if (roomdoor == 1)
    {
        map_createroomdoor();
    }
    else if (roomdoor == 3)
    {
        for (rdpos = 0; rdpos < 4; ++rdpos)
        {
            map_createroomdoor();
        }
        // The global doubles as the loop counter because `map_createroomdoor` reads it. Left at 4,
        // it would name no side.
        rdpos = 3;
    }
    return 1;
}

// Tries the cells of the `rdpos` wall in random order and opens the first that qualifies; if none
// does, the wall stays closed. Offsets run from 1 to n - 2, so corners are never opened. With
// `roomdoor` 3 the opening stays without a door.
void map_createroomdoor()
{
    const auto c = static_cast<std::size_t>(cr);
    const int n = (rdpos == 0 || rdpos == 3) ? roomwidth(c) : roomheight(c);
    quarn_vector1<int> list;
    list.vector().clear();
    for (int k = 0; k < std::max(n - 2, 1); ++k)
        list.vector().push_back(k);
    rndshuffle(list);
    for (int i = 0; i < n - 2; ++i)
    {
        const int k = list.vector()[static_cast<std::size_t>(i)];
        int x = 0, y = 0, nx1 = 0, ny1 = 0, nx2 = 0, ny2 = 0;
        switch (rdpos)
        {
        case 0: x = roomx(c) + k + 1; y = roomy(c); break;
        case 3: x = roomx(c) + k + 1; y = roomy(c) + roomheight(c) - 1; break;
        case 1: x = roomx(c) + roomwidth(c) - 1; y = roomy(c) + k + 1; break;
        default: x = roomx(c); y = roomy(c) + k + 1; break;
        }
        if (rdpos == 0 || rdpos == 3)
        {
            nx1 = nx2 = x;
            ny1 = y - 1;
            ny2 = y + 1;
        }
        else
        {
            ny1 = ny2 = y;
            nx1 = x - 1;
            nx2 = x + 1;
        }
        // The cells before and behind the wall must both be on the map and not walls, or the
        // opening would lead nowhere.
        if (!on_map(nx1, ny1) || !on_map(nx2, ny2) || chip(nx1, ny1) == 1 ||
            chip(nx2, ny2) == 1)
            continue;
        chip(x, y) = 3;
        if (roomdoor != 3)
            map_place_closed_door(x, y);
        return;
    }
}

// Joins room 0 to 1, 1 to 2 and so on, which links them all in a chain. Each pair gets one
// corridor plus up to `rdroomentrance` more. On failure it clears `roomexist` for the pair and
// returns 0, leaving the corridors dug so far in the grid.
int map_connectroom()
{
    cr = 0;
    if (roomsum < 2)
        return 1;
    while (cr < roomsum - 1)
    {
        const int m = rdroomentrance >= 1 ? rnd(rdroomentrance + 1) : 0;
        int arrived = 1;
        for (int t = 0; t < m + 1; ++t)
        {
            int ends[2][2]{};
            for (int side = 0; side < 2; ++side)
            {
                const auto j = static_cast<std::size_t>(cr + side);
                const int h = roomheight(j);
                const int w = roomwidth(j);
                int dir = 0, px = 0, py = 0;
                for (int tries = 0; tries < opening_tries; ++tries)
                {
                    // The direction also names the wall, so one further step that way leads out of
                    // the room. Corners are left out, which requires rooms at least 3 cells wide
                    // and high.
                    dir = rnd(4);
                    switch (dir)
                    {
                    case 1: px = roomx(j); py = roomy(j) + rnd(h - 2) + 1; break;
                    case 2: px = roomx(j) + w - 1; py = roomy(j) + rnd(h - 2) + 1; break;
                    case 3: px = roomx(j) + rnd(w - 2) + 1; py = roomy(j); break;
                    default: px = roomx(j) + rnd(w - 2) + 1; py = roomy(j) + h - 1; break;
                    }
                    const bool vertical_wall = dir == 1 || dir == 2;
                    const int ax = vertical_wall ? px : px - 1;
                    const int ay = vertical_wall ? py - 1 : py;
                    const int bx = vertical_wall ? px : px + 1;
                    const int by = vertical_wall ? py + 1 : py;
                    const bool touches = (on_map(ax, ay) && chip(ax, ay) == 3) ||
                        (on_map(bx, by) && chip(bx, by) == 3);
                    if (!touches)
                        break;
                }
                chip(px, py) = 3;
                roomexist(j) = 1;
                px += step_x(dir);
                py += step_y(dir);
                if (on_map(px, py))
                    chip(px, py) = 100;
                ends[side][0] = px;
                ends[side][1] = py;
            }
            // Each corridor overwrites `arrived`, so the last one dug for the pair decides the
            // result.
            arrived = map_digtoentrance1(ends[0][0], ends[0][1], ends[1][0], ends[1][1]);
        }
        if (arrived == 0)
        {
            roomexist(static_cast<std::size_t>(cr)) = 0;
            roomexist(static_cast<std::size_t>(cr + 1)) = 0;
            return 0;
        }
        ++cr;
    }
    return 1;
}

// Walks from the first cell until it stands directly beside the second, digging each cell it
// enters. `dir_at_m168` is not reset, so the last heading of the previous corridor can influence
// which axis this one tries first. Returns 0 if the step limit runs out.
int map_digtoentrance1(int x1, int y1, int x2, int y2)
{
    tx_at_m168 = x1;
    ty_at_m168 = y1;
    dest_at_m168 = -1;
    dir2_at_m168 = -1;
    map_nextdir1(x2, y2);
    for (int i = 0; i < corridor_steps; ++i)
    {
        const int ddx = std::abs(tx_at_m168 - x2);
        const int ddy = std::abs(ty_at_m168 - y2);
        if ((ddx == 0 && ddy == 1) || (ddx == 1 && ddy == 0))
            return 1;
        map_nextdir2(x2, y2);
        const int nx = tx_at_m168 + step_x(dir_at_m168);
        const int ny = ty_at_m168 + step_y(dir_at_m168);
        if (diggable(nx, ny))
        {
            tx_at_m168 = nx;
            ty_at_m168 = ny;
            chip(nx, ny) = 100;
            // `rdhiddenpath` is a chance in 200, so 5 hides 2.5 percent of the dug cells. Chip 4
            // then blocks later digging through that cell.
            if (rnd(200) < rdhiddenpath)
            {
                chip(nx, ny) = 4;
                cell_featset(nx, ny, 0, hidden_passage_feat, 0, 0);
            }
            continue;
        }
        // When blocked, it first turns to the fallback heading if that way is open, and clears it
        // so it is used once; otherwise both headings are chosen anew.
        if (dest_at_m168 >= 0 && dest_at_m168 <= 3 &&
            diggable(tx_at_m168 + step_x(dest_at_m168),
                     ty_at_m168 + step_y(dest_at_m168)))
        {
            dir_at_m168 = dest_at_m168;
            dest_at_m168 = -1;
            continue;
        }
        map_nextdir1(x2, y2);
    }
    return 0;
}

// Picks a heading towards the target and a fallback on the other axis. While more than 4 cells off
// on either axis it switches axis from the current heading, so a digger going east turns north or
// south. A tie on an axis counts as east or south there.
void map_nextdir1(int x, int y)
{
    const int cx = tx_at_m168;
    const int cy = ty_at_m168;
    if (std::abs(cx - x) > 4 || std::abs(cy - y) > 4)
    {
        if (dir_at_m168 == 1 || dir_at_m168 == 2)
        {
            dir_at_m168 = cy > y ? 3 : 0;
            dest_at_m168 = cx > x ? 1 : 2;
        }
        else
        {
            dir_at_m168 = cx > x ? 1 : 2;
            dest_at_m168 = cy > y ? 3 : 0;
        }
        return;
    }
    // Close to the target the later tests override the earlier ones, so the vertical heading wins:
    // from (10, 10) to (12, 9) it goes north with east as fallback. On the target itself nothing
    // changes.
    if (cx < x)
    {
        dir_at_m168 = 2;
        dest_at_m168 = cy > y ? 3 : 0;
    }
    if (cx > x)
    {
        dir_at_m168 = 1;
        dest_at_m168 = cy > y ? 3 : 0;
    }
    if (cy < y)
    {
        dir_at_m168 = 0;
        dest_at_m168 = cx > x ? 1 : 2;
    }
    if (cy > y)
    {
        dir_at_m168 = 3;
        dest_at_m168 = cx > x ? 1 : 2;
    }
}

// Adjusts the heading before each step. `dir2_at_m168` holds a heading set aside for a turn, or -1
// for none; the first part tries to resume it, and the second turns towards the target once the
// digger is level with it on the axis it moves along.
void map_nextdir2(int x, int y)
{
    const int cx = tx_at_m168;
    const int cy = ty_at_m168;
    if (dir2_at_m168 != -1)
    {
        int s = dir2_at_m168;
        // West, east, north, south: a free way back ends the detour unless
        // the digger is still aligned with the target on that axis.
        const int order[] = {1, 2, 3, 0};
        for (const int d : order)
        {
            if (s != d)
                continue;
            if (!diggable(cx + step_x(d), cy + step_y(d)))
                break;
            const bool aligned = (d == 1 || d == 2) ? cx == x : cy == y;
            if (aligned)
            {
                // Still aligned, so the two headings trade places and the scan goes on with the
                // old one. Set aside west while going north, with both ways free and the target's
                // column reached but not its row: west is swapped in, then north is taken back and
                // the detour ends.
                const int old = dir_at_m168;
                dir_at_m168 = d;
                dir2_at_m168 = old;
                s = dir2_at_m168;
                continue;
            }
            dir_at_m168 = d;
            dir2_at_m168 = -1;
            break;
        }
    }
    if (dir_at_m168 == 1 || dir_at_m168 == 2)
    {
        if (cx == x)
        {
            if (cy > y && diggable(cx, cy - 1))
            {
                dir2_at_m168 = dir_at_m168;
                dir_at_m168 = 3;
            }
            if (cy < y && diggable(cx, cy + 1))
            {
                dir2_at_m168 = dir_at_m168;
                dir_at_m168 = 0;
            }
        }
    }
    else if (cy == y)
    {
        if (cx > x && diggable(cx - 1, cy))
        {
            dir2_at_m168 = dir_at_m168;
            dir_at_m168 = 1;
        }
        if (cx < x && diggable(cx + 1, cy))
        {
            dir2_at_m168 = dir_at_m168;
            dir_at_m168 = 2;
        }
    }
}

// Walks each room's outline clockwise, starting right of the top-left corner, and puts a closed
// door on every cell whose chip is not 1. That suits rooms with solid walls; a kind 0 room, whose
// edge is floor, would get doors all round.
void map_makedoor()
{
    for (cr = 0; cr < roomsum; ++cr)
    {
        const auto c = static_cast<std::size_t>(cr);
        const int w = roomwidth(c);
        const int h = roomheight(c);
        int u = 0;
        int v = 0;
        // There are more steps than outline cells, so the first few come round again: a 4 by 3
        // room has 14 steps, of which the last five repeat the first five.
        for (int i = 0; i < 2 * (w + h); ++i)
        {
            if (i != 0 && u == 0)
                --v;
            if (v == h - 1)
                --u;
            if (u == w - 1)
                ++v;
            if (v == 0)
                ++u;
            const int x = roomx(c) + u;
            const int y = roomy(c) + v;
            if (on_map(x, y) && chip(x, y) != 1)
                map_place_closed_door(x, y);
        }
    }
}

} // namespace quarn
