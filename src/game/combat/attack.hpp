#pragma once

// Physical attacks: melee with every wielded weapon (or unarmed, after a
// chance of a shield bash), ranged attacks with their special ammunition,
// and the single attack that both run.
//
// How to use: the player's bump and the NPC AI call try_to_melee_attack;
// a ranged attacker first asks can_do_ranged_attack for its weapon and
// ammunition and hands them to do_ranged_attack. Attack state lives in the
// attack-context globals (`attackskill`, `attackrange`, `attacknum`,
// `critical`, `ammoproc`, `ele`, `dmg`...).

#include "game/item/item.hpp"
#include "game/turn/turn_result.hpp"

namespace quarn
{

class Character;

struct RangedAttackCheck
{
    /// 1 ready; -1 no ranged weapon; -2 a weapon that needs ammunition and
    /// none is equipped; -3 ammunition of another skill than the weapon.
    int result = -1;
    OptionalItemRef weapon;
    OptionalItemRef ammo;
};

void try_to_melee_attack(Character& attacker, Character& target);

void do_ranged_attack(
    Character& attacker,
    Character& target,
    const OptionalItemRef& weapon,
    const OptionalItemRef& ammo);

/// Sets `attackskill` when ready.
RangedAttackCheck can_do_ranged_attack(const Character& chara);

/// One attack and, when granted, its one extra attack.
void do_physical_attack(
    Character& attacker,
    Character& target,
    const OptionalItemRef& weapon,
    const OptionalItemRef& ammo);

/// One attack; true when it grants an extra attack.
bool do_physical_attack_internal(
    Character& attacker,
    Character& target,
    const OptionalItemRef& weapon,
    const OptionalItemRef& ammo);

/// The procs of a weapon's enchantments and of the ammunition in use after
/// a hit.
void proc_weapon_enchantments(
    Character& attacker,
    Character& target,
    const ItemRef& weapon);

/// The player's fire command: shoots the chosen enemy with the ranged
/// weapon, or says why not.
TurnResult do_fire_command();

} // namespace quarn
