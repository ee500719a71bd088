// Where the gods, the traits and the body measures meet the subsystems
// that call them.

#include "game/chara/chara.hpp"
#include "game/god/god.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/item/item_seams.hpp"
#include "game/talk/talk.hpp"
#include "game/turn/turn_result.hpp"

namespace quarn
{

void connect_gods()
{
    item_seams::god_name() = [](int number) { return god_name(number); };

}

} // namespace quarn
