#pragma once

// Map generation builds every map that is not read back from a save: it
// sizes and clears the grid, applies a tileset, digs rooms, corridors and
// mazes in logical chip codes and converts them to tiles, places stairs,
// traps, webs and barrels, and reads custom map files. It owns the digger's
// room table and the tile-id globals of the tileset; it calls the map
// records (cells, header, areas), the random engine, item and character
// creation, the placement of the party and the map effects.
//
// Logical chip codes during digging: 0 rock, 1 room wall, 3 room floor or
// an opening, 4 a cell shown with the default tile, 100 and above tunnel.
// `map_converttile` turns them into tiles of the current tileset.

#include <string>

#include "app/quarn_vector.hpp"

namespace quarn
{

// The digger's room table: rectangles with their walls, at most 30 rooms.
extern quarn_vector1<int> roomx, roomy, roomwidth, roomheight, roomexist;
extern int roomsum, rdroomnum, cr;
// Digging parameters that a floor generator sets.
extern int rdroomsizemin, rdroomsizemax, rdroomentrance, rdhiddenpath;
// Door settings of the room being placed.
extern int roomdoor, rdpos;
// The corridor digger's state.
extern int tx_at_m168, ty_at_m168, dir_at_m168, dir2_at_m168, dest_at_m168;
// The scattered placers' try counter and cell.
extern int p_at_m170, dx_at_m170, dy_at_m170;
extern int rdroomupstair, rdroomdownstair;
// Tile ids that the tileset and the cell object table fix.
extern int tile_pot, tile_board, tile_votebox, tile_townboard;
/// Feat (entry 0) and tile (entry 3) of each custom-map object id.
extern quarn_vector2<int> cellobjdata;
// Maze parameters: cells a side, spacing, and a second maze without stairs.
extern int _mclass, _bold, rdsecond;
// Floor generation: attempts so far, the tunnel walk's settings.
extern int rdtunnel, rdextraroom;
extern quarn_vector1<int> rdval;

/// The most rooms a floor holds.
inline constexpr int max_rooms = 30;

// Grid and tileset.
void map_initialize();
void map_tileset(int tileset);
void map_converttile();
void map_setfog(int = 0, int = 0);
/// Sets the chip of density * width * height / 100 + 1 random cells (a
/// cell may be drawn twice) to `tile`; below -99 cells' worth, none. A
/// density above map_randomtile_max_density counts as that.
void map_randomtile(int tile, int density);
inline constexpr int map_randomtile_max_density = 2000;

/// Builds `cellobjdata` and the fixed tile-id globals.
void initialize_cell_object_data();

/// A tile drawn from a family [base, variants, chance].
int tile_from_family(quarn_vector1<int>& family);

// Rooms and corridors.
int map_createroom(int kind);
void map_createroomdoor();
int map_connectroom();
void map_makedoor();
int map_digtoentrance1(int x1, int y1, int x2, int y2);
void map_nextdir1(int x, int y);
void map_nextdir2(int x, int y);
int map_digcheck(int x, int y);
void rndshuffle(quarn_vector1<int>& v);
/// Places a closed door with a lock of the current dungeon level.
void map_place_closed_door(int x, int y);

// Custom maps.
/// Builds the current map from the custom map file set `name` of the map
/// folder; a name with a separator or ".." raises std::invalid_argument.
void map_initcustom(const std::string& name);

// Mazes.
void dimmix(quarn_vector1<int>& list);
/// Digs a maze of `_mclass` cells a side at spacing `_bold` and, unless
/// `rdsecond`, places the stairs; the number of passages dug.
int mapgen_dig_maze();

// Random dungeon floors.
int initialize_random_dezoz_rdtype1();
int initialize_random_dezoz_rdtype2();
int initialize_random_dezoz_rdtype3();
int initialize_random_dezoz_rdtype4();
int initialize_random_dezoz_rdtype5();
int initialize_random_dezoz_rdtype6();
int initialize_random_dezoz_rdtype8();
int initialize_random_dezoz_rdtype9();
int initialize_random_dezoz_rdtype10();
/// Builds one complete, populated floor of the current dungeon.
void generate_random_dezoz();
/// Places the player through the installed placement.
void map_placeplayer();

// Stairs, traps, webs and barrels.
int map_placeupstairs(int x, int y);
int map_placedownstairs(int x, int y);
int map_trap(int x, int y, int, int kind);
int map_web(int x, int y, int power);
int map_barrel(int x, int y);

} // namespace quarn
