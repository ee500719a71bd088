#pragma once

// Spellcasting and growth arithmetic: spell power, success rate and costs,
// the potential and initial-level formulas and the experience scaling that
// the skill system applies, the experience amounts of routine skills, the
// game score, the party score and the colour choice of new items and
// characters.

#include "game/enums.hpp"

namespace quarn
{

class Character;

int calc_spell_power(const Character& caster, int id);
/// Percent 0 to 100.
int calc_spell_success_rate(const Character& caster, int id);
int calc_spell_cost_mp(const Character& caster, int id);
/// The spell stock one cast uses (draws); at least 1.
int calc_spell_cost_stock(const Character& caster, int id);

int calcscore();
/// Recounts the running party quest's score and reports the change.
void calcpartyscore();
/// Applies the bonus of notable guests to the party score.
void calcpartyscore2();

/// A colour 0 to 20 for a colour index (may draw); `seed` keeps a seeded
/// colour the same for one kind throughout a game.
int generate_color(ColorIndex index, int seed);

int calc_potential_on_gain(int potential);
int calc_potential_on_loss(int potential);
int calc_initial_skill_base_potential(int id, int base_level, int initial);
int calc_initial_skill_level_speed(int initial, int chara_level);
int calc_initial_skill_level(int initial, int chara_level, int potential);
int calc_initial_skill_decayed_potential(int chara_level, int potential);
int calc_initial_resistance_level(const Character& chara, int preset, int element);

int calc_skill_related_attribute_exp(int exp, int divisor);
int calc_base_skill_exp_gained(int exp, int potential, int base_level);
int calc_boosted_skill_exp_gained(int exp, int growth_buff);
/// Character experience from skill experience (draws).
int calc_chara_exp_from_skill_exp(const Character& chara, int exp, int divisor);

int calc_exp_gain_negotiation_gold_threshold(int level);
int calc_exp_gain_negotiation(int gold, int level);
int calc_exp_gain_detection(int dungeon_level);
int calc_spell_exp_gain(int id);
int calc_exp_gain_casting(int id);
int calc_exp_gain_mana_capacity(const Character& chara);
int calc_exp_gain_healing(const Character& chara);
int calc_exp_gain_meditation(const Character& chara);
int calc_exp_gain_stealth();
int calc_exp_gain_weight_lifting(const Character& chara);
int calc_exp_gain_memorization(int id);
int calc_exp_gain_crafting(int n);
/// The experience a living weapon of that level needs for its next one.
int calcexpalive(int level);

} // namespace quarn
