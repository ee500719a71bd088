// The maps that exist only while an immediate quest runs: the harvest
// farm, the party hall and the town of the conquer and hunt-ex quests. The
// floor generator hands the whole build to them on the quest site.

#include <algorithm>
#include <cmath>

#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "game/map/chip_data.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_properties.hpp"
#include "game/mapgen/fixed_places.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/quest/quest.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

// These are kinds of `map_entrance_cell`: 7 takes `mapstartx` and `mapstarty`, 5 draws a random
// cell.
constexpr int quest_entrance_specified = 7;
constexpr int quest_entrance_random = 5;
constexpr int quest_conquer = 1008;
constexpr int quest_hunt_ex = 1010;

bool quest_cell_has_item(int x, int y)
{
    return cell_count_exact_item_stacks(Position{x, y}) > 0;
}

void start_quest_clock(int minutes)
{
    game_data.left_minutes_of_executing_quest = minutes;
    game_data.immediate_quest_minutes_shown = 9999;
}

// The start cell must be stored before `map_placeplayer` runs, since entrance kind 7 reads it. A
// width of 58 gives columns 19 to 37, well away from the edges.
void place_player_in_middle_third()
{
    game_data.entrance_type = quest_entrance_specified;
    mapstartx = map_data.width / 3 + rnd(map_data.width / 3);
    mapstarty = map_data.height / 3 + rnd(map_data.height / 3);
    map_placeplayer();
}

// Scales the placed item by a size from 0 to 9 and keeps that size in `subname`; if the placement
// fails, nothing is planted.
void plant_crop(int kind, int x, int y, int size_class)
{
    flt(0, 0);
    auto made = fixed_place_item(kind, x, y);
    if (!made)
        return;
    auto& crop = *made.unwrap();
    crop.own_state = 4;
    // The nested draw adds 0 to 3 and favours 0, which comes up about half the time. Class 8 plus
    // 3 would be 11, hence the clamp.
    const int size = std::clamp(size_class + rnd(rnd(4) + 1), 0, 9);
    // Weight grows with the square of the size: size 0 leaves 80 percent, size 3 gives 980 percent
    // and size 9 gives 8180 percent.
    crop.weight = crop.weight * (100 * size * size + 80) / 100;
    crop.subname = size;
}

} // namespace

// Lays out the harvest farm in layers: scattered ground, 30 crop fields, the player with a chest,
// then loose objects and creatures. Size and tileset must be set before `map_initialize`, and the
// fields must be painted before the loose objects, which avoid field chips.
int initialize_quest_map_crop()
{
    start_quest_clock(120);
    map_data.indoors_flag = 2;
    map_data.tileset = 4;
    map_data.width = 58 + rnd(16);
    map_data.height = 50 + rnd(16);
    map_initialize();
    fill_default_floor();
    mdatan(0) = i18n::s.get("core.map.quest.field");
    // Later entries overwrite earlier ones on the cells they hit, so the order shapes the ground.
    // Density 10 on a 58 by 50 map makes 291 draws.
    for (const auto& [chip, density] :
         {std::pair{9, 10}, {10, 10}, {0, 30}, {1, 4}, {4, 2}, {3, 2}, {4, 2}, {5, 2}})
        map_randomtile(chip, density);
    const int width = map_data.width;
    const int height = map_data.height;
    for (int n = 0; n < 30; ++n)
    {
        const int fw = 5 + rnd(5);
        const int x0 = rnd(width);
        const int y0 = rnd(height);
        const int field_chip = rnd(2) == 0 ? 31 : 30;
        // Measured from the field's top-left corner to the map centre: 24 cells away gives class
        // 3, so remote fields carry bigger crops.
        const double distance = std::hypot(x0 - width / 2, y0 - height / 2);
        const int size_class = std::clamp(static_cast<int>(distance) / 8, 0, 8);
        const int own_crop = choice(isetcrop);
        const int fh = 4 + rnd(4);
        for (int y = y0; y < y0 + fh; ++y)
        {
            for (int x = x0; x < x0 + fw; ++x)
            {
                if (!cell_data.contains(x, y))
                    continue;
                cell_data.at(x, y).chip = field_chip;
                // One cell in ten is planted. Fields can overlap: the later one repaints the
                // ground, but a cell that already has a crop gets no second one.
                if (rnd(10) != 0 || quest_cell_has_item(x, y))
                    continue;
                const int kind = rnd(4) == 0 ? choice(isetcrop) : own_crop;
                plant_crop(kind, x, y, size_class);
            }
        }
    }
    place_player_in_middle_third();
    flt(0, 0);
    // Read only after the player is placed, since the chest goes on the next cell to the east.
    const auto at = cdata.player().position;
    if (auto chest = fixed_place_item(560, at.x + 1, at.y))
        chest.unwrap()->own_state = 1;
    const int tries = 70 + rnd(20);
    for (int n = 0; n < tries; ++n)
    {
        const int x = rnd(width);
        const int y = rnd(height);
        const int chip = cell_data.at(x, y).chip;
        // A field or occupied cell uses up the try, so the 70 to 89 tries are an upper bound on
        // the objects added.
        if (chip == 30 || chip == 31 || quest_cell_has_item(x, y))
            continue;
        if (rnd(8) == 0)
        {
            cell_featset(x, y, tile_pot, 30, 0, 0);
            continue;
        }
        flt(0, 0);
        flttypemajor = 80000;
        if (auto item = fixed_place_item(0, x, y))
            item.unwrap()->own_state = 1;
    }
    map_data.max_crowd_density = 15;
    fixed_place_filtered_population(30);
    return 1;
}

