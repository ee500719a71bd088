#include "game/audio/audio.hpp"
#include "game/draw/draw_seams.hpp"
#include "game/item/item_ops.hpp"
#include "text/message.hpp"
#include "text/random_title.hpp"
#include "ui/prompt.hpp"
#include "game/chara/equipment.hpp"
#include "game/item/inventory.hpp"
#include "game/item/items.hpp"
#include "game/item/item.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/seams.hpp"

namespace quarn
{

void connect_item_seams()
{
    // A floor's random items keep the filter the floor has set (its level
    // and the dungeon's categories).
    mapgen::seams::create_filtered_item() = [](int id, int x, int y) {
        return itemcreate_map_inv(id, x, y, 0);
    };


}

} // namespace quarn
