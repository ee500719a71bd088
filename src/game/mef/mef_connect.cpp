// Where the map effects meet the turn loop, combat, movement, the item
// verbs, the commands, map generation and the drawing.

#include "game/command/map_commands.hpp"
#include "game/draw/draw_seams.hpp"
#include "game/item/item_verbs.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/mef/mef.hpp"

namespace quarn
{

void connect_mef()
{
    map_command_steps().mef_add = [](int x, int y, int type, int image, int turns, int power, int owner,
                                     int item_id, int curse_state, int color) {
        mef_add(x, y, type, image, turns, power, owner, item_id, curse_state, color);
    };
    mapgen::seams::mef_add() = [](int x, int y, int type, int image, int turns, int power) {
        mef_add(x, y, type, image, turns, power, 0, 0, 0, 0);
    };
}

} // namespace quarn
