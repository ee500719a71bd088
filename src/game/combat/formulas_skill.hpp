#pragma once

// Formulas of skill growth and of the experience that actions hand to
// skills: pure integer arithmetic over their arguments, except where a
// comment names a random draw. The character subsystem's skill code calls
// them; nothing here changes a record.

namespace quarn
{

class Character;

/// amount * potential / (level * 15 + 100).
int calc_base_skill_exp_gained(int amount, int potential, int level);

/// exp * (buff + 100) / 100 when buff > 0, else exp.
int calc_boosted_skill_exp_gained(int exp, int buff);

/// Character experience from a skill gain: with a = trunc(exp *
/// required_experience / 1000.0 / (divisor + level)), rnd(min(a + 1, 32768))
/// + rnd(2).
int calc_chara_exp_from_skill_exp(const Character& c, int exp, int divisor);

/// What the related attribute receives: amount / (divisor + 2).
int calc_skill_related_attribute_exp(int amount, int divisor);

/// Potential after a level lost: trunc(p * 1.1) + 1.
int calc_potential_on_gain(int potential);

/// Potential after a level gained: trunc(p * 0.9).
int calc_potential_on_loss(int potential);

/// Starting potential of an ability: for skills (id 100 and above)
/// initial * 5 + 50 when already known, + 100 when not; for the others
/// min(initial * 20, 400).
int calc_initial_skill_base_potential(int id, bool known, int initial);

/// initial + level / 3 + level * potential * potential / 45000.
int calc_initial_skill_level(int initial, int level, int potential);

/// Speed: initial * (level * 2 + 100) / 100.
int calc_initial_skill_level_speed(int initial, int level);

/// potential when level < 2, else trunc(potential * 0.9 ^ level).
int calc_initial_skill_decayed_potential(int level, int potential);

/// Starting resistance level from the kind's value (see the skill code).
int calc_initial_resistance_level(const Character& c, int value, int id);

/// Negotiation: nothing below (N + 10)^2 gold; above it gold^2 / (N * 5 +
/// 10) clamped to 10-1000.
int calc_exp_gain_negotiation_gold_threshold(int negotiation_level);
int calc_exp_gain_negotiation(int gold, int negotiation_level);

int calc_exp_gain_detection(int dungeon_level); // level * 2 + 20
int calc_spell_exp_gain(int cost); // cost * 4 + 20
int calc_exp_gain_casting(int cost); // cost + 10
int calc_exp_gain_mana_capacity(const Character& c);
int calc_exp_gain_healing(const Character& c);
int calc_exp_gain_meditation(const Character& c);
/// 2, but on the world map only one time in 20 (a draw), else 0.
int calc_exp_gain_stealth();
/// 4 with a burden (0 without), on the world map one time in 20.
int calc_exp_gain_weight_lifting(const Character& c);
int calc_exp_gain_memorization(int difficulty); // difficulty / 5 + 10
int calc_exp_gain_crafting(int difficulty); // difficulty * 20 + 50

} // namespace quarn
