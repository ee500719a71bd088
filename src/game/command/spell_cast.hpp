#pragma once

// Spell casting: the player's cast command and the same cast for an NPC,
// the cost in mana and spell stock, the chance to fail and what a failed
// cast does, the choice of target by the spell's range kind and the
// repeated casts of rapid magic. The spell itself is the effect `efid`,
// run by `magic`.

#include <string>

#include "game/turn/turn_result.hpp"

namespace quarn
{

class Character;
struct Position;

/// The player casts `efid`: 9 when nothing happened, 7 when the turn was
/// spent (casting experience given).
TurnResult do_cast_command();
/// The same for an NPC: false when nothing happened.
bool do_cast_magic(Character& caster, int& target);
/// One cast: false when nothing happened and no time passes.
bool do_cast_magic_attempt(Character& caster, int& target);
/// The casting check with its failure effects; reads `r2` (difficulty) and
/// `r3` (the ability).
bool try_to_cast_spell(Character& caster, int& target);
/// Sets the ability (`r3`) whose related attribute the next casting check
/// reads; 0 reads willpower.
void set_casting_check_ability(int ability_id);
/// Picks the target slot and cell (`tlocx`, `tlocy`) for `efid`; false
/// cancels the action.
bool prompt_magic_location(Character& caster, int& target);

/// Magic control for a character `target` caught in the caster's area
/// effect, with the damage about to be dealt in `dmg`: true when it is
/// spared (`dmg` 0), false when it takes `dmg`, which may have been lowered.
/// Only members of the caster's own team are ever spared.
bool calc_magic_control(Character& caster, const Character& target);

} // namespace quarn
