/*
 * Lays out the random floors by writing codes into the chips: 1, 3 and values from 100 up, which
 * map_converttile in grid.cpp reads as wall, room and tunnel. A layout with its own size sets it
 * before map_initialize, which allocates the grid, and carves afterwards. The layouts built on
 * map_createroom return 0 when one of the two rooms made before the stairs cannot be placed. The
 * hunting field, initialize_random_dezoz_rdtype6, goes further than the rest: it converts the
 * tiles, places the player and adds creatures and items itself.
 */
#include <cmath>
#include <cstdlib>

#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/state/variables.hpp"
#include "game/chara/chara.hpp"
#include "game/item/item_create.hpp"
#include "game/map/chara_filter.hpp"

namespace quarn
{

namespace
{

// Searches for a cell holding `marker` repeat until they find one; the
// tunnel and the maze always give one, and a bound keeps a broken grid
// from hanging the floor.
constexpr int marker_search_limit = 100000;

// The scattered finds of a hunting field.
constexpr int hunting_field_item_category = 80000;

int& chip(int x, int y)
{
    return cell_data.at(x, y).chip;
}

void fill(int value)
{
    for (auto& cell : cell_data.cells())
        cell.chip = value;
}

// Matches exactly 100, so cells recoded to 101 or more are passed over. With from_bottom the rows
// run from y_base upwards; without it y_base is unused and they run from 0 to y_span - 1. On
// false, fx and fy hold the last cell tried.
bool find_marker(int& fx, int& fy, int width, int y_base, int y_span, bool from_bottom)
{
    for (int i = 0; i < marker_search_limit; ++i)
    {
        fx = rnd(width);
        fy = from_bottom ? y_base - rnd(y_span) : rnd(y_span);
        if (fy >= 0 && fy < map_data.height && chip(fx, fy) == 100)
            return true;
    }
    return false;
}

// Must run before map_initialize. With _bold 2 and _mclass 10 the side is 40 - 2 + 8 = 46, and the
// crowd limit 2116 / 12 = 176.
void maze_size()
{
    const int side = 2 * _bold * _mclass - _bold + 8;
    map_data.width = side;
    map_data.height = side;
    map_data.max_crowd_density = side * side / 12;
}

int open_cave()
{
    rdroomsizemin = 8;
    map_initialize();
    const int m = rdroomsizemin - 1;
    const int w = map_data.width;
    const int h = map_data.height;
    // With m at 7, the 100s fill x from 8 to w - 9 and y from 8 to h - 9, and the rest is wall. On
    // a map 22 high that leaves rows 8 to 13.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            chip(x, y) = (x > m && y > m && x + 1 < w - m && y + 1 < h - m) ? 100 : 1;
    if (!map_createroom(2))
        return 0;
    map_placeupstairs(0, 0);
    if (!map_createroom(2))
        return 0;
    map_placedownstairs(0, 0);
    // These rooms are extras: their results are ignored, so a crowded map ends up with fewer.
    for (int i = 0; i < rdroomnum; ++i)
        map_createroom(2);
    if (rnd(2) == 0)
    {
        for (int i = 0; i < rdroomnum / 4 + 1; ++i)
            map_createroom(3);
        return 1;
    }
    // The block starts 9 to 11 cells in from each edge and walls up the middle, leaving a ring to
    // walk around. At height 22, a block of 9 fills rows 9 to 12 and one of 11 has no room, so the
    // floor stays as it is.
    const int block = rdroomsizemin + 1 + rnd(3);
    if (2 * block >= h)
        return 1;
    for (int y = block; y < h - block; ++y)
        for (int x = block; x < w - block; ++x)
            chip(x, y) = 1;
    return 1;
}

} // namespace

int initialize_random_dezoz_rdtype1()
{
    map_initialize();
    if (!map_createroom(1))
        return 0;
    map_placeupstairs(0, 0);
    if (!map_createroom(1))
        return 0;
    map_placedownstairs(0, 0);
    for (int i = 0; i < rdroomnum; ++i)
        map_createroom(1);
    if (!map_connectroom())
        return 0;
    map_makedoor();
    return 1;
}

// A random walk of rdtunnel steps from the centre carves the passages, then rooms are added over
// them. The walk is held to 1 .. w - 2 and 1 .. h - 2, so it never opens the border.
int initialize_random_dezoz_rdtype2()
{
    rdroomsizemax = 3;
    map_initialize();
    const int w = map_data.width;
    const int h = map_data.height;
    int cx = w / 2;
    int cy = h / 2;
    int heading = 0;
    chip(cx, cy) = 3;
    rdval(2);
    for (int step = 0; step < rdtunnel; ++step)
    {
        if (rnd(rdval(2)) == 0)
            heading = rnd(4);
        // At an edge the walk is put back and turned: 2 becomes 0, 0 becomes 1, 1 becomes 3 and 3
        // becomes 2. The x headings are tested first, so a turn at a side edge already moves along
        // y in the same step, while a turn at the top or bottom waits for the next one.
        if (heading == 2)
        {
            const int old = cx++;
            if (old >= w - 2)
            {
                cx = w - 2;
                heading = 0;
            }
        }
        if (heading == 1)
        {
            const int old = cx--;
            if (old <= 1)
            {
                cx = 1;
                heading = 3;
            }
        }
        if (heading == 0)
        {
            const int old = cy++;
            if (old >= h - 2)
            {
                cy = h - 2;
                heading = 1;
            }
        }
        else if (heading == 3)
        {
            const int old = cy--;
            if (old <= 1)
            {
                cy = 1;
                heading = 2;
            }
        }
        chip(cx, cy) = 3;
    }
    if (!map_createroom(0))
        return 0;
    map_placeupstairs(0, 0);
    if (!map_createroom(0))
        return 0;
    map_placedownstairs(0, 0);
    for (int i = 0; i < rdroomnum; ++i)
        map_createroom(0);
    for (int round = 0; round < rdextraroom; ++round)
    {
        for (int tries = 0; tries < 100; ++tries)
        {
            const int rx = rnd(w);
            const int ry = rnd(h);
            // Starting on a cell that is already floor keeps the extra room joined to what is
            // there.
            if (chip(rx, ry) != 3)
                continue;
            const int pdx = rdroomsizemin + rnd(rdroomsizemax);
            const int pdy = rdroomsizemin + rnd(rdroomsizemax);
            if (!(rx > 1 && ry > 1 && rx + pdx < w - 2 && ry + pdy < h - 2))
                continue;
            // The bounds were checked with the full pdx and pdy, but the carved size is drawn
            // below them and can be 0. The round is used up even then.
            const int bw = rnd(pdx);
            const int bh = rnd(pdy);
            for (int y = ry; y < ry + bh; ++y)
                for (int x = rx; x < rx + bw; ++x)
                    chip(x, y) = 3;
            break;
        }
    }
    return 1;
}

int initialize_random_dezoz_rdtype3()
{
    map_data.width = 48 + rnd(20);
    map_data.height = 22;
    map_data.max_crowd_density = map_data.width * map_data.height / 20;
    map_initialize();
    const int w = map_data.width;
    const int h = map_data.height;
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x)
            chip(x, y) = 3;
    // The stairs are drawn from two halves that overlap by a few columns: at w = 48, a is 2 to 25
    // and b is 22 to 45. The swap decides which side holds which.
    int a = rnd(w / 2) + 2;
    int b = w / 2 + rnd(w / 2) - 2;
    if (rnd(2) == 0)
        std::swap(a, b);
    map_placeupstairs(a, 2 + rnd(h - 4));
    map_placedownstairs(b, 2 + rnd(h - 4));
    return 1;
}

