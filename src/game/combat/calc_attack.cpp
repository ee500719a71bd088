// Hit, damage and protection formulas.

#include "game/combat/calc_attack.hpp"

#include <algorithm>
#include <cmath>

#include "app/random.hpp"
#include "database/ability_db.hpp"
#include "game/chara/character.hpp"
#include "game/combat/combat_internal.hpp"
#include "game/map/fov.hpp"
#include "game/chara/conditions.hpp"
#include "game/seams.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

// Value of `attackskill` for a fight without a weapon. The functions below unwrap the weapon
// reference only when `attackskill` differs from it.
constexpr int unarmed = 106;

int sk(const Character& chara, int id)
{
    return chara.skills[id].level;
}

using combat_detail::dual_wielding;
using combat_detail::two_handed;
using combat_detail::wears_shield;

int weapon_id(const Item& weapon)
{
    return static_cast<int>(weapon.id);
}

} // namespace



// Example: dv 10, skill 173 at 20 and skill 13 at 10 give 10 + 20 + 3 + 25 = 58. A very low dv can
// make the result negative, which the hit test handles.
int calc_evasion(const Character& chara)
{
    return chara.dv + sk(chara, 173) + sk(chara, 13) / 3 + 25;
}



// Builds a base value, adds flat bonuses and then applies percentages, so the order of the steps
// changes the result. Besides its arguments it reads `attackskill`, `attackrange` and `attacknum`,
// which must be set for the current attack. The weapon must hold an item unless `attackskill` is
// the unarmed one. The result may be zero or negative.
int calc_accuracy(
    const Character& attacker,
    const Character& target,
    const OptionalItemRef& weapon,
    const OptionalItemRef& ammo,
    bool consider_distance)
{
    // Keeps the critical of an earlier attack from leaking into the damage of this one.
    critical = 0;
    int accuracy = 0;
    const bool armed = attackskill != unarmed;

    if (!armed)
    {
        int e = sk(attacker, 106) + sk(attacker, 10) / 2 + sk(attacker, 12) / 5 + 50;
        if (wears_shield(attacker))
        {
            // The shield shrinks just this part; the terms added below, among them the hit bonus,
            // keep their full value.
            e = e * 100 / 130;
        }
        accuracy = sk(attacker, 10) / 10 + sk(attacker, 12) / 5 + e + attacker.hit_bonus;
    }
    else
    {
        const auto& w = *weapon.unwrap();
        accuracy = sk(attacker, attackskill) + sk(attacker, w.skill) / 3
            + sk(attacker, 12) / 4 + attacker.hit_bonus + w.hit_bonus + 50;
        if (ammo)
        {
            accuracy += ammo.unwrap()->hit_bonus;
        }
        // Grip and weight matter in melee alone; ranged attacks are scaled by distance instead.
        if (attackrange == 0)
        {
            if (two_handed(attacker))
            {
                accuracy += 25;
                if (w.weight >= 4000)
                {
                    accuracy += sk(attacker, 167);
                }
            }
            if (dual_wielding(attacker))
            {
                // The 10 keeps the divisor above zero for an untrained attacker. With skill 166 at
                // 20 it is 14, so a first weapon of weight 5000 loses (5000 - 3600) / 14 = 100.
                // Later attacks are penalised from a much lower weight: 2800 already costs them
                // the same 100.
                const int divisor = sk(attacker, 166) / 5 + 10;
                if (attacknum == 1 && w.weight >= 4000)
                {
                    accuracy -= (w.weight - 3600) / divisor;
                }
                else if (attacknum > 1 && w.weight >= 1501)
                {
                    accuracy -= (w.weight - 1400) / divisor;
                }
            }
        }
        else if (consider_distance)
        {
            const int dx = attacker.position.x - target.position.x;
            const int dy = attacker.position.y - target.position.y;
            // One is taken off so that neighbouring tiles, diagonal ones too, are at distance 0.
            // An offset of 3 and 4 gives 5 - 1 = 4.
            const int d = std::max(
                static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy))) - 1, 0);
            // Capped at the last band of the range table. The value stays in the global because
            // `calcattackdmg` uses it again for the multiplier.
            rangedist = d < 10 ? d : 9;
            accuracy = accuracy
                * calc_effective_range(weapon_id(w))[static_cast<std::size_t>(rangedist)]
                / 100;
        }
    }

    // Riding affects the player and the mount, judged by different skills; other attackers pass
    // through unchanged.
    if (game_data.mount != 0)
    {
        const bool melee_weapon = armed && attackrange == 0;
        const int weight = melee_weapon ? weapon.unwrap()->weight : 0;
        if (attacker.is_player())
        {
            // The divisor falls from 150 for an untrained rider to 115 at level 70, so accuracy
            // drops to about 67 percent at worst and never gets back above about 87 percent.
            accuracy = accuracy * 100 / std::clamp(150 - sk(attacker, 301) / 2, 115, 150);
            if (melee_weapon && weight >= 4000)
            {
                accuracy -= (weight - 3600) / (sk(attacker, 301) / 5 + 10);
            }
        }
        if (attacker.index == game_data.mount)
        {
            accuracy = accuracy * 100 / std::clamp(150 - sk(attacker, 10) / 2, 115, 150);
            if (melee_weapon && weight >= 4000)
            {
                accuracy -= (weight - 3600) / (sk(attacker, 10) / 10 + 10);
            }
        }
    }

    // Later attacks lose a share per step. With skill 166 at 40 the share is 10000 / 500 = 20, so
    // the second attack keeps 80 percent and the third 60. At level 0 the second attack falls to
    // 0. Negative accuracy is left out, since a smaller or negative percentage would improve it.
    if (attacknum >= 2 && accuracy > 0)
    {
        accuracy = (100 - (attacknum - 1) * (10000 / (sk(attacker, 166) * 10 + 100)))
            * accuracy / 100;
    }
    return accuracy;
}



