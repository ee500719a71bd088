// The attack sequence: melee, ranged attacks with their special
// ammunition, the single attack, and the player's fire command.

#include "game/combat/attack.hpp"

#include <algorithm>
#include <cmath>

#include "app/random.hpp"
#include "game/chara/conditions.hpp"
#include "config/config.hpp"
#include "database/item_db.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "text/random_title.hpp"
#include "game/combat/calc_attack.hpp"
#include "game/combat/calc_skill.hpp"
#include "game/combat/combat_internal.hpp"
#include "game/mef/mef.hpp"
#include "ui/hud.hpp"
#include "ui/animation.hpp"
#include "game/item/item_name.hpp"
#include "game/combat/damage.hpp"
#include "game/combat/pools.hpp"
#include "game/combat/targeting.hpp"
#include "game/state/game_data.hpp"
#include "game/item/item_elemental.hpp"
#include "game/magic/magic.hpp"
#include "game/map/fov.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"
#include "ui/screen_update.hpp"

namespace quarn
{

namespace
{

// True while the one extra attack of a weapon or shot is under way.
bool extraattack = false;

bool alive(const Character& c)
{
    return c.state() == Character::State::alive;
}

bool in_view(const Character& c)
{
    return is_in_fov(c);
}

using combat_detail::dual_wielding;
using combat_detail::two_handed;
using combat_detail::wears_shield;

void say(const std::string& text, ColorIndex color = ColorIndex::none)
{
    combat_detail::say(text, color);
}

// Both `print_attack` and `miss` call this before their own text, so that the report of an extra
// attack joins on to the blow before it. For a first attack `extraattack` is false and nothing is
// printed.
void say_furthermore()
{
    if (extraattack)
    {
        say(i18n::s.get("core.damage.furthermore"));
        combat_detail::continue_sentence();
    }
}

// Gives the proud name of a fine weapon. Special quality or a `subname` below 40000 takes the
// known name of the item id. Otherwise `subname - 40000` seeds the random title, so the same
// weapon gets the same title each time: 40123 seeds with 123.
std::string weapon_title(const Item& weapon)
{
    std::string t;
    if (weapon.quality == Quality::special || weapon.subname < 40000)
    {
        t = i18n::s.get("core.misc.wields_proudly.the")
            + iknownnameref(static_cast<std::size_t>(std::max(static_cast<int>(weapon.id), 0)));
    }
    else
    {
        randomize(static_cast<std::int64_t>(weapon.subname - 40000));
        t = random_title(RandomTitleType::weapon);
        // Takes the generator off the weapon's seed again. Without this the rolls that follow,
        // such as the `rnd(5)` in `hit`, would be fixed by the weapon's `subname`.
        quarn::randomize();
    }
    return weapon.quality == Quality::godly ? i18n::s.get("core.item.godly_paren", t)
                                            : i18n::s.get("core.item.miracle_paren", t);
}

// An entry of the attack-verb table; empty where the table has none (it
// is read, never grown).
std::string melee_verb(std::size_t entry, int kind)
{
    // A negative kind reads row 0. The bounds check names the row first, while the table itself is
    // indexed as (entry, row).
    const auto row = static_cast<std::size_t>(std::max(kind, 0));
    if (row >= _melee.size() || entry >= _melee.row_size(row))
    {
        return {};
    }
    return _melee(entry, row);
}

// Runs before `damage_hp` in `hit`, so the outcome of the blow is not yet reported. Against the
// player's side the attack is a full sentence said at once. Against others two versions are handed
// to `hold_blow`, one that leads on to the damage and one for a harmless blow.
void print_attack(
    Character& attacker,
    Character& target,
    const OptionalItemRef& weapon)
{
    say_furthermore();
    const bool our_side = target.is_player_or_ally();
    if (!weapon)
    {
        // Entry 1 of the verb row serves the full sentence, entry 0 the form that leads on, and
        // entry 2 closes the harmless version.
        const int kind = attacker.melee_attack_type;
        if (our_side)
        {
            say(i18n::s.get(
                "core.damage.weapon.attacks_unarmed", attacker, melee_verb(1, kind), target));
        }
        else
        {
            game_data.damage_message_mode = 2;
            combat_detail::hold_blow(
                i18n::s.get("core.damage.weapon.attacks_unarmed_and", attacker, melee_verb(0, kind), target),
                i18n::s.get("core.damage.weapon.attacks_unarmed_but", attacker, melee_verb(0, kind), target,
                    melee_verb(2, kind)));
        }
        return;
    }
    std::string name;
    if (attackskill == 111)
    {
        name = itemname(weapon.unwrap(), 1, false);
    }
    else if (const auto text =
                 i18n::s.get_enum_property_optional("core.damage.weapon", "name", attackskill))
    {
        name = *text;
    }
    else
    {
        // A skill with no name in the texts gets no attack sentence, and `damage_message_mode` is
        // left as it was.
        return;
    }
    if (our_side)
    {
        say(i18n::s.get(
            "core.damage.weapon.attacks_with",
            attacker,
            i18n::s.get_enum_property("core.damage.weapon", "verb", attackskill),
            target,
            name));
        return;
    }
    game_data.damage_message_mode = 2;
    const auto verb = [](const char* form) {
        return i18n::s.get_enum_property("core.damage.weapon", form, attackskill);
    };
    // The harmless forms also get the verb's whole form ("突いた").
    if (attackskill == 111)
    {
        combat_detail::hold_blow(
            i18n::s.get("core.damage.weapon.attacks_throwing", attacker, verb("verb_and"), target, name),
            i18n::s.get("core.damage.weapon.attacks_throwing_but", attacker, verb("verb_and"), target, name,
                verb("verb")));
    }
    else
    {
        combat_detail::hold_blow(
            i18n::s.get("core.damage.weapon.attacks_and", attacker, verb("verb_and"), target),
            i18n::s.get("core.damage.weapon.attacks_but", attacker, verb("verb_and"), target, name, verb("verb")));
    }
}

// Trains both sides after a hit. `v` divides each gain as an integer: with the target's skill 173
// at 30 and the attack skill at 20 the first gain is 60 - 20 + 1 = 41, but 41 / 16 = 2 at `v` 16.
// The smaller fixed gains can drop to 0, as 10 / 16 does.
void gain_hit_experience(Character& attacker, Character& target, int v)
{
    // A blow trains when it took over a twentieth of the target's maximum HP or more than its
    // level in skill 154; weaker blows still train one time in five.
    const bool trains = rtdmg > target.max_hp / 20 || rtdmg > target.skills.level(154)
        || rnd(5) == 0;
    if (!trains)
    {
        return;
    }
    chara_gain_skill_exp(
        attacker,
        attackskill,
        std::clamp(
            target.skills.level(173) * 2 - attacker.skills.level(attackskill) + 1, 5, 50)
            / v,
        0,
        4);
    if (attackrange == 0)
    {
        chara_gain_skill_exp(attacker, 152, 20 / v, 0, 4);
        if (two_handed(attacker))
        {
            chara_gain_skill_exp(attacker, 167, 20 / v, 0, 4);
        }
        if (dual_wielding(attacker))
        {
            chara_gain_skill_exp(attacker, 166, 20 / v, 0, 4);
        }
    }
    else if (attackskill == 111)
    {
        chara_gain_skill_exp(attacker, 152, 10 / v, 0, 4);
    }
    else
    {
        chara_gain_skill_exp(attacker, 189, 25 / v, 0, 4);
    }
    if (attacker.is_player() && game_data.mount != 0)
    {
        chara_gain_skill_exp(attacker, 301, 30 / v, 0, 5);
    }
    // A target killed by the blow learns nothing. For a survivor the armor gain grows with the
    // share of HP lost: 20 of 100 HP gives 20 * 250 / 100 + 1 = 51, kept between 3 and 100 before
    // the division by `v`.
    if (alive(target))
    {
        chara_gain_skill_exp(
            target,
            chara_armor_class(target),
            std::clamp(rtdmg * 250 / std::max(target.max_hp, 1) + 1, 3, 100) / v,
            0,
            5);
        if (wears_shield(target))
        {
            chara_gain_skill_exp(target, 168, 40 / v, 0, 4);
        }
    }
}

// Lets the target's body strike back, using the `dmg` that `hit` has just computed. `hit` calls it
// last, after the blow and the weapon's procs.
void counter_damage(
    Character& attacker,
    Character& target,
    const OptionalItemRef& weapon)
{
    const int c = target.damage_reaction_info;
    if (c == 0)
    {
        return;
    }
    // One number packs two values: the last three digits are the kind and the rest is the power,
    // so 50061 is kind 61 at power 50. 0 means no reaction.
    const int e = c % 1000;
    const int power = c / 1000;
    if (attackrange == 0)
    {
        if (e == 61 || e == 62)
        {
            if (in_view(attacker))
            {
                say(i18n::s.get(
                        e == 62 ? "core.damage.reactive_attack.ether_thorns"
                                : "core.damage.reactive_attack.thorns",
                        attacker),
                    ColorIndex::cyan);
            }
            // A tenth of the blow, at least 1, comes back, capped at a tenth of the target's
            // maximum HP. With `dmg` 80 and a maximum of 500 that is min(8, 50) = 8.
            damage_hp(
                attacker,
                std::min(std::max(dmg / 10, 1), target.max_hp / 10),
                target.index,
                e,
                power);
        }
        if (e == 63 && weapon && rnd(5) == 0)
        {
            item_acid(attacker, weapon);
        }
    }
    // Unlike the two reactions above, this one also answers ranged attacks. It needs a blow of
    // more than a tenth of the target's maximum HP, so over 20 for a maximum of 200.
    if (dmg > target.max_hp / 10 && e == 63)
    {
        tlocx = target.position.x;
        tlocy = target.position.y;
        if (in_view(target))
        {
            say(i18n::s.get("core.damage.reactive_attack.acids"), ColorIndex::cyan);
        }
        // `magic` takes its effect and power from the globals `efid` and `efp`, and `tlocx` and
        // `tlocy` give the place, so all four are set before the call.
        efid = 455;
        efp = power;
        magic(target, target);
    }
}

// Carries out a successful attack. The order matters: `dmg` is computed first because the
// animation, the damage and both kinds of retaliation read it, and the attack sentence must be
// prepared before `damage_hp`. `v` is the divisor for experience.
void hit(
    Character& attacker,
    Character& target,
    const OptionalItemRef& weapon,
    const OptionalItemRef& ammo,
    int v)
{
    if (critical != 0 && attacker.is_player())
    {
        say(i18n::s.get("core.damage.critical_hit"), ColorIndex::red);
    }
    dmg = calcattackdmg(attacker, target, weapon, ammo);
    if (attacker.is_player() && g_config.attack_anime)
    {
        MeleeAttackAnimation{target.position, target.flag(CharaFlag::breaks_into_debris), attackskill, dmg * 100 / std::max(target.max_hp, 1), critical != 0}.play();
    }
    if (weapon && weapon.unwrap()->quality >= Quality::miracle)
    {
        const auto title = weapon_title(*weapon.unwrap());
        if (in_view(attacker) && rnd(5) == 0)
        {
            say(i18n::s.get("core.damage.wields_proudly", attacker, title), ColorIndex::cyan);
        }
    }
    if (!weapon && attacker.element_of_unarmed_attack != 0)
    {
        // Bare hands with an element pack it as element * 100000 + power: 5000150 gives `ele` 50
        // and `elep` 150. Both must be set before the `damage_hp` call that receives them.
        ele = attacker.element_of_unarmed_attack / 100000;
        elep = attacker.element_of_unarmed_attack % 100000;
    }
    if (in_view(target))
    {
        print_attack(attacker, target, weapon);
    }
    damage_hp(target, dmg, attacker.index, ele, elep);
    if (critical != 0)
    {
        chara_gain_skill_exp(attacker, 186, 60 / v, 2, 0);
        // Cleared after its last use here, so a critical hit does not carry over into a later
        // blow. The message, the animation and the skill gain above all read it.
        critical = 0;
    }
    gain_hit_experience(attacker, target, v);
    if (weapon)
    {
        proc_weapon_enchantments(attacker, target, weapon.unwrap());
    }
    if (attackrange == 0 && target.counterattack_damage > 0)
    {
        // `counterattack_damage` is a percentage of the blow, plus 1: 20 percent of a `dmg` of 50
        // returns 11. It is separate from `counter_damage`, so a melee attacker can suffer both.
        damage_hp(attacker, target.counterattack_damage * dmg / 100 + 1, target.index, 61, 100);
    }
    counter_damage(attacker, target, weapon);
}

// `h` is the result of `calcattackhit`: -2 is shown as an evasion and other values as a plain
// miss. The target's training is settled before the view check, so fights out of sight train it
// too.
void miss(Character& attacker, Character& target, int h, int v)
{
    if (attacker.is_player())
    {
        combat_detail::sound("core.miss");
    }
    const int a = attacker.skills.level(attackskill);
    const int e = target.skills.level(173);
    if (e < a || rnd(5) == 0)
    {
        // With `a` 20 and `e` 16 the gain is 20 - 8 + 1 = 13, then divided by `v`. The target
        // learns when the attacker is the more skilled, otherwise one time in five.
        const int g = std::clamp(a - e / 2 + 1, 1, 20) / v;
        chara_gain_skill_exp(target, 173, g, 0, 4);
        chara_gain_skill_exp(target, 187, g, 0, 4);
    }
    if (!in_view(attacker))
    {
        return;
    }
    const bool our_side = target.is_player_or_ally();
    const char* kind = h == -2 ? "evade" : "miss";
    say_furthermore();
    say(i18n::s.get(
        std::string{"core.damage."} + kind + (our_side ? ".ally" : ".other"), attacker, target));
    add_damage_popup(h == -2 ? "evade!!" : "miss", target.index, 191, 191, 191, 255);
}

// A living weapon tastes the blood of what it killed.
void feed_living_weapon(Character& target, const OptionalItemRef& weapon)
{
    // Feeding needs a dead target, which is why the attack calls this after the damage. A weapon
    // whose `param2` has already reached `calcexpalive(param1)` gains no more, so the message
    // below comes once per threshold.
    if (!weapon || alive(target))
    {
        return;
    }
    Item& w = *weapon.unwrap();
    if (!w.has_flag(ItemFlag::is_alive) || w.param2 >= calcexpalive(w.param1))
    {
        return;
    }
    // The higher `param1` is, the less a kill can give: a level 40 victim and `param1` 3 pass 40 /
    // 3 + 1 = 14 to the roll. The `std::max` keeps a zero from dividing.
    w.param2 += rnd_capped(target.level / std::max(w.param1, 1) + 1);
    if (w.param2 >= calcexpalive(w.param1))
    {
        combat_detail::sound("core.ding3");
        say(i18n::s.get("core.misc.living_weapon_taste_blood", weapon.unwrap()),
            ColorIndex::green);
    }
}

// Picks a new target through `find_enemy_target` and reads the result from `attacker.enemy_id`;
// null when there is none.
Character* ranged_target_after(Character& attacker)
{
    if (find_enemy_target(attacker, false))
    {
        return &cdata[attacker.enemy_id];
    }
    return nullptr;
}

// Spreads up to ten shots over random entries of the target list, which is rebuilt each round
// because earlier shots may have killed someone. A passed-over pick still counts as a shot one
// time in five, and `guard` ends the loop after 1000 rounds whatever happens.
void volley(Character& attacker)
{
    ammoprocbk = 5;
    int k = 0;
    for (int guard = 0; k < 10 && guard < 1000; ++guard)
    {
        const auto check = can_do_ranged_attack(attacker);
        ele = 0;
        build_target_list(attacker);
        if (listmax == 0)
        {
            // With nobody left on the list the rest of the volley is dropped. The check must come
            // before the random pick, which needs at least one entry.
            return;
        }
        Character& picked = cdata[list(0, static_cast<std::size_t>(rnd(listmax)))];
        bool shoot = false;
        if (!attacker.is_player() && attacker.relationship < 0)
        {
            shoot = picked.relationship != -3;
        }
        else
        {
            shoot = k == 0 || picked.relationship < 0;
        }
        if (shoot)
        {
            extraattack = false;
            do_physical_attack(attacker, picked, check.weapon, check.ammo);
            ++k;
        }
        else if (rnd(5) == 0)
        {
            ++k;
        }
    }
}

// Fires three shots at one target and moves to another when it dies. The weapon and ammunition are
// looked up again for each shot, which also sets `attackskill` afresh.
void three_shots(Character& attacker, Character& first)
{
    ammoprocbk = 0;
    Character* target = &first;
    for (int shot = 0; shot < 3; ++shot)
    {
        const auto check = can_do_ranged_attack(attacker);
        ele = 0;
        // Each shot starts as a first attack, so each can earn its own extra shot.
        extraattack = false;
        do_physical_attack(attacker, *target, check.weapon, check.ammo);
        if (!alive(*target))
        {
            Character* next = ranged_target_after(attacker);
            if (!next)
            {
                return;
            }
            target = next;
        }
    }
}

} // namespace



// Scans the body slots for the weapon (type 10) and ammunition (type 11); if several match, the
// last one counts. Although the character is const, the call changes globals: `body` ends at 129,
// and `attackskill` is set when the result is 1.
RangedAttackCheck can_do_ranged_attack(const Character& chara)
{
    OptionalItemRef weapon;
    OptionalItemRef ammo;
    for (int slot = 0; slot < static_cast<int>(Character::equipment_slot_count); ++slot)
    {
        body = 100 + slot;
        const auto& s = chara.equipment_slots[static_cast<std::size_t>(slot)];
        if (!s.equipment)
        {
            continue;
        }
        if (s.type == 10)
        {
            weapon = s.equipment;
        }
        if (s.type == 11)
        {
            ammo = s.equipment;
        }
    }
    if (!weapon)
    {
        return {-1, nullptr, nullptr};
    }
    const int skill = weapon.unwrap()->skill;
    if (ammo)
    {
        // Tested before the case of skill 111, so a weapon that needs no ammunition is still
        // refused while ammunition of another skill is equipped.
        if (ammo.unwrap()->skill != skill)
        {
            return {-3, nullptr, nullptr};
        }
        attackskill = skill;
        return {1, weapon, ammo};
    }
    if (skill == 111)
    {
        attackskill = 111;
        return {1, weapon, nullptr};
    }
    return {-2, nullptr, nullptr};
}



void try_to_melee_attack(Character& attacker, Character& target)
{
    // A character that knows its target hurts on touch shoots first when
    // it can, and may not close in at all against thorns.
    if (!attacker.is_player() && target.damage_reaction_info != 0)
    {
        // `distance` is a global that is read but not computed here, so it must already hold the
        // distance between these two characters.
        if (distance <= 5 && fov_los(attacker.position, target.position))
        {
            const auto check = can_do_ranged_attack(attacker);
            if (check.result == 1)
            {
                do_ranged_attack(attacker, target, check.weapon, check.ammo);
            }
        }
        // An attacker below half its maximum HP stays away from kind 61, even if it has just shot.
        // Otherwise the melee attack follows the shot in the same call.
        if (target.damage_reaction_info % 1000 == 61 && attacker.hp < attacker.max_hp / 2)
        {
            return;
        }
    }

    // Sets the attack globals again, since the shot above may have left them at ranged values. 106
    // marks bare hands until a weapon replaces it.
    attacknum = 0;
    attackrange = 0;
    attackskill = 106;
    ele = 0;

    // The shield bash.
    if (wears_shield(attacker))
    {
        const int bash = attacker.skills.level(168);
        // Skill 49 gives 7 - 3 = 4 percent. The root part stays between 1 and 5, and
        // `has_power_bash` adds 5, so skill 100 with the flag gives 10 percent.
        const int x = std::max(static_cast<int>(std::sqrt(static_cast<double>(bash))) - 3, 1);
        const int chance = std::min(x, 5) + (attacker.flag(CharaFlag::has_power_bash) ? 5 : 0);
        if (rnd(100) < chance)
        {
            if (in_view(attacker))
            {
                say(i18n::s.get("core.action.melee.shield_bash", attacker, target));
            }
            damage_hp(target, rnd_capped(bash) + 1, attacker.index, 0, 0);
            status_ailment_damage(target, StatusAilment::dimmed,
                                  static_cast<int>(std::sqrt(static_cast<double>(bash))) * 15 + 50);
            target.paralyzed += rnd(3);
        }
    }

    // Every wielded weapon, or the bare hands.
    for (int slot = 0; slot < static_cast<int>(Character::equipment_slot_count); ++slot)
    {
        body = 100 + slot;
        const auto& s = attacker.equipment_slots[static_cast<std::size_t>(slot)];
        // Skips empty slots, the ranged weapon and ammunition, and worn things without damage
        // dice, such as armor.
        if (!s.equipment || s.type == 10 || s.type == 11 || s.equipment.unwrap()->dice_x <= 0)
        {
            continue;
        }
        // Keeps its own reference to the item, because `s` refers to the live slot and the attack
        // may change what is equipped there.
        const OptionalItemRef weapon = s.equipment;
        attacknum += 1;
        attackskill = weapon.unwrap()->skill;
        extraattack = false;
        do_physical_attack(attacker, target, weapon, nullptr);
    }
    // Still 106 means that no slot replaced the starting value, so the character strikes unarmed.
    if (attackskill == 106)
    {
        extraattack = false;
        do_physical_attack(attacker, target, nullptr, nullptr);
    }
}



// Works out the special ammunition, fires, and then resets `ammoproc` and `ammoprocbk` so that
// they do not affect later attacks. A `count` of -1 on the ammunition means normal shots; other
// values choose the enchantment to use.
void do_ranged_attack(
    Character& attacker,
    Character& target,
    const OptionalItemRef& weapon,
    const OptionalItemRef& ammo)
{
    attackrange = 1;
    attacknum = 0;
    ele = 0;
    ammoproc = -1;
    ammoprocbk = -1;
    const Position first_position = target.position;

    // Special ammunition spends a shot, and the player's stamina.
    if (ammo && ammo.unwrap()->count != -1)
    {
        Item& a = *ammo.unwrap();
        const auto slot = static_cast<std::size_t>(std::clamp(a.count, 0, 14));
        Enchantment& e = a.enchantments[slot];
        // The last three digits of the power are the shots left: 5012 has 12 and becomes 5011
        // after this attack. At 0 the ammunition switches back to normal, and the attack goes on
        // as an ordinary one.
        if (e.power % 1000 < 1)
        {
            say(i18n::s.get("core.action.ranged.load_normal_ammo"));
            a.count = -1;
        }
        else
        {
            ammoproc = e.id % 10000;
            if (attacker.is_player())
            {
                const int cost =
                    encammoref(2, static_cast<std::size_t>(std::clamp(ammoproc, 0, 5)));
                // Below 50 stamina the player may fail: with 30 left, a roll of 31 to 74 out of 0
                // to 74 stops the attack. That costs half the price plus 1, but no special shot is
                // spent, as the return comes before `e.power` is lowered.
                if (attacker.sp < 50 && attacker.sp < rnd(75))
                {
                    say(i18n::s.get("core.magic.common.too_exhausted"));
                    damage_sp(attacker, cost / 2 + 1);
                    ammoproc = -1;
                    return;
                }
                // The price is a roll from 0 to `cost`. Other characters pay no stamina but do use
                // up the special shot.
                damage_sp(attacker, cost < 1 ? 0 : rnd(cost + 1));
            }
            e.power -= 1;
        }
    }

    switch (ammoproc)
    {
    // Kinds 5 and 0 run their own series of shots, which choose targets and look up the equipment
    // themselves. Other kinds, and -1 for none, fire once at the given target.
    case 5: volley(attacker); break;
    case 0: three_shots(attacker, target); break;
    default:
        extraattack = false;
        do_physical_attack(attacker, target, weapon, ammo);
        break;
    }

    // The exploding ammunition bursts where the first target stood.
    if (ammoproc == 1)
    {
        tlocx = first_position.x;
        tlocy = first_position.y;
        efid = 460;
        // The burst grows with the attack skill: level 20 gives 20 * 8 + 10 = 170.
        efp = attacker.skills.level(attackskill) * 8 + 10;
        magic(cdata.player(), target);
    }
    ammoproc = -1;
    ammoprocbk = -1;
}



// Callers clear `extraattack` first. It stays true after an extra attack has been made, and a
// leftover true would keep the next attack from earning one.
void do_physical_attack(
    Character& attacker,
    Character& target,
    const OptionalItemRef& weapon,
    const OptionalItemRef& ammo)
{
    // The extra attack cannot grant another, so this ends after two.
    for (int k = 0; k < 2; ++k)
    {
        if (!do_physical_attack_internal(attacker, target, weapon, ammo))
        {
            return;
        }
    }
}



// Makes one attack from the checks to the roll for another. With `attackrange` 1 the weapon must
// not be empty, since the missile animation unwraps it. The caller also sets `attackskill`.
bool do_physical_attack_internal(
    Character& attacker,
    Character& target,
    const OptionalItemRef& weapon,
    const OptionalItemRef& ammo)
{
    // 1-3. Nobody to fight, too frightened, or lost in an illusion.
    if (!alive(attacker) || !alive(target))
    {
        // Checked on each pass, because a first attack can kill the target or, through
        // retaliation, the attacker, and the extra attack must then not take place.
        return false;
    }
    if (attacker.fear != 0)
    {
        if (in_view(attacker))
        {
            Message::instance().no_repeat = true;
            say(i18n::s.get("core.damage.is_frightened", attacker));
        }
        return false;
    }
    if (mef_proc_from_physical_attack(attacker, target))
    {
        return false;
    }

    // 4. The missile flies.
    if (attackrange == 1)
    {
        const Item& w = *weapon.unwrap();
        const auto* kind = the_item_db[static_cast<int>(w.id)];
        // The item's image packs the chip in its last three digits and the color above them, so
        // 2045 is chip 45 in color 2. An id missing from the item table falls back to subcategory
        // 0.
        RangedAttackAnimation{attacker.position, target.position, attackskill,
                              kind ? kind->subcategory : 0, w.image % 1000, w.image / 1000}
            .play();
    }

    // 5. Easy targets teach less.
    int v = target.flag(CharaFlag::is_hung_on_sand_bag) ? 16 : 1;
    // `v` divides the experience in `hit` and `miss`. It starts at 1, or 16 for a sand bag, and
    // each condition adds 1, so it ranges from 1 to 19.
    if (game_data.current_map == 35)
        v += 1;
    if (target.flag(CharaFlag::splits))
        v += 1;
    if (target.flag(CharaFlag::splits2))
        v += 1;

    // 6-9. Hit, or miss and evasion.
    const int h = calcattackhit(attacker, target, weapon, ammo);
    if (h == 1)
    {
        hit(attacker, target, weapon, ammo, v);
    }
    else
    {
        miss(attacker, target, h, v);
    }

    // 10-12. The target is disturbed, a living weapon feeds.
    combat_detail::rowact_check(target);
    feed_living_weapon(target, weapon);
    // Clears the element so that this blow's element does not color the next one.
    ele = 0;

    // 13. The chance of one extra attack.
    if (extraattack)
    {
        return false;
    }
    // One draw serves both ranges: an `extra_attack` of 25 matches draws 0 to 24, a quarter of the
    // time. `attackrange` decides which of the two chances applies.
    const int draw = rnd(100);
    if (attackrange == 0)
    {
        if (draw < attacker.extra_attack)
        {
            extraattack = true;
            return true;
        }
    }
    else if (draw < attacker.extra_shot)
    {
        // The extra shot is made without the special kind. `do_ranged_attack` has already chosen
        // its firing pattern by then, so a series under way still runs on.
        ammoproc = -1;
        extraattack = true;
        return true;
    }
    return false;
}



// Each refusal returns without using the player's turn. Once `do_ranged_attack` is called the turn
// ends, even if exhaustion stops the shot.
TurnResult do_fire_command()
{
    Character& player = cdata.player();
    if (!find_enemy_target(player, false))
    {
        return TurnResult::pc_turn_no_advance;
    }
    Character& target = cdata[player.enemy_id];
    // A target that is not hostile needs the player's consent, asked before the equipment is
    // checked.
    if (target.relationship >= 0 && !prompt_really_attack(target))
    {
        return TurnResult::pc_turn_no_advance;
    }
    const auto check = can_do_ranged_attack(player);
    if (check.result != 1)
    {
        // Only -1, -2 and -3 can arrive here, so the last text covers -3, ammunition of the wrong
        // skill.
        const char* key = check.result == -1 ? "core.action.ranged.equip.need_weapon"
            : check.result == -2             ? "core.action.ranged.equip.need_ammo"
                                             : "core.action.ranged.equip.wrong_ammo";
        Message::instance().no_repeat = true;
        say(i18n::s.get(key));
        update_screen();
        return TurnResult::pc_turn_no_advance;
    }
    do_ranged_attack(player, target, check.weapon, check.ammo);
    return TurnResult::turn_end;
}

} // namespace quarn