int initialize_random_dezoz_rdtype4()
{
    return open_cave();
}

int initialize_random_dezoz_rdtype5()
{
    map_data.width = 48 + rnd(20);
    map_data.height = 22;
    map_data.max_crowd_density = map_data.width * map_data.height / 20;
    return open_cave();
}

// The 0 returned at the end does not mean a failed layout, as the field is complete by then.
int initialize_random_dezoz_rdtype6()
{
    map_initialize();
    fill(3);
    const int a = map_data.width * map_data.height;
    // Below 60 cells no walls are scattered. A 50 x 50 field gets 0 to 82 draws, from rnd(2500 /
    // 30).
    if (a >= 60)
    {
        const int n = rnd(a / 30);
        for (int i = 0; i < n; ++i)
        {
            const int x = rnd(map_data.width);
            const int y = rnd(map_data.height);
            chip(x, y) = 1;
        }
    }
    // Has to stand between map_initialize, which reloads tile_room, and map_converttile, which
    // reads it. The chance in tile_room(2) stays that of the tileset.
    if (game_data.previous_map == 33)
    {
        tile_room(0) = 45;
        tile_room(1) = 6;
    }
    map_converttile();
    map_placeplayer();
    map_data.max_crowd_density = 0;
    const int creatures = 10 + rnd(6);
    for (int i = 0; i < creatures; ++i)
    {
        map_set_chara_generation_filter();
        // Hunting targets attack on sight.
        if (auto* c = chara_create(-1, 0, -3, 0))
        {
            c->relationship = -3;
            c->original_relationship = -3;
        }
    }
    const int items = 10 + rnd(10);
    for (int i = 0; i < items; ++i)
    {
        flt(0, 0);
        flttypemajor = hunting_field_item_category;
        if (auto item = itemcreate_map_inv(0, -1, -1, 0))
            item.unwrap()->own_state = 1;
    }
    return 0;
}

