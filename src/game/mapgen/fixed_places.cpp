// The fixed places outside the towns: the field with its encounters, the
// main dungeon, the world map, the arena, the home, the open yard and the
// graveyard. Each builds the current map of its instance.

#include "game/mapgen/fixed_places.hpp"

#include <string>

#include "app/log.hpp"
#include "database/character_db.hpp"
#include "database/item_db.hpp"
#include "app/random.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/item/item_functions.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/chara_filter.hpp"
#include "game/map/map_data.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/quest/quest.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "game/world/world.hpp"
#include "i18n/i18n.hpp"
#include "saves/ctrl_file.hpp"
#include "text/place_titles.hpp"

namespace quarn
{

// Creations by legacy id skip a kind the loaded mods do not define.
Character* fixed_place_chara(int legacy_id, int x, int y)
{
    // An id of 0 names no kind, so it skips the lookup and leaves the choice to the creation
    // filter. Callers must be ready for a null result.
    if (legacy_id > 0 && !the_character_db[legacy_id])
        return nullptr;
    return chara_create(-1, legacy_id, x, y);
}

OptionalItemRef fixed_place_item(int legacy_id, int x, int y)
{
    // Follows the same rule as for characters: id 0 passes, and an undefined kind gives an empty
    // reference that callers test before unwrapping.
    if (legacy_id > 0 && !the_item_db[legacy_id])
        return OptionalItemRef{};
    return itemcreate_map_inv(legacy_id, x, y, 0);
}

void fixed_place_filtered_population(int count)
{
    // The filter is set anew before each creature. Failed creations are not repeated, so count is
    // an upper limit.
    for (int n = 0; n < count; ++n)
    {
        map_set_chara_generation_filter();
        fixed_place_chara(0, -3, 0);
    }
}

// Needs the map size and the cells to be ready, so it must follow map_initialize.
void fill_default_floor()
{
    for (int y = 0; y < map_data.height; ++y)
    {
        for (int x = 0; x < map_data.width; ++x)
        {
            // One cell in tile_default(2) on average gets a variant. With base 5, 3 variants and a
            // chance of 10, nine cells in ten keep chip 5 and the others get 5, 6 or 7.
            const int a = rnd(tile_default(2));
            const int b = rnd(tile_default(1));
            cell_data.at(x, y).chip = tile_default(0) + (a == 0 ? b : 0);
        }
    }
}

namespace
{

// The first home's income box, set up as a thing built in the home: "An
// income box is placed here", and taking it asks first whether to remove
// it.
constexpr int income_box = 547;
// Put on the income box only; the other things of the first home keep the own_state they were made
// with.
constexpr int own_state_built = 3;

Character* create_at(int legacy_id, int x, int y)
{
    return fixed_place_chara(legacy_id, x, y);
}

OptionalItemRef place_item(int legacy_id, int x, int y)
{
    return fixed_place_item(legacy_id, x, y);
}

// Returns a copy of the position, which is meaningful for the new map only once the player has
// been placed on it.
Position player_cell()
{
    return cdata.player().position;
}

struct FieldDressing
{
    const char* kind;
    // Pairs of tile and density, handed to map_randomtile in list order. A tile may be listed
    // twice, as 4 is for grassland, and then gets two calls.
    std::vector<std::pair<int, int>> tiles;
};

// The count is the number of attempts, as a failed creation is not made up for. With clear_under
// set, the chip below each item becomes 0, which only the forest asks for.
void make_field_items(int count, int fltselect_value, bool clear_under)
{
    for (int n = 0; n < count; ++n)
    {
        flt(0, 0);
        // The narrowing follows flt and precedes the creation, so that it applies to this item's
        // draw.
        flttypemajor = 80000;
        if (fltselect_value != 0)
            fltselect = fltselect_value;
        if (auto item = place_item(0, -1, -1))
        {
            item.unwrap()->own_state = 1;
            if (clear_under && cell_data.contains(item.unwrap()->pos.x, item.unwrap()->pos.y))
                cell_data.at(item.unwrap()->pos.x, item.unwrap()->pos.y).chip = 0;
        }
    }
}

// The kind is the index into the table and also the case number below, so a new entry has to keep
// both in step. Kind 2, the sea, has no tiles and no things.
void dress_field(int kind)
{
    static const FieldDressing dressings[] = {
        {"plain_field", {{1, 10}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}},
        {"forest", {{8, 25}, {0, 10}, {1, 4}, {4, 2}}},
        {"sea", {}},
        {"grassland", {{9, 10}, {10, 10}, {0, 30}, {1, 4}, {4, 2}, {3, 2}, {4, 2}, {5, 2}}},
        {"desert", {{18, 25}, {17, 10}, {19, 2}, {20, 4}, {21, 2}}},
        {"snow_field", {{57, 4}, {56, 4}, {49, 2}, {46, 1}, {47, 1}, {48, 1}, {51, 1}}},
    };
    // An unknown kind keeps the default floor and the blank name that build_field has just set.
    if (kind < 0 || kind > 5)
        return;
    const auto& d = dressings[kind];
    mdatan(0) = i18n::s.get_enum_property("core.map.unique", d.kind, 2);
    for (const auto& [tile, density] : d.tiles)
        map_randomtile(tile, density);
    switch (kind)
    {
    // The random part starts at 0, so the plain gets 5 to 9 attempts, the forest 20 to 39,
    // grassland 10 to 19, desert 4 to 7 and snow 3 to 7.
    case 0: make_field_items(rnd(5) + 5, 0, false); break;
    case 1: make_field_items(rnd(20) + 20, 0, true); break;
    case 3: make_field_items(rnd(10) + 10, 0, false); break;
    case 4:
    {
        const int count = rnd(4) + 4;
        for (int n = 0; n < count; ++n)
        {
            flt(0, 0);
            if (auto item = place_item(527, -1, -1))
                item.unwrap()->own_state = 1;
        }
        break;
    }
    case 5: make_field_items(rnd(5) + 3, 8, false); break;
    default: break;
    }
}

// Reads the level the character has now, so it belongs after creation; a later level gain would
// not show in the name.
void append_level(Character& c)
{
    c.basename += " Lv" + std::to_string(c.level);
}

// The value of encounter selects one of four prepared scenes, and any other value gives the
// ordinary population. The player must already be placed, because several scenes create characters
// at the player's cell.
void populate_field()
{
    const auto at = player_cell();
    if (encounter == 4)
    {
        map_data.max_crowd_density = 0;
        flt(0, 0);
        initlv = encounterlv;
        create_at(302, at.x, at.y);
        // Six to eleven guards, each of kind 303, 304 or 305 and drawn up to nine levels above
        // encounterlv.
        const int guards = rnd(6) + 6;
        for (int n = 0; n < guards; ++n)
        {
            flt(0, 0);
            initlv = encounterlv + rnd(10);
            if (auto* c = create_at(303 + rnd(3), 14, 11))
                append_level(*c);
        }
        event_add(23, 0, 0);
    }
    else if (encounter == 3)
    {
        map_data.max_crowd_density = 0;
        map_data.type = static_cast<int>(MapType::temporary);
        // The shared rq selects the quest whose difficulty is read in the loop below, so it has to
        // be set before the first opponent is drawn.
        rq = encounterref;
        game_data.executing_immediate_quest_type = 1007;
        game_data.immediate_quest_group = 1;
        game_data.executing_immediate_quest = encounterref;
        game_data.immediate_quest_status = 1;
        const int count = rnd(3) + 5;
        for (int n = 0; n < count; ++n)
        {
            flt(quest_data[rq].difficulty, static_cast<int>(Quality::great));
            if (auto* c = create_at(0, at.x, at.y))
            {
                // The hate and both relationship fields are set here, so the opponents do not
                // depend on the attitude they were made with.
                c->hate = 30;
                c->relationship = -3;
                c->original_relationship = -3;
            }
        }
    }
    else if (encounter == 2)
    {
        flt(0, 0);
        if (auto* c = create_at(1, 10, 11))
        {
            c->role = 1010;
            c->shop_rank = encounterlv;
            c->basename = i18n::s.get("core.chara.job.wandering_vendor", c->basename);
            generatemoney(*c);
            if (encounterlv >= -1)
            {
                // The division drops the fraction: encounterlv 10 gives six level gains, and both
                // 0 and -1 give one.
                for (int n = 0; n < encounterlv / 2 + 1; ++n)
                {
                    r2 = 1;
                    gain_level(*c);
                }
            }
        }
        event_add(11, 0, 0);
        const int guards = rnd(6) + 6;
        for (int n = 0; n < guards; ++n)
        {
            flt(0, 0);
            initlv = encounterlv + rnd(10);
            if (auto* c = create_at(159 + rnd(3), 14, 11))
            {
                c->role = 16;
                append_level(*c);
            }
        }
    }
    else if (encounter == 1)
    {
        // Gives 2 to 10 creatures, or 2 to 4 while the player's level is 5 or lower.
        int n = rnd(9);
        if (cdata.player().level <= 5)
            n = rnd(3);
        for (int i = 0; i < n + 2; ++i)
        {
            flt(calcobjlv(encounterlv), calcfixlv(Quality::bad));
            // In weather 1, on a world map tile outside 33 to 65, one draw in three has its
            // quality replaced by 5. This must follow flt, which has just been given the ordinary
            // quality.
            if (game_data.weather == 1
                && (game_data.stood_world_map_tile < 33 || game_data.stood_world_map_tile > 65)
                && rnd(3) == 0)
                fixlv = 5;
            // The first four are created at the player's cell and any further ones on random
            // cells.
            Character* c = i < 4 ? create_at(0, at.x, at.y) : create_at(0, -3, 0);
            if (c)
                c->hate = 30;
        }
    }
    else
    {
        for (int n = 0; n < map_data.max_crowd_density + 1; ++n)
        {
            map_set_chara_generation_filter();
            flt(0, 0);
            create_at(0, -3, 0);
        }
    }
    // Cleared once used, so the next field does not repeat the scene.
    encounter = 0;
}

void build_field()
{
    // The size is set before map_initialize, and fill_default_floor then runs over the same width
    // and height.
    map_data.width = 34;
    map_data.height = 22;
    map_data.max_crowd_density = 4;
    map_data.is_user_map = 0;
    map_initialize();
    fill_default_floor();
    mdatan(0) = "";
    dress_field(map_get_field_type());
    map_placeplayer();
    const int stood = game_data.stood_world_map_tile;
    // The extra items are left out for world map tiles 264 to 362; elsewhere there are 4 to 8
    // attempts.
    if (stood < 264 || stood > 362)
    {
        const int count = rnd(5) + 4;
        for (int n = 0; n < count; ++n)
        {
            flt(0, 0);
            flttypeminor = 64000;
            place_item(0, -1, -1);
        }
    }
    // Comes last, because it reads the player's position and the density set above.
    populate_field();
}

void build_main_dungeon()
{
    map_tileset(map_data.tileset);
    const int level = game_data.current_dungeon_level;
    if (level == area_data[game_data.current_map].deepest_level)
    {
        map_initcustom("dozidad_1");
        map_data.max_crowd_density = 0;
        // Built anew on every visit, so its guardian follows the kill counts.
        map_data.is_persistent = 0;
        map_data.bgm = 66;
        mdatan(0) = i18n::s.get_enum_property("core.map.unique", "the_depth", 3);
        if (game_data.main_quest <= 169)
            event_add(3, 0, 0);
        cell_featset(16, 13, tile_upstairs, 10, 0, 0);
        // The position is packed as x + y * 1000, here 13016, and must name the same cell as the
        // stairs set on the line above.
        map_data.stair_up_pos = 16 + 13 * 1000;
        map_placeplayer();
        // Character 2 stands here until its count is above 0, then 23 takes the same cell until
        // its own count is. After both, nobody is created.
        if (npcmemory(0, 2) == 0)
        {
            flt(0, 0);
            create_at(2, 16, 6);
        }
        else if (npcmemory(0, 23) == 0)
        {
            flt(0, 0);
            create_at(23, 16, 6);
        }
    }
    else
    {
        generate_random_dezoz();
    }
    const auto at = player_cell();
    // Applies to level 3 and level 17 only. The 0 has to be tested before creating, because id 0
    // would ask for a creature chosen by the filter.
    const int extra = level == 3 ? 139 : level == 17 ? 146 : 0;
    if (extra != 0)
    {
        if (auto* c = create_at(extra, at.x, at.y))
        {
            c->role = 3;
            c->ai_calm = 3;
        }
    }
}

void build_world_map()
{
    map_initcustom("duzavu");
    initialize_world_map();
    map_placeplayer();
}

// The arena's group draw keeps drawing until enough opponents are kept;
// past this many tries the match goes on with those kept.
constexpr int max_arena_group_tries = 100;

// The allies are taken off the map first, so that the player fights alone. arenaop(0) then selects
// a single named opponent (0) or a drawn group (1).
void build_arena()
{
    map_initcustom("arena_1");
    map_placeplayer();
    for (int i = 1; i < 16; ++i)
    {
        auto& c = cdata[i];
        if (c.state() != Character::State::alive || c.relationship != 10)
            continue;
        // Frees the ally's cell before its state changes, or the cell would still count as
        // occupied by someone who is no longer there.
        if (cell_data.contains(c.position.x, c.position.y))
            cell_data.at(c.position.x, c.position.y).chara_plus_one = 0;
        c.set_state(Character::State::pet_in_other_map);
    }
    const auto at = player_cell();
    auto make_opponent = [](Character& c) {
        c.hate = 30;
        c.relationship = -3;
        c.original_relationship = -3;
        c.set_flag(CharaFlag::is_lord_of_dungeon);
    };
    if (arenaop(0) == 0)
    {
        // In this mode arenaop(1) is the creature's id and arenaop(2) its quality.
        fixlv = arenaop(2);
        if (auto* c = create_at(arenaop(1), at.x - 1, at.y - 4))
            make_opponent(*c);
    }
    else if (arenaop(0) == 1)
    {
        // Three to six opponents; here arenaop(1) is both the level for the draw and the highest
        // level allowed.
        const int wanted = rnd(4) + 3;
        int kept = 0;
        int tries = 0;
        for (; kept < wanted && tries < max_arena_group_tries; ++tries)
        {
            flt(arenaop(1), static_cast<int>(Quality::good));
            auto* c = create_at(0, at.x - 1, at.y - 5);
            if (!c)
                continue;
            make_opponent(*c);
            // With a limit of 20, a level 20 creature is kept and a level 21 one is removed again.
            // The removed one still uses up a try.
            if (c->level > arenaop(1))
            {
                chara_vanquish(*c);
                continue;
            }
            ++kept;
        }
        if (kept < wanted)
        {
            log::warn("mapgen") << "The arena kept " << kept << " of " << wanted
                                << " opponents after " << tries << " tries";
            // A smaller group fights as it is; the event is queued only when there is no opponent
            // at all.
            if (kept == 0)
                event_add(8, 0, 0);
        }
    }
}

void build_home()
{
    const int scale = game_data.home_scale;
    // The scale picks the file, so scale 0 loads "home0".
    map_initcustom("home" + std::to_string(scale));
    map_data.bgm = 68;
    game_data.entrance_type = 4;
    map_placeplayer();
    map_data.is_user_map = 0;
    map_data.tileset = 3;
    if (game_data.current_dungeon_level == 1)
    {
        // Scale 0 is furnished from the lists below. A larger home takes its people and things
        // from the saved files instead.
        if (scale == 0)
        {
            map_data.play_campfire_sound = 1;
            struct Resident
            {
                int id, x, y;
            };
            for (const auto& r : {Resident{33, 18, 10}, Resident{34, 16, 11}})
            {
                flt(0, 0);
                if (auto* c = create_at(r.id, r.x, r.y))
                    c->role = 3;
            }
            struct Thing
            {
                int id, x, y, number, param1;
            };
            // Rations and torches come as stacks of that many; the income
            // box (547) is one box, whose count (the stock the pay arrives
            // in) is set as it is made, and which stays where the pay is
            // told to lie, at home, unless the player chooses to remove it.
            for (const auto& t : {Thing{510, 6, 10, 3, -1}, Thing{income_box, 15, 19, 1, -1},
                                  Thing{579, 9, 8, 6, -1}, Thing{24, 18, 19, -1, 1}})
            {
                flt(0, 0);
                if (auto item = place_item(t.id, t.x, t.y))
                {
                    // A number of -1 keeps the stack as made, and a param1 of -1 does likewise:
                    // item 24 keeps its count and gets param1 1.
                    if (t.number >= 0)
                        item.unwrap()->number = t.number;
                    if (t.id == income_box)
                        item.unwrap()->own_state = own_state_built;
                    if (t.param1 >= 0)
                        item.unwrap()->param1 = t.param1;
                }
            }
        }
        else
        {
            ctrl_file(FileOperation::map_characters_read);
            const Position centre{map_data.width / 2, map_data.height / 2};
            for (int i = CData::first_map_local; i < CData::max_chara; ++i)
            {
                // The saved positions belong to the former layout, so everyone is gathered at the
                // centre of the new map. The starting position moves as well, so that it does not
                // point back into the old one.
                cdata[i].position = centre;
                cdata[i].initial_position = centre;
            }
            ctrl_file(FileOperation2::map_items_read, "inv_" + mid + ".s2");
            for (const auto& item : g_inv.ground())
            {
                // The ground items are moved for the same reason, and the cell is refreshed to
                // show them.
                item->set_pos(centre);
                cell_refresh(centre.x, centre.y);
            }
            if (scale == 5)
            {
                struct Shop
                {
                    int id, x, y, role, rank;
                    std::string (*title)(const std::string&);
                };
                const Shop shops[] = {
                    {1, 31, 20, 1006, 10, sngeneral}, {1, 9, 20, 1001, 12, snarmor},
                    {1, 4, 20, 1008, 10, sngoods},    {41, 4, 11, 5, 0, nullptr},
                    {70, 30, 11, 9, 0, nullptr},      {74, 30, 4, 12, 0, nullptr},
                    {41, 4, 4, 1004, 11, snmagic}};
                for (const auto& s : shops)
                {
                    flt(0, 0);
                    auto* c = create_at(s.id, s.x, s.y);
                    if (!c)
                        continue;
                    c->role = s.role;
                    // The rank is applied only together with a title; the three rows without one
                    // have rank 0 and keep what they were made with.
                    if (s.title)
                    {
                        c->shop_rank = s.rank;
                        c->basename = s.title(c->basename);
                    }
                }
            }
        }
    }
    else
    {
        flt(0, 0);
        place_item(219, player_cell().x, player_cell().y);
    }
    // Runs for each scale and level, after the people and things are in place.
    initialize_home_mdata();
}

// Makes its map without a file: the size comes first, then the cells, then the floor, and only
// then the player, at whose cell the one character is created.
void build_open_yard()
{
    map_data.width = 16;
    map_data.height = 16;
    map_data.max_crowd_density = 0;
    map_initialize();
    fill_default_floor();
    map_placeplayer();
    flt(0, 0);
    const auto at = player_cell();
    if (auto* c = create_at(41, at.x, at.y))
    {
        c->role = 22;
        c->set_flag(CharaFlag::is_livestock);
    }
}

void build_graveyard()
{
    map_initcustom("grave_1");
    map_data.max_crowd_density = 7;
    map_data.bgm = 79;
    map_placeplayer();
    if (map_data.max_crowd_density >= 2)
    {
        // The density of 7 halves to 3 attempts. The player is already on the map by then.
        for (int n = 0; n < map_data.max_crowd_density / 2; ++n)
        {
            map_set_chara_generation_filter();
            create_at(0, -3, 0);
        }
    }
}

} // namespace



// Handles its own instances first, then asks the dungeons and, if they return false, the halls.
// The first builder that knows the instance ends the search, so a number must not be used in two
// of them. False means that nothing was built.
bool build_fixed_place(int instance)
{
    switch (instance)
    {
    case 2: build_field(); return true;
    case 3: build_main_dungeon(); return true;
    case 4: build_world_map(); return true;
    case 6: build_arena(); return true;
    case 7: build_home(); return true;
    case 9: build_open_yard(); return true;
    case 10: build_graveyard(); return true;
    default: return build_fixed_dungeon(instance) || build_fixed_hall(instance);
    }
}

} // namespace quarn
