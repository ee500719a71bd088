#pragma once

// The turn sequence: the game has no frame loop, and the whole running game
// is `turn_wrapper` dispatching turn steps. It owns the turn-step results,
// the action gauge and the game clock, the order in which characters act,
// the player's turn and the deferred event queue (deferred_event.hpp). It
// calls the map, the characters' rules, the NPC AI, combat, menus, input and
// the Lua events directly.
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
#include <string>

#include "game/ai/ai.hpp"
#include "game/turn/turn_result.hpp"

namespace quarn
{

class Character;

/// What the turn loop reads of the current map's header.
struct TurnMapHeader
{
    int turn_cost = 10000; // gauge a character pays for one action
    int type = 0; // 1 is the world map
    int indoors_flag = 0; // 2 is outdoors
};

/// The current map's turn cost, type and indoors flag.
TurnMapHeader turn_map_header();

/// An NPC's turn (the AI's `npc_turn` in the game).
using NpcTurn = TurnResult (*)(Character& chara);
/// The player's turn (`pc_turn` in the game).
using PcTurn = TurnResult (*)(bool advance_time);
/// The player's action dispatcher (`handle_pc_action` in the game): the
/// next step, or nothing when the action took no time.
using PcActionHandler = std::optional<TurnResult> (*)(std::string& action);

TurnResult pc_turn(bool advance_time);

/// Runs turn steps until one ends the program; then true. The player's
/// turns go to `pc` (the soak robot passes one that watches them).
bool turn_wrapper(PcTurn pc = pc_turn);

/// Runs the step that `result` names and gives the next one. The NPCs'
/// turns that follow in the scan run within the same call, so the next
/// step is the first that is not part of an NPC's turn. Value 1 becomes
/// turn_begin; value 13 is the caller's to handle. The scan hands each
/// character to `npc` or `pc`: the game passes the AI and the player's turn;
/// a test or a benchmark of the order of turns passes its own.
TurnResult run_turn_step(TurnResult result, NpcTurn npc = npc_turn, PcTurn pc = pc_turn);

/// The menus that are turn steps of their own (values 14 to 25): opens the
/// one `menu` names and gives the step it returns.
TurnResult open_menu(TurnResult menu);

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
/// `pc_turn(advance_time)` runs them through `handle_pc_action`; a test of
/// the input loop passes its own dispatcher.
TurnResult pc_turn(bool advance_time, PcActionHandler dispatch);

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

/// Prints a text of the turn in a colour index (0: the message window's
/// own colour).
void turn_say(const std::string& text, int color);


} // namespace quarn
