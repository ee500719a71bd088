// Where the map effects meet the turn loop, combat, movement, the item
// verbs, the commands, map generation, the world's reload and the drawing.

#include "game/combat/combat_steps.hpp"
#include "game/command/map_commands.hpp"
#include "game/draw/draw_seams.hpp"
#include "game/item/item_verbs.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/mef/mef.hpp"
#include "game/world/world_steps.hpp"

namespace quarn
{

void connect_mef()
{
    combat_steps().mef_proc_from_physical_attack = [](const Character& attacker, const Character& target) {
        return mef_proc_from_physical_attack(attacker, target);
    };
    combat_steps().mef_add = [](int x, int y, int type, int image, int turns, int power, int owner) {
        mef_add(x, y, type, image, turns, power, owner, 0, 0, 0);
    };
    map_command_steps().mef_add = [](int x, int y, int type, int image, int turns, int power, int owner,
                                     int item_id, int curse_state, int color) {
        mef_add(x, y, type, image, turns, power, owner, item_id, curse_state, color);
    };
    mapgen::seams::mef_add() = [](int x, int y, int type, int image, int turns, int power) {
        mef_add(x, y, type, image, turns, power, 0, 0, 0, 0);
    };
    world_steps().mef_clear_all = [] { mef_clear_all(); };
}

} // namespace quarn
