// Where the turn sequence meets the characters' rules, the pools, combat,
// the sounds and the message window: the steps of turn_steps() that the
// turn tests leave out or replace.

#include "game/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/character.hpp"
#include "game/combat/damage.hpp"
#include "game/combat/pools.hpp"
#include "game/turn/turn_steps.hpp"
#include "text/message.hpp"

namespace quarn
{

void connect_turn_steps()
{
    auto& steps = turn_steps();
    steps.refresh_speed = [](Character& c) { refresh_speed(c); };
    steps.chara_refresh = [](Character& c) { chara_refresh(c); };
    steps.gain_exp_healing_and_meditation = [](Character& c) { chara_gain_exp_healing_and_meditation(c); };
    steps.gain_exp_stealth = [](Character& c) { chara_gain_exp_stealth(c); };
    steps.gain_exp_weight_lifting = [](Character& c) { chara_gain_exp_weight_lifting(c); };
    steps.heal_sp = [](Character& c, int amount) { heal_sp(c, amount); };
    steps.damage_hp = [](Character& c, int amount, int source) { damage_hp(c, amount, source); };
    steps.play_sound = [](const std::string& id) { snd(id); };
    steps.msg_halt = [] { msg_halt(); };
}

} // namespace quarn