// Runs from the states of both sides through evasion, criticals and fixed chances to an opposed
// roll; the first step that decides returns. The order is part of the rules, and since most steps
// draw from the random engine, moving one also shifts the results of later draws.
int calcattackhit(
    const Character& attacker,
    const Character& target,
    const OptionalItemRef& weapon,
    const OptionalItemRef& ammo)
{
    int tohit = calc_accuracy(attacker, target, weapon, ammo, true);
    int evasion = calc_evasion(target);

    if (target.dimmed != 0)
    {
        // One time in four a dimmed target is hit critically at once. Otherwise its evasion is
        // halved, and halved again if it is also blinded: 80, 40, 20.
        if (rnd(4) == 0)
        {
            critical = 1;
            return 1;
        }
        evasion /= 2;
    }
    if (attacker.blinded != 0)
    {
        tohit /= 2;
    }
    if (target.blinded != 0)
    {
        evasion /= 2;
    }
    // A sleeping target is hit before its evasion skill gets a chance. The dimmed test stands
    // earlier, so a target in both states can still take a critical.
    if (target.sleep != 0)
    {
        return 1;
    }
    if (attacker.confused != 0 || attacker.dimmed != 0)
    {
        // Ranged attacks keep a fifth, melee about two thirds. The division comes first, so 50
        // becomes 16 * 2 = 32.
        tohit = attackrange ? tohit / 5 : tohit / 3 * 2;
    }

    const int g = sk(target, 187);
    // Skill 187 helps only against accuracy below ten times its level. The test for a positive
    // `tohit` also protects the division below.
    if (g > 0 && tohit > 0 && tohit < g * 10)
    {
        // Evasion as a percentage of accuracy. At 250 against 100 the first test is skipped and
        // the second is rolled; if that fails, the third gets a fresh roll. A ratio above 300
        // therefore has up to three chances, the first being the easiest.
        const int e = evasion * 100 / tohit;
        const int n = g + 250;
        if (e > 300 && rnd_capped(n) > 100)
        {
            return -2;
        }
        if (e > 200 && rnd_capped(n) > 150)
        {
            return -2;
        }
        if (e > 150 && rnd_capped(n) > 200)
        {
            return -2;
        }
    }

    // With skill 13 at 50 this is 100 in 5000, or 2 percent. The critical rate of the attacker is
    // a separate chance in 200 with its own draw.
    if (rnd(5000) < sk(attacker, 13) + 50)
    {
        critical = 1;
        return 1;
    }
    if (rnd(200) < attacker.critical_rate)
    {
        critical = 1;
        return 1;
    }
    // A fixed chance to miss and then one to hit, each on its own draw. They come before the tests
    // for zero so that hopeless accuracy can still hit and absent evasion can still be missed.
    if (rnd(20) == 1)
    {
        return -1;
    }
    if (rnd(20) == 0)
    {
        return 1;
    }
    // From here on the bounds of the opposed roll must be positive, so values of zero or less are
    // settled first.
    if (tohit <= 0)
    {
        return -1;
    }
    if (evasion <= 0)
    {
        return 1;
    }
    // Evasion rolls on one and a half times its value, and a tie is a miss. Accuracy 100 against
    // evasion 60 rolls with bounds 100 and 90.
    const int a = rnd_capped(tohit);
    const int b = rnd_capped(evasion * 3 / 2);
    return a > b ? 1 : -1;
}



