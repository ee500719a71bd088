// Where the map effects meet the turn loop, combat, movement, the item
// verbs, the commands, map generation and the drawing.

#include "game/draw/draw_seams.hpp"
#include "game/item/item_verbs.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/mef/mef.hpp"

namespace quarn
{

void connect_mef()
{
    mapgen::seams::mef_add() = [](int x, int y, int type, int image, int turns, int power) {
        mef_add(x, y, type, image, turns, power, 0, 0, 0, 0);
    };
}

} // namespace quarn
