#pragma once

// Mana, stamina and sanity, and the healing of every pool.

namespace quarn
{

class Character;

/// Add the amount, capped at the pool's maximum (a negative one lowers it).
void heal_hp(Character& c, int amount);
void heal_mp(Character& c, int amount);
void heal_sp(Character& c, int amount);

/// Spends mana; overcasting below zero hurts.
void damage_mp(Character& c, int amount);
/// The life that mana at `mp_after` (below zero) costs `c` when its spell
/// is paid for, as `damage_mp` works it out; 0 when nothing hurts.
int overcast_backlash(const Character& c, int mp_after);
/// Spends the player's stamina (nobody else has any to spend).
void damage_sp(Character& c, int amount);
/// Spends stamina on an action; false when a tired player fails.
bool action_sp(Character& c, int amount);

void damage_insanity(Character& c, int amount);
void heal_insanity(Character& c, int amount);

/// Heals by the roll of `dice1`, `dice2`, `bonus`, the player and the
/// ridden mount together.
void heal_both_rider_and_mount(Character& c);
void heal_completely(Character& c);

} // namespace quarn