ProtectionRoll calc_attack_protection(const Character& chara)
{
    // The skill added in full is the one that belongs to the armour class now worn.
    const int v = chara.pv + sk(chara, chara_armor_class(chara)) + sk(chara, 12) / 10;
    if (v <= 0)
    {
        // The value 0 makes `calcattackdmg` skip both the percentage cut and the protection roll.
        return {0, 1, 1};
    }
    // A value of 100 gives 100 / 40 + 1 = 3 dice of 100 / 4 / 3 + 2 = 10 faces.
    const int count = v / 40 + 1;
    return {v, count, v / 4 / count + 2};
}



// First fills the dice, bonus and multiplier globals, then rolls and takes the damage through
// critical, protection, piercing and the target's own reductions. In roll mode `calcattackhit`
// must have run for the same attack, because `critical` and, for ranged attacks, `rangedist` come
// from there.
int calcattackdmg(
    const Character& attacker,
    const Character& target,
    const OptionalItemRef& weapon,
    const OptionalItemRef& ammo,
    AttackDamageCalculationMode mode)
{
    const bool armed = attackskill != unarmed;
    int pierce = 0;
    // Stays null for an unarmed attack, so weapon steps below test it first.
    const Item* w = nullptr;

    if (!armed)
    {
        dmgfix = sk(attacker, 10) / 8 + sk(attacker, 106) / 8 + attacker.damage_bonus;
        dice1 = 2;
        dice2 = sk(attacker, 106) / 8 + 5;
        // A factor, not a percentage at this point. Skill 10 at 20, 106 at 10 and 152 at 5 give
        // (20 + 2 + 10) / 40.0 + 0.5 = 1.3.
        dmgmulti =
            (sk(attacker, 10) + sk(attacker, 106) / 5 + sk(attacker, 152) * 2) / 40.0 + 0.5;
        pierce = std::clamp(sk(attacker, 106) / 5, 5, 50);
    }
    else
    {
        w = &*weapon.unwrap();
        dmgfix = w->damage_bonus + attacker.damage_bonus + w->enhancement
            + (w->curse_state == CurseState::blessed ? 1 : 0);
        dice1 = w->dice_x;
        dice2 = w->dice_y;
        if (ammo)
        {
            const auto& a = *ammo.unwrap();
            // Ammunition adds no dice of its own; half the product of its dice goes into the fixed
            // bonus, so 2 dice of 6 add 6.
            dmgfix += a.damage_bonus + a.dice_x * a.dice_y / 2;
            dmgmulti = (sk(attacker, w->skill) / 5 + sk(attacker, 13)
                        + sk(attacker, attackskill) / 5 + sk(attacker, 189) * 3 / 2)
                    / 40.0
                + 0.5;
        }
        else
        {
            dmgmulti = (sk(attacker, w->skill) / 5 + sk(attacker, 10)
                        + sk(attacker, attackskill) / 5 + sk(attacker, 152) * 2)
                    / 45.0
                + 0.6;
        }
        pierce = calc_rate_to_pierce(weapon_id(*w));
    }

    if (attackrange != 0)
    {
        // Distance is left out of the display values. The clamp keeps the table index valid
        // whatever an earlier attack left in `rangedist`.
        if (mode == AttackDamageCalculationMode::roll && w)
        {
            dmgmulti = calc_effective_range(weapon_id(*w))[static_cast<std::size_t>(
                           std::clamp(rangedist, 0, 9))]
                * dmgmulti / 100;
        }
    }
    else if (w && two_handed(attacker))
    {
        // The skill part is added after the scaling and is therefore not enlarged by it: 2.0 with
        // a heavy weapon and skill 167 at 10 becomes 3.0 + 0.3.
        dmgmulti *= w->weight >= 4000 ? 1.5 : 1.2;
        dmgmulti += sk(attacker, 167) * 0.03;
    }

    if (attacker.is_player() && trait(207) != 0)
    {
        dmgfix += attacker.level * 2 / 3 + 5;
    }

    if (mode == AttackDamageCalculationMode::dice_only)
    {
        // Hands back whatever `damage` held before; callers in this mode read the dice, bonus and
        // multiplier globals instead.
        return damage;
    }

    const auto protection = calc_attack_protection(target);
    dmgfix = std::max(dmgfix, -100);
    // From here on `dmgmulti` is a whole percentage, 1.5 becoming 150, and it stays so in the
    // global after the call. The next call sets it afresh as a factor.
    dmgmulti = static_cast<int>(dmgmulti * 100);

    // The ordinary roll is made for criticals too and then replaced, so its random draws happen
    // either way.
    damage = roll(dice1, dice2, dmgfix);
    if (critical)
    {
        damage = roll_max(dice1, dice2, dmgfix);
        if (!armed)
        {
            dmgmulti *= 1.25;
        }
        else if (ammo)
        {
            // Heavy ammunition strengthens a critical: weight 2500 gives 125 percent, and 5000
            // reaches the limit of 150. Without ammunition the weapon counts at half that rate, so
            // 4000 gives 120.
            dmgmulti =
                dmgmulti * std::clamp(ammo.unwrap()->weight / 100 + 100, 100, 150) / 100;
        }
        else
        {
            dmgmulti = dmgmulti * std::clamp(w->weight / 200 + 100, 100, 150) / 100;
        }
    }

    damage = static_cast<int>(damage * dmgmulti / 100.0);
    // Kept before protection takes anything off.
    orgdmg = damage;
    if (protection.value > 0)
    {
        // Protection 100 halves the damage and 300 leaves a quarter. This cut also reaches the
        // part that pierces later; piercing avoids only the protection roll.
        damage = damage * 100 / (protection.value + 100);
    }

    if (attackrange != 0)
    {
        if (ammoproc == 2)
        {
            if (is_in_fov(attacker))
            {
                seams::print_message(i18n::s.get("core.damage.vorpal.ranged", attacker, target), ColorIndex::orange);
            }
            // Replaces the rate of the weapon. It stands outside the visibility test, which
            // governs the message alone.
            pierce = 60;
        }
        if (ammoprocbk == 0)
        {
            damage /= 2;
        }
        else if (ammoprocbk == 5)
        {
            damage /= 3;
        }
        if (ammoproc == 3)
        {
            damage /= 10;
        }
    }
    else if (rnd(100) < attacker.pierce_rate)
    {
        if (is_in_fov(attacker))
        {
            seams::print_message(i18n::s.get("core.damage.vorpal.melee", attacker, target), ColorIndex::orange);
        }
        // Overrides the normal rate, so the whole damage goes past the protection roll.
        pierce = 100;
    }

    // Damage 40 with pierce 25 splits into 10 piercing and 30 ordinary. A protection roll of 12
    // leaves 18 + 10 = 28. Stopping at zero keeps a high roll from eating into the piercing part.
    const int s = damage * pierce / 100;
    int r = damage - s;
    if (protection.value > 0)
    {
        r = std::max(0, r - roll(protection.dice_count, protection.dice_faces, 0));
    }
    damage = r + s;

    // The defensive trait and the damage reduction of worn equipment
    // protect the one who is hit.
    if (target.is_player() && trait(164) != 0)
    {
        --damage;
    }
    if (const int q = target.decrease_physical_damage; q != 0)
    {
        // A value of 25 leaves 100 / 125 = 80 percent; negative values raise the damage, to four
        // times at -75 and below. The clamp also keeps the divisor off zero.
        damage = damage * 100 / std::clamp(q + 100, 25, 1000);
    }
    // The trait above can turn 0 into -1, so the lower limit comes last.
    damage = std::max(damage, 0);
    return damage;
}



