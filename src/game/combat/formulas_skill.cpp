/*
 * Computes how skills and potentials grow and what experience actions earn, and returns each
 * result without changing the character passed in. Plain integer division drops fractions, so
 * small inputs can come to 0. Stealth and weight lifting on the world map, and character
 * experience, draw random numbers, so calling them moves the random sequence. Healing and
 * meditation share one helper.
 */
#include "game/combat/formulas_skill.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "app/enums.hpp"
#include "game/map/map_data.hpp"

namespace quarn
{

namespace
{

bool on_world_map()
{
    return map_data.type == static_cast<int>(MapType::world_map);
}

// 0 with a full pool; skill / 5 + 5 while the skill is below its attribute.
int pool_recovery_exp(
    const Character& c,
    int value,
    int max,
    int skill,
    int attribute)
{
    if (value == max)
    {
        return 0;
    }
    // A skill of 12 under an attribute of 20 earns 12 / 5 + 5 = 7; once it reaches the attribute,
    // recovery trains it no further.
    const int h = c.skills.level(skill);
    return h < c.skills.level(attribute) ? h / 5 + 5 : 0;
}

} // namespace



int calc_base_skill_exp_gained(int amount, int potential, int level)
{
    return amount * potential / (level * 15 + 100);
}

int calc_boosted_skill_exp_gained(int exp, int buff)
{
    return buff > 0 ? exp * (buff + 100) / 100 : exp;
}

int calc_chara_exp_from_skill_exp(const Character& c, int exp, int divisor)
{
    // The product is taken in double because exp times the required experience could overflow an
    // int.
    const auto a = static_cast<int>(static_cast<double>(exp) *
        c.required_experience / 1000.0 / (divisor + c.level));
    return rnd_capped(a + 1) + rnd(2);
}

int calc_skill_related_attribute_exp(int amount, int divisor)
{
    return amount / (divisor + 2);
}

int calc_potential_on_gain(int potential)
{
    // The added 1 lets small potentials grow despite the cut: 5 becomes 5.5, then 5, then 6.
    return static_cast<int>(potential * 1.1) + 1;
}

int calc_potential_on_loss(int potential)
{
    return static_cast<int>(potential * 0.9);
}

int calc_initial_skill_base_potential(int id, bool known, int initial)
{
    if (id >= 100)
    {
        return initial * 5 + (known ? 50 : 100);
    }
    return std::min(initial * 20, 400);
}

int calc_initial_skill_level(int initial, int level, int potential)
{
    return initial + level / 3 + level * potential * potential / 45000;
}

int calc_initial_skill_level_speed(int initial, int level)
{
    return initial * (level * 2 + 100) / 100;
}

int calc_initial_skill_decayed_potential(int level, int potential)
{
    if (level < 2)
    {
        return potential;
    }
    // The constant is minus the natural logarithm of 0.9. Potential 100 at level 10 falls to 34.
    return static_cast<int>(
        potential * std::exp(-0.10536051565782628 * level));
}

int calc_initial_resistance_level(const Character& c, int value, int id)
{
    if (c.is_player())
    {
        return 100;
    }
    // Level 10 gives 136, and the cap of 300 is reached at level 51. A value of 0 takes this
    // number, 100 to 499 adds it, and 1 to 99 or 500 and above stay as given.
    const int f = std::min(c.level * 4 + 96, 300);
    int result = value;
    if (value == 0)
    {
        result = f;
    }
    else if (value >= 100 && value < 500)
    {
        result = value + f;
    }
    if (id == 60 && result < 500)
    {
        result = 100;
    }
    return result;
}

int calc_exp_gain_negotiation_gold_threshold(int negotiation_level)
{
    return (negotiation_level + 10) * (negotiation_level + 10);
}

int calc_exp_gain_negotiation(int gold, int negotiation_level)
{
    // Widened before squaring, since 50000 gold already exceeds an int when squared. The clamp
    // then makes the cast back fit.
    const long long g = gold;
    const long long amount = g * g / (negotiation_level * 5 + 10);
    return static_cast<int>(std::clamp(amount, 10LL, 1000LL));
}

int calc_exp_gain_detection(int dungeon_level)
{
    return dungeon_level * 2 + 20;
}

int calc_spell_exp_gain(int cost)
{
    return cost * 4 + 20;
}

int calc_exp_gain_casting(int cost)
{
    return cost + 10;
}

int calc_exp_gain_mana_capacity(const Character& c)
{
    // Mana below zero counts by its distance from zero: -20 of 99 gives 4000 / 100 = 40. The 1
    // avoids dividing by zero at a maximum of 0.
    return std::abs(c.mp) * 200 / (c.max_mp + 1);
}

int calc_exp_gain_healing(const Character& c)
{
    return pool_recovery_exp(c, c.hp, c.max_hp, 154, 11);
}

int calc_exp_gain_meditation(const Character& c)
{
    return pool_recovery_exp(c, c.mp, c.max_mp, 155, 16);
}

int calc_exp_gain_stealth()
{
    if (on_world_map())
    {
        return rnd(20) == 0 ? 2 : 0;
    }
    return 2;
}

int calc_exp_gain_weight_lifting(const Character& c)
{
    if (c.burden_state == 0)
    {
        return 0;
    }
    if (on_world_map())
    {
        return rnd(20) == 0 ? 4 : 0;
    }
    return 4;
}

int calc_exp_gain_memorization(int difficulty)
{
    return difficulty / 5 + 10;
}

int calc_exp_gain_crafting(int difficulty)
{
    return difficulty * 20 + 50;
}

} // namespace quarn
