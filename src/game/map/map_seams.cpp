// The current map's records answer the game state's and the pictures' calls
// for cells, the header and the areas.

#include "game/draw/draw_seams.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"

namespace quarn
{

void install_map_seams()
{
    seams::map_cells().size = [] {
        return std::pair{cell_data.width(), cell_data.height()};
    };
    seams::map_cells().store =
        [](int x, int y, std::uint64_t shown_items, int light) {
            auto& cell = cell_data.at(x, y);
            cell.shown_items = shown_items;
            cell.light = light;
        };
    seams::map_header() = [] {
        return seams::MapHeader{
            map_data.atlas_number,
            map_data.tileset,
            map_data.type,
            map_data.bgm,
            map_data.indoors_flag,
            map_data.play_campfire_sound};
    };
    seams::area_record() = [](int area_id) {
        const auto& area = area_data[area_id];
        return seams::AreaRecord{
            area.type, area.id, area.deepest_level, area.has_been_conquered};
    };
}

} // namespace quarn
