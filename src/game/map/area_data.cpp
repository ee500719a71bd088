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

void Area::pack_to(quarn_vector2<int>& adata, int i) const
{
    const auto col = static_cast<std::size_t>(i);
    adata(0, col) = type;
    adata(1, col) = position.x;
    adata(2, col) = position.y;
    adata(3, col) = entrance;
    adata(4, col) = tile_set;
    adata(5, col) = dungeon_prefix;
    adata(6, col) = visited_deepest_level;
    adata(9, col) = turn_cost_base;
    adata(10, col) = deepest_level;
    adata(11, col) = is_generated_every_time ? 0 : 1;
    adata(12, col) = default_ai_calm;
    adata(15, col) = appearance;
    adata(16, col) = id;
    adata(17, col) = danger_level;
    adata(18, col) = tile_type;
    adata(20, col) = has_been_conquered;
    adata(21, col) = is_indoor ? 1 : 2;
    adata(22, col) = winning_streak_in_arena;
    adata(23, col) = winning_streak_in_pet_arena;
    adata(24, col) = arena_random_seed;
    adata(25, col) = time_of_next_update_of_arena_random_seed;
    adata(26, col) = time_of_next_arena;
    adata(27, col) = time_of_next_rumble;
    adata(28, col) = quest_town_id;
    adata(29, col) = christmas_festival ? 1 : 0;
    adata(30, col) = outer_map;
}

void Area::unpack_from(quarn_vector2<int>& adata, int i)
{
    const auto col = static_cast<std::size_t>(i);
    type = adata(0, col);
    position = {adata(1, col), adata(2, col)};
    entrance = adata(3, col);
    tile_set = adata(4, col);
    dungeon_prefix = adata(5, col);
    visited_deepest_level = adata(6, col);
    turn_cost_base = adata(9, col);
    deepest_level = adata(10, col);
    is_generated_every_time = adata(11, col) == 0;
    default_ai_calm = adata(12, col);
    appearance = adata(15, col);
    id = adata(16, col);
    danger_level = adata(17, col);
    tile_type = adata(18, col);
    has_been_conquered = adata(20, col);
    is_indoor = adata(21, col) == 1;
    winning_streak_in_arena = adata(22, col);
    winning_streak_in_pet_arena = adata(23, col);
    arena_random_seed = adata(24, col);
    time_of_next_update_of_arena_random_seed = adata(25, col);
    time_of_next_arena = adata(26, col);
    time_of_next_rumble = adata(27, col);
    quest_town_id = adata(28, col);
    christmas_festival = adata(29, col) != 0;
    outer_map = adata(30, col);
}

const MapDefData* mapdef_of(const Area& area)
{
    return the_mapdef_db[area.id];
}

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



AreaData::AreaData()
    : _areas(size)
{
}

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
        if (def.is_fixed || (def.legacy_id == 7 && game_data.home_scale == 0))
        {
            area.position = def.outer_map_position;
            area.appearance = def.appearance;
            area.tile_set = def.tile_set;
            area.tile_type = def.tile_type;
            area.outer_map = outer->legacy_id;
        }
    }
}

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
