#pragma once

// The turn sequence: the game has no frame loop, and the whole running game
// is `turn_wrapper` dispatching turn steps. It owns the turn-step results,
// the action gauge and the game clock, the order in which characters act,
// the player's turn and the deferred event queue (deferred_event.hpp). It
// calls the map, the characters' rules, the NPC AI, combat, menus, input and
// the Lua events through the table of turn_steps.hpp.
//
// A turn cycle:
//   turn_begin      runs one queued deferred event, or fills every living
//                   character's gauge and advances the clock;
//   pass_one_turn   finds the next character from slot `ct` whose gauge
//                   reached the turn cost, pays it and runs its
//                   start-of-action processing;
//   pc_turn / npc_turn   the action;
//   turn_end        the end of the action; the scan goes on.
// When the scan passes slot 244, "core.all_turns_finished" fires and the
// next cycle begins.

#include <optional>

#include "game/turn/turn_result.hpp"

namespace quarn
{

class Character;

/// Runs turn steps until one ends the program; then true.
bool turn_wrapper();

/// Runs the step that `result` names and gives the next one. The NPCs'
/// turns that follow in the scan run within the same call, so the next
/// step is the first that is not part of an NPC's turn. Value 1 becomes
/// turn_begin; value 13 is the caller's to handle.
TurnResult run_turn_step(TurnResult result);

/// The pass loop of values 3 and 4: all_turns_finished when the scan has
/// passed the last slot, otherwise the first other step.
TurnResult pass_turns(bool time_passes);

/// Starts a turn cycle: one deferred event, or the gauge fill and the clock.
TurnResult turn_begin();

/// Picks the next character (or, with time frozen, the same one again) and
/// runs its start-of-action processing.
TurnResult pass_one_turn(bool time_passes);

/// The end-of-action step of the character in slot `ct`.
TurnResult turn_end();

/// The player's turn: the start-of-turn processing when time advances, then
/// actions from the game input context until one decides the next step.
TurnResult pc_turn(bool advance_time);

/// The player's start-of-turn processing; empty to go on to input.
std::optional<TurnResult> pc_turn_advance_time();

/// The pet-arena turn, which replaces the player's input there: the camera
/// moves along the fighting allies until the player's turn ends, or the
/// fight is over and the arena is left. Empty: no decision.
std::optional<TurnResult> pc_turn_pet_arena();

/// Casts the effect `effect` at power `power` from the player on the player.
void cast_on_player(int effect, int power);

/// The player drinks the potion of a random slot of the backpack, if that
/// slot holds one (trait 210).
void drink_random_potion(Character& player);

/// max(10, (speed_percentage + 100) * current_speed / 100).
int effective_speed(const Character& chara);

} // namespace quarn