// Kinds not listed give 0: all of their damage then faces the protection roll, unless a special
// hit changes the rate.
int calc_rate_to_pierce(int item_id)
{
    switch (item_id)
    {
    case 1: case 210: case 211: case 266: case 512: case 514: case 633: case 718:
    case 735: return 5;
    case 2: case 56: case 60: case 225: case 678: return 10;
    case 63: case 64: case 230: case 675: case 713: case 788: return 15;
    case 58: case 73: case 206: case 207: case 224: case 673: case 741: return 20;
    case 57: case 213: case 228: case 482: return 25;
    case 235: case 496: case 674: case 677: return 30;
    case 758: return 35;
    case 359: case 781: return 40;
    case 716: return 50;
    case 739: return 65;
    case 759: return 100;
    default: return 0;
    }
}

// The index is the `rangedist` band, so each row needs ten entries. Kind 58 at band 4 gives 80,
// which scales accuracy and, in a separate step, the damage multiplier. Kinds not listed drop to
// 20 from band 1 on.
std::array<int, 10> calc_effective_range(int item_id)
{
    switch (item_id)
    {
    case 58: case 207: case 673: return {50, 90, 100, 90, 80, 80, 70, 60, 50, 20};
    case 60: case 758: return {100, 90, 70, 50, 20, 20, 20, 20, 20, 20};
    case 210: case 713: case 716: case 725: return {60, 100, 70, 20, 20, 20, 20, 20, 20, 20};
    case 230: return {70, 100, 100, 80, 60, 20, 20, 20, 20, 20};
    case 231: return {80, 100, 100, 90, 80, 70, 20, 20, 20, 20};
    case 482: return {80, 100, 90, 80, 70, 60, 50, 20, 20, 20};
    case 496: return {100, 60, 20, 20, 20, 20, 20, 20, 20, 20};
    case 512: return {100, 100, 100, 100, 100, 100, 100, 20, 20, 20};
    case 514: return {100, 100, 100, 100, 100, 100, 100, 50, 20, 20};
    case 633: case 718: return {50, 100, 50, 20, 20, 20, 20, 20, 20, 20};
    case 674: return {100, 40, 20, 20, 20, 20, 20, 20, 20, 20};
    case 714: return {80, 100, 90, 80, 60, 20, 20, 20, 20, 20};
    case 788: return {60, 90, 100, 100, 80, 60, 20, 20, 20, 20};
    default: return {100, 20, 20, 20, 20, 20, 20, 20, 20, 20};
    }
}



