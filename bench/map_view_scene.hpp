/*
 * Sets up the global game state that drawing the map view reads, without going through a real map
 * entry. load_core_mod fills the data tables and assets, layout sizes the screen and its light
 * grid, and build then writes the map, cells, characters and items. place and drop are the helpers
 * of build: they write into cells that it has already allocated and link each character or item to
 * its cell by slot number plus one. Everything lives in globals of namespace quarn, so a later
 * call overwrites what an earlier one set.
 */
#pragma once

// A hand-built dungeon room for the map view's benchmark and screenshot
// test: walls, floor, a pool of water, a door, items on the floor, the
// player and three monsters, lit by a torch, on the core mod's own art.
// The window must be open; the core mod's data is loaded as start-up loads
// it.

#include <memory>
#include <string>
#include <vector>

#include "app/filesystem.hpp"
#include "config/config.hpp"
#include "startup/data_initialize.hpp"
#include "game/chara/character.hpp"
#include "game/map/chip_data.hpp"
#include "game/draw/draw.hpp"
#include "ui/draw_asset.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "lua_env/data_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_manager.hpp"
#include "lua_env/mod_manifest.hpp"
#include "media/hsp_routines.hpp"
#include "game/screen/map_view.hpp"
#include "ui/screen_layout.hpp"
#include "game/screen/screen_update.hpp"
#include "lua_api/game_host.hpp"

