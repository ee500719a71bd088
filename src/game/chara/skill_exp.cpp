/*
 * Turns experience into ability levels. The chara_gain_exp_ functions choose an ability and an
 * amount, then hand them to chara_gain_skill_exp, which also trains the related attribute and
 * scales gains by potential and level. chara_gain_fixed_skill_exp skips that scaling. Both end in
 * apply_skill_exp, which changes the level in steps of 1000 and keeps the remainder. A level
 * change leads to chara_refresh, since current levels are derived from base levels.
 */
#include <algorithm>
#include <cstdlib>

#include "app/random.hpp"
#include "database/ability_db.hpp"
#include "game/chara/chara.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/conditions_detail.hpp"
#include "ui/input_prompts.hpp"
#include "text/look_texts.hpp"
#include "game/combat/formulas_skill.hpp"
#include "game/state/game_data.hpp"
#include "game/map/fov.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

namespace
{

constexpr int max_skill_level = 2000;
// As a character_divisor, this value means that the gain brings no character experience.
constexpr int no_character_exp = 1000;
constexpr int color_none = 0;
constexpr int color_green = 2;
constexpr int color_red = 3;
// A map where every gain is a fifth.
constexpr int map_of_slow_growth = 35;

enum class Announce
{
    holding_input, // the scaled gain: input is held on a change
    plain, // the fixed gain: no hold, and a level loss only for the party
};

void print_change(const Character& c, int id, bool rose, int color)
{
    const auto line = txtskillchange(c, id, rose);
    if (!line.empty())
    {
        conditions_detail::say(line, color);
    }
}

void hold()
{
    input_halt_input(HaltInput::alert);
}

// Adds `total` (the gain plus the experience held) to the ability, with the
// level changes, messages and refresh that go with whole thousands.
void apply_skill_exp(Character& c, int id, int total, Announce announce)
{
    auto& ability = c.skills[id];
    const int b = ability.base_level;
    int p = ability.potential;
    if (total >= 0 && total < 1000)
    {
        ability.base_level = std::clamp(b, 0, max_skill_level);
        ability.experience = total;
        return;
    }
    if (total >= 1000)
    {
        // A total of 2350 gives 2 levels and leaves 350.
        const int n = total / 1000;
        ability.experience = total % 1000;
        for (int i = 0; i < n; ++i)
        {
            // Potential is recalculated once for each level gained and held at 1 or more, because
            // 0 would stop the ability from gaining again.
            p = std::max(1, calc_potential_on_loss(p));
        }
        ability.base_level = std::clamp(b + n, 0, max_skill_level);
        ability.potential = p;
        if (is_in_fov(c))
        {
            // Others in view get a plain message; the sound, the colour and the held input are for
            // the player and allies.
            int color = color_none;
            if (c.is_player_or_ally())
            {
                snd("core.ding3");
                color = color_green;
                if (announce == Announce::holding_input)
                {
                    hold();
                }
            }
            print_change(c, id, true, color);
        }
        chara_refresh(c);
        return;
    }
    // Rounds up, so that the remainder lands in 0 to 999: a total of -250 costs 1 level and leaves
    // 750, and -1000 costs 1 and leaves 0.
    int n = (-total + 999) / 1000;
    const int rest = total + n * 1000;
    // Level 1 is the floor for losses: here the experience just drops to 0.
    if (b <= 1)
    {
        ability.experience = 0;
    }
    else
    {
        // Keeps at least level 1. From level 2, a total of -2500 asks for 3 levels but takes 1,
        // and the remainder of 500 is kept.
        n = std::min(n, b - 1);
        ability.base_level = std::min(std::max(b - n, 0), max_skill_level);
        ability.experience = rest;
        for (int i = 0; i < n; ++i)
        {
            p = std::min(400, calc_potential_on_gain(p));
        }
        ability.potential = p;
        if (is_in_fov(c) && n > 0 && c.is_player_or_ally())
        {
            if (announce == Announce::holding_input)
            {
                hold();
            }
            print_change(c, id, false, color_red);
        }
    }
    chara_refresh(c);
}

} // namespace



