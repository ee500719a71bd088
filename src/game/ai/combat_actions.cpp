/*
 * Picks and carries out one action of a character against its target. A code is drawn from the
 * character's normal or special list and selects shooting, throwing, casting, a special action, a
 * random step or the plain fight. A spell, special action or opening shot that doesn't take place
 * falls back to the plain fight, which hits, shoots or moves by range. The global `distance` must
 * already hold the distance to the target, and details such as the effect and the aim travel in
 * globals too.
 */
#include "app/random.hpp"
#include "game/ai/ai.hpp"
#include "game/combat/attack.hpp"
#include "game/command/map_commands.hpp"
#include "game/command/spell_cast.hpp"
#include "game/command/zap_and_actions.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/fov.hpp"
#include "game/chara/character.hpp"
#include "game/command/command.hpp"
#include "game/map/cell_ops.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

namespace
{

// Action codes of the characters' action lists.
constexpr int action_default_fight = -1;
constexpr int action_shot_first = -2;
constexpr int action_stand_and_shoot = -3;
constexpr int action_random_step = -4;
constexpr int action_throw_minor_potion = -9999;
constexpr int action_throw_major_potion = -9998;
constexpr int action_throw_greater_potion = -9997;
constexpr int action_throw_item_698 = -9996;
constexpr int first_spell = 400;
constexpr int last_spell = 466;
constexpr int first_special_action = 600;
constexpr int category_potion = 52000;
constexpr int legacy_id_thrown_item = 698;

// The range test relies on the four throw codes being consecutive, from -9999 to -9996; a new one
// outside that span would not be recognised.
bool is_throw(int action)
{
    return action >= action_throw_minor_potion && action <= action_throw_item_698;
}

// One shot when the target is in sight and a ranged weapon can fire; true
// when it was fired.
bool try_to_shoot(Character& chara, Character& target)
{
    if (!fov_los(chara.position, target.position))
        return false;
    const auto check = can_do_ranged_attack(chara);
    if (check.result != 1)
        return false;
    do_ranged_attack(chara, target, check.weapon, check.ammo);
    return true;
}

void melee(Character& chara, Character& target)
{
    try_to_melee_attack(chara, target);
}

// Throws a potion, or the item 698, at the target.
TurnResult throw_at(Character& chara, const Character& target, int action)
{
    tlocx = target.position.x;
    tlocy = target.position.y;
    // The reset has to come before the potion category is set below, and it keeps an earlier
    // creation's filter from narrowing this one.
    flt(0, 0);
    int id = legacy_id_thrown_item;
    if (action != action_throw_item_698)
    {
        flttypemajor = category_potion;
        const auto& set = action == action_throw_minor_potion ? isetthrowpotionminor
            : action == action_throw_major_potion             ? isetthrowpotionmajor
                                                              : isetthrowpotiongreater;
        id = choice(set.vector());
    }
    const auto item = itemcreate_chara_inv(chara, id, 0);
    if (!item)
        return TurnResult::turn_end;
    return do_throw_command(chara, item.unwrap());
}

// Closing in, keeping away or waiting.
TurnResult move_or_wait(Character& chara, int& target)
{
    // At or beyond the wanted distance a third of the turns are simply waited out. Closer than
    // that this test never ends the turn, so the chance to back away is kept.
    if (distance >= chara.ai_dist && rnd(3) == 0)
        return TurnResult::turn_end;
    if (rnd(5) == 0)
        --chara.hate;
    if (rnd(100) < chara.ai_move)
        return proc_npc_movement_event(chara, target, false);
    return TurnResult::turn_end;
}

TurnResult default_fight(Character& chara, int& target)
{
    auto& other = cdata[target];
    if (distance == 1)
    {
        melee(chara, other);
        return TurnResult::turn_end;
    }
    // From 2 to 5 cells a shot is tried first; without a usable weapon or a line of sight the
    // character moves or waits instead.
    if (distance <= 5 && try_to_shoot(chara, other))
        return TurnResult::turn_end;
    return move_or_wait(chara, target);
}

} // namespace



TurnResult ai_proc_basic(Character& chara, int& target)
{
    if (target < 0 || target >= CData::max_chara)
        target = 0;
    if (target == 0)
        pcattacker = chara.index;

    int action = chara.normal_actions.empty() ? action_default_fight
                                              : choice(chara.normal_actions);
    if (rnd(100) < chara.ai_act_sub_freq)
    {
        if (!chara.special_actions.empty())
            action = choice(chara.special_actions);
        // A throw that is too far or out of sight doesn't cost the turn: its code matches none of
        // the branches below and ends in the plain fight.
        if (is_throw(action) && distance <= 7 &&
            fov_los(chara.position, cdata[target].position))
        {
            return throw_at(chara, cdata[target], action);
        }
    }

    if (action == action_shot_first)
    {
        if (distance > 5)
            return move_or_wait(chara, target);
        if (try_to_shoot(chara, cdata[target]))
            return TurnResult::turn_end;
        return default_fight(chara, target);
    }

    if (action == action_random_step)
    {
        chara.next_position.x = chara.position.x + rnd(3) - 1;
        chara.next_position.y = chara.position.y + rnd(3) - 1;
        // The check leaves its answer in the global `cellaccess`, so it must be read before
        // anything else can run another check.
        cell_check(chara.next_position.x, chara.next_position.y);
        if (cellaccess == 1)
            return proc_movement_event(chara);
        return TurnResult::turn_end;
    }

    if (action >= first_spell && action <= last_spell)
    {
        efid = action;
        // With max_mp 70 the limit is 10. Below it the character usually rests, regaining 10
        // points at level 20; one time in three a non-ally of at most great quality without the
        // flag casts anyway.
        if (chara.mp < chara.max_mp / 7)
        {
            const bool casts_anyway = rnd(3) == 0 && !chara.is_player_or_ally() &&
                chara.quality <= Quality::great &&
                !chara.flag(CharaFlag::cures_mp_frequently);
            if (!casts_anyway)
            {
                chara.mp += chara.level / 4 + 5;
                return TurnResult::turn_end;
            }
        }
        if (do_cast_magic(chara, target))
            return TurnResult::turn_end;
        return default_fight(chara, target);
    }

    if (action >= first_special_action)
    {
        efid = action;
        if (do_spact(chara, target))
            return TurnResult::turn_end;
        return default_fight(chara, target);
    }

    if (action == action_stand_and_shoot)
    {
        if (distance == 1)
        {
            melee(chara, cdata[target]);
            return TurnResult::turn_end;
        }
        // Characters that are neither the player nor an ally wait here two times in three; the
        // others always go on to try the shot. This branch never takes a step.
        if (rnd(3) != 0 && !chara.is_player_or_ally())
            return TurnResult::turn_end;
        if (distance <= 5)
            try_to_shoot(chara, cdata[target]);
        return TurnResult::turn_end;
    }

    return default_fight(chara, target);
}

} // namespace quarn
