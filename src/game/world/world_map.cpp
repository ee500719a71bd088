// The world map's feats: the entrances of the areas that lie on it and the
// player's buildings, the random dungeons with their rolls, and the
// earthquake that reshuffles them.

#include <algorithm>
#include <stdexcept>

#include "app/log.hpp"
#include "app/random.hpp"
#include "database/mapdef_db.hpp"
#include "game/chara/character.hpp"
#include "game/map/chip_data.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "game/world/world.hpp"
#include "i18n/i18n.hpp"
#include "game/lua/events.hpp"
#include "lua_env/lua_env.hpp"
#include "saves/ctrl_file.hpp"
#include "text/message.hpp"
#include "game/draw/draw.hpp"
#include "game/lua/lua_events.hpp"

namespace quarn
{

namespace
{

constexpr int random_dungeon_area_id = 8;
constexpr int feat_entrance = 15;
constexpr int feat_building = 34;
// A mask, not a bit number: it is tested with & against a chip's effect.
constexpr int blocks_movement_bit = 4;
constexpr int buildings_world_map = 4;

// A cell whose lookup throws out_of_range counts as passable, so callers get a plain answer and
// need no handler of their own.
bool world_blocks_movement(int x, int y)
{
    try
    {
        return (chip_data.for_cell(x, y).effect & blocks_movement_bit) != 0;
    }
    catch (const std::out_of_range&)
    {
        return false;
    }
}

bool is_material_spot(int feat_id)
{
    return feat_id >= 24 && feat_id <= 28;
}

// A cell that may take an entrance found by the ring search.
bool entrance_fits(int x, int y)
{
    // The outermost row and column on each side are refused: on a map 100 wide, x may be 1 to 98.
    // The test comes first because the ring search can produce coordinates off the map, which must
    // not reach the cell lookup.
    if (x <= 0 || y <= 0 || x >= map_data.width - 1 || y >= map_data.height - 1)
        return false;
    const auto& cell = cell_data.at(x, y);
    // Chips 33 to 65 take no entrance even where they can be walked on.
    if (cell.chip >= 33 && cell.chip <= 65)
        return false;
    return !world_blocks_movement(x, y) && cell.feat_word == 0;
}

// Finds the cell of an entrance whose wanted cell is taken: widening rings
// around it, then the first fit cell of a row scan.
bool find_entrance_cell(Position& at)
{
    const int ax = at.x;
    const int ay = at.y;
    // Four tries are made at each reach `e`, and each offset is at most `e` cells either way.
    // Tries 0 to 3 therefore look at the taken cell itself, while try 40 has `e` = 10 and can land
    // up to 10 cells away. Capping `rx` and `ry` by the map's size keeps late tries from being
    // thrown ever further outside.
    for (int t = 0; t < max_entrance_ring_tries; ++t)
    {
        const int e = t / 4;
        const int rx = std::min(rnd(e + 1) + 1, std::max(1, map_data.width));
        const int ry = std::min(rnd(e + 1) + 1, std::max(1, map_data.height));
        const int x = ax + rnd(rx) - rnd(rx);
        const int y = ay + rnd(ry) - rnd(ry);
        if (entrance_fits(x, y))
        {
            at = {x, y};
            return true;
        }
    }
    // The scan makes the result certain: false means that no cell of the map fits, and `at` is
    // then unchanged.
    for (int y = 0; y < map_data.height; ++y)
    {
        for (int x = 0; x < map_data.width; ++x)
        {
            if (entrance_fits(x, y))
            {
                at = {x, y};
                return true;
            }
        }
    }
    return false;
}

// Field 0 of a record tells whether it is in use, 1 and 2 are its cell and 3 its appearance. The
// indices `i` and `j` are stored with the feat, so the cell leads back to the record.
void place_buildings()
{
    for (int i = 0; i < 20; ++i)
    {
        for (int j = 0; j < 10; ++j)
        {
            const auto si = static_cast<std::size_t>(i);
            const auto sj = static_cast<std::size_t>(j);
            if (bddata(0, si, sj) == 0)
                continue;
            const int x = bddata(1, si, sj);
            const int y = bddata(2, si, sj);
            if (cell_data.contains(x, y))
                cell_featset(x, y, bddata(3, si, sj), feat_building, i, j);
        }
    }
}

// Near means within two cells on both axes, a square of 5 by 5 around the area. Only `id` and
// position are compared, not `outer_map`.
bool near_an_area(int x, int y)
{
    for (int k = 0; k < static_cast<int>(AreaData::size); ++k)
    {
        const auto& a = area_data[k];
        if (a.id != 0 && std::abs(x - a.position.x) <= 2 && std::abs(y - a.position.y) <= 2)
            return true;
    }
    return false;
}

// The margin is six cells: on a map 100 wide, x may be 6 to 93. It is tested before the cell is
// read, since the rolled coordinates may lie off the map.
bool dungeon_cell_fits(int x, int y)
{
    if (!(x > 5 && x < map_data.width - 6 && y > 5 && y < map_data.height - 6))
        return false;
    const auto& cell = cell_data.at(x, y);
    return cell.chip <= 19 && cell.feat_word % 1000 == 0 && !near_an_area(x, y);
}

struct DungeonKind
{
    int appearance;
    int tile_type;
};

// Type 20 has no case of its own and takes the default.
DungeonKind dungeon_kind(int type)
{
    switch (type)
    {
    case 21: return {137, 100};
    case 22: return {135, 300};
    case 23: return {140, 200};
    default: return {133, 0};
    }
}

// Two times in three the danger follows the player: at level 10 it is 1 to 15. Otherwise it is 1
// to 50, and one time in five that is multiplied by 1 to 3, so it can reach 150. The deepest level
// lies 2 to 5 below the danger level's number, so a danger of 10 gives 12 to 15.
void roll_random_dungeon(Area& a)
{
    a.type = 20 + rnd(4);
    if (rnd(3) != 0)
    {
        const int level = cdata.player().level;
        a.danger_level = rnd(std::min(level + 5, 32768)) + 1;
    }
    else
    {
        a.danger_level = rnd(50) + 1;
        if (rnd(5) == 0)
            a.danger_level *= rnd(3) + 1;
    }
    a.deepest_level = a.danger_level + rnd(4) + 2;
    a.has_been_conquered = 0;
    a.dungeon_prefix = rnd(2);
    a.outer_map = game_data.destination_outer_map;
    const auto kind = dungeon_kind(a.type);
    a.appearance = kind.appearance;
    a.tile_type = kind.tile_type;
}

} // namespace



// A conquered dungeon, marked -1, is left out of the count but still holds its slot until an
// earthquake frees it.
int count_random_dungeons()
{
    int count = 0;
    for (int k = first_random_dungeon_slot; k <= last_random_dungeon_slot; ++k)
        if (area_data[k].id == random_dungeon_area_id && area_data[k].has_been_conquered != -1)
            ++count;
    return count;
}



// Material spots keep their feat; every other feat goes, entrances included, so
// map_global_place_entrances() has to follow.
void map_clear_material_spots_and_light()
{
    for (int y = 0; y < map_data.height; ++y)
    {
        for (int x = 0; x < map_data.width; ++x)
        {
            auto& cell = cell_data.at(x, y);
            if (!is_material_spot(decode_feat(cell.feat_word).id))
                cell.feat_word = 0;
            cell.light = 0;
        }
    }
}



// Expects the old entrances to be cleared first: one left in place would make an area's own cell
// look taken and move the area elsewhere.
void map_global_place_entrances()
{
    draw_prepare_map_chips();
    const int home = game_data.destination_outer_map;
    // Buildings go first, so that the entrances placed after them find those cells taken and move
    // aside.
    if (home == buildings_world_map)
        place_buildings();
    if (map_data.width <= 0 || map_data.height <= 0)
        return;
    for (int k = 0; k < static_cast<int>(AreaData::size); ++k)
    {
        auto& a = area_data[k];
        if (a.id == 0 || a.appearance == 0 || a.outer_map != home)
            continue;
        // Ids from 900 up are only renumbered in this pass, as 905 to 105; the area gets its
        // entrance from a later pass.
        if (a.id == 900)
        {
            a.id = 40;
            continue;
        }
        if (a.id > 900)
        {
            a.id -= 800;
            continue;
        }
        if (a.position.x <= 0 || a.position.y <= 0 || a.position.x >= map_data.width
            || a.position.y >= map_data.height)
            a.position = {map_data.width / 2, map_data.height / 2};
        if (world_blocks_movement(a.position.x, a.position.y)
            || cell_data.at(a.position.x, a.position.y).feat_word != 0)
        {
            Position at = a.position;
            if (!find_entrance_cell(at))
            {
                log::warn("world") << "No free cell for the entrance of area " << k
                                   << "; it has none this time";
                continue;
            }
            // The new cell is stored in the area, so later passes start from it rather than search
            // again from the old one.
            a.position = at;
        }
        // The area index is split over the two parameters: area 457 is stored as 57 and 4, and is
        // read back as 57 + 4 * 100.
        cell_featset(a.position.x, a.position.y, a.appearance, feat_entrance, k % 100, k / 100);
        if (a.type == 2 || a.type == 3)
            cell_data.at(a.position.x, a.position.y).light = 11;
    }
}



int map_global_place_random_zavors()
{
    // Set before any early return, so that each failure below leaves -1 here.
    p(0) = -1;
    int slot = -1;
    for (int k = first_random_dungeon_slot; k <= last_random_dungeon_slot; ++k)
    {
        if (area_data[k].id == 0)
        {
            slot = k;
            break;
        }
    }
    if (slot < 0)
        return -1;
    const auto* definition = the_mapdef_db[data::InstanceId{"core.random_dungeon"}];
    if (!definition)
    {
        log::warn("world") << "The map definition core.random_dungeon is missing";
        return -1;
    }
    int x = 0;
    int y = 0;
    bool found = false;
    // The first try is the wanted cell itself; try `i` then shifts each axis by at most `i` cells,
    // so the search widens slowly.
    for (int i = 0; i < 1000; ++i)
    {
        x = cxinit;
        y = cyinit;
        if (i != 0)
        {
            x += rnd(i + 1) - rnd(i + 1);
            y += rnd(i + 1) - rnd(i + 1);
        }
        if (dungeon_cell_fits(x, y))
        {
            found = true;
            break;
        }
    }
    if (!found)
        return -1;

    // Nothing is changed until a slot, the definition and a cell have all been found. `area` is
    // set first because the ctrl_file() call itself names no slot.
    area = slot;
    ctrl_file(FileOperation::area_delete);
    auto& a = area_data[slot];
    area_generate_from_mapdef(a, *definition, game_data.destination_outer_map, x, y);
    // Rolled after the generation, so that these values stand over those of the definition.
    roll_random_dungeon(a);
    // With 1 here dungeon_cell_fits() refuses the cell to the dungeons rolled after this one.
    cell_data.at(x, y).feat_word = 1;
    if (lua::lua)
        lua::events().trigger(lua::DezozCreatedEvent{"core.dezoz_created", a});
    p(0) = slot;
    return slot;
}



void map_global_prepare()
{
    map_clear_material_spots_and_light();
    map_global_place_entrances();
}



int initialize_world_map()
{
    const int count = count_random_dungeons();
    // With 37 live dungeons three are tried, with 40 or more still one. The count is kept in a
    // local because each placement overwrites `p(0)`. A failed placement is not repeated, so the
    // total may stay below the goal.
    const int wanted = std::max(random_dungeon_goal - count, 1);
    p(0) = wanted;
    for (int n = 0; n < wanted; ++n)
    {
        cxinit = rnd(map_data.width);
        cyinit = rnd(map_data.height);
        map_global_place_random_zavors();
    }
    map_global_prepare();
    return 1;
}



void map_global_proc_diastrophism()
{
    // With the flag at 1 the area table is set up anew and the random slots are emptied. The count
    // below is then 0, so the earthquake goes ahead and forty dungeons are tried.
    if (game_data.diastrophism_flag == 1)
    {
        initialize_adata();
        map_clear_material_spots_and_light();
        map_global_place_entrances();
        for (int k = first_random_dungeon_slot; k <= last_random_dungeon_slot; ++k)
            area_data[k].id = 0;
    }
    const int count = count_random_dungeons();
    p(0) = count;
    // Below 26 live dungeons the earthquake always happens; from 26 on it takes a flag or a chance
    // of 1 in 150.
    if (count >= 26)
    {
        const bool happens = rnd(150) == 0 || game_data.diastrophism_flag != 0
            || game_data.force_diastrophism != 0;
        if (!happens)
        {
            game_data.diastrophism_flag = 0;
            return;
        }
    }
    game_data.force_diastrophism = 0;
    Message::instance().buffered_message_append(i18n::s.get("core.action.move.global.diastrophism"));
    for (int k = first_random_dungeon_slot; k <= last_random_dungeon_slot; ++k)
    {
        auto& a = area_data[k];
        // Conquered dungeons always go, live ones one time in five; the freed slots are what
        // initialize_world_map() fills next.
        if (a.id == random_dungeon_area_id && (rnd(5) == 0 || a.has_been_conquered == -1))
            a.id = 0;
    }
    initialize_world_map();
    // An area that the pass inside initialize_world_map() only renumbered gets its entrance in
    // this second pass.
    map_clear_material_spots_and_light();
    map_global_place_entrances();
    game_data.diastrophism_flag = 0;
}

} // namespace quarn