namespace
{

void party_item(int legacy_id, int x, int y)
{
    flt(0, 0);
    fixed_place_item(legacy_id, x, y);
}

// True if a 4 by 4 block has one chip throughout and no items. Nothing is clipped here, so the
// corner may be at most width - 4 and height - 4; the draws in `furnish_party_hall` stay below
// that.
bool party_block_is(int x0, int y0, int chip)
{
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            if (cell_data.at(x0 + c, y0 + r).chip != chip || quest_cell_has_item(x0 + c, y0 + r))
                return false;
        }
    }
    return true;
}

void furnish_party_hall()
{
    // A piece changes chips or puts down items, so a later block covering those cells fails the
    // test. That keeps furniture from being laid over furniture.
    for (int n = 0; n < 500; ++n)
    {
        const int x0 = rnd(map_data.width - 5);
        const int y0 = rnd(map_data.height - 5);
        auto chip_at = [x0, y0](int c, int r) -> int& { return cell_data.at(x0 + c, y0 + r).chip; };
        // The comparison is with converted tiles, so it works only after `map_converttile`.
        if (party_block_is(x0, y0, tile_tunnel(0)))
        {
            switch (rnd(5))
            {
            case 0:
            case 1:
                for (int r = 1; r <= 2; ++r)
                    for (int c = 1; c <= 2; ++c)
                        chip_at(c, r) = 473;
                break;
            case 2:
                for (int r = 0; r <= 2; ++r)
                {
                    for (int c = 0; c <= 2; ++c)
                    {
                        if (c == 1 && r == 1)
                        {
                            chip_at(c, r) = 664;
                            continue;
                        }
                        chip_at(c, r) = 206;
                        party_item(91, x0 + c, y0 + r);
                    }
                }
                break;
            case 3:
                chip_at(1, 1) = 204;
                party_item(585, x0 + 1, y0 + 1);
                break;
            default:
                chip_at(1, 1) = 69;
                party_item(138, x0 + 1, y0 + 1);
                break;
            }
        }
        else if (party_block_is(x0, y0, tile_room(0)))
        {
            party_item(83, x0 + 1, y0 + 1);
            for (const auto& [c, r] : {std::pair{1, 0}, {1, 2}, {0, 1}, {2, 1}})
            {
                if (rnd(2) == 0)
                    party_item(92, x0 + c, y0 + r);
            }
        }
    }
}

// One row per tier, 0 to 9; each guest is drawn from the three character kinds in its room's row.
constexpr int party_guests[10][3] = {
    {171, 9, 36},
    {269, 273, 35},
    {269, 174, 8},
    {174, 16, 239},
    {16, 185, 41},
    {185, 274, 184},
    {274, 272, 70},
    {272, 38, 1},
    {38, 206, 72},
    {206, 73, 69},
};

void make_guest(Character& c)
{
    c.role = 3;
    c.relationship = -1;
    c.original_relationship = -1;
}

// Puts items and guests inside every room of the digger's table, leaving each room's outer ring
// out of the draws. The tier is drawn once per room, so all its guests share a row and a level
// range.
void fill_party_rooms(int quest_level)
{
    for (int i = 0; i < roomsum; ++i)
    {
        const auto room = static_cast<std::size_t>(i);
        const int rx = roomx(room) + 1;
        const int ry = roomy(room) + 1;
        const int rw = roomwidth(room) - 2;
        const int rh = roomheight(room) - 2;
        // A room two cells wide or high has no inside, and the draws below need a positive range.
        if (rw <= 0 || rh <= 0)
            continue;
        const int rdsize = rw * rh;
        // Difficulty 12 draws tiers 0 to 6. Difficulty 30 draws 0 to 12, and 10 to 12 fold onto
        // tier 9.
        const int tier = std::clamp(rnd(quest_level / 3 + 3), 0, 9);
        for (const auto& [one_in, kind] :
             {std::pair{2, 88}, {3, 313}, {3, 156}, {3, 606}})
        {
            if (rnd(one_in) != 0)
                continue;
            const int x = rx + rnd(rw);
            const int y = ry + rnd(rh);
            if (!quest_cell_has_item(x, y))
                party_item(kind, x, y);
        }
        // An inside of 12 cells gives 2 + (0 to 3) + 3, so 5 to 8 attempts.
        const int guests = rdsize / 5 + rnd(rdsize / 5 + 2) + 3;
        for (int n = 0; n < guests; ++n)
        {
            flt(tier * 5, calcfixlv(Quality::bad));
            initlv = tier * 7 + rnd(5);
            const int kind = party_guests[tier][rnd(3)];
            const int x = rx + rnd(rw);
            const int y = ry + rnd(rh);
            if (auto* c = fixed_place_chara(kind, x, y))
            {
                make_guest(*c);
                c->gold = c->level * (20 + rnd(20));
            }
        }
    }
}

} // namespace

