/*
 * Keeps the table of world areas and converts it to and from the legacy integer grid. Each Area
 * packs itself into one column, and AreaData repeats that for every index. An area's index is its
 * instance id, while its id field selects the map definition that the query methods look up.
 * initialize_adata fills entries whose index equals the definition's legacy id, and
 * area_generate_from_mapdef fills an entry chosen by the caller.
 */
#include "game/map/area_data.hpp"

#include <stdexcept>
#include <string>

#include "database/mapdef_db.hpp"
#include "game/state/game_data.hpp"

namespace quarn
{

AreaData area_data;

void Area::clear()
{
    *this = Area{};
}

// Entries 7, 8, 13, 14 and 19 are not written, so they keep whatever the grid held. The numbering
// must match unpack_from exactly, or fields would be exchanged on loading.
void Area::pack_to(quarn_vector2<int>& adata, int i) const
{
    auto& col = adata.row(static_cast<std::size_t>(i), 31);
    col[0] = type;
    col[1] = position.x;
    col[2] = position.y;
    col[3] = entrance;
    col[4] = tile_set;
    col[5] = dungeon_prefix;
    col[6] = visited_deepest_level;
    col[9] = turn_cost_base;
    col[10] = deepest_level;
    // Stored inverted: 0 means generated every time, so a zeroed entry unpacks to the member's
    // default of true.
    col[11] = is_generated_every_time ? 0 : 1;
    col[12] = default_ai_calm;
    col[15] = appearance;
    col[16] = id;
    col[17] = danger_level;
    col[18] = tile_type;
    col[20] = has_been_conquered;
    // Indoor is stored as 1 and outdoor as 2; unpacking treats every value other than 1 as
    // outdoor.
    col[21] = is_indoor ? 1 : 2;
    col[22] = winning_streak_in_arena;
    col[23] = winning_streak_in_pet_arena;
    col[24] = arena_random_seed;
    col[25] = time_of_next_update_of_arena_random_seed;
    col[26] = time_of_next_arena;
    col[27] = time_of_next_rumble;
    col[28] = quest_town_id;
    col[29] = christmas_festival ? 1 : 0;
    col[30] = outer_map;
}

void Area::unpack_from(quarn_vector2<int>& adata, int i)
{
    const auto& col = adata.row(static_cast<std::size_t>(i), 31);
    type = col[0];
    position = {col[1], col[2]};
    entrance = col[3];
    tile_set = col[4];
    dungeon_prefix = col[5];
    visited_deepest_level = col[6];
    turn_cost_base = col[9];
    deepest_level = col[10];
    is_generated_every_time = col[11] == 0;
    default_ai_calm = col[12];
    appearance = col[15];
    id = col[16];
    danger_level = col[17];
    tile_type = col[18];
    has_been_conquered = col[20];
    is_indoor = col[21] == 1;
    winning_streak_in_arena = col[22];
    winning_streak_in_pet_arena = col[23];
    arena_random_seed = col[24];
    time_of_next_update_of_arena_random_seed = col[25];
    time_of_next_arena = col[26];
    time_of_next_rumble = col[27];
    quest_town_id = col[28];
    christmas_festival = col[29] != 0;
    outer_map = col[30];
}

// The lookup uses the id field, not the index, so several areas can share one definition.
const MapDefData* mapdef_of(const Area& area)
{
    return the_mapdef_db[area.id];
}

// An area without a known definition counts as not returnable.
bool Area::can_return_to() const
{
    const auto* def = mapdef_of(*this);
    return def && def->can_return_to;
}

bool Area::can_return_to_if_wizard() const
{
    return type == static_cast<int>(MapType::guild) ||
        type == static_cast<int>(MapType::town);
}

bool Area::is_hidden_in_world_map() const
{
    const auto* def = mapdef_of(*this);
    return def && def->is_hidden_in_world_map;
}

bool Area::is_museum_or_shop() const
{
    return id == 101 || id == 102;
}



// The parentheses make a vector of 500 default areas. Nothing here resizes it afterwards, so
// references to its elements stay valid.
AreaData::AreaData()
    : _areas(size)
{
}

// Resets the elements in place instead of emptying the vector, which keeps every index usable.
void AreaData::clear()
{
    for (auto& area : _areas)
    {
        area.clear();
    }
}

void AreaData::pack_to(quarn_vector2<int>& adata) const
{
    for (std::size_t i = 0; i < _areas.size(); ++i)
    {
        _areas[i].pack_to(adata, static_cast<int>(i));
    }
}

void AreaData::unpack_from(quarn_vector2<int>& adata)
{
    for (std::size_t i = 0; i < _areas.size(); ++i)
    {
        _areas[i].unpack_from(adata, static_cast<int>(i));
    }
}

Area& AreaData::current()
{
    return (*this)[game_data.current_map];
}

const MapDefData* AreaData::current_mapdef()
{
    return mapdef_of(current());
}



void initialize_adata()
{
    for (const auto& [data_id, def] : the_mapdef_db.storage)
    {
        // The outer map is checked before deeds are skipped, so a deed with an unknown outer map
        // also raises. Areas filled earlier in the loop stay filled when that happens.
        const auto* outer = the_mapdef_db[def.outer_map];
        if (!outer)
        {
            throw std::runtime_error{
                "Error when initializing area data. Can't find outer map '" +
                def.outer_map.get() + "' for map '" + data_id.get() + "'."};
        }
        if (def.deed)
        {
            continue;
        }
        // The legacy id doubles as the instance id here, so it must be below AreaData::size; a
        // larger one throws std::out_of_range.
        auto& area = area_data[def.legacy_id];
        area.id = def.legacy_id;
        area.type = static_cast<int>(def.map_type);
        area.entrance = def.entrance_type;
        area.turn_cost_base = def.base_turn_cost;
        area.danger_level = def.danger_level;
        area.deepest_level = def.deepest_level;
        area.is_indoor = def.is_indoor;
        area.is_generated_every_time = def.is_generated_every_time;
        area.default_ai_calm = def.default_ai_calm;
        area.quest_town_id = def.quest_town_id;
        // Placement and looks are overwritten only for fixed maps, and for map 7 while home_scale
        // is 0. Other areas keep the position, appearance, tiles and outer map they already had,
        // so running this over a filled table does not move them.
        if (def.is_fixed || (def.legacy_id == 7 && game_data.home_scale == 0))
        {
            area.position = def.outer_map_position;
            area.appearance = def.appearance;
            area.tile_set = def.tile_set;
            area.tile_type = def.tile_type;
            // The outer definition's legacy id serves as an instance id, which holds because these
            // areas sit at their legacy ids.
            area.outer_map = outer->legacy_id;
        }
    }
}

// Fields not assigned here, such as the visited depth, conquest state, arena values and quest
// town, keep their old contents; a reused entry carries them over unless it is cleared first.
void area_generate_from_mapdef(
    Area& area,
    const MapDefData& definition,
    int outer_map,
    int x,
    int y)
{
    area.id = definition.legacy_id;
    area.appearance = definition.appearance;
    area.is_indoor = definition.is_indoor;
    area.position = {x, y};
    area.type = static_cast<int>(definition.map_type);
    area.is_generated_every_time = definition.is_generated_every_time;
    area.default_ai_calm = definition.default_ai_calm;
    area.tile_type = definition.tile_type;
    area.turn_cost_base = definition.base_turn_cost;
    area.danger_level = definition.danger_level;
    area.deepest_level = definition.danger_level;
    area.tile_set = definition.tile_set;
    area.entrance = definition.entrance_type;
    area.outer_map = outer_map;
}

} // namespace quarn
