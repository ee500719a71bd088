// The current map's records answer the game state's and the pictures' calls
// for cells, the header and the areas.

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
}

} // namespace quarn
