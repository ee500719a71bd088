#pragma once

// The three effects that change who a character is or what it carries:
// change creature (a monster becomes another one in the same slot),
// mutation (the player's mutation traits move a step) and curse (one of the
// target's items turns cursed). The effect handlers hand off to them after
// setting the effect parameters (`efid`, `efp`, `efstatus`); they report
// through messages and `obvious` only.
//
//     efid = 645; efp = 300; efstatus = 0;
//     magic_curse(caster, target);

namespace quarn
{

class Character;

/// Turns the target into a random creature of a higher level in the same
/// slot; the player, global slots, guarded and special characters resist.
void magic_change_creature(Character& caster, Character& target);

/// Moves one (effect 1144: two to four) of the player's mutation traits a
/// step. Without `skip_checks` a target other than the player is changed
/// instead, and the player may resist.
void magic_mutation(Character& caster, Character& target, bool skip_checks);

/// Curses one of the target's items (a cursed one becomes doomed) when the
/// target's resistance roll lets it through.
void magic_curse(Character& caster, Character& target);

} // namespace quarn
