#pragma once

// The player's commands: the dispatcher that turns each action id of the
// player's input into a command or a menu, walking (swapping with allies,
// talking, attacking, leaving a map at its edge) and every character's step
// with its Lua veto, doors, map effects, traps, water and world-map
// encounters. It calls the map cells, combat, talk, menus and items
// directly and is called by the player's turn and the NPC AI.
//
// A command returns a TurnResult: turn_end when time was spent,
// pc_turn_no_advance when not, exit_map to leave the map; the dispatcher
// returns nothing for an action that took no time.

#include <ctime>
#include <optional>
#include <string>

#include "game/turn/turn_result.hpp"

namespace quarn
{

class Character;
class Item;
class Prompt;
struct MapChip;

/// Runs the player's action; may rewrite the action id ("enter", a mouse
/// click, the quick menu). Empty when the action took no time.
std::optional<TurnResult> handle_pc_action(std::string& action);

/// The hidden three-key sequence of the player's turn, read from key(0):
/// Q, y, @ call ten hounds around the player; the first two keys cost no
/// time.
std::optional<TurnResult> check_angband();


/// Prints a message, unless it is the text this printed last (a hint
/// that a repeated key would print again and again).
void print_message_once(const std::string& text);

/// The direction action of a pointer at (dx, dy) from the centre of the
/// map view, y growing upwards; empty at the centre.
std::optional<std::string> mouse_steering_action(int dx, int dy);

/// The player's "go_down" (kind 1) or "go_up" (kind 2): leaves the map by
/// its stairs (exit_map, `levelexitby` 4) or deals with what only looks
/// like stairs.
TurnResult do_use_stairs_command(int kind);

/// Asks whether to leave the game (saved first, outside the user map), to
/// cancel, or to open the option menu.
TurnResult do_exit_command();
/// The player's "interact": asks for a direction and offers everything
/// that can be done with the character there (talking, attacking, giving,
/// naming ...).
TurnResult do_interact_command();
/// The choices of "interact" on `target` (the player for the own cell), by
/// whether the player is confused and wizard mode is on.
Prompt interact_choices(const Character& target, bool confused, bool wizard);

/// The player's "give": asks for a direction and opens the give mode of the
/// inventory menu on the character there (on the mount for the player's own
/// cell); an ally that is not escorted shows its own inventory instead.
TurnResult do_give_command();

/// An ally's own inventory in the give mode of the inventory menu; refused
/// while it is busy with an activity.
TurnResult try_interact_with_npc(Character& chara);

/// Asks for a new name for the character; no time passes.
TurnResult call_npc(Character& chara);

/// Steps into a gate lying on a town's ground: the gate is used up and the
/// player stays.
TurnResult step_into_gate(Item& gate);

/// One step of the player towards `next_position`.
TurnResult do_movement_command();

/// A character's step to its `next_position` with everything around it.
TurnResult proc_movement_event(Character& chara);

/// The bare step, followed as long as a trap sends the character on.
void move_character(Character& chara);

/// Moves the character and springs a trap; true when it must move again.
bool move_character_internal(Character& chara);

/// The chip of the cell's tile, or null where the cell or its chip is not
/// known.
const MapChip* cell_chip_or_null(int x, int y);

/// The distance from the player to the nearest town entrance of the
/// current map; 1000 when there is none.
int dist_town();

/// Writes a screenshot into the profile's screenshot folder under the
/// first free name, stamped with the local time `now`, and tells the
/// player; a failure is logged and shown.
void take_screenshot_command(std::time_t now);

} // namespace quarn