// An ability that is not learned gets nothing, and neither does its attribute. Losses skip the
// scaling by potential but still pass through the related attribute and the slow map.
void chara_gain_skill_exp(
    Character& c,
    int id,
    int amount,
    int attribute_divisor,
    int character_divisor)
{
    if (amount == 0 || c.skills.base_level(id) == 0)
    {
        return;
    }
    if (const auto* data = the_ability_db[id])
    {
        // Runs before the potential check, so a skill that cannot grow still trains its attribute.
        // The recursion ends at an ability with no related attribute.
        if (const int related = data->related_basic_attribute; related != 0)
        {
            chara_gain_skill_exp(
                c,
                related,
                calc_skill_related_attribute_exp(amount, attribute_divisor));
        }
    }
    const auto& ability = c.skills[id];
    if (ability.potential == 0)
    {
        return;
    }
    int exp = amount;
    if (amount > 0)
    {
        const int b = ability.base_level;
        exp = calc_base_skill_exp_gained(amount, ability.potential, b);
        if (id >= 10 && id <= 19)
        {
            exp = calc_boosted_skill_exp_gained(
                exp, c.growth_buffs.at(static_cast<std::size_t>(id - 10)));
        }
        // A gain scaled down to nothing still has a chance to count as 1: certain below level 10,
        // and one in six at level 50, where rnd(6) must yield 0.
        if (exp == 0)
        {
            if (b >= 10 && rnd(b / 10 + 1) != 0)
            {
                return;
            }
            exp = 1;
        }
    }
    if (game_data.current_map == map_of_slow_growth)
    {
        // Integer division, so a gain below 5 becomes 0 here; losses shrink as well.
        exp /= 5;
    }
    // Attributes and resistances, with ids below 100, bring no character experience.
    if (character_divisor != no_character_exp && id >= 100 && exp > 0)
    {
        const int gained =
            calc_chara_exp_from_skill_exp(c, exp, character_divisor);
        c.experience += gained;
        if (c.is_player())
        {
            game_data.sleep_experience += gained;
        }
    }
    apply_skill_exp(c, id, exp + ability.experience, Announce::holding_input);
}



// Adds the amount as given, without training an attribute or giving character experience. Unlike
// the scaled gain, it does not require a learned ability, only a nonzero potential.
void chara_gain_fixed_skill_exp(Character& c, int id, int amount)
{
    const auto& ability = c.skills[id];
    if (ability.potential == 0)
    {
        return;
    }
    apply_skill_exp(c, id, amount + ability.experience, Announce::plain);
}



void chara_gain_exp_digging(Character& c)
{
    chara_gain_skill_exp(c, 163, 100);
}

void chara_gain_exp_literacy(Character& c)
{
    chara_gain_skill_exp(c, 150, 15, 10, 100);
}

void chara_gain_exp_negotiation(Character& c, int gold)
{
    const int n = c.skills.level(156);
    // Deals below a threshold that depends on the current skill level teach nothing.
    if (gold < calc_exp_gain_negotiation_gold_threshold(n))
    {
        return;
    }
    chara_gain_skill_exp(c, 156, calc_exp_gain_negotiation(gold, n), 10);
}

void chara_gain_exp_lock_picking(Character& c)
{
    chara_gain_skill_exp(c, 158, 100);
}

void chara_gain_exp_detection(Character& c)
{
    chara_gain_skill_exp(
        c, 159, calc_exp_gain_detection(game_data.current_dungeon_level));
}

// The spell itself improves for the player alone, while skill 172 is trained for whoever casts. An
// unknown spell counts as cost 0.
void chara_gain_exp_casting(Character& c, int spell_id)
{
    const auto* data = the_ability_db[spell_id];
    const int cost = data ? data->cost : 0;
    if (c.is_player())
    {
        chara_gain_skill_exp(c, spell_id, calc_spell_exp_gain(cost), 4, 5);
    }
    chara_gain_skill_exp(c, 172, calc_exp_gain_casting(cost), 5);
}

void chara_gain_exp_mana_capacity(Character& c)
{
    chara_gain_skill_exp(c, 164, calc_exp_gain_mana_capacity(c));
}

void chara_gain_exp_healing_and_meditation(Character& c)
{
    // Here 1000 is the attribute divisor, not the marker that switches off character experience.
    chara_gain_skill_exp(c, 154, calc_exp_gain_healing(c), 1000);
    chara_gain_skill_exp(c, 155, calc_exp_gain_meditation(c), 1000);
}

void chara_gain_exp_stealth(Character& c)
{
    // The last argument is the no_character_exp value, so stealth trains without raising the
    // character's own experience; weight lifting does the same.
    chara_gain_skill_exp(c, 157, calc_exp_gain_stealth(), 0, 1000);
}

void chara_gain_exp_investing(Character& c)
{
    chara_gain_skill_exp(c, 160, 600);
}

void chara_gain_exp_weight_lifting(Character& c)
{
    chara_gain_skill_exp(c, 153, calc_exp_gain_weight_lifting(c), 0, 1000);
}

void chara_gain_exp_magic_device(Character& c)
{
    if (c.is_player())
    {
        chara_gain_skill_exp(c, 174, 40);
    }
}

void chara_gain_exp_fishing(Character& c)
{
    chara_gain_skill_exp(c, 185, 100);
}

void chara_gain_exp_memorization(Character& c, int spell_id)
{
    // An unknown spell counts as difficulty 0.
    const auto* data = the_ability_db[spell_id];
    chara_gain_skill_exp(
        c, 165, calc_exp_gain_memorization(data ? data->difficulty : 0));
}

void chara_gain_exp_crafting(Character& c, int skill, int difficulty)
{
    chara_gain_skill_exp(c, skill, calc_exp_gain_crafting(difficulty));
}

void chara_gain_exp_disarm_trap(Character& c)
{
    chara_gain_skill_exp(c, 175, 50);
}

} // namespace quarn
