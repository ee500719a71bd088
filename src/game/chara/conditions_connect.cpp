// The condition rules' shared small steps, and their installation in the
// step tables of the subsystems that call them.

#include "database/buff_db.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/chara_seams.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/conditions_detail.hpp"
#include "game/chara/character.hpp"
#include "game/combat/combat_seams.hpp"
#include "game/combat/combat_steps.hpp"
#include "game/combat/pools.hpp"
#include "game/draw/draw.hpp"
#include "game/map/map_entry.hpp"
#include "game/seams.hpp"
#include "lua_env/api/api_seams.hpp"
#include "text/message.hpp"

namespace quarn
{

namespace conditions_detail
{

void say(const std::string& text, ColorIndex color)
{
    if (const auto& f = chara_seams::message())
    {
        f(text, static_cast<int>(color));
    }
}

bool in_sight(const Character& chara)
{
    const auto& f = chara_seams::is_in_fov();
    return f && f(chara);
}

void break_off_activity(Character& chara)
{
    chara.activity.type = 0;
    chara.activity.turns = 0;
    chara.activity.item = nullptr;
}

} // namespace conditions_detail



void connect_chara_conditions()
{
    chara_seams::message() = [](const std::string& text, int color) {
        seams::print_message(text, static_cast<ColorIndex>(color));
    };
    chara_seams::create_pcpic() = [](Character& chara, bool refresh_equipment) {
        create_pcpic(chara, refresh_equipment);
    };
    chara_seams::go_hostile() = [] { go_hostile(); };
    chara_seams::apply_buff() = [](Character& chara, int legacy_id, int power) {
        if (const auto* data = the_buff_db[legacy_id])
        {
            buff_apply(chara, data->id, power);
        }
    };

    auto& combat = combat_steps();
    combat.status_ailment_heal = [](Character& c, StatusAilment a, int amount) {
        status_ailment_heal(c, a, amount);
    };
    combat.chara_copy = [](const Character& c) { return chara_copy(c); };
    combat.buff_delete = [](Character& c, int slot) { buff_delete(c, slot); };
    combat.chara_act_hostile_action = [](Character& attacker, Character& target) {
        chara_act_hostile_action(attacker, target);
    };
    combat.chara_modify_impression = [](Character& c, int delta) {
        chara_modify_impression(c, delta);
    };
    combat.chara_custom_talk = [](Character& c, int kind) { chara_custom_talk(c, kind); };
    combat.ride_end = [] { ride_end(); };
    combat.create_pcpic = [](Character& c, bool refresh_equipment) {
        create_pcpic(c, refresh_equipment);
    };
    combat_seams::chara_armor_class() = [](const Character& c) { return chara_armor_class(c); };




    auto& lua_steps = lua::api::seams::chara_steps();
    lua_steps.status_ailment_heal = [](Character& c, int ailment, int amount) {
        status_ailment_heal(c, static_cast<StatusAilment>(ailment), amount);
    };
    lua_steps.buff_add = [](Character& c, const std::string& id, int power, int turns, Character* doer) {
        buff_add(c, data::InstanceId{id}, power, turns, doer);
    };
    lua_steps.new_ally_joins = [](Character& c) { return new_ally_joins(c) != nullptr; };
    lua_steps.chara_vanquish = [](Character& c) { chara_vanquish(c); };
    lua_steps.chara_act_hostile_action = [](Character& actor, Character& target) {
        chara_act_hostile_action(actor, target);
    };

    auto& entry = map_entry::hooks();
    entry.revive_player = [](Character& c) { revive_player(c); };
    entry.chara_vanquish = [](Character& c) { chara_vanquish(c); };
    entry.wake_up = [] { wake_up(); };
}

} // namespace quarn
