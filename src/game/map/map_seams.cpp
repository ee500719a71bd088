// The current map's records answer the pictures' calls for the header and
// the areas.

#include "game/draw/draw_seams.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"

namespace quarn
{

void install_map_seams()
{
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
