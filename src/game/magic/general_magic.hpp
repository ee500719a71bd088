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
// The animations and the creation of summoned characters go through
// `general_magic_steps()`, which tests replace.

#include <functional>
#include <optional>

namespace quarn
{

class Character;
struct Position;

struct GeneralMagicSteps
{
    /// The animations of the screen; empty: nothing is shown.
    std::function<void(const Position& from, const Position& to, int element, int reach)> bolt_animation;
    std::function<void(const Position& centre, int radius, int type, int element)> ball_animation;
    std::function<void(const Position& from, const Position& to, int element)> breath_animation;
    std::function<void(const Position& at, int type)> bright_aura_animation;
    /// Shot type 0 a magic arrow, 1 a distant strike.
    std::function<void(const Position& from, const Position& to, int type)> ranged_animation;
    /// Creates a summoned character (the game's character creation, in any
    /// free slot); tests place their own.
    std::function<Character*(int legacy_id, int x, int y)> create_summon;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("bolt_animation", bolt_animation);
        v("ball_animation", ball_animation);
        v("breath_animation", breath_animation);
        v("bright_aura_animation", bright_aura_animation);
        v("ranged_animation", ranged_animation);
        v("create_summon", create_summon);
    }
};

GeneralMagicSteps& general_magic_steps();

/// How many times a summon drawing the caster's own kind is drawn again
/// before that summon counts as failed.
inline constexpr int summon_redraw_limit = 100;

/// The cell a teleport of `efid` tries on attempt `attempt` (0 to 199) for
/// the character `moving`; x is drawn before y.
Position teleport_attempt_cell(const Character& caster, const Character& target, const Character& moving, int attempt);

/// The data-driven handler: empty when the ability's type is not one of its
/// kinds (or `efid` has no ability record), else true.
std::optional<bool> proc_general_magic(Character& caster, Character& target);

/// Installs the handler in the effect dispatcher.
void connect_general_magic();

} // namespace quarn
