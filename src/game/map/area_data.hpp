#pragma once

#include <cstddef>
#include <vector>

#include "app/position.hpp"
#include "app/quarn_vector.hpp"

namespace quarn
{

struct MapDefData;

/// One place of the world; its index in `area_data` is its instance id.
/// Packed as column i of the legacy grid `adata(row, i)`.
struct Area
{
    /// A MapType value.
    int type = 0;
    /// The entrance on the outer map.
    Position position;
    /// Entrance kind used when arriving.
    int entrance = 0;
    /// Tile atlas of the area's maps.
    int tile_set = 0;
    int dungeon_prefix = 0;
    int visited_deepest_level = 0;
    int turn_cost_base = 0;
    int deepest_level = 0;
    bool is_generated_every_time = true;
    int default_ai_calm = 0;
    /// World-map chip.
    int appearance = 0;
    /// Legacy id of the map definition (8 random dungeon, 101 museum, 102
    /// shop).
    int id = 0;
    int danger_level = 0;
    /// Tileset of the area's maps.
    int tile_type = 0;
    /// 0 not conquered, -1 conquered.
    int has_been_conquered = 0;
    bool is_indoor = false;
    int winning_streak_in_arena = 0;
    int winning_streak_in_pet_arena = 0;
    int arena_random_seed = 0;
    int time_of_next_update_of_arena_random_seed = 0;
    int time_of_next_arena = 0;
    int time_of_next_rumble = 0;
    /// Town number 1 to 7 of a quest town; 0 otherwise.
    int quest_town_id = 0;
    bool christmas_festival = false;
    /// Instance id of the area containing this one.
    int outer_map = 0;

    void clear();

    void pack_to(quarn_vector2<int>& adata, int i) const;
    void unpack_from(quarn_vector2<int>& adata, int i);

    /// The Return spell may take the player here.
    bool can_return_to() const;
    /// A guild or a town.
    bool can_return_to_if_wizard() const;
    bool is_hidden_in_world_map() const;
    /// A museum (101) or a shop (102).
    bool is_museum_or_shop() const;
};

/// The 500 areas of the world.
class AreaData
{
public:
    static constexpr std::size_t size = 500;

    AreaData();

    Area& operator[](int index)
    {
        return _areas.at(static_cast<std::size_t>(index));
    }

    const Area& operator[](int index) const
    {
        return _areas.at(static_cast<std::size_t>(index));
    }

    void clear();
    void pack_to(quarn_vector2<int>& adata) const;
    void unpack_from(quarn_vector2<int>& adata);

    /// The area of `GameData::current_map`; std::out_of_range past the
    /// table.
    Area& current();

    /// The map definition of the current area's `id`, or null.
    const MapDefData* current_mapdef();

    auto begin()
    {
        return _areas.begin();
    }

    auto end()
    {
        return _areas.end();
    }

private:
    std::vector<Area> _areas;
};

extern AreaData area_data;

/// The map definition whose legacy id is `area.id`, or null.
const MapDefData* mapdef_of(const Area& area);

/// Fills the areas from every map definition. A definition whose outer map
/// is unknown raises std::runtime_error.
void initialize_adata();

/// Fills one area from a definition placed at (x, y) of `outer_map`.
void area_generate_from_mapdef(
    Area& area,
    const MapDefData& definition,
    int outer_map,
    int x,
    int y);

} // namespace quarn
