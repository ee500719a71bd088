#pragma once

// The data-driven spells: every effect whose behaviour follows from its
// ability record (buffs and hexes, bolts, arrows, balls, heals, teleports,
// touches, summons, breaths and distant strikes). The record's
// `ability_type` chooses the kind, its `range` the reach; the damage dice
// come from the skill damage formula. A mod adds a bolt or a buff by an
// ability record alone.
//
//     efid = 419; efp = 200; tlocx = 8; tlocy = 3;
//     magic(caster, target); // a frost bolt from the caster toward (8, 3)
//
#include <optional>

namespace quarn
{

class Character;
struct Position;

/// How many times a summon drawing the caster's own kind is drawn again
/// before that summon counts as failed.
inline constexpr int summon_redraw_limit = 100;

/// The cell a teleport of `efid` tries on attempt `attempt` (0 to 199) for
/// the character `moving`; x is drawn before y.
Position teleport_attempt_cell(const Character& caster, const Character& target, const Character& moving, int attempt);

/// The data-driven handler: empty when the ability's type is not one of its
/// kinds (or `efid` has no ability record), else true.
std::optional<bool> proc_general_magic(Character& caster, Character& target);

/// Makes one summoned character at (x, y).
using SummonCreate = Character* (*)(int legacy_id, int x, int y);
/// The game's character creation of a summon, in any free slot.
Character* create_summoned_character(int legacy_id, int x, int y);
/// The summoning spells (ability type 7) of `efid` at power `efp`, each
/// summon made by `create`.
void cast_summon(Character& caster, Character& target, SummonCreate create);

} // namespace quarn
