/*
 * Puts stairs, traps, webs and barrels on the map being generated. The stair placers use a given
 * cell or draw one inside room `cr`, then record the position and the room. The scattered placers
 * go through search_cell, which leaves its find in dx_at_m170 and dy_at_m170 for them to read. An
 * x of 0 asks for a drawn cell, and a placer returns 0 when it placed nothing.
 */
#include "app/random.hpp"
#include "game/map/chip_data.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/mef/mef.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

namespace
{

constexpr int up_stairs_feat = 10;
constexpr int down_stairs_feat = 11;
constexpr int trap_feat = 14;
constexpr int barrel_feat = 30;
constexpr int web_effect = 1;
constexpr int web_image = 11;

// A cell inside room `cr`, off its walls, when x is 0.
void pick_in_room(int& x, int& y)
{
    if (x != 0)
        return;
    const auto c = static_cast<std::size_t>(cr);
    // A room at 10 that is 6 wide gives 11 to 14, which leaves out the walls at 10 and 15.
    x = roomx(c) + rnd(roomwidth(c) - 2) + 1;
    y = roomy(c) + rnd(roomheight(c) - 2) + 1;
}

// The scattered placers' search: the given cell, or a drawn one, tested up
// to three times for a passable tile without a feat.
bool search_cell(int x, int y)
{
    for (p_at_m170 = 0; p_at_m170 < 3; ++p_at_m170)
    {
        if (x != 0)
        {
            dx_at_m170 = x;
            dy_at_m170 = y;
        }
        else
        {
            // Keeps drawn cells off the map's edge: a width of 50 gives 2 to 46.
            dx_at_m170 = rnd(map_data.width - 5) + 2;
            dy_at_m170 = rnd(map_data.height - 5) + 2;
        }
        if ((chip_data.for_cell(dx_at_m170, dy_at_m170).effect & 4) == 0 &&
            cell_data.at(dx_at_m170, dy_at_m170).feat_word == 0)
            return true;
    }
    return false;
}

} // namespace

int map_placeupstairs(int x, int y)
{
    pick_in_room(x, y);
    cell_featset(x, y, tile_upstairs, up_stairs_feat, 0, 0);
    // Packs the cell into one number, so x must stay below 1000: (12, 7) becomes 7012.
    map_data.stair_up_pos = x + y * 1000;
    rdroomupstair = cr;
    return 1;
}

int map_placedownstairs(int x, int y)
{
    if (game_data.current_dungeon_level >=
        area_data[game_data.current_map].deepest_level)
        return 0;
    pick_in_room(x, y);
    cell_featset(x, y, tile_downstairs, down_stairs_feat, 0, 0);
    map_data.stair_down_pos = x + y * 1000;
    rdroomdownstair = cr;
    return 1;
}

int map_trap(int x, int y, int, int kind)
{
    if (!search_cell(x, y))
        return 0;
    if (kind == 0)
        kind = rnd(8);
    const int level = game_data.current_dungeon_level;
    // A refused kind is not drawn again, so the call places nothing and shallow levels get fewer
    // traps than were asked for.
    if (level <= 5 && (kind == 1 || kind == 5 || kind == 6))
        return 0;
    if (kind == 7 && level < 26)
        return 0;
    cell_featset(dx_at_m170, dy_at_m170, 0, trap_feat, kind, 0);
    return 1;
}

int map_web(int x, int y, int power)
{
    if (!search_cell(x, y))
        return 0;
    // With -1 turns the web is not counted down by mef_update.
    mef_add(dx_at_m170, dy_at_m170, web_effect, web_image, -1, power, 0, 0, 0, 0);
    return 1;
}

int map_barrel(int x, int y)
{
    if (!search_cell(x, y))
        return 0;
    cell_featset(dx_at_m170, dy_at_m170, tile_pot, barrel_feat, 0, 0);
    return 1;
}

} // namespace quarn
