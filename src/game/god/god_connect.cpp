// Where the gods, the traits and the body measures meet the subsystems
// that call them.

#include "game/chara/chara.hpp"
#include "game/combat/combat_steps.hpp"
#include "game/god/god.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/item/item_seams.hpp"
#include "game/sheet/sheet_seams.hpp"
#include "game/talk/talk.hpp"
#include "game/turn/turn_result.hpp"
#include "lua_env/api/api_seams.hpp"

namespace quarn
{

void connect_gods()
{
    auto& combat = combat_steps();
    combat.txtgod = [](const std::string& god, int kind) { txtgod(god, kind); };
    combat.modify_ether_disease_stage = [](int delta) { modify_ether_disease_stage(delta); };

    auto& talk = talk_steps();
    talk.set_npc_religion = [](Character& npc) { set_npc_religion(npc); };
    talk.god_name = [](const std::string& god) { return god_name(god); };
    sheet_seams::god_name() = [](const std::string& god) { return god_name(god); };
    item_seams::god_name() = [](int number) { return god_name(number); };

    auto& lua_chara = lua::api::seams::chara_steps();
    lua_chara.switch_religion = [] { switch_religion(); };
    lua_chara.modify_ether_disease_stage = [](int delta) { modify_ether_disease_stage(delta); };
}

} // namespace quarn
