#pragma once

// The maps subsystem owns the current map's records: its header (`map_data`),
// its cell grid (`cell_data`) and the world's 500 areas (`area_data`); the
// small operations on cells, sight and routes, the map property queries,
// trade rates, blood and footprints. It calls the game state (legacy arrays,
// game data, characters, the ground inventory), the data definitions (map
// definitions, map chips) and the random engine.
//
// Only one map is loaded at a time. Entering another map clears the header,
// fills it from the area and the map's generator or file, sizes the grid
// with `CellData::init` and loads the tiles; saving packs the header into
// `mdata` and writes the cells field by field.

#include <cstddef>

#include "app/enums.hpp"
#include "app/quarn_vector.hpp"

namespace quarn
{

/// `MapData::type` of the world map and of a town.
inline constexpr int map_type_world = static_cast<int>(MapType::world_map);
inline constexpr int map_type_town = static_cast<int>(MapType::town);

/// The area of the user map (the map editor's own), where the game is not
/// saved.
inline constexpr int user_map_id = 35;

/// The header of the current map: 22 ints, member i packed to index i of
/// `mdata`.
struct MapData
{
    /// The number of members packed into `mdata`.
    static constexpr std::size_t packed_count = 22;

    int width = 0;
    int height = 0;
    /// Tile atlas 0 to 2; selects the chip table of `chip_data`.
    int atlas_number = 0;
    /// Game hour of the next regeneration.
    int next_regenerate_date = 0;
    /// x + y * 1000.
    int stair_down_pos = 0;
    /// x + y * 1000.
    int stair_up_pos = 0;
    /// A MapType value.
    int type = 0;
    /// 1: the map's local data is kept when it is left.
    int is_persistent = 0;
    int default_ai_calm = 0;
    int turn_cost = 0;
    int max_crowd_density = 0;
    int current_dungeon_level = 0;
    /// A MapTileset value.
    int tileset = 0;
    /// Legacy id of the map's music.
    int bgm = 0;
    /// 1 indoors, 2 outdoors, 0 not set yet.
    int indoors_flag = 0;
    int is_user_map = 0;
    int next_restock_date = 0;
    int regeneration_disabled = 0;
    int max_item_count = 0;
    int regenerate_count = 0;
    int play_campfire_sound = 0;
    /// 1: the map effects are saved with the map.
    int has_saved_mefs = 0;

    void clear();

    /// Grows `mdata` to at least 22 entries and writes member i to index i.
    void pack_to(quarn_vector1<int>& mdata) const;
    /// Grows `mdata` to at least 22 entries and reads member i from index i.
    void unpack_from(quarn_vector1<int>& mdata);
};

extern MapData map_data;

/// x of a cell packed as x + y * 1000.
constexpr int packed_position_x(int packed)
{
    return packed % 1000;
}

/// y of a cell packed as x + y * 1000.
constexpr int packed_position_y(int packed)
{
    return packed / 1000;
}

} // namespace quarn
