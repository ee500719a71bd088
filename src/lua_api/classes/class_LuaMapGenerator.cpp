/*
 * Offers scripts the steps of building a map as functions of `LuaMapGenerator`. They keep no state
 * of their own: sizes, stairs, entrance and names go into the game's globals, and the map routines
 * called here take their input from there. The functions therefore act on the one current map,
 * whichever generator object a script holds.
 */
#include <stdexcept>
#include <string>

#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_data.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/quest/quest.hpp"
#include "game/world/world.hpp"
#include "game/state/variables.hpp"
#include "lua_api/classes/classes.hpp"
#include "lua_env/enums.hpp"
#include "saves/ctrl_file.hpp"

namespace quarn::lua::api::classes::class_LuaMapGenerator
{

// None of these takes the generator: scripts call them with a dot.

int LuaMapGenerator_stood_world_map_tile()
{
    return game_data.stood_world_map_tile;
}

// Rests on the global `mapupdate`: 0 means a first generation, any other value a later one.
bool LuaMapGenerator_is_first_generation()
{
    return mapupdate == 0;
}

// An equality test: a level beyond the area's `deepest_level` gives false too.
bool LuaMapGenerator_is_deepest_level()
{
    return game_data.current_dungeon_level == area_data[game_data.current_map].deepest_level;
}

// The size is checked against what the map files can hold, so that the map
// code never sees an empty or oversized grid.
void LuaMapGenerator_create(int width, int height)
{
    // Both ends are allowed, and the test comes before the first write, so a refused size leaves
    // the current map untouched.
    if (width < 1 || height < 1 || width > max_map_extent || height > max_map_extent)
    {
        throw std::runtime_error{
            "Map size must be from 1 to " + std::to_string(max_map_extent) + ": " +
            std::to_string(width) + " x " + std::to_string(height)};
    }
    // `map_initialize` takes no size, so the header must hold the new one before the call.
    map_data.width = width;
    map_data.height = height;
    map_initialize();
}

void LuaMapGenerator_load_custom(const std::string& name)
{
    MapGenerator{}.load_custom(name);
}

void LuaMapGenerator_generate_dezoz()
{
    MapGenerator{}.generate_dezoz();
}

void LuaMapGenerator_set_name(const std::string& name)
{
    mdatan(0) = name;
}

// Calls `map_tileset`, whereas assigning `tileset` on the map data sets the field alone.
void LuaMapGenerator_set_tileset(int tileset)
{
    map_tileset(tileset);
}

void LuaMapGenerator_set_stair_up_pos(int x, int y)
{
    // Packs the cell the way the map data's `stair_up_pos` unpacks it: x 34, y 12 become 12034. x
    // must stay within 0 to 999, or it spills into y.
    map_data.stair_up_pos = y * 1000 + x;
}

void LuaMapGenerator_set_stair_down_pos(int x, int y)
{
    map_data.stair_down_pos = y * 1000 + x;
}

void LuaMapGenerator_set_entrance_type(const std::string& name)
{
    game_data.entrance_type = LuaEnums::MapEntranceTypeTable.ensure_from_string(name);
}

void LuaMapGenerator_set_no_aggro_refresh(bool flag)
{
    noaggrorefresh = flag ? 1 : 0;
}

void LuaMapGenerator_place_player()
{
    map_placeplayer();
}

// Replaces any entrance type set earlier. The type and the start cell must be stored before
// `map_placeplayer`, which takes no arguments and so can learn of them only through the globals.
void LuaMapGenerator_place_player_xy(int x, int y)
{
    constexpr int specified = 7;
    game_data.entrance_type = specified;
    mapstartx = x;
    mapstarty = y;
    map_placeplayer();
}

void LuaMapGenerator_update_quests_in_map()
{
    quarn::quest_on_map_initialize();
}

void LuaMapGenerator_mark_quest_targets()
{
    quarn::quest_place_target();
}

void LuaMapGenerator_initialize_world_map()
{
    quarn::initialize_world_map();
}

void bind(State& state)
{
    // A call with a colon would pass the generator as an extra first argument, which these
    // functions do not expect. `place_player` picks its form by the arguments: with none it uses
    // the entrance type already set, with two ints the given cell.
    state.new_usertype<MapGenerator>("LuaMapGenerator")
        .constructors<MapGenerator()>()
        .method("stood_world_map_tile", &LuaMapGenerator_stood_world_map_tile)
        .method("is_first_generation", &LuaMapGenerator_is_first_generation)
        .method("is_deepest_level", &LuaMapGenerator_is_deepest_level)
        .method("create", &LuaMapGenerator_create)
        .method("load_custom", &LuaMapGenerator_load_custom)
        .method("generate_dezoz", &LuaMapGenerator_generate_dezoz)
        .method("set_name", &LuaMapGenerator_set_name)
        .method("set_tileset", &LuaMapGenerator_set_tileset)
        .method("set_stair_up_pos", &LuaMapGenerator_set_stair_up_pos)
        .method("set_stair_down_pos", &LuaMapGenerator_set_stair_down_pos)
        .method("set_entrance_type", &LuaMapGenerator_set_entrance_type)
        .method("set_no_aggro_refresh", &LuaMapGenerator_set_no_aggro_refresh)
        .method(
            "place_player",
            overload(&LuaMapGenerator_place_player, &LuaMapGenerator_place_player_xy))
        .method("update_quests_in_map", &LuaMapGenerator_update_quests_in_map)
        .method("mark_quest_targets", &LuaMapGenerator_mark_quest_targets)
        .method("initialize_world_map", &LuaMapGenerator_initialize_world_map);
}

} // namespace quarn::lua::api::classes::class_LuaMapGenerator
