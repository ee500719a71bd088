#pragma once

// The player's commands on the map around the player: resting, shortcut
// slots, looking for a target, changing the loaded ammunition, the rules
// of hidden traps and paths (spotting, evading, disarming, springing) and
// of noticing the player, bashing, digging, searching, throwing and
// closing doors. NPCs reuse the character-taking forms (bash, throw, rest).

#include <optional>
#include <string>

#include "game/item/item.hpp"
#include "game/turn/turn_result.hpp"

namespace quarn
{

class Character;
struct Position;

/// Starts resting (50 turns) and performs each of its turns.
TurnResult do_rest_command();
void do_rest(Character& chara);

/// Runs what the shortcut slot 0 to 19 holds.
TurnResult do_short_cut_command(int slot);

/// Chooses the player's target among the visible characters; never takes
/// time.
TurnResult do_look_command();

/// Loads the next ammo enchantment of the equipped ammunition (normal
/// ammunition after the last) and lists the choices; never takes time.
TurnResult do_change_ammo_command();

// Hidden traps and paths. The cell in question is in `refx`, `refy`; the
// trap of a rule is the one `cell_featread` left in `feat`.
bool try_to_reveal(Character& chara);
bool can_evade_trap(Character& chara);
bool try_to_disarm_trap(Character& chara);
void disarm_trap(Character& chara, int x, int y);
void discover_trap();
void discover_hidden_path();
/// Whether the watcher notices the target (the player).
bool try_to_perceive_npc(const Character& watcher, const Character& target);
/// Leaves for the user map through the strange gate.
TurnResult do_enter_strange_gate();
/// Springs the trap on the character's cell; true when a teleport set a
/// new `next_position` to move to at once.
bool proc_trap(Character& chara);

/// The player's bash at a neighbouring cell; bashes the cell `x(0)`,
/// `y(0)` for any basher.
TurnResult do_bash_command();
TurnResult do_bash(Character& basher);

TurnResult do_dig_command();
TurnResult do_search_command();

/// Whether a throw from `distance` cells lands on its target, given the
/// draw below the skill + 10 and the following draw below 10.
bool throw_is_exact(int skill, int distance, int first_draw, int second_draw);
/// Throws one piece of the item at (`tlocx`, `tlocy`), with scatter.
TurnResult do_throw_command(Character& thrower, const ItemRef& item);
/// What the thrown piece does where it lands.
TurnResult do_throw_command_internal(Character& thrower, const ItemRef& item);

/// Asks for a direction around the player: 1 with the chosen cell in tlocx,
/// tlocy, 0 when cancelled or off the map.
int ask_direction();

/// The only free open door next to the player, else the direction prompt;
/// 1 with the cell in `x(0)`, `y(0)`.
int ask_direction_to_close();
TurnResult do_close_command();

/// Opens a box, a container or one of the special items; the sounds only
/// with `play_sound`.
TurnResult do_open_command(const ItemRef& item, bool play_sound);
/// One lock-picking attempt of the player; empty when the player tries
/// again.
std::optional<bool> try_unlock_internal(int difficulty);
bool try_unlock(int difficulty);
/// The character walks into the closed door at (`dx(0)`, `dy`).
TurnResult try_to_open_locked_door(Character& chara);
/// Empties a box onto the player's cell; its goods follow from its seed.
void open_box(const ItemRef& box);
/// The `count` goods of a box on the player's cell, drawn after seeding
/// the random engine from the box; the engine is seeded afresh afterwards.
void fill_box(const ItemRef& box, int count);
/// Opens a new year's gift: by its grade creatures, a curse, a fire trap,
/// goods or guests.
void open_new_year_gift(const ItemRef& gift);

/// Plants the seed on the player's cell; no time when refused.
TurnResult do_plant(const ItemRef& seed);
/// Trades one gacha material for a capsule on the ground; always takes
/// the turn.
TurnResult do_gatcha(const ItemRef& machine);

} // namespace quarn