namespace quarn_scene
{

// Chips of atlas 1.
constexpr int floor_chip = 34;
constexpr int wall_chip = 462;
constexpr int water_chip = 540;
constexpr int door_chip = 726;
constexpr int fog_chip = 528;

// Creates the Lua environment, gives it one mod environment from the manifest, runs the mod's data
// and passes the resulting table to the game before the assets are set up. inf_tiles is set here
// too, so this does not depend on layout having run first.
inline void load_core_mod()
{
    namespace lua = quarn::lua;
    quarn::inf_tiles = 48;
    lua::lua = std::make_unique<lua::LuaEnv>(quarn::lua::api::game_host());
    auto& mods = lua::lua->get_mod_manager();
    mods.create_mod_env_manifest(
        lua::ModManifest::load(quarn::filesystem::dirs::mod() / "core-0.2.6" / "mod.json"));
    // Written by hand, since only this one mod was given an environment above; it has to be in
    // place before init_from_mods runs.
    mods.load_order = {"core"};
    auto& data = lua::lua->get_data_manager();
    data.init_from_mods();
    quarn::data::initialize(data.get_data_table());
    quarn::init_assets();
}

// The layout of a window of the given size.
inline void layout(int width, int height)
{
    quarn::windoww = width;
    quarn::windowh = height;
    quarn::inf_tiles = 48;
    quarn::initialize_ui_constants();
    // Sized from inf_screenw and inf_screenh, with four cells to spare each way, so it follows
    // initialize_ui_constants.
    quarn::slight.allocate_and_clear(
        static_cast<std::size_t>(quarn::inf_screenw + 4),
        static_cast<std::size_t>(quarn::inf_screenh + 4));
}

// '#' wall, '.' floor, '~' water, '+' door.
inline const std::vector<std::string>& rows()
{
    // Indexed as map[y][x], so map[3][5] is the first water cell. build takes the width from the
    // first row alone: every row must keep the same 30 characters.
    static const std::vector<std::string> map = {
        "##############################",
        "#............#...............#",
        "#............#...............#",
        "#....~~~.....#.......#########",
        "#....~~~~....+.......#.......#",
        "#.....~~.....#.......#.......#",
        "#............#.......+.......#",
        "######+#######.......#.......#",
        "#............#.......#########",
        "#............#...............#",
        "#............................#",
        "#............#...............#",
        "##############################",
    };
    return map;
}

// Puts a fresh character into the slot and onto the cell. The cell must be inside the map and
// cell_data already initialised.
inline void place(int slot, int x, int y, int image)
{
    auto& ch = quarn::cdata[slot];
    ch = quarn::Character{};
    ch.index = slot;
    ch.set_state(quarn::Character::State::alive);
    ch.position = {x, y};
    ch.image = image;
    // Zero means nobody stands here, hence the one added: slot 60 is stored as 61, and slot 0 as
    // 1.
    quarn::cell_data.at(x, y).chara_plus_one = slot + 1;
}

// Creates an item in the given ground slot and adds it to its cell's stack.
inline void drop(std::size_t slot, int x, int y, int image, int color)
{
    auto item = quarn::Inventory::create({&quarn::g_inv.ground(), slot});
    item->image = image;
    item->color = color;
    item->pos = {x, y};
    auto& cell = quarn::cell_data.at(x, y);
    // One item more on the cell, drawn above those before.
    for (int field = 0; field < 4; ++field)
    {
        // shown_items packs four fields of 15 bits, lowest first, each a slot plus one, with 0 for
        // a free field. At (8, 11), slot 1 puts 2 in the first field and slot 2 adds 3 << 15,
        // giving 98306. With all four taken, the cell stays as it is.
        if (((cell.shown_items >> (15 * field)) & 0x7FFF) == 0)
        {
            cell.shown_items |= static_cast<std::uint64_t>(slot + 1) << (15 * field);
            break;
        }
    }
}

// Builds the room with the player at (6, 10) and prepares the map chips.
inline void build()
{
    using namespace quarn;
    const auto& map = rows();
    const int h = static_cast<int>(map.size());
    const int w = static_cast<int>(map[0].size());
    map_data.clear();
    map_data.width = w;
    map_data.height = h;
    map_data.atlas_number = 1;
    map_data.type = 20;
    map_data.indoors_flag = 1;
    // The cells and the grids below share the map's width and height, and must exist before the
    // loop, place and drop write to cells.
    cell_data.init(w, h);
    mapsync.allocate_and_clear(static_cast<std::size_t>(w), static_cast<std::size_t>(h));
    efmap.allocate_and_clear(4, static_cast<std::size_t>(w), static_cast<std::size_t>(h));
    tile_fog(0) = fog_chip;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            auto& cell = cell_data.at(x, y);
            switch (map[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])
            {
            case '#': cell.chip = wall_chip; break;
            case '~': cell.chip = water_chip; break;
            case '+':
                cell.chip = floor_chip;
                // The door lies over a floor chip as a feature: 726 + 21000 = 21726.
                cell.feat_word = door_chip + 1000 * 21;
                break;
            default: cell.chip = floor_chip; break;
            }
            // The player knows the whole room already.
            cell.remembered_chip = cell.chip;
        }
    }
    cell_data.at(3, 2).blood_frag = 23;
    cell_data.at(9, 9).light = 3;

    // Empties every slot, so that no character of an earlier scene remains; this has to precede
    // the place calls.
    for (int i = 0; i < CData::max_chara; ++i)
    {
        cdata[i] = Character{};
        cdata[i].index = i;
    }
    place(0, 6, 10, 0);
    // Set after place, which assigns a whole new Character and would overwrite it.
    cdata.player().flags[967] = true;
    create_pcpic(cdata.player(), false);
    place(60, 9, 9, 3);
    place(61, 3, 10, 40);
    place(62, 11, 10, 120);

    drop(0, 4, 9, 56, 0);
    drop(1, 8, 11, 120, 3);
    drop(2, 8, 11, 200, 0);
    drop(3, 11, 5, 300, 0);

    // Replaces the whole structure, so the hour and the light level are set after it.
    game_data = GameData{};
    game_data.date.hour = 22;
    game_data.view_light_level = 70;
    init_fovlist();
    scx = 0;
    scy = 0;
    scxbk = 0;
    scybk = 0;
    // Runs once the map, cells, characters and items are all in place.
    draw_prepare_map_chips();
    ui_initialize_minimap();
}

} // namespace quarn_scene
