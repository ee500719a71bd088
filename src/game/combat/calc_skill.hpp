#pragma once

// Spellcasting arithmetic: spell power, success rate and costs, the game
// score, the party score, the colour choice of new items and characters
// and a living weapon's experience. The potential, initial-level and skill
// experience formulas are in formulas_skill.hpp.

#include "app/enums.hpp"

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

/// The experience a living weapon of that level needs for its next one.
int calcexpalive(int level);

} // namespace quarn