std::optional<SkillDamageRoll>
calc_skill_damage(const Character& caster, int ability_id, int power)
{
    // The limits are the lowest and highest cases below, so other ids return before the ability
    // data is looked up.
    if (ability_id < 400 || ability_id > 655)
    {
        return std::nullopt;
    }
    const auto& data = the_ability_db.ensure(ability_id);
    const int b = sk(caster, data.related_basic_attribute);
    const int a = power;
    const int piety = caster.piety;

    switch (ability_id)
    {
    // The order is dice count, faces, bonus, element, element power. With attribute 60 and power
    // 120 this gives 3 dice of 9 faces plus 4.
    case 400: return SkillDamageRoll{b / 30 + 1, a / 40 + 6, a / 30, 0, 0};
    case 401: return SkillDamageRoll{b / 26 + 2, a / 25 + 6, a / 15, 0, 0};
    case 402: return SkillDamageRoll{b / 15 + 3, a / 12 + 6, a / 6, 0, 0};
    case 403: return SkillDamageRoll{b / 10 + 5, a / 7 + 6, a / 2, 0, 0};
    case 404: return SkillDamageRoll{b / 20 + 3, a / 15 + 6, a / 10, 0, 0};
    case 405: return SkillDamageRoll{b / 22 + 2, a / 18 + 6, a / 10, 0, 0};
    // No dice means a fixed amount carried by the bonus: attribute 20 and power 100 give 300.
    case 406: return SkillDamageRoll{0, 1, b * 5 + a * 2, 0, 0};
    case 407: return SkillDamageRoll{0, 1, b * 5 + a * 3 / 2, 0, 0};
    case 411: return SkillDamageRoll{0, 1, a * b / 10, 0, 0};
    case 412: return SkillDamageRoll{0, 1, a * b / 20, 0, 0};
    case 414: return SkillDamageRoll{a / 125 + b / 50 + 2, a / 60 + 10, 0, 60, a / 4 + 100};
    case 415: case 416: case 417: {
        const int element = ability_id == 415 ? 56 : ability_id == 416 ? 58 : 59;
        return SkillDamageRoll{a / 70 + b / 18 + 1, a / 25 + 9, 0, element, a / 3 + 200};
    }
    case 418: return SkillDamageRoll{b / 18 + a / 80 + 1, a / 25 + 9, 0, 53, a / 3 + 200};
    case 419: case 420: case 421: {
        const int element = ability_id == 419 ? 51 : ability_id == 420 ? 50 : 52;
        return SkillDamageRoll{b / 20 + a / 50 + 1, a / 26 + 5, 0, element, a / 4 + 180};
    }
    case 422: case 423:
        return SkillDamageRoll{
            b / 20 + a / 50 + 1, a / 25 + 5, 0, ability_id == 422 ? 53 : 54, a / 4 + 180};
    case 431: case 432:
        return SkillDamageRoll{
            b / 20 + a / 100 + 1, a / 15 + 3, 0, ability_id == 431 ? 51 : 50, a / 5 + 150};
    case 433: case 434:
        return SkillDamageRoll{
            b / 20 + a / 80 + 1, a / 12 + 3, 0, ability_id == 433 ? 59 : 57, a / 5 + 150};
    case 459: return SkillDamageRoll{a / 100 + b / 25 + 3, a / 40 + 13, 0, 60, a / 4 + 100};
    case 460: return SkillDamageRoll{a / 100 + b / 25 + 1, a / 18 + 3, 0, 60, 100};
    case 461:
        // Held between 40 and 100: power 200 and attribute 40 give 400 / 20 + 40 = 60.
        return SkillDamageRoll{0, 1, std::clamp((a + b * 5) / 20 + 40, 40, 100), 0, 0};
    case 601: return SkillDamageRoll{b / 15 + 1, 7, b / 4, 56, 200};
    case 602: case 603: case 604: case 605: case 606:
    case 607: case 608: case 609: case 610: case 611: {
        // Indexed by the distance from id 602, so the entries must stay in the order of the case
        // labels; 605 takes 53.
        static constexpr int elements[10] = {50, 51, 52, 53, 59, 57, 56, 58, 55, 54};
        return SkillDamageRoll{b / 15 + 1, 8, b / 8, elements[ability_id - 602], 100};
    }
    case 612: return SkillDamageRoll{b / 20 + 1, 7, b / 15, 0, 0};
    case 613: case 614: return SkillDamageRoll{b / 10 + 1, 4, 1, 0, 0};
    case 615: case 616:
        return SkillDamageRoll{b / 10 + 1, 5, 0, ability_id == 615 ? 55 : 58, b * 4 + 20};
    case 617: return SkillDamageRoll{b / 10 + 1, 4, 0, 0, b * 2 + 100};
    case 618: return SkillDamageRoll{b / 10 + 1, 4, 0, 0, b * 3 + 100};
    // The faces grow with the caster's piety and not with power: piety 700 gives 12 faces here and
    // 7 in the next case.
    case 623: return SkillDamageRoll{b / 10 + 1, piety / 70 + 2, 0, 0, 0};
    case 624: return SkillDamageRoll{b / 20 + 1, piety / 140 + 2, 0, 0, 0};
    case 636: return SkillDamageRoll{b / 20 + 1, 11, 1, 0, 0};
    case 644: return SkillDamageRoll{b / 25 + 1, b / 5 + 16, 1, 0, 0};
    // Uses power alone: 160 gives 3 dice of 23 faces with element power 230.
    case 655: return SkillDamageRoll{a / 80 + 1, a / 8 + 3, 0, 57, a / 2 + 150};
    default: return std::nullopt;
    }
}

} // namespace quarn