// One tunnel runs from top to bottom, cut row by row. Its left edge shifts by at most one column a
// row and its width stays at 3 or more, so neighbouring rows always share an open column.
int initialize_random_dezoz_rdtype8()
{
    map_data.width = 30;
    map_data.height = 60 + rnd(60);
    map_data.max_crowd_density = map_data.width * map_data.height / 20;
    map_initialize();
    const int width = map_data.width;
    const int height = map_data.height;
    int tx = width / 2 - 3;
    int w = 6;
    int c = 0;
    for (int y = 2; y <= height - 3; ++y)
    {
        for (int x = tx; x < tx + w; ++x)
            if (x >= 0 && x < width)
                chip(x, y) = 100;
        if (c <= 0 && rnd(2) == 0)
            c = rnd(12);
        if (w > 4 && rnd(2) == 0)
            w -= rnd(2);
        if (c > 0)
        {
            // c steers the width: from 5 up the tunnel gains a column a row until it is 10 wide,
            // from 4 down it loses 0 or 1. A draw of 7 gives three widening rows, then the
            // narrowing ones.
            if (w > 3 && c <= 4)
            {
                --c;
                w -= rnd(2);
            }
            else if (w <= 9 && c >= 5)
            {
                --c;
                ++w;
            }
        }
        if (tx > 1)
            tx -= rnd(2);
        if (w + tx < width - 1)
            tx += rnd(2);
        if (w + tx > width)
            w = width - tx;
    }
    int sx = 0, sy = 0;
    // The top search covers rows 0 to 14 and the bottom one the last 15, so at the least height of
    // 60 the stairs are still over 30 rows apart.
    if (find_marker(sx, sy, width, 0, 15, false))
        map_placeupstairs(sx, sy);
    if (find_marker(sx, sy, width, height - 1, 15, true))
        map_placedownstairs(sx, sy);
    return 1;
}

int initialize_random_dezoz_rdtype9()
{
    maze_size();
    map_initialize();
    mapgen_dig_maze();
    // rdsecond is a global, so it is cleared again after the second pass to keep it out of later
    // floors.
    rdsecond = 1;
    mapgen_dig_maze();
    rdsecond = 0;
    return 1;
}

int initialize_random_dezoz_rdtype10()
{
    maze_size();
    map_initialize();
    mapgen_dig_maze();
    const int w = map_data.width;
    const int h = map_data.height;
    for (int cavern = 0; cavern < 50; ++cavern)
    {
        // A marker of its own lets a cavern grow beside its own cells and across the maze's 100s,
        // while the neighbour test below keeps it a cell away from other caverns. With 50 caverns
        // the markers end at 150.
        const int marker = 101 + cavern;
        int cx = 0, cy = 0;
        if (!find_marker(cx, cy, w, 0, h, false))
            break;
        const int s = 10 + rnd(4);
        const int r = s / 2;
        for (int ty = cy - r; ty < cy - r + s; ++ty)
        {
            for (int tx = cx - r; tx < cx - r + s; ++tx)
            {
                // Staying off the border also keeps the lookup of the eight neighbours inside the
                // grid.
                if (tx <= 0 || ty <= 0 || tx >= w - 1 || ty >= h - 1)
                    continue;
                const double ddx = tx - cx;
                const double ddy = ty - cy;
                if (static_cast<int>(std::sqrt(ddx * ddx + ddy * ddy)) >= r)
                    continue;
                bool clear = true;
                for (int ny = ty - 1; ny <= ty + 1 && clear; ++ny)
                    for (int nx = tx - 1; nx <= tx + 1 && clear; ++nx)
                    {
                        const int v = chip(nx, ny);
                        clear = v == 0 || v == 100 || v == marker;
                    }
                if (clear)
                    chip(tx, ty) = marker;
            }
        }
    }
    const int level = game_data.current_dungeon_level;
    for (int j = 0; j < h / 2 - 2; ++j)
    {
        for (int k = 0; k < w / 2 - 2; ++k)
        {
            const int x = 2 * k;
            const int y = 2 * j;
            // Doors go on even coordinates from 2 up, where a passage runs straight between two
            // closed cells and no feature stands yet.
            if (x < 1 || y < 1 || chip(x, y) < 100 || cell_data.at(x, y).feat_word != 0)
                continue;
            const auto open = [](int v) { return v >= 100; };
            const bool horizontal = open(chip(x - 1, y)) && open(chip(x + 1, y)) &&
                chip(x, y - 1) == 0 && chip(x, y + 1) == 0;
            const bool vertical = open(chip(x, y - 1)) && open(chip(x, y + 1)) &&
                chip(x - 1, y) == 0 && chip(x + 1, y) == 0;
            // The fifth argument grows with depth: level 10 gives rnd(16), so 0 to 15. The abs
            // keeps the bound positive for negative levels.
            if (horizontal || vertical)
                cell_featset(x, y, tile_doorclosed, 21, rnd(std::abs(level * 3 / 2) + 1), 0);
        }
    }
    return 1;
}

} // namespace quarn
