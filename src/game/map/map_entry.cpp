// Map entry, first half: fixing the level, choosing between a restored, a
// kept, a generated and a rebuilt map, and building it. The second half
// (placement and arrival) is in map_placement.cpp.

#include "game/map/map_entry.hpp"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "app/log.hpp"
#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/item/item_functions.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/chara_filter.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_properties.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/mapgen/player_placement.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/combat/calc_economy.hpp"
#include "game/draw/draw.hpp"
#include "game/state/quarn_vector.hpp"
#include "game/seams.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/map_view.hpp"
#include "ui/screen_update.hpp"
#include "lua_env/handle_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_manager.hpp"
#include "saves/ctrl_file.hpp"
#include "saves/save_fs.hpp"
#include "text/message.hpp"
#include "media/hsp_routines.hpp"
#include "ui/prompt.hpp"
#include "text/place_titles.hpp"
#include "game/world/world.hpp"

namespace quarn
{

namespace
{

// What a rebuild in place carries over: the shop ranks by role and the
// hidden medal spots.
quarn_vector2<int> rolebk;
// Filled rows of `rolebk`; the rows past it are leftovers of the allocation and are not read back.
int maxnpcbk = 0;
quarn_vector2<int> medalbk;
int maxmedal = 0;

constexpr int medal_feat = 32;
constexpr int max_medal_spots = 30;

// Roles 1000 to 1999 and 2003 count as shops; only their ranks survive a rebuild.
bool is_shop_role(int role)
{
    return role == 2003 || (role >= 1000 && role <= 1999);
}

// Depends on `mid`, so it is right only after `initialize_map` has set that for the map and level:
// "inv_" with `mid` "5_101" gives "inv_5_101.s2".
std::string map_file(const char* prefix)
{
    return prefix + mid + ".s2";
}

// The keep rule, applied to the header just read: true when the map is
// used as saved; `mapupdate` 1 when it is rebuilt in place.
bool keep_saved_map()
{
    // A map that is not persistent is refused with `mapupdate` still 0, so it is generated anew
    // and nothing of it is carried over.
    if (map_data.is_persistent == 0)
        return false;
    // `generate_map` stamps the header with the world's count, so equal counts mean the world has
    // not regenerated since this map was built.
    const bool current =
        map_data.regenerate_count == game_data.world_regenerate_count;
    const int type = map_data.type;
    if (current)
    {
        // Even an up-to-date map of type 1 is rebuilt while the diastrophism flag is 1.
        if (game_data.diastrophism_flag == 1 && type == 1)
        {
            mapupdate = 1;
            return false;
        }
        return true;
    }
    // An outdated map is rebuilt only for these four types; the other types are used as saved
    // however old they are.
    if (type == 1 || type == 2 || type == 3 || type == 6)
    {
        mapupdate = 1;
        return false;
    }
    return true;
}

// Gives every cell fresh item stacks when none of them holds a valid one.
void repair_shown_items()
{
    // A stack value counts as valid when it is not negative as a signed 64-bit number. One valid
    // value in either field of one cell ends the repair with the grid untouched.
    for (int y = 0; y < map_data.height; ++y)
    {
        for (int x = 0; x < map_data.width; ++x)
        {
            const auto& cell = cell_data.at(x, y);
            if (static_cast<std::int64_t>(cell.shown_items) >= 0
                || static_cast<std::int64_t>(cell.remembered_items) >= 0)
                return;
        }
    }
    // The order matters: wipe both fields, refresh the cells that hold ground items, then copy the
    // shown stacks to the remembered ones. Copying before the refresh would remember only the
    // zeros.
    for (int y = 0; y < map_data.height; ++y)
        for (int x = 0; x < map_data.width; ++x)
            cell_data.at(x, y).shown_items = cell_data.at(x, y).remembered_items = 0;
    for (const auto& item : g_inv.ground())
        cell_refresh(item->pos.x, item->pos.y);
    for (int y = 0; y < map_data.height; ++y)
        for (int x = 0; x < map_data.width; ++x)
            cell_data.at(x, y).remembered_items = cell_data.at(x, y).shown_items;
}

// Must run before `forget_old_map` empties the local character slots and before the header is
// cleared, because the medal scan needs the old width and height.
void remember_for_rebuild()
{
    rolebk.allocate_and_clear(2, CData::max_chara);
    maxnpcbk = 0;
    for (int i = 0; i < CData::max_chara; ++i)
    {
        const auto& c = cdata[i];
        if (c.state() != Character::State::empty && is_shop_role(c.role))
        {
            rolebk(0, maxnpcbk) = c.role;
            rolebk(1, maxnpcbk) = c.shop_rank;
            ++maxnpcbk;
        }
    }
    medalbk.allocate_and_clear(2, max_medal_spots);
    maxmedal = 0;
    // Both loops test the count, so the scan stops at 30 spots and never writes past the columns
    // of `medalbk`.
    for (int y = 0; y < map_data.height && maxmedal < max_medal_spots; ++y)
    {
        for (int x = 0; x < map_data.width && maxmedal < max_medal_spots; ++x)
        {
            // The feat's kind sits in the thousands and ten-thousands digits of the word: 32021 /
            // 1000 % 100 is 32, a medal.
            if (cell_data.at(x, y).feat_word / 1000 % 100 == medal_feat)
            {
                medalbk(0, maxmedal) = x;
                medalbk(1, maxmedal) = y;
                ++maxmedal;
            }
        }
    }
}

// Matches new shopkeepers to saved ranks by role, in slot order. A used row is zeroed so that it
// serves once: with two saved rows of role 1001, ranks 5 and 9, the first such shopkeeper gets 5
// and the second 9. One without a matching row keeps its generated rank.
void restore_after_rebuild()
{
    for (int i = 0; i < CData::max_chara; ++i)
    {
        auto& c = cdata[i];
        if (c.state() == Character::State::empty || !is_shop_role(c.role))
            continue;
        for (int n = 0; n < maxnpcbk; ++n)
        {
            if (rolebk(0, n) == c.role)
            {
                c.shop_rank = rolebk(1, n);
                rolebk(0, n) = 0;
                rolebk(1, n) = 0;
                break;
            }
        }
    }
    // The medals return to their old coordinates, whatever the rebuilt map has there.
    for (int n = 0; n < maxmedal; ++n)
        cell_featset(medalbk(0, n), medalbk(1, n), tile_hidden, medal_feat, 0, 0);
}

} // namespace

void map_entry::forget_old_map()
{
    // Without a Lua environment there are no stores or handles to clear; the slots and items below
    // are emptied either way.
    if (lua::lua)
    {
        lua::lua->get_mod_manager().clear_map_local_stores();
        lua::lua->get_handle_manager().clear_map_local_handles();
    }
    // Starts at the first map-local slot, so the player, the pets and the other global characters
    // stay.
    for (int i = CData::first_map_local; i < CData::max_chara; ++i)
        cdata[i].set_state(Character::State::empty);
    for (auto& inv : g_inv.map_local())
        for (const auto& item : inv)
            item->remove();
}

namespace
{

// Copies the area's settings into an empty header. Width and height stay 0 here and have to come
// from the generator.
void start_fresh_header(const Area& area, int level)
{
    map_data.clear();
    map_data.current_dungeon_level = level;
    map_data.atlas_number = area.tile_set;
    map_data.tileset = area.tile_type;
    map_data.type = area.type;
    map_data.turn_cost = area.turn_cost_base;
    map_data.default_ai_calm = area.default_ai_calm;
    // An area generated every time gets 0, which makes `exit_map` discard the map and
    // `keep_saved_map` refuse it.
    map_data.is_persistent = area.is_generated_every_time ? 0 : 1;
    map_data.indoors_flag = area.is_indoor ? 1 : 2;
}

// Builds the current map, or rebuilds it in place when `mapupdate` is 1.
void generate_map(const Area& area, int level)
{
    noaggrorefresh = 0;
    const bool rebuild = mapupdate == 1;
    if (rebuild)
        remember_for_rebuild();
    map_entry::forget_old_map();
    start_fresh_header(area, level);
    if (rebuild)
    {
        // A rebuild starts the random engine from a seed fixed by map, level and game: map 5,
        // level 1 and `random_seed` 1234 give 6235. A first generation is not seeded here.
        const std::int32_t seed = game_data.current_map * 1000 + level
            + game_data.random_seed;
        randomize(static_cast<std::int64_t>(seed));
    }
    initialize_map_from_map_type();
    map_setfog(0, 0);
    if (map_should_reveal_fog())
        for (int y = 0; y < map_data.height; ++y)
            for (int x = 0; x < map_data.width; ++x)
                cell_data.at(x, y).remembered_chip = cell_data.at(x, y).chip;
    // Comes after generation, since the ranks need the new shopkeepers and the medals the new
    // cells. On a type 1 map the colliding areas move before `map_global_prepare` runs.
    if (rebuild)
    {
        if (map_data.type == 1)
        {
            map_entry::move_colliding_areas();
            map_global_prepare();
        }
        restore_after_rebuild();
        mapupdate = 0;
    }
    // Leaves the fixed seed of a rebuild, so that later draws do not follow from it.
    quarn::randomize();
    map_data.regenerate_count = game_data.world_regenerate_count;
    map_data.has_saved_mefs = 1;
}

// A 0 in either coordinate or in the id means not placed, so an area cannot count as placed in
// column 0 or row 0.
bool is_placed(const Area& a)
{
    return a.position.x != 0 && a.position.y != 0 && a.id != 0;
}

bool fixed_place_at(int x, int y)
{
    for (int j = 0; j < 300 && j < static_cast<int>(AreaData::size); ++j)
        if (is_placed(area_data[j]) && area_data[j].position.x == x
            && area_data[j].position.y == y)
            return true;
    return false;
}

} // namespace



namespace map_entry
{

void show_view_of_new_map()
{
    ui_initialize_minimap();
    update_scrolling_info();
}

void move_colliding_areas()
{
    const int end = std::min(500, static_cast<int>(AreaData::size));
    for (int p = 300; p < end; ++p)
    {
        auto& area = area_data[p];
        if (!is_placed(area))
            continue;
        for (int j = 0; j < 300; ++j)
        {
            const auto& fixed = area_data[j];
            if (!is_placed(fixed) || fixed.position != area.position)
                continue;
            // The old position is kept for the whole search, so that each try spreads from it and
            // the message can name both places.
            const int px = area.position.x;
            const int py = area.position.y;
            bool found = false;
            int x = px;
            int y = py;
            for (int n = 0; n < max_area_move_tries && !found; ++n)
            {
                // The spread widens by one every four tries. With `rnd(n)` giving 0 to n - 1, try
                // 40 has r = 10, so dx is 1 to 11 and the offset at most 10 either way; the clamp
                // caps dx at the map width.
                const int r = n / 4;
                const int dx = std::clamp(rnd(r + 1) + 1, 1, std::max(1, map_data.width));
                const int dy = std::clamp(rnd(r + 1) + 1, 1, std::max(1, map_data.height));
                x = px + rnd(dx) - rnd(dx);
                y = py + rnd(dy) - rnd(dy);
                // The bounds are tested first because `cell_data.at` needs a cell on the map.
                found = x >= 0 && y >= 0 && x < map_data.width
                    && y < map_data.height && cell_data.at(x, y).chip <= 19
                    && !fixed_place_at(x, y);
            }
            if (!found)
            {
                log::warn("map") << "No free place for area " << p << " at "
                                 << px << "," << py << "; it stays there";
                break;
            }
            const auto text = i18n::s.get(
                "core.map.location_changed", mapname(p, false), px, py, x, y);
            log::info("map") << text;
            txt(text);
            // The new cell holds no fixed place, so the rest of the inner loop finds no second
            // collision for this area.
            area.position = {x, y};
        }
    }
}

} // namespace map_entry



TurnResult initialize_map()
{
    mapupdate = 0;
    // `level` below is a reference, so limiting it changes the game's current level itself. The
    // danger level is applied last and wins if the two limits conflict.
    auto& area = area_data[game_data.current_map];
    int& level = game_data.current_dungeon_level;
    if (level > area.deepest_level)
        level = area.deepest_level;
    if (level < area.danger_level)
        level = area.danger_level;
    // Map 30 does not count towards the deepest level reached, though its own area record is still
    // updated below.
    if (game_data.current_map != 30 && game_data.deepest_dungeon_level < level)
        game_data.deepest_dungeon_level = level;
    if (area.visited_deepest_level < level)
        area.visited_deepest_level = level;

    // Pets that `exit_map` left on this map become active again when the player returns to it.
    for (int i = 1; i < 16; ++i)
    {
        auto& c = cdata[i];
        if (c.current_map != 0 && c.current_map == game_data.current_map
            && c.state() == Character::State::pet_left_on_map)
            c.set_state(Character::State::alive);
    }

    // Names the files of this map and level: map 5 on level 1 gives "5_101". It has to be set
    // before the first file call below.
    mid = std::to_string(game_data.current_map) + "_" + std::to_string(level + 100);

    int entry_kind = 0;
    if (mode == 3)
    {
        // Loading a save takes the map as it is, without the keep rule or the backspace prompt.
        ctrl_file(FileOperation::map_read);
        ctrl_file(FileOperation2::map_items_read, map_file("inv_"));
        entry_kind = 2;
    }
    else
    {
        // Backspace held on arrival asks for a fresh map.
        if (getkey(snail::Key::backspace) && save_fs_exists(map_file("mdata_")))
        {
            txt(i18n::s.get("core.map.prompt_initialize"));
            if (yes_no() == 1)
                ctrl_file(FileOperation::map_delete);
        }
        // Tested again because the prompt may just have deleted the files; then the entry kind
        // stays 0 and the map is generated.
        if (save_fs_exists(map_file("mdata_")))
        {
            ctrl_file(FileOperation::map_read);
            // The items are read only for a map that is kept. A refused one leaves its header in
            // memory, and `remember_for_rebuild` works from what was read.
            if (keep_saved_map())
            {
                ctrl_file(FileOperation2::map_items_read, map_file("inv_"));
                entry_kind = 1;
                if (mode == 2)
                    map_placeplayer();
            }
        }
    }

    repair_shown_items();

    bool regenerated = false;
    if (entry_kind == 0)
    {
        generate_map(area, level);
        regenerated = true;
    }
    return map_entry::finish_map_entry(entry_kind, regenerated);
}

} // namespace quarn
