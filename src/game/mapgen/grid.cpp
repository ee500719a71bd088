/*
 * Turns the codes that layouts write into a grid into the tiles of the map's tileset, and holds
 * the globals the room layouts share. map_initialize comes first: it sizes the grid from map_data
 * and loads the tile families through map_tileset. A layout then writes small codes into the
 * chips, and map_converttile swaps them for tiles drawn by tile_from_family. A change to a family
 * must therefore come after map_initialize and before the conversion. initialize_cell_object_data
 * stands apart and fills the table that links object ids to features and tiles.
 */
#include <algorithm>
#include <cmath>

#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "app/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/draw/draw_seams.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

quarn_vector1<int> roomx, roomy, roomwidth, roomheight, roomexist;
int roomsum = 0, rdroomnum = 0, cr = 0;
int rdroomsizemin = 0, rdroomsizemax = 0, rdroomentrance = 0, rdhiddenpath = 0;
int roomdoor = 0, rdpos = 0;
int tx_at_m168 = 0, ty_at_m168 = 0, dir_at_m168 = 0, dir2_at_m168 = -1,
    dest_at_m168 = -1;
int p_at_m170 = 0, dx_at_m170 = 0, dy_at_m170 = 0;
int rdroomupstair = 0, rdroomdownstair = 0;
int tile_pot = 242, tile_board = 727, tile_votebox = 729, tile_townboard = 732;
quarn_vector2<int> cellobjdata;

namespace
{

// A run of interchangeable tiles starting at base. With variants and chance left at 1, a draw
// always gives base itself.
struct Family
{
    int base;
    int variants = 1;
    int chance = 1;
};

void set(quarn_vector1<int>& family, Family f)
{
    family(0) = f.base;
    family(1) = f.variants;
    family(2) = f.chance;
}

struct Tileset
{
    Family default_tile, fog, wall, room, tunnel;
    int door_closed = 726, door_open = 236;
};

const Tileset defaults{{396}, {531}, {462}, {13}, {33}};

// The overrides of every tileset that has its own.
const Tileset* tileset_of(int tileset)
{
    // A row replaces the defaults whole, so it has to name all five families; doors left out
    // become 726 and 236.
    static const std::pair<int, Tileset> table[] = {
        {0, {{469}, {529}, {469}, {33, 4, 2}, {33, 4, 2}}},
        {1, {{396}, {396, 4, 2}, {-1}, {13}, {33}}},
        {2, {{396}, {529}, {462}, {13}, {33}}},
        {3, {{396}, {535}, {469}, {41}, {41}}},
        {4, {{0}, {528}, {462}, {13}, {33}}},
        {6, {{469}, {529}, {469}, {33, 6, 3}, {45, 3, 2}}},
        {7, {{474}, {530}, {474}, {66, 2, 2}, {68}}},
        {8, {{396}, {531}, {462}, {13}, {33}, 728, 241}},
        {9, {{396}, {531}, {462}, {13}, {33}, 730, 264}},
        {10, {{469}, {531}, {469}, {165}, {33, 4, 2}}},
        {11, {{465}, {530}, {467}, {203}, {212}}},
        {12, {{396}, {531}, {462}, {13}, {33}, 733, 265}},
        {100, {{472}, {530}, {473}, {132, 3, 2}, {103}}},
        {101, {{477}, {530}, {477}, {99}, {100}}},
        {200, {{468}, {531}, {462}, {119, 4, 2}, {33, 4, 2}}},
        {300, {{475}, {528}, {475}, {0, 6, 6}, {0}}},
    };
    for (const auto& [id, set] : table)
    {
        if (id == tileset)
            return &set;
    }
    return nullptr;
}

// Default and fog bases of the world map's fields by the tile stood on.
std::pair<int, int> field_bases(int stood)
{
    // The ranges match those of map_get_field_type in map_init.cpp; changing one alone would part
    // the ground from the field kind. Standing on tile 10 gives default 3 and fog 528.
    if (stood >= 4 && stood <= 8)
        return {7, 528};
    if (stood >= 9 && stood <= 12)
        return {3, 528};
    if (stood >= 13 && stood <= 16)
        return {19, 531};
    if ((stood >= 26 && stood <= 32) || (stood >= 198 && stood <= 230) ||
        (stood >= 568 && stood <= 570))
        return {45, 532};
    if (stood >= 264 && stood <= 362)
        return {12, 528};
    return {0, 528};
}

} // namespace

// One draw in chance picks among the variants, the others give the base: {33, 6, 3} yields 33 to
// 38 a third of the time and plain 33 otherwise.
int tile_from_family(quarn_vector1<int>& family)
{
    const int base = family(0);
    const int variants = family(1);
    const int chance = family(2);
    const bool varies = rnd(chance) == 0;
    // Drawn even when varies is false, so a call takes two numbers from the random sequence either
    // way.
    const int variant = rnd(variants);
    return varies ? base + variant : base;
}

