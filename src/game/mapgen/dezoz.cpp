/*
 * Builds a random floor, or hands a quest map to its own builder. An attempt rolls a size, a
 * tileset and a layout and then digs; a failed one is rolled again from the start, up to a limit.
 * Only the floor that is kept gets its tiles converted, the player placed and its creatures, items
 * and traps added. The steps share their data through `map_data`, the `rd` parameters and the room
 * arrays, so their order matters.
 */
#include <algorithm>

#include "app/log.hpp"
#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
#include "app/enums.hpp"
#include "game/item/item.hpp"
#include "game/item/randomgen.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/chara_filter.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/mapgen/fixed_places.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/mapgen/player_placement.hpp"
#include "game/state/variables.hpp"
#include "game/chara/chara.hpp"
#include "game/item/item_create.hpp"

namespace quarn
{

// set_parameters writes `rdtunnel`, `rdextraroom` and `rdval(2)` again on each attempt, before the
// digging.
int rdtunnel = 0, rdextraroom = 0;
quarn_vector1<int> rdval;

namespace
{

// A floor whose layout keeps failing falls back to the tunnel walk, which
// digs on any grid.
constexpr int floor_attempts = 100;
constexpr int fallback_layout = 2;

// The inside of a room, where its creatures and items are put. Each cell
// is drawn x first, then y.
struct RoomInside
{
    int x;
    int y;
    int width;
    int height;

