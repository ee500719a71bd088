#pragma once

// Spell casting: the player's cast command and the same cast for an NPC,
// the cost in mana and spell stock, the chance to fail and what a failed
// cast does, the choice of target by the spell's range kind and the
// repeated casts of rapid magic. The spell itself is the effect `efid`,
// run by `magic`. The prompts and the few steps owned elsewhere go through
// `cast_steps()`, which tests script.

#include <functional>
#include <string>

#include "game/turn/turn_result.hpp"

namespace quarn
{

class Character;
struct Position;

struct CastSteps
{
    /// Prints a message. The default is the message window.
    std::function<void(const std::string& text)> message;
    /// Asks yes or no; true for yes. The default is the yes/no prompt.
    std::function<bool()> yes_no;
    /// Asks for a direction: true with the chosen cell in `tlocx`, `tlocy`.
    std::function<bool()> ask_direction;
    /// The target cursor: 1 a chosen cell in sight, -1 cancelled, 0 a cell
    /// that cannot be used.
    std::function<int()> target_position;
    /// The animation of a failed cast at the caster. Empty until the
    /// screen's effect animations land: nothing is shown.
    std::function<void(const Position&)> failure_to_cast_animation;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("message", message);
        v("yes_no", yes_no);
        v("ask_direction", ask_direction);
        v("target_position", target_position);
        v("failure_to_cast_animation", failure_to_cast_animation);
    }
};

CastSteps& cast_steps();
void reset_cast_steps();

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

/// Connects the cast to the NPC AI.
void connect_spell_casting();

} // namespace quarn
