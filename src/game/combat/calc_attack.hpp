#pragma once

// The arithmetic of physical combat and of damaging abilities: evasion,
// accuracy, the hit test, the damage of one attack, protection, piercing,
// the effective range of ranged weapons and the dice of damaging abilities.
//
// The attack sequence calls these in a fixed order and reads their results
// from the attack-context globals (`critical`, `rangedist`, `dice1`,
// `dice2`, `dmgfix`, `dmgmulti`, `damage`, `orgdmg`); the sheet and the
// spell descriptions call some of them for display. They draw from the
// global random engine in the order each one names.

#include <array>
#include <optional>

#include "game/item/item.hpp"

namespace quarn
{

class Character;

struct SkillDamageRoll
{
    int dice_count = 0;
    int dice_faces = 0;
    int bonus = 0;
    int element = 0;
    int element_power = 0;

    friend bool operator==(const SkillDamageRoll&, const SkillDamageRoll&) = default;
};

struct ProtectionRoll
{
    int value = 0;
    int dice_count = 0;
    int dice_faces = 0;

    friend bool operator==(const ProtectionRoll&, const ProtectionRoll&) = default;
};

enum class AttackDamageCalculationMode
{
    roll = 0,
    /// Sets the dice, bonus and multiplier for display and rolls nothing.
    dice_only = 1,
};

int calc_evasion(const Character& chara);

/// Clears `critical`; with `consider_distance` a ranged attack sets
/// `rangedist`.
int calc_accuracy(
    const Character& attacker,
    const Character& target,
    const OptionalItemRef& weapon,
    const OptionalItemRef& ammo,
    bool consider_distance);

/// 1 hit, -1 miss, -2 evaded; may set `critical` to 1.
int calcattackhit(
    const Character& attacker,
    const Character& target,
    const OptionalItemRef& weapon,
    const OptionalItemRef& ammo);

/// The damage of one attack, also stored in `damage`.
int calcattackdmg(
    const Character& attacker,
    const Character& target,
    const OptionalItemRef& weapon,
    const OptionalItemRef& ammo,
    AttackDamageCalculationMode mode = AttackDamageCalculationMode::roll);

ProtectionRoll calc_attack_protection(const Character& chara);

/// Percent of a weapon kind's damage that ignores protection.
int calc_rate_to_pierce(int item_id);

/// Percent of accuracy and damage multiplier at distance bands 0 to 9.
std::array<int, 10> calc_effective_range(int item_id);

/// The dice of a damaging ability at a power; empty for other abilities.
std::optional<SkillDamageRoll>
calc_skill_damage(const Character& caster, int ability_id, int power);

} // namespace quarn
