#include <utility>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/random.hpp"
#include "database/mapdef_db.hpp"
#include "game/chara/character.hpp"
#include "game/map/chip_data.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_entry.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/map/position.hpp"
#include "game/state/variables.hpp"
#include "game/world/world.hpp"
#include "lua_env/api/modules/modules.hpp"
#include "lua_env/enums.hpp"
#include "lua_env/handle_manager.hpp"
#include "lua_env/lua_env.hpp"

namespace quarn::lua::api::modules::module_Map
{

namespace
{

constexpr int map_blocking_effect = 4;

bool map_is_overworld()
{
    return map_data.atlas_number == 0;
}

bool map_contains(int x, int y)
{
    return x >= 0 && y >= 0 && x < map_data.width && y < map_data.height;
}

// The cell readers' shared answer off the map and on the overworld.
bool map_cell_readable(int x, int y)
{
    return !map_is_overworld() && map_contains(x, y);
}

// The feat writers refuse a position off the map before they write, so a
// position off the map never lands on another cell of the grid.
void map_require_on_map(int x, int y)
{
    if (!map_contains(x, y) || !cell_data.contains(x, y))
    {
        throw std::out_of_range{
            "Position (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the map"};
    }
}

// A tile written into the grid must be a chip of the map's atlas: drawing
// the map looks every cell's chip up there, and an unknown one would stop
// the game at the next screen update.
void map_require_chip(int tile)
{
    if (!chip_data.has_atlas(map_data.atlas_number) || std::as_const(chip_data).at(map_data.atlas_number).count(tile) == 0)
    {
        throw std::out_of_range{
            "Tile " + std::to_string(tile) + " is not a chip of atlas " + std::to_string(map_data.atlas_number)};
    }
}

std::optional<std::string> map_definition_id(int legacy_id)
{
    if (legacy_id == 0)
        return std::nullopt;
    auto& db = the_mapdef_db;
    if (const auto it = db.legacy_id_table.find(legacy_id); it != db.legacy_id_table.end())
        return it->second.get();
    if (const auto id = db.retrieve_legacy_id_from_lua(legacy_id))
        return id->get();
    return std::nullopt;
}

} // namespace

/// The current map's width in cells.
int Map_width()
{
    return map_data.width;
}

/// The current map's height in cells.
int Map_height()
{
    return map_data.height;
}

/// The id of the current map's definition ("core.vernis"); nil for a map
/// without one.
std::optional<std::string> Map_id()
{
    return map_definition_id(area_data.current().id);
}

/// The legacy id of the current map's definition.
int Map_legacy_id()
{
    return area_data.current().id;
}

/// The current map's number in the area table.
int Map_instance_id()
{
    return game_data.current_map;
}

/// Whether the current map is the world map.
bool Map_is_overworld()
{
    return map_is_overworld();
}

/// The floor of the current map (1 outside dungeons).
int Map_current_dungeon_level()
{
    return game_data.current_dungeon_level;
}

/// Whether the cell lies on the current map.
bool Map_valid_xy(int x, int y)
{
    return map_contains(x, y);
}

bool Map_valid(const Position& p)
{
    return Map_valid_xy(p.x, p.y);
}

/// Whether the cell's tile blocks movement (a wall); true off the map.
bool Map_is_solid_xy(int x, int y)
{
    if (!map_cell_readable(x, y))
        return true;
    return (chip_data.for_cell(x, y).effect & map_blocking_effect) != 0;
}

bool Map_is_solid(const Position& p)
{
    return Map_is_solid_xy(p.x, p.y);
}

/// Whether something stops a character from entering the cell: its tile, a
/// character, a feat; true off the map.
bool Map_is_blocked_xy(int x, int y)
{
    if (!map_cell_readable(x, y))
        return true;
    cell_check(x, y);
    return cellaccess == 0;
}

bool Map_is_blocked(const Position& p)
{
    return Map_is_blocked_xy(p.x, p.y);
}

/// A random cell of the current map.
Position Map_random_pos()
{
    const int x = rnd(map_data.width - 1);
    const int y = rnd(map_data.height - 1);
    return Position{x, y};
}

/// A tile of the kind for the current map's atlas (as the map's generator draws
/// one).
int Map_generate_tile(const std::string& kind)
{
    return cell_get_type(LuaEnums::TileKindTable.ensure_from_string(kind));
}

/// The kind of the tile `chip` (its `TileKind` number).
int Map_chip_type(int chip)
{
    return chip_data[chip].kind;
}

/// The tile drawn at the cell; -1 off the map.
int Map_get_tile_xy(int x, int y)
{
    return map_cell_readable(x, y) ? cell_data.at(x, y).chip : -1;
}

int Map_get_tile(const Position& p)
{
    return Map_get_tile_xy(p.x, p.y);
}

/// The tile the player remembers at the cell; -1 off the map.
int Map_get_memory_xy(int x, int y)
{
    return map_cell_readable(x, y) ? cell_data.at(x, y).remembered_chip : -1;
}

int Map_get_memory(const Position& p)
{
    return Map_get_memory_xy(p.x, p.y);
}

/// The feat at the cell (stairs, doors, plants...) as a table of `id`,
/// `param1`, `param2` and `param3`; an empty table off the map.
Table Map_get_feat_xy(int x, int y)
{
    Table feat = lua->get_state()->create_table();
    if (!map_cell_readable(x, y))
        return feat;
    const int w = cell_data.at(x, y).feat_word;
    feat.set("id", w % 1000);
    feat.set("param1", (w / 1000) % 100);
    feat.set("param2", (w / 100000) % 100);
    feat.set("param3", w / 10000000);
    return feat;
}

Table Map_get_feat(const Position& p)
{
    return Map_get_feat_xy(p.x, p.y);
}

/// The kind of map effect (fire, mist, web...) at the cell; 0 for none.
int Map_get_mef_xy(int x, int y)
{
    if (!map_cell_readable(x, y))
        return 0;
    const int slot = cell_data.at(x, y).mef_plus_one;
    if (slot == 0)
        return 0;
    return mef(0, static_cast<std::size_t>(slot - 1));
}

int Map_get_mef(const Position& p)
{
    return Map_get_mef_xy(p.x, p.y);
}

/// The character standing on the cell; nil for none.
std::optional<CharaHandle> Map_get_chara_xy(int x, int y)
{
    if (!map_contains(x, y) || !cell_data.contains(x, y))
        return std::nullopt;
    const int slot = cell_data.at(x, y).chara_plus_one - 1;
    if (slot < 0 || slot >= CData::max_chara)
        return std::nullopt;
    return lua->get_handle_manager().get_handle(cdata[slot]);
}

std::optional<CharaHandle> Map_get_chara(const Position& p)
{
    return Map_get_chara_xy(p.x, p.y);
}

/// Draws the tile `tile` (a chip of the map's atlas) at the cell.
void Map_set_tile_xy(int x, int y, int tile)
{
    if (!map_cell_readable(x, y))
        return;
    map_require_chip(tile);
    cell_data.at(x, y).chip = tile;
}

void Map_set_tile(const Position& p, int tile)
{
    Map_set_tile_xy(p.x, p.y, tile);
}

/// Sets the tile the player remembers at the cell.
void Map_set_memory_xy(int x, int y, int tile)
{
    if (!map_cell_readable(x, y))
        return;
    map_require_chip(tile);
    cell_data.at(x, y).remembered_chip = tile;
}

void Map_set_memory(const Position& p, int tile)
{
    Map_set_memory_xy(p.x, p.y, tile);
}

/// Puts the feat `id` with its two parameters on the cell.
void Map_set_feat_xy(int x, int y, int id, int param1, int param2)
{
    map_require_on_map(x, y);
    cell_featset(x, y, id, param1, param2, 0);
}

void Map_set_feat(const Position& p, int id, int param1, int param2)
{
    Map_set_feat_xy(p.x, p.y, id, param1, param2);
}

/// Removes the cell's feat.
void Map_clear_feat_xy(int x, int y)
{
    map_require_on_map(x, y);
    cell_featclear(x, y);
}

void Map_clear_feat(const Position& p)
{
    Map_clear_feat_xy(p.x, p.y);
}

/// Scatters the tile over the map, on one cell in `density`.
void Map_spray_tile(int tile, int density)
{
    map_require_chip(tile);
    map_randomtile(tile, density);
}

/// Takes the player to the map `id` (to its floor `level`), leaving the current
/// map at once.
void Map_travel_to_with_level(const std::string& id, int level)
{
    const auto& destination = the_mapdef_db.ensure(data::InstanceId{id});
    const auto& player = cdata.player();
    game_data.feat_sense_x = player.position.x;
    game_data.feat_sense_y = player.position.y;
    game_data.previous_x = player.position.x;
    game_data.previous_y = player.position.y;
    if (destination.map_type == MapType::world_map)
    {
        game_data.previous_map = destination.legacy_id;
        game_data.previous_dungeon_level = 1;
        game_data.destination_outer_map = destination.legacy_id;
    }
    else if (const auto* outer = the_mapdef_db[destination.outer_map])
    {
        game_data.previous_map = outer->legacy_id;
        game_data.previous_dungeon_level = 1;
        game_data.world_map_x = destination.outer_map_position.x;
        game_data.world_map_y = destination.outer_map_position.y;
        game_data.destination_outer_map = outer->legacy_id;
    }
    map_prepare_for_travel(destination.legacy_id, level);
    exit_map();
    initialize_map();
}

void Map_travel_to(const std::string& id)
{
    Map_travel_to_with_level(id, 1);
}

/// The current map's area record.
Area* Map_area()
{
    return &area_data.current();
}

void bind(const Table& module)
{
    module.set_function("width", overload(&Map_width));
    module.set_function("height", overload(&Map_height));
    module.set_function("id", overload(&Map_id));
    module.set_function("legacy_id", overload(&Map_legacy_id));
    module.set_function("instance_id", overload(&Map_instance_id));
    module.set_function("is_overworld", overload(&Map_is_overworld));
    module.set_function("current_dungeon_level", overload(&Map_current_dungeon_level));
    module.set_function("valid", overload(&Map_valid, &Map_valid_xy));
    module.set_function("is_solid", overload(&Map_is_solid, &Map_is_solid_xy));
    module.set_function("is_blocked", overload(&Map_is_blocked, &Map_is_blocked_xy));
    module.set_function("random_pos", overload(&Map_random_pos));
    module.set_function("generate_tile", overload(&Map_generate_tile));
    module.set_function("chip_type", overload(&Map_chip_type));
    module.set_function("get_tile", overload(&Map_get_tile, &Map_get_tile_xy));
    module.set_function("get_memory", overload(&Map_get_memory, &Map_get_memory_xy));
    module.set_function("get_feat", overload(&Map_get_feat, &Map_get_feat_xy));
    module.set_function("get_mef", overload(&Map_get_mef, &Map_get_mef_xy));
    module.set_function("get_chara", overload(&Map_get_chara, &Map_get_chara_xy));
    module.set_function("set_tile", overload(&Map_set_tile, &Map_set_tile_xy));
    module.set_function("set_memory", overload(&Map_set_memory, &Map_set_memory_xy));
    module.set_function("set_feat", overload(&Map_set_feat, &Map_set_feat_xy));
    module.set_function("clear_feat", overload(&Map_clear_feat, &Map_clear_feat_xy));
    module.set_function("spray_tile", overload(&Map_spray_tile));
    module.set_function("travel_to", overload(&Map_travel_to, &Map_travel_to_with_level));
    // `data` (the live map header) is set once the usertypes exist; see
    // classes::bind_api.
    module.set_function("area", overload(&Map_area));
}

} // namespace quarn::lua::api::modules::module_Map
