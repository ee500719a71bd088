// Where the gods, the traits and the body measures meet the subsystems
// that call them.

#include "game/chara/chara.hpp"
#include "game/god/god.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/item/item_seams.hpp"
#include "game/sheet/sheet_seams.hpp"
#include "game/talk/talk.hpp"
#include "game/turn/turn_result.hpp"

namespace quarn
{

void connect_gods()
{
    sheet_seams::god_name() = [](const std::string& god) { return god_name(god); };
    item_seams::god_name() = [](int number) { return god_name(number); };

}

} // namespace quarn
