/*
 * Picks and runs the builder for the current map. initialize_map_from_map_type names the map, then
 * follows two keys: the area's id chooses a Lua generator, the random dungeon or a building, while
 * the instance, game_data.current_map, chooses a fixed map or the debug map. A Lua generator ends
 * the work at once; otherwise the steps run in turn, and a map left without a size is replaced by
 * the debug room. The remaining functions give the field kind under the player and the limits of
 * the home.
 */
#include "game/mapgen/map_generator.hpp"

#include "game/mapgen/fixed_places.hpp"
#include "game/turn/deferred_event.hpp"
#include "text/place_titles.hpp"

#include "app/log.hpp"
#include "database/mapdef_db.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/mapgen/player_placement.hpp"
#include "game/town/town_maps.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"

namespace quarn
{

void MapGenerator::generate_dezoz()
{
    generate_random_dezoz();
}

void MapGenerator::load_custom(const std::string& name)
{
    map_initcustom(name);
}

namespace
{

constexpr int random_dungeon_id = 8;
constexpr int debug_area = 499;
constexpr int deepest_floor_event = 4;

constexpr int home_area = 7;

// The map's display name into `mdatan(0)`. The home keeps a name the
// player gave it; an empty name, or the world map's name still standing
// from the way in, becomes the home's default name.
void name_the_map(int area)
{
    // The argument is the instance, not the area's id, so the home is recognised by its place in
    // area_data.
    if (area == home_area)
    {
        const auto& name = mdatan(0);
        if (name.empty() || name == i18n::s.get_enum_property("core.map.unique", "name", 4))
            mdatan(0) = i18n::s.get_enum_property("core.map.unique", "name", home_area);
        return;
    }
    mdatan(0) = mapname(area, false);
}

void queue_event(int id, int param1, int param2)
{
    event_add(id, param1, param2);
}

// The fixed maps of instances 2 to 48: the towns with their guild halls
// and quest floors have their builder; the field map, the main dungeon, the
// world map and the other places outside the towns have theirs.
void build_fixed_map(int instance)
{
    if (build_town_map(instance))
        return;
    build_fixed_place(instance);
}

// A value of -1 leaves param1 or count as the creation made it, while 0 is written. {561, 19, 10,
// -1, 5} sets count to 5 and keeps param1.
struct BuildingItem
{
    int id;
    int x;
    int y;
    int param1 = -1;
    int count = -1;
};

void create_building_item(const BuildingItem& item)
{
    flt();
    // An item that could not be made is skipped, and the building goes on without it.
    if (auto made = itemcreate_map_inv(item.id, item.x, item.y, 0))
    {
        if (item.param1 >= 0)
            made.unwrap()->param1 = item.param1;
        if (item.count >= 0)
            made.unwrap()->count = item.count;
    }
}

// Settings are written after map_initcustom, so they have the last word over whatever the loader
// puts into map_data. An id without a case changes nothing, which lets the caller pass any area
// through here.
void build_building(int area_id)
{
    const int level = game_data.current_dungeon_level;
    switch (area_id)
    {
    case 30:
        // This is the one building that depends on the level: level 1 is the shelter that does not
        // persist, any other level the kept one.
        map_initcustom(level == 1 ? "shelter_2" : "shelter_1");
        if (level == 1)
        {
            // The storm shelter is gone once it is left.
            map_data.type = static_cast<int>(MapType::shelter);
            map_data.is_persistent = 0;
        }
        else
        {
            map_data.is_user_map = 0;
        }
        map_data.max_crowd_density = 0;
        map_data.max_item_count = 5;
        map_placeplayer();
        map_data.bgm = 68;
        break;
    case 31:
        map_initcustom("ranch_1");
        map_data.bgm = 68;
        map_placeplayer();
        map_data.max_item_count = 80;
        map_data.is_user_map = 0;
        create_building_item({24, 23, 8, 11});
        create_building_item({562, 22, 6});
        break;
    case 39:
        map_initcustom("dungeon1");
        map_data.bgm = 68;
        map_placeplayer();
        map_data.max_item_count = 350;
        map_data.is_user_map = 0;
        create_building_item({24, 39, 54, 15});
        break;
    case 101:
        map_initcustom("museum_1");
        map_data.bgm = 53;
        map_placeplayer();
        map_data.is_user_map = 0;
        create_building_item({24, 15, 17, 4});
        break;
    case 102:
        map_initcustom("shop_1");
        map_data.bgm = 53;
        map_data.max_item_count = 10;
        map_placeplayer();
        map_data.is_user_map = 0;
        create_building_item({24, 17, 14, 8});
        create_building_item({561, 19, 10, -1, 5});
        create_building_item({562, 17, 11});
        break;
    case 103:
        map_initcustom("crop_1");
        map_data.bgm = 68;
        map_placeplayer();
        map_data.max_item_count = 80;
        map_data.is_user_map = 0;
        create_building_item({24, 14, 5, 9});
        break;
    case 104:
        map_initcustom("storage_1");
        map_data.bgm = 68;
        map_placeplayer();
        map_data.max_item_count = 200;
        map_data.is_user_map = 0;
        break;
    default: break;
    }
}

} // namespace

void initialize_map_from_map_type()
{
    const int instance = game_data.current_map;
    name_the_map(instance);
    const auto& area = area_data[instance];
    const int area_id = area.id;

    // The return skips the buildings, the fixed maps and the debug room below, so a Lua generator
    // has to set the map's size and contents by itself.
    if (const auto* def = the_mapdef_db[area_id]; def && def->generator)
    {
        MapGenerator generator;
        def->generator->call(generator);
        return;
    }

    if (area_id == random_dungeon_id)
    {
        generate_random_dezoz();
        // Queued whenever the deepest floor is generated, with no check here for an earlier visit.
        if (game_data.current_dungeon_level == area_data[instance].deepest_level)
            queue_event(deepest_floor_event, 0, 0);
    }
    // The random dungeon's id 8 has no case in build_building, so its floor passes through
    // unchanged.
    build_building(area_id);

    if (instance >= 2 && instance <= 48)
        build_fixed_map(instance);
    else if (instance == debug_area)
        generate_debug_map();

    // A place whose builder is missing gets the bare debug room rather
    // than no map at all, which would end the game.
    if (map_data.width <= 0 || map_data.height <= 0)
    {
        log::error("mapgen") << "No builder made a map for area " << instance << " (id "
                             << area_id << "); a bare room stands in";
        generate_debug_map();
        // generate_debug_map has written the debug area's name into mdatan(0), so the place's own
        // name is put back.
        name_the_map(instance);
    }
}

// Size and tileset are set before map_initialize because it allocates the grid and loads the
// families from them.
void generate_debug_map()
{
    map_data.width = 50;
    map_data.height = 50;
    map_data.atlas_number = 1;
    map_data.turn_cost = 10000;
    map_data.max_crowd_density = 25;
    map_data.tileset = 3;
    map_data.is_user_map = 0;
    map_data.type = static_cast<int>(MapType::shelter);
    map_data.is_persistent = 1;
    map_initialize();
    // Code 3 stands for room floor until map_converttile below; with tileset 3 each cell becomes
    // tile 41.
    for (auto& cell : cell_data.cells())
        cell.chip = 3;
    mdatan(0) = i18n::s.get_enum_property("core.map.unique", "name", debug_area);
    map_converttile();
    // The start position is written before the party is placed.
    mapstartx = 25;
    mapstarty = 25;
    place_party_on_map();
}

// Tile 300 gives 2, tile 14 gives 4, and a tile outside the ranges, such as 600, gives 0.
// field_bases in grid.cpp tests the same ranges to choose the ground and fog, so the two must
// change together.
int map_get_field_type()
{
    const int chip = game_data.stood_world_map_tile;
    if (chip >= 4 && chip <= 8)
        return 1;
    if (chip >= 264 && chip <= 362)
        return 2;
    if (chip >= 9 && chip <= 12)
        return 3;
    if (chip >= 13 && chip <= 16)
        return 4;
    if ((chip >= 26 && chip <= 32) || (chip >= 198 && chip <= 230) ||
        (chip >= 568 && chip <= 570))
        return 5;
    return 0;
}

void initialize_home_mdata()
{
    struct Scale
    {
        int max_items;
        int value;
    };
    // The row number is the home's scale: scale 3 allows 300 items and sets the base value to
    // 7000.
    static const Scale scales[] = {
        {100, 1000}, {150, 3000}, {200, 5000}, {300, 7000}, {350, 8000}, {400, 10000}};
    const int scale = game_data.home_scale;
    // A scale without a row leaves the limit and the value untouched instead of reading past the
    // table.
    if (scale < 0 || scale > 5)
        return;
    map_data.max_item_count = scales[scale].max_items;
    game_data.home_rank_base_value = scales[scale].value;
    // In grid.cpp tileset 8 differs from the defaults only in its doors, 728 and 241. It takes
    // effect when map_tileset next runs with it, so it has to be set before that.
    if (scale == 4)
        map_data.tileset = 8;
}

} // namespace quarn