// Needs width, height and tileset set in map_data beforehand, since the grid and the families are
// made from them here. It also undoes earlier changes to the families.
void map_initialize()
{
    if (rdroomnum >= max_rooms)
    {
        rdroomnum = max_rooms;
    }
    roomexist(max_rooms - 1);
    for (int i = 0; i < max_rooms; ++i)
    {
        roomexist(static_cast<std::size_t>(i)) = 0;
    }
    cell_data.init(map_data.width, map_data.height);
    // A negative size cast to std::size_t would become a huge one, hence the clamp to 0.
    mapsync.allocate_and_clear(
        static_cast<std::size_t>(std::max(map_data.width, 0)),
        static_cast<std::size_t>(std::max(map_data.height, 0)));
    mef.allocate_and_clear(9, 200);
    map_tileset(map_data.tileset);
}

void map_tileset(int tileset)
{
    Tileset t = defaults;
    if (const auto* own = tileset_of(tileset))
    {
        t = *own;
    }
    if (tileset == 4)
    {
        const auto [base, fog] = field_bases(game_data.stood_world_map_tile);
        // Assigning a lone base also puts variants and chance back to 1.
        t.default_tile = {base};
        t.fog = {fog};
    }
    set(tile_default, t.default_tile);
    set(tile_fog, t.fog);
    set(tile_wall, t.wall);
    set(tile_room, t.room);
    set(tile_tunnel, t.tunnel);
    tile_doorclosed = t.door_closed;
    tile_dooropen = t.door_open;
    tile_board = 727;
    tile_votebox = 729;
    tile_townboard = 732;
    tile_pot = 242;
}

// Run this once per layout. Codes and tile ids share one number range, so a second pass would take
// a finished wall tile such as 462 for a tunnel code. Codes not tested here, such as 2, stay as
// they are.
void map_converttile()
{
    for (int y = 0; y < map_data.height; ++y)
    {
        for (int x = 0; x < map_data.width; ++x)
        {
            auto& cell = cell_data.at(x, y);
            const int code = cell.chip;
            if (code == 0 || code == 4)
                cell.chip = tile_from_family(tile_default);
            else if (code == 1)
                cell.chip = tile_from_family(tile_wall);
            else if (code == 3)
                cell.chip = tile_from_family(tile_room);
            else if (code >= 100)
                cell.chip = tile_from_family(tile_tunnel);
        }
    }
}

void map_setfog(int, int)
{
    for (int y = 0; y < map_data.height; ++y)
    {
        for (int x = 0; x < map_data.width; ++x)
        {
            cell_data.at(x, y).remembered_chip = tile_from_family(tile_fog);
        }
    }
}

void map_randomtile(int tile, int density)
{
    // Density 100 draws as many cells as the map holds. At the largest
    // density taken, twenty draws a cell, every cell is all but surely hit
    // already: more draws would only spend time.
    const long long area = static_cast<long long>(std::min(density, map_randomtile_max_density)) *
        map_data.width * map_data.height;
    if (area < -99)
    {
        return;
    }
    const long long n = area / 100;
    // The extra draw means density 0 still paints one cell. Density 10 on a 50 x 50 map gives
    // 25000 / 100 + 1 = 251 draws, and cells may repeat.
    for (long long i = 0; i < n + 1; ++i)
    {
        const int x = rnd(map_data.width);
        const int y = rnd(map_data.height);
        cell_data.at(x, y).chip = tile;
    }
}

void initialize_cell_object_data()
{
    tile_trap = 234;
    tile_doorclosed = 726;
    tile_doorclosed4 = 733;
    tile_dooropen = 236;
    tile_downstairs = 231;
    tile_upstairs = 232;
    tile_hidden = 0;
    tile_downlocked = 237;
    tile_re = 238;
    tile_plant = 247;
    tile_board = 727;
    tile_votebox = 729;
    tile_townboard = 732;
    cellobjdata.allocate_and_clear(5, 50);
    // The position in this list is the object's id, so entries must not be reordered. The tiles
    // are copied as values: a later map_tileset changes tile_doorclosed but not this table.
    const std::pair<int, int> objects[] = {
        {21, tile_doorclosed},
        {21, tile_doorclosed},
        {21, tile_doorclosed},
        {14, 0},
        {14, 0},
        {10, tile_upstairs},
        {11, tile_downstairs},
        {21, 728},
        {23, tile_board},
        {31, tile_votebox},
        {32, 0},
        {21, 730},
        {33, tile_townboard},
        {21, tile_doorclosed4},
    };
    std::size_t id = 0;
    for (const auto& [feat_id, tile] : objects)
    {
        cellobjdata(0, id) = feat_id;
        cellobjdata(3, id) = tile;
        ++id;
    }
}

} // namespace quarn