    Position random_cell() const
    {
        const int cx = x + rnd(width);
        const int cy = y + rnd(height);
        return {cx, cy};
    }
};

// Gives -1 when no character was created; a caller must test for it before indexing `cdata`.
int create_chara_at(int legacy_id, int x, int y)
{
    const auto* c = chara_create(-1, legacy_id, x, y);
    return c ? c->index : -1;
}

// Id 0 asks for a random creature and sets the map's filter here. For any other id the filter is
// left as the caller prepared it.
int create_creature(int legacy_id, int x, int y)
{
    if (legacy_id == 0)
        map_set_chara_generation_filter();
    return create_chara_at(legacy_id, x, y);
}

// A random creature of the map somewhere in the room: the filter first,
// then the cell.
int create_creature_in(const RoomInside& room)
{
    map_set_chara_generation_filter();
    const auto cell = room.random_cell();
    return create_chara_at(0, cell.x, cell.y);
}

constexpr int quality_none = 0;
constexpr int quality_miracle = 4;
constexpr int category_container = 72000;

// A pack member is drawn near its leader's level from the pack's kind.
int create_pack_member(int leader_level, int pack, const RoomInside& room)
{
    // The filter is set up first and narrowed to the pack's kind afterwards; the other way round,
    // `flt` could discard the kind.
    flt(leader_level, calcfixlv(Quality::bad));
    flttypemajor = pack;
    const auto cell = room.random_cell();
    return create_chara_at(0, cell.x, cell.y);
}

// Expects the filter to be ready. Without a room it passes (-1, -1) as the cell and makes no draw
// for the position.
void create_filtered_item(const RoomInside* room)
{
    const auto cell = room ? room->random_cell() : Position{-1, -1};
    itemcreate_map_inv(0, cell.x, cell.y, 0);
}

// A random item of the floor, in the room or anywhere: the floor's level,
// bad quality on the average, from the dungeon's categories.
void create_item(const RoomInside* room)
{
    flt(calcobjlv(game_data.current_dungeon_level), calcfixlv(Quality::bad));
    flttypemajor = fltsetdungeon();
    create_filtered_item(room);
}

// A nest's treasure: a container of any level.
void create_nest_item(const RoomInside& room)
{
    flt(0, quality_none);
    flttypemajor = category_container;
    create_filtered_item(&room);
}

// The one fine piece of armour of a layout-3 floor.
void create_wear_item()
{
    flt(0, quality_none);
    // With no categories to choose from, the piece is created without a category limit.
    if (fsetwear.size() > 0)
        flttypemajor = choice(fsetwear);
    // Raises the quality after `flt` was called with none.
    fixlv = quality_miracle;
    create_filtered_item(nullptr);
}

bool one_in_n(int n)
{
    return rnd(n) == 0;
}

// Later rolls override earlier ones, so the order of the lines sets the real odds. In a plain
// dungeon, layout 8 keeps its 1 in 25, while layout 4 ends at 1/10 * 24/25 = 9.6%. Overridden
// rolls still consume random numbers, so adding or moving one changes the floors that a given seed
// produces.
int choose_layout(int& tileset)
{
    const int level = game_data.current_dungeon_level;
    const auto& area = area_data[game_data.current_map];
    // Stands for map types without a case below, unless the area id decides otherwise.
    int layout = rnd(30) == 0 ? 3 : 1;
    switch (static_cast<MapType>(area.type))
    {
    case MapType::dungeon:
        layout = one_in_n(4) ? 1 : 2;
        if (one_in_n(6)) layout = 10;
        if (one_in_n(10)) layout = 4;
        if (one_in_n(25)) layout = 8;
        if (one_in_n(20)) tileset = 10;
        break;
    case MapType::dungeon_forest:
        layout = one_in_n(6) ? 1 : 2;
        if (one_in_n(6)) layout = 10;
        if (one_in_n(25)) layout = 8;
        if (one_in_n(20)) layout = 4;
        break;
    case MapType::dungeon_tower:
        layout = one_in_n(5) ? 4 : 1;
        if (one_in_n(10)) layout = 3;
        if (one_in_n(25)) layout = 2;
        if (one_in_n(40)) tileset = 10;
        break;
    case MapType::dungeon_castle:
        layout = one_in_n(5) ? 4 : 1;
        if (one_in_n(6)) layout = 5;
        if (one_in_n(7)) layout = 2;
        if (one_in_n(40)) tileset = 10;
        break;
    default: break;
    }
    // Replaces the layout rolled above. The tileset is a cascade in which the last true line wins:
    // level 7 passes through 101, 0 and 100 and ends at 200, level 3 ends at 0, and levels above
    // 34 keep 101 or 10.
    if (area.id == 3)
    {
        map_data.max_crowd_density += level / 2;
        tileset = 101;
        if (one_in_n(20)) tileset = 10;
        if (level <= 34) tileset = 0;
        if (level <= 19) tileset = 100;
        if (level <= 9) tileset = 200;
        if (level < 5) tileset = 0;
        if (level == 5 || level == 15 || level == 25)
            layout = 5;
        else if (level == 10 || level == 20 || level == 30)
            layout = 3;
        else if (level == 1)
            layout = 2;
        else
        {
            layout = 1;
            // Layout 2 is rolled only up to level 29, and the rolls after it can still replace it.
            if (level <= 29 && one_in_n(4)) layout = 2;
            if (one_in_n(5)) layout = 4;
            if (one_in_n(20)) layout = 8;
            if (one_in_n(6)) layout = 10;
        }
    }
    switch (area.id)
    {
    case 16:
    case 17:
    case 18:
        map_data.max_crowd_density += level / 2;
        tileset = area.id == 16 ? 7 : area.id == 17 ? 0 : 200;
        layout = 1;
        break;
    case 26: layout = 8; break;
    case 27: layout = 10; break;
    case 38: layout = 9; break;
    default: break;
    }
    return layout;
}

// Must follow the roll of the map's size, which two of the values depend on: 40 by 28 is 1120
// cells, giving 16 for `rdroomnum` and 1120 for `rdtunnel`.
void set_parameters()
{
    roomsum = 0;
    rdroomnum = map_data.width * map_data.height / 70;
    rdroomsizemin = 3;
    rdroomsizemax = 4;
    rdroomentrance = 1;
    rdhiddenpath = 20;
    rdval(2) = 2;
    rdtunnel = map_data.width * map_data.height;
    rdextraroom = 10;
}

// Digs the layout; false when it could not dig its stairs rooms or
// connect its rooms. A tunnel or cave that could not dig a stairs room is
// dug again as well: kept, its floor would lack a way up or down.
bool dig(int layout)
{
    // Layouts 3, 8, 9 and 10 report success unconditionally. An unknown number counts as a
    // failure, so the floor is rolled again.
    switch (layout)
    {
    case 1: return initialize_random_dezoz_rdtype1() != 0;
    case 2: return initialize_random_dezoz_rdtype2() != 0;
    case 3: initialize_random_dezoz_rdtype3(); return true;
    case 4: return initialize_random_dezoz_rdtype4() != 0;
    case 5: return initialize_random_dezoz_rdtype5() != 0;
    case 8: initialize_random_dezoz_rdtype8(); return true;
    case 9:
        _mclass = 12;
        _bold = 2;
        initialize_random_dezoz_rdtype9();
        return true;
    case 10:
        // Gives 5 to 8. Both values must be set before the layout routine runs.
        _mclass = 5 + rnd(4);
        _bold = 2;
        initialize_random_dezoz_rdtype10();
        return true;
    default: return false;
    }
}

// Gives each room its creatures and items, sometimes a pack, and sometimes a nest that fills the
// whole room.
void populate_rooms(int layout)
{
    const int level = game_data.current_dungeon_level;
    int packs = 0;
    int nests = 0;
    for (int room = 0; room < roomsum; ++room)
    {
        const auto r = static_cast<std::size_t>(room);
        // Leaves out the room's border: a room at x 5 with width 8 has its inside at x 6 to 11,
        // six cells.
        const int rx = roomx(r) + 1;
        const int ry = roomy(r) + 1;
        const int rw = roomwidth(r) - 2;
        const int rh = roomheight(r) - 2;
        const int rdsize = rw * rh;
        const RoomInside inside{rx, ry, rw, rh};
        // An inside of 24 cells gives rnd(5), so 0 to 4 rounds.
        const int spawns = rnd(rdsize / 8 + 2);
        for (int k = 0; k < spawns; ++k)
        {
            if (one_in_n(2))
                create_item(&inside);
            const int slot = create_creature_in(inside);
            // The creature's kind may bring a pack (`creaturepack`, set
            // by its creation).
            if (slot >= 0 && level >= 4 && creaturepack != 0 &&
                rnd(5 * packs + 5) == 0)
            {
                // Copied before the members are created, since each creation can set
                // `creaturepack` again. The chance of a pack falls with every one already on the
                // floor: 1 in 5 for the first, then 1 in 10, then 1 in 15.
                const int pack = creaturepack;
                const int leader_level = cdata[slot].level;
                const int size = 10 + rnd(20);
                for (int m = 0; m < size; ++m)
                    create_pack_member(leader_level, pack, inside);
                ++packs;
                // A pack ends the normal spawning of its room.
                break;
            }
        }
        // Rooms with stairs never become nests.
        if (room == rdroomupstair || room == rdroomdownstair)
            continue;
        // Layout 2 may have many nests, the others one per floor. The 1 in 8 draw is made only
        // while a nest is still allowed.
        if (!(layout == 2 || nests == 0) || !one_in_n(8))
            continue;
        // Tested after the draw, so a room that is too large has still used up a random number.
        if (rw * rh > 39)
            continue;
        for (int y = ry; y < ry + rh; ++y)
            for (int x = rx; x < rx + rw; ++x)
                create_creature(0, x, y);
        ++nests;
        if (layout != 2)
        {
            // One to three containers, and none on layout 2.
            const int items = 1 + rnd(3);
            for (int k = 0; k < items; ++k)
                create_nest_item(inside);
        }
    }
}

void populate_floor(int layout)
{
    // A 40 by 28 floor has a density of 11 before any bonus for the level, so d / 4 gives 2
    // creatures and 2 items on top of those in the rooms.
    const int d = map_data.max_crowd_density;
    int creatures = d / 4;
    int items = d / 4;
    switch (layout)
    {
    case 3:
        creatures = d / 2;
        items = d / 3;
        create_wear_item();
        break;
    case 8: items = d / 10; break;
    case 9: creatures = d / 3; items = d / 10; break;
    case 10: creatures = d / 3; items = d / 6; break;
    default: break;
    }
    for (int k = 0; k < creatures; ++k)
        create_creature(0, -3, 0);
    for (int k = 0; k < items; ++k)
        create_item(nullptr);

    const int level = game_data.current_dungeon_level;
    const int a = map_data.width * map_data.height;
    if (a >= 160)
    {
        // For 1120 cells this is 0 to 13 traps.
        const int traps = rnd(a / 80);
        for (int k = 0; k < traps; ++k)
            map_trap(0, 0, 0, 0);
    }
    if (one_in_n(5))
    {
        // For 1120 cells this is 0 to 27 webs; one floor in five among these draws again, from 0
        // to 223.
        int webs = rnd(a / 40);
        if (one_in_n(5))
            webs = rnd(a / 5);
        for (int k = 0; k < webs; ++k)
            map_web(0, 0, level * 10 + 100);
    }
    if (one_in_n(4))
    {
        // Small results are raised to 3: for 1120 cells the roll gives 1 to 3, so the floor gets
        // exactly 3.
        const int barrels = std::clamp(1 + rnd(a / 500 + 1), 3, 15);
        for (int k = 0; k < barrels; ++k)
            map_barrel(0, 0);
    }
    if (map_data.is_persistent == 1)
    {
        const int c = game_data.kill_count_of_little_sister;
        // The first test keeps the argument of `rnd` positive: a count of -6 still gives 3, while
        // -8 would give -1. At a count of 0 the chance is 1 in 15.
        if (c <= -7 || rnd(2 * c + 15) == 0)
        {
            flt(0, quality_none);
            create_creature(318, -3, 0);
        }
    }
    if (area_data[game_data.current_map].id == 3 &&
        (level == 3 || level == 17 || level == 25 || level == 44))
    {
        // Lays the locked tile on the down stairs of these four levels. It needs the position
        // stored by the digging, so it cannot run earlier.
        cell_featset(
            packed_position_x(map_data.stair_down_pos),
            packed_position_y(map_data.stair_down_pos),
            tile_downlocked,
            11,
            0,
            0);
    }
}

// Quest maps: the harvest field (1006), the conquered town (1008, 1010)
// and the party hall (1009) have builders of their own.
void initialize_quest_map(int quest)
{
    // Any id other than 1006 and 1009 goes to the town builder, so the caller must filter the ids
    // first.
    if (quest == 1006)
        initialize_quest_map_crop();
    else if (quest == 1009)
        initialize_quest_map_party();
    else
        initialize_quest_map_town();
}

} // namespace

void map_placeplayer()
{
    place_party_on_map();
}

// Makes at most 101 attempts: numbers 0 to 99 use the rolled layout, and number 100 uses the
// fallback and is kept whatever `dig` returns.
void generate_random_dezoz()
{
    int layout = 1;
    for (int attempt = 0;; ++attempt)
    {
        // Each attempt reseeds from the game's seed and its running offset,
        // so a floor does not hang on the draws made before it: reloading a
        // save and taking the same stairs gives the same new floor.
        randomize();
        ++rdtry;
        map_data.is_user_map = 0;
        map_data.width = 34 + rnd(15);
        map_data.height = 22 + rnd(15);
        // Computed anew on every attempt because choose_layout may add to it; otherwise the bonus
        // would pile up over failed attempts.
        map_data.max_crowd_density = map_data.width * map_data.height / 100;
        set_parameters();
        // A copy that choose_layout may overwrite; where it does not, the map keeps its tileset.
        int tileset = map_data.tileset;
        layout = choose_layout(tileset);
        if (attempt >= floor_attempts)
        {
            log::warn("mapgen") << "The floor " << game_data.current_dungeon_level
                                << " of area " << game_data.current_map
                                << " failed " << attempt
                                << " times; it falls back to the tunnel layout.";
            layout = fallback_layout;
        }
        map_data.tileset = tileset;
        // Quest maps in this area return from inside the loop, so none of the steps after it run
        // for them. Any other quest type goes on to an ordinary floor.
        if (area_data[game_data.current_map].id == 13)
        {
            const int quest = game_data.executing_immediate_quest_type;
            if (quest == 1001)
            {
                map_data.tileset = 300;
                map_data.width = 28 + rnd(6);
                map_data.height = 20 + rnd(6);
                map_data.indoors_flag = 2;
                initialize_random_dezoz_rdtype6();
                return;
            }
            if (quest == 1006 || quest == 1008 || quest == 1009 || quest == 1010)
            {
                initialize_quest_map(quest);
                return;
            }
        }
        if (dig(layout) || attempt >= floor_attempts)
            break;
    }
    // Reached only with the floor that is kept, so failed attempts create no creatures or items.
    map_converttile();
    map_placeplayer();
    populate_rooms(layout);
    populate_floor(layout);
}

} // namespace quarn