// Builds the party hall as one open floor with rooms set into it. Rooms are dug in logical chips
// before `map_converttile`, furniture matches converted tiles and so comes after it, and the
// closing `own_state` loop has to follow every item placement.
int initialize_quest_map_party()
{
    start_quest_clock(60);
    rdroomsizemin = 5;
    mdatan(0) = i18n::s.get("core.map.quest.party_room");
    map_data.indoors_flag = 1;
    map_data.tileset = 11;
    map_data.width = 38;
    map_data.height = 28;
    map_initialize();
    rdroomnum = 80;
    for (int y = 1; y < map_data.height - 1; ++y)
        for (int x = 1; x < map_data.width - 1; ++x)
            cell_data.at(x, y).chip = 100;
    // Tries may fail for lack of space, and `map_createroom` refuses once the table holds 30
    // rooms, so 80 is only the number of attempts.
    for (int n = 0; n < 80; ++n)
        map_createroom(4);
    map_converttile();
    furnish_party_hall();
    fill_party_rooms(quest_data.immediate().difficulty);
    place_player_in_middle_third();
    map_data.max_crowd_density = 0;
    const int tries = 25 + rnd(10);
    for (int n = 0; n < tries; ++n)
    {
        const int x = rnd(map_data.width);
        const int y = rnd(map_data.height);
        if (quest_cell_has_item(x, y) || (chip_data.for_cell(x, y).effect & 4) != 0)
            continue;
        // 215 and 152 are listed twice, which makes them twice as likely as the other kinds.
        party_item(choice({217, 218, 216, 215, 215, 152, 152, 91, 189}), x, y);
    }
    auto fixed_guest = [](int id) {
        flt(0, 0);
        if (auto* c = fixed_place_chara(id, -3, 0))
            make_guest(*c);
    };
    for (const int id : {29, 231, 31, 247})
        fixed_guest(id);
    // Each rare guest's chance is drawn just before it would come.
    for (const int id : {34, 28, 223, 252, 322})
    {
        if (rnd(10) == 0)
            fixed_guest(id);
    }
    for (const auto& item : g_inv.ground())
        item->own_state = 1;
    return 1;
}

// Builds the quest town from the custom map of `game_data.previous_map`, puts the player on a
// random cell, then adds the quest's targets. A quest of neither type handled below gets the town
// without targets.
void initialize_quest_map_town()
{
    map_data.max_crowd_density = 0;
    map_data.indoors_flag = 2;
    map_initcustom(map_get_custom_map_name(game_data.previous_map));
    mdatan(0) = i18n::s.get("core.map.quest.urban_area");
    randomize();
    game_data.entrance_type = quest_entrance_random;
    map_placeplayer();
    map_data.is_user_map = 0;
    auto& quest = quest_data.immediate();
    const int target = quest.target_value;
    if (quest.type == quest_conquer)
    {
        start_quest_clock(720);
        flt(0, 0);
        initlv = quest.difficulty;
        fixlv = static_cast<int>(Quality::godly);
        if (auto* c = fixed_place_chara(target, -3, 0))
        {
            c->relationship = -3;
            c->original_relationship = -3;
            // Conquer has a single target, whose index is kept in the quest; if the placement
            // fails, `current_value` stays as it was.
            quest.current_value = c->index;
        }
    }
    else if (quest.type == quest_hunt_ex)
    {
        // Six to nine targets are tried at one and a half times the difficulty, rounded down: 11
        // gives `initlv` 16.
        const int count = 6 + rnd(4);
        for (int n = 0; n < count; ++n)
        {
            flt(0, 0);
            initlv = quest.difficulty * 3 / 2;
            fixlv = static_cast<int>(Quality::bad);
            if (auto* c = fixed_place_chara(target, -3, 0))
            {
                c->relationship = -3;
                c->original_relationship = -3;
            }
        }
    }
    for (const auto& item : g_inv.ground())
    {
        const int kind = static_cast<int>(item->id);
        if (kind == 109 || kind == 173)
            item->own_state = -10;
        else if (kind == 241)
            item->own_state = 0;
    }
    // Comes after the map load and all placements, so no feat from any of them is left in the
    // town.
    for (auto& cell : cell_data.cells())
        cell.feat_word = 0;
}

} // namespace quarn
