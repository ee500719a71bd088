/*
 * Gives characters their starting skills and resistances, teaches new skills, moves potential and
 * karma, and unlocks player actions at skill thresholds. chara_init_common_skills writes the
 * resistances itself and sends the other ids through chara_init_skill, which adds to what the
 * skill already holds. chara_gain_skill works through modify_potential and refreshes the character
 * only when a skill is newly learned. modify_karma announces a change before it stores it.
 */
#include <algorithm>

#include "game/chara/conditions.hpp"
#include "app/random.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions_detail.hpp"
#include "game/combat/formulas_skill.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

constexpr int max_skill_level = 2000;
constexpr int color_green = 2;
constexpr int color_orange = 5;
constexpr int color_purple = 8;

void say_skill_gained(const char* ability)
{
    conditions_detail::say(
        i18n::s.get(
            "core.skill.gained",
            i18n::s.get_data_text("core.ability", ability, "name")),
        color_orange);
}

} // namespace



// Level and potential are added to the present values, so a second call for the same id stacks on
// the first.
void chara_init_skill(Character& c, int id, int initial_level)
{
    auto& ability = c.skills[id];
    const int level = c.level;
    // Worked out before the base level changes, because it depends on whether the skill was
    // already known.
    const int p = calc_initial_skill_base_potential(
        id, ability.base_level != 0, initial_level);
    int gain = 0;
    int potential = 100;
    // These ids take initial_level unscaled by the character's level and add a flat 100 potential.
    if (id == 2 || id == 3 || id == 19)
    {
        gain = initial_level;
    }
    else
    {
        gain = id == 18 ? calc_initial_skill_level_speed(initial_level, level)
                        : calc_initial_skill_level(initial_level, level, p);
        potential = calc_initial_skill_decayed_potential(level, p);
        if (potential <= 0)
        {
            potential = 1;
        }
    }
    // Trims the gain to the room left: from base level 1990 a gain of 30 becomes 10.
    if (ability.base_level + gain > max_skill_level)
    {
        gain = max_skill_level - ability.base_level;
    }
    // A base level already above the cap makes the trimmed gain negative; raising it to 0 keeps
    // the level from being lowered.
    gain = std::max(gain, 0);
    ability.base_level += gain;
    ability.potential += potential;
}



void chara_init_common_skills(Character& c)
{
    // Unlike the skills below, resistances are overwritten, with no experience or potential left.
    for (int id = 50; id <= 60; ++id)
    {
        auto& resistance = c.skills[id];
        const int value =
            calc_initial_resistance_level(c, resistance.level, id);
        resistance.base_level = std::clamp(value, 1, max_skill_level);
        resistance.experience = 0;
        resistance.potential = 0;
    }
    for (const int id :
         {100, 101, 103, 102, 104, 105, 107, 108, 111, 109, 173, 154, 155,
          106, 157, 181, 171, 170, 169})
    {
        chara_init_skill(c, id, 4);
    }
    chara_init_skill(c, 168, 3);
    chara_init_skill(c, 19, 50);
}



void chara_gain_skill(Character& c, int id, int initial_level, int spell_stock)
{
    // Only the player keeps a stock of spells, held at id - 400, so id 405 uses entry 5. The stock
    // grows even when the spell is already known.
    if (id >= 400 && c.is_player())
    {
        spell(static_cast<std::size_t>(id - 400)) += spell_stock;
        modify_potential(c, id, 1);
    }
    auto& ability = c.skills[id];
    // A known skill ignores initial_level and skips the refresh; below id 400 it gains 20
    // potential instead.
    if (ability.base_level != 0)
    {
        if (id < 400)
        {
            modify_potential(c, id, 20);
        }
        return;
    }
    // For the player's new spell this is the second raise: from 0, the first call's lower bound
    // gives 2, and this one makes it 202.
    modify_potential(c, id, id >= 400 ? 200 : 50);
    ability.base_level = std::clamp(initial_level, 1, max_skill_level);
    chara_refresh(c);
}



int randskill()
{
    return rnd(40) + 150;
}

int randattb()
{
    return rnd(8) + 10;
}



// An spact entry also records that the action was granted, so calling this again repeats no
// message.
void gain_special_action()
{
    const auto& skills = cdata.player().skills;
    if (skills.base_level(174) > 15)
    {
        if (spact(29) == 0)
        {
            spact(29) = 1;
            say_skill_gained("core.draw_charge");
        }
        if (spact(30) == 0)
        {
            spact(30) = 1;
            say_skill_gained("core.fill_charge");
        }
    }
    if (skills.base_level(152) > 15 && spact(31) == 0)
    {
        spact(31) = 1;
        say_skill_gained("core.swarm");
    }
}



void modify_potential(Character& c, int id, int delta)
{
    auto& ability = c.skills[id];
    ability.potential = std::clamp(ability.potential + delta, 2, 400);
}



void modify_karma(Character& c, int delta)
{
    const bool lawful = trait(162) != 0;
    const bool wicked = trait(169) != 0;
    // Division drops the fraction: a loss of 10 becomes 7, and a loss of 1 becomes 0 and ends here
    // without a message.
    if (lawful && delta < 0)
    {
        delta = delta * 75 / 100;
        if (delta == 0)
        {
            return;
        }
    }
    // Runs on the already reduced loss when both traits are present: 10 becomes 7, then 10 again.
    if (wicked && delta < 0)
    {
        delta = delta * 150 / 100;
    }
    conditions_detail::say(
        i18n::s.get("core.chara_status.karma.changed", delta),
        delta >= 0 ? color_orange : color_purple);
    // Both tests need the old value still in c.karma. Exactly -30 is not criminal: from -28 a loss
    // of 5 crosses the line, while a further loss from -33 says nothing new.
    constexpr int criminal_below = -30;
    if (delta > 0 && c.karma < criminal_below &&
        c.karma + delta >= criminal_below)
    {
        conditions_detail::say(
            i18n::s.get("core.chara_status.karma.you_are_no_longer_criminal"),
            color_green);
    }
    else if (
        delta < 0 && c.karma >= criminal_below &&
        c.karma + delta < criminal_below)
    {
        conditions_detail::say(
            i18n::s.get("core.chara_status.karma.you_are_criminal_now"),
            color_purple);
        go_hostile();
    }
    // The ceiling is 0 with trait 162 alone, 40 with trait 169 alone, and 20 with both or neither.
    int upper = 20;
    if (lawful && !wicked)
    {
        upper = 0;
    }
    else if (wicked && !lawful)
    {
        upper = 40;
    }
    c.karma = std::clamp(c.karma + delta, -100, upper);
}

} // namespace quarn
