#pragma once

// Where the NPC AI calls into the subsystems around it: combat, items,
// magic, the commands that act on items, talk, hostility, the screen and
// sound. Each entry is a replaceable function object: its owner installs it
// when it lands, tests install recorders. An empty entry is a step the AI
// leaves out, as its comment says; the defaults that are not empty are set
// by ai_steps() itself (messages, sight, the plain pool and ailment rules).

#include <functional>
#include <optional>
#include <string>

#include "game/combat/attack.hpp"
#include "game/core/enums.hpp"
#include "game/item/item.hpp"
#include "game/turn/turn_result.hpp"

namespace quarn
{

class Character;
struct Position;

struct AiSteps
{
    // Messages, sight, screen and sound.

    /// Prints a localised text in a colour index (0 none). The default
    /// prints through the message seam without colour.
    std::function<void(const std::string& text, int color)> message;
    /// The player sees the character. The default is the map's sight.
    std::function<bool(const Character&)> is_in_fov;
    /// Sight passes between two cells. The default is the map's sight.
    std::function<bool(const Position& from, const Position& to)> fov_los;
    /// Plays a sound by id. The default is the game's sound choice.
    std::function<void(const std::string& id)> play_sound;
    /// The wizard flag that keeps the player from getting sleepy. The
    /// default asks the wizard options.
    std::function<bool()> wizard_no_sleepy;
    /// The message-alert wait after a level gain. The default asks the
    /// input layer for it.
    std::function<void()> halt_input_alert;
    /// The crumbling animation of a wall that was dug through. Empty: none.
    std::function<void(const Position& at)> breaking_animation;
    /// Debris scattered around a cell, and blood under a character. The
    /// defaults are the map's.
    std::function<void(int x, int y, int amount)> spillfrag;
    std::function<void(int x, int y, int amount)> spillblood;

    // Combat.

    // The defaults of this group are combat's own routines.

    /// Damages a character by an amount from a (negative) damage source.
    std::function<void(Character&, int amount, int source)> damage_hp;
    /// Raise the pools within their limits; lower the stamina.
    std::function<void(Character&, int amount)> heal_hp;
    std::function<void(Character&, int amount)> heal_mp;
    std::function<void(Character&, int amount)> damage_sp;
    /// A melee attack with every wielded weapon.
    std::function<void(Character& attacker, Character& target)> try_to_melee_attack;
    /// The ranged weapon and ammunition (firing is possible when `result`
    /// is 1); firing one shot.
    std::function<RangedAttackCheck(Character&)> can_do_ranged_attack;
    std::function<void(Character&, Character& target, const OptionalItemRef& weapon,
        const OptionalItemRef& ammo)>
        do_ranged_attack;

    // Characters.

    /// Lowers an ailment by `amount`, or ends it with 0. The default lowers
    /// the counter without the healed messages.
    std::function<void(Character&, StatusAilment, int amount)> status_ailment_heal;
    /// The consequences of the attacker acting hostile against the target.
    /// The default is combat's step, and while that is empty there are none.
    std::function<void(Character& attacker, Character& target)> chara_act_hostile_action;
    /// Prints a line of that kind from the character's custom talk; false
    /// when it has none. Empty: it has none.
    std::function<bool(Character&, int kind)> chara_custom_talk;
    /// The observer notices the target. Empty: never.
    std::function<bool(Character& observer, Character& target)> try_to_perceive_npc;
    /// Raises one level. The default is the characters subsystem's.
    std::function<void(Character&)> gain_level;
    /// Recomputes derived values. The default is the characters subsystem's.
    std::function<void(Character&)> chara_refresh;
    /// The power of an enchantment on the character's equipment. The
    /// default looks at its equipment.
    std::function<std::optional<int>(Character&, int id)> enchantment_find;
    /// Changes the body weight. Empty: left out.
    std::function<void(Character&, int amount)> modify_weight;
    /// Two creatures pair off (an activity). Empty: left out.
    std::function<void(Character&, Character& partner)> activity_sex;
    /// Whether the character's quest is still offered (its field 15 above
    /// 0) and has progress (field 8 not 0). Empty: the legacy quest table.
    std::function<bool(int quest)> quest_is_offered;
    std::function<bool(int quest)> quest_has_progress;

