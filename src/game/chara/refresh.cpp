/*
 * Rebuilds a character's working values from scratch: ability levels, flags, defence, attack
 * bonuses and the limits of HP, MP and SP. chara_refresh drives it: it puts levels back to base,
 * clears the derived fields, then layers on equipment, attribute adjustments, the player's god and
 * traits, combat style, pools and buffs. The helpers mostly add to fields, so the resets must come
 * first or bonuses would pile up from one refresh to the next. Part of the result lives outside
 * the Character, in attacknum and game_data. The player's burden is recomputed as well, whoever is
 * being refreshed.
 */
#include <algorithm>
#include <cmath>

#include "game/god/god.hpp"
#include "game/chara/traits.hpp"
#include "game/chara/conditions.hpp"
#include "database/buff_db.hpp"
#include "database/character_db.hpp"
#include "game/lua/lua_events.hpp"
#include "game/chara/chara.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "ui/input_prompts.hpp"
#include "lua_env/export_manager.hpp"
#include "lua_env/handle_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "text/look_texts.hpp"
#include "text/random_title.hpp"

namespace quarn
{

namespace
{

// A kind whose values are its own: its flags survive the refresh.
constexpr CharaId kind_with_own_values = 343;
constexpr int shield_skill = 168;
constexpr int hand_body_part = 5;
constexpr int max_trait_id = 216;

int isqrt(int value)
{
    return static_cast<int>(std::sqrt(static_cast<double>(value)));
}

// Enchantments on the player's gear write to several of these shared values, so they return to
// their defaults only when the player is refreshed; a reset for another character would wipe what
// that gear gave.
void reset_player_world_values()
{
    game_data.travel_speed_bonus = 0;
    game_data.ether_wind_protection = 0;
    game_data.ether_disease_speed = 0;
    game_data.bad_weather_protection = 0;
    game_data.hears_god = 0;
    game_data.sees_npc_religion = 0;
    game_data.view_light_level = 70;
}

void rebuild_flags(Character& c)
{
    if (!c.is_player())
    {
        if (c.legacy_id == kind_with_own_values)
        {
            return;
        }
        // A character of no kind loses its refreshed flags.
        c.clear_flags();
        if (const auto* kind = the_character_db[c.legacy_id])
        {
            // Flags from first_persistent_flag onwards are not taken from the kind.
            for (int bit = 0; bit < Character::first_persistent_flag; ++bit)
            {
                c.flags[static_cast<std::size_t>(bit)] =
                    kind->flags[static_cast<std::size_t>(bit)];
            }
        }
        return;
    }
    c.clear_flags();
    // With trait 161, gear weighing 1000 or more comes off, and item and slot are unlinked
    // together so that neither still refers to the other. This happens before apply_equipment, so
    // the dropped pieces add no weight or bonus.
    if (trait(161) != 0)
    {
        for (auto& slot : c.equipment_slots)
        {
            if (slot.equipment && slot.equipment->weight >= 1000)
            {
                slot.equipment->body_part = 0;
                slot.equipment = nullptr;
            }
        }
    }
}

void reset_derived_values(Character& c)
{
    std::fill(c.growth_buffs.begin(), c.growth_buffs.end(), 0);
    c.combat_style = 0;
    c.pv = 0;
    c.dv = 0;
    c.hit_bonus = 0;
    c.damage_bonus = 0;
    // A global, not a field: it must be zero before apply_equipment counts hand weapons, or the
    // count of the character refreshed before would decide this one's combat style.
    attacknum = 0;
    c.pierce_rate = 0;
    c.critical_rate = 0;
    c.equipment_weight = 0;
    c.curse_power = 0;
    c.extra_attack = 0;
    c.extra_shot = 0;
    c.decrease_physical_damage = 0;
    c.nullify_damage = 0;
    c.counterattack_damage = 0;
}

// Ids below 10000 are single effects; the ranges above carry an ability id plus an offset, so
// 10018 acts on ability 18. Amounts use integer division: id 29 at power 100 gives 100 / 50 + 1 =
// 3 levels of ability 18 and, for the player, 100 / 8 = 12 travel speed. An id that matches
// nothing has no effect.
void apply_enchantment(Character& c, int id, int power)
{
    const bool player = c.is_player();
    auto flag = [&](CharaFlag f) { c.set_flag(f); };
    switch (id)
    {
    case 21:
    case 45:
    case 46:
    case 47: flag(CharaFlag::has_cursed_equipments); return;
    case 23: flag(CharaFlag::is_immune_to_blindness); return;
    case 24: flag(CharaFlag::is_immune_to_paralyzation); return;
    case 25: flag(CharaFlag::is_immune_to_confusion); return;
    case 26: flag(CharaFlag::is_immune_to_fear); return;
    case 27: flag(CharaFlag::is_immune_to_sleep); return;
    case 28: flag(CharaFlag::is_immune_to_poison); return;
    case 29:
        c.skills[18].level += power / 50 + 1;
        if (player)
            game_data.travel_speed_bonus += power / 8;
        return;
    case 30:
        if (player)
            game_data.ether_wind_protection = 1;
        return;
    case 31:
        if (player)
            game_data.bad_weather_protection = 1;
        return;
    case 32: flag(CharaFlag::is_floating); return;
    case 35: flag(CharaFlag::can_see_invisible); return;
    case 39: c.pierce_rate += power / 50; return;
    case 41: flag(CharaFlag::is_protected_from_thieves); return;
    case 42: flag(CharaFlag::can_digest_rotten_food); return;
    case 44: c.critical_rate += power / 50; return;
    case 50: c.extra_attack += power / 15; return;
    // Assigned, not added: several of these still give 100.
    case 51: c.extra_shot = 100; return;
    case 52: c.decrease_physical_damage += power / 40 + 5; return;
    case 53: c.nullify_damage += power / 60 + 3; return;
    case 54: c.counterattack_damage += power / 5; return;
    case 55: flag(CharaFlag::cures_bleeding_quickly); return;
    case 56:
        if (player)
            game_data.hears_god = 1;
        return;
    case 59:
        if (player)
            game_data.sees_npc_religion = 1;
        return;
    default: break;
    }
    if (id >= 10000 && id < 20000)
    {
        // The id without its offset must stay below 600, since SkillData throws std::out_of_range
        // beyond that.
        c.skills[id - 10000].level += power / 50 + 1;
    }
    else if (id >= 20000 && id < 30000)
    {
        auto& ability = c.skills[id - 20000];
        ability.level += power / 2;
        // A negative power can push the level below zero, which becomes 1; a level of exactly 0
        // stays 0.
        if (ability.level < 0)
            ability.level = 1;
    }
    else if (id >= 30000 && id < 40000)
    {
        auto& ability = c.skills[id - 30000];
        // Strengthens an ability the character has learned; with a base level of 0 nothing is
        // granted.
        if (ability.base_level != 0)
        {
            ability.level += power / 50 + 1;
            if (ability.level <= 0)
                ability.level = 1;
        }
    }
}

void apply_equipment(Character& c)
{
    for (const auto& slot : c.equipment_slots)
    {
        if (!slot.equipment)
        {
            continue;
        }
        const Item& item = *slot.equipment.operator->();
        c.equipment_weight += item.weight;
        if (item.skill == shield_skill)
        {
            c.combat_style |= 1;
        }
        c.dv += item.dv;
        c.pv += item.pv;
        // An item without dice passes on its hit and damage bonuses, and blessing and enhancement
        // count double as PV: blessed +3 gives 2 * (1 + 3) = 8. An item with dice gives none of
        // this and counts as one attack when it sits in a hand slot.
        if (item.dice_x == 0)
        {
            c.hit_bonus += item.hit_bonus;
            c.damage_bonus += item.damage_bonus;
            const int blessed = item.curse_state == CurseState::blessed ? 1 : 0;
            c.pv += 2 * (blessed + item.enhancement);
        }
        else if (slot.type == hand_body_part)
        {
            ++attacknum;
        }
        if (item.curse_state == CurseState::cursed)
        {
            c.curse_power += 20;
        }
        else if (item.curse_state == CurseState::doomed)
        {
            c.curse_power += 100;
        }
        if (item.material == 8 && c.is_player())
        {
            game_data.ether_disease_speed += 5;
        }
        for (const auto& enchantment : item.enchantments)
        {
            // The first id of 0 ends the list; entries after it are not read.
            if (enchantment.id == 0)
            {
                break;
            }
            apply_enchantment(c, enchantment.id, enchantment.power);
        }
    }
}

// Must run right after apply_equipment, while levels differ from base only by what gear gave. It
// overwrites the scratch character's levels with this character's base levels.
void report_equipment_bonus(Character& c)
{
    buff(0) += "\n<title1>◆ 装備による能力の修正<def>\n";
    auto& scratch = cdata[CData::scratch_slot];
    for (int i = 0; i < SkillData::ability_count; ++i)
    {
        scratch.skills[i].level = c.skills[i].base_level;
        const int bonus = c.skills[i].level - c.skills[i].base_level;
        if (bonus != 0)
        {
            cnvbonus(i, bonus);
        }
    }
}

void apply_attribute_adjustments(Character& c)
{
    for (int id = 10; id <= 19; ++id)
    {
        auto& ability = c.skills[id];
        auto& a = c.attr_adjs.at(static_cast<std::size_t>(id - 10));
        // From miracle quality up, a nonzero adjustment is raised to at least a fifth of the base
        // level, and the stored value changes too: at base 100, -30 becomes 20.
        if (static_cast<int>(c.quality) >= static_cast<int>(Quality::miracle) &&
            a != 0 && a < ability.base_level / 5)
        {
            a = ability.base_level / 5;
        }
        ability.level += a;
        if (ability.level < 1)
        {
            ability.level = 1;
        }
    }
}

void apply_player_blessings(Character& c)
{
    god_apply_blessing(c);
    for (int i = 0; i <= max_trait_id; ++i)
    {
        if (trait(static_cast<std::size_t>(i)) != 0)
        {
            trait_get_info(1, i);
        }
    }
}

// Bit 1 means a shield, 2 one hand weapon, 4 two or more; a shield excludes the other two however
// many weapons are held. The shield skill scales positive PV: level 25 gives 5 * 2 + 120 = 130
// percent, so 50 PV becomes 65.
void apply_combat_style(Character& c)
{
    if ((c.combat_style & 1) != 0)
    {
        if (c.pv > 0)
        {
            c.pv = c.pv * (isqrt(c.skills.level(shield_skill)) * 2 + 120) / 100;
        }
    }
    else if (attacknum == 1)
    {
        c.combat_style |= 2;
    }
    else if (attacknum >= 2)
    {
        c.combat_style |= 4;
    }
}

void compute_pools(Character& c)
{
    const auto& s = c.skills;
    const int l = c.level;
    // With level 10 and abilities 14, 15 and 16 at 10, this is 10 + (10 + 20 + 3) * 10 / 25 = 23,
    // which ability 3 then scales as a percentage.
    const int mana = std::clamp(
        s.level(16) + (s.level(15) + 2 * s.level(16) + s.level(14) / 3) * l / 25,
        1,
        1000000);
    c.max_mp = std::max(mana * s.level(3) / 100, 1);
    const int life = std::clamp(
        s.level(11) + (s.level(15) / 3 + s.level(10) + 2 * s.level(11)) * l / 25,
        1,
        1000000);
    c.max_hp = std::max(life * s.level(2) / 100 + 5, 1);
    c.max_sp = (s.level(15) + s.level(11)) / 5 + trait(24) * 8 + 100;
    // Global characters stop here with 10 extra HP; the DV and PV formulas and the quality
    // multipliers below are for the others.
    if (c.is_global())
    {
        c.max_hp += 10;
        return;
    }
    // The gear's sum is folded into a formula: level 10, correction 100 and 20 DV from gear give 5
    // + 100 + 20 - 100 = 25.
    c.dv = l / 2 + c.dv_correction + c.dv * c.dv_correction / 100 - 100;
    c.pv = l + (l / 2 + c.pv + c.pv_correction / 25) * c.pv_correction / 100;
    if (c.quality == Quality::great)
    {
        c.max_hp = c.max_hp * 3 / 2;
    }
    else if (static_cast<int>(c.quality) >= static_cast<int>(Quality::miracle))
    {
        c.max_hp *= 5;
    }
}

// Comes after compute_pools, so the pool formulas have already read the ability levels before a
// buff is applied.
void apply_buffs(Character& c)
{
    for (const auto& b : c.buffs)
    {
        if (b.id == 0)
        {
            break;
        }
        if (const auto* data = the_buff_db[b.id])
        {
            buff_apply(c, data->id, b.power);
        }
    }
}

void compute_player_burden()
{
    auto& pc = cdata.player();
    const int w = std::clamp(inv_weight(g_inv.pc()), 0, 20000000);
    // The product needs 64 bits: at the clamp of 20000000, a factor of 120 gives 2400000000, more
    // than an int holds.
    pc.inventory_weight = static_cast<int>(
        static_cast<long long>(100 + trait(205) * 20 - trait(201) * 10) * w /
        100);
    const auto& s = pc.skills;
    pc.max_inventory_weight =
        s.level(153) * 2000 + s.level(10) * 500 + s.level(11) * 250 + 45000;
    game_data.cargo_weight = inv_cargo_weight(g_inv.pc());
    const int max = pc.max_inventory_weight;
    const int carried = pc.inventory_weight;
    // Tested from heaviest to lightest, so the first match wins. With a maximum of 52500, state 1
    // starts above 26250, 2 above 39375, 3 above 52500 and 4 above 105000.
    if (carried > max * 2)
        pc.burden_state = 4;
    else if (carried > max)
        pc.burden_state = 3;
    else if (carried > max / 4 * 3)
        pc.burden_state = 2;
    else if (carried > max / 2)
        pc.burden_state = 1;
    else
        pc.burden_state = 0;
    refresh_speed(pc);
}

} // namespace

void refresh_burden_state()
{
    compute_player_burden();
}



void chara_refresh(Character& c)
{
    if (c.is_player())
    {
        reset_player_world_values();
    }
    for (auto& ability : c.skills.records())
    {
        ability.level = ability.base_level;
    }
    rebuild_flags(c);
    reset_derived_values(c);
    apply_equipment(c);
    if (refreshmode == 1)
    {
        report_equipment_bonus(c);
    }
    apply_attribute_adjustments(c);
    if (c.is_player())
    {
        apply_player_blessings(c);
    }
    apply_combat_style(c);
    compute_pools(c);
    apply_buffs(c);
    // Read after the buffs, so the current skill level counts: level 100 gives 10 * 3 / 2 + 4 =
    // 19.
    if ((c.combat_style & 4) != 0)
    {
        c.extra_attack += isqrt(c.skills.level(166)) * 3 / 2 + 4;
    }
    if (const int a186 = c.skills.level(186); a186 != 0)
    {
        c.critical_rate += isqrt(a186) + 2;
    }
    // Critical rate is capped at 30 and each point above it becomes 2 hit bonus: 40 leaves 30 and
    // adds 20. This must follow the last step that raises the rate.
    if (c.critical_rate > 30)
    {
        c.hit_bonus += c.critical_rate * 2 - 60;
        c.critical_rate = 30;
    }
    refresh_burden_state();
    refresh_speed(c);
    // Cleared before the event goes out, so listeners find the values finished and the flag
    // already down.
    c.set_flag(CharaFlag::needs_refreshing_status, false);
    lua::events().character_event(seams::character_refreshed_event, c);
}


} // namespace quarn