    // Magic and commands.

    /// Runs the effect `efid` at the power `efp` from caster to target. The
    /// default is the effect dispatcher.
    std::function<void(Character& caster, Character& target)> magic;
    /// Casts the spell, or performs the special action, `efid` at the
    /// target slot; 1 when it took place. Empty: 0.
    std::function<int(Character&, int& target)> do_cast_magic;
    std::function<int(Character&, int& target)> do_spact;
    /// Throws one piece of the item at (`tlocx`, `tlocy`). Empty: the turn
    /// ends and nothing is thrown.
    std::function<TurnResult(Character&, const ItemRef& item)> do_throw_command;
    /// Drinks, reads or eats the item. Empty: the turn ends.
    std::function<TurnResult(Character&, const ItemRef& item)> do_drink_command;
    std::function<TurnResult(Character&, const ItemRef& item)> do_read_command;
    std::function<TurnResult(Character&, const ItemRef& item)> do_eat_command;
    /// Bashes the cell (`x(0)`, `y(0)`). Empty: the command table's entry,
    /// and without it the turn ends.
    std::function<TurnResult(Character&)> do_bash;

    // Items.

    /// Resets the item filter. The default is the shared `flt` seam.
    std::function<void(int level, int quality)> flt;
    /// Creates an item of a legacy id (0 by the filter) in the character's
    /// inventory, or on the ground at a cell; empty when none was made. The
    /// defaults are the items subsystem's.
    std::function<OptionalItemRef(Character&, int id, int count)> itemcreate_chara_inv;
    std::function<OptionalItemRef(int id, int x, int y, int count)> itemcreate_map_inv;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("message", message);
        v("is_in_fov", is_in_fov);
        v("fov_los", fov_los);
        v("play_sound", play_sound);
        v("wizard_no_sleepy", wizard_no_sleepy);
        v("halt_input_alert", halt_input_alert);
        v("breaking_animation", breaking_animation);
        v("spillfrag", spillfrag);
        v("spillblood", spillblood);
        v("damage_hp", damage_hp);
        v("heal_hp", heal_hp);
        v("heal_mp", heal_mp);
        v("damage_sp", damage_sp);
        v("try_to_melee_attack", try_to_melee_attack);
        v("can_do_ranged_attack", can_do_ranged_attack);
        v("do_ranged_attack", do_ranged_attack);
        v("status_ailment_heal", status_ailment_heal);
        v("chara_act_hostile_action", chara_act_hostile_action);
        v("chara_custom_talk", chara_custom_talk);
        v("try_to_perceive_npc", try_to_perceive_npc);
        v("gain_level", gain_level);
        v("chara_refresh", chara_refresh);
        v("enchantment_find", enchantment_find);
        v("modify_weight", modify_weight);
        v("activity_sex", activity_sex);
        v("quest_is_offered", quest_is_offered);
        v("quest_has_progress", quest_has_progress);
        v("magic", magic);
        v("do_cast_magic", do_cast_magic);
        v("do_spact", do_spact);
        v("do_throw_command", do_throw_command);
        v("do_drink_command", do_drink_command);
        v("do_read_command", do_read_command);
        v("do_eat_command", do_eat_command);
        v("do_bash", do_bash);
        v("flt", flt);
        v("itemcreate_chara_inv", itemcreate_chara_inv);
        v("itemcreate_map_inv", itemcreate_map_inv);
    }
};

/// The one table of the AI's neighbours, at its defaults on first use.
AiSteps& ai_steps();

/// Puts every entry back to its default.
void reset_ai_steps();

} // namespace quarn
