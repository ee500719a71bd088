#pragma once

// The NPC AI: how every character but the player spends its action, and
// what ends every character's action. It owns the choice of a target
// (allies, the pet arena, a raid, the mount, picking on neighbours), the
// special situations that come before it (a sand bag, a leash, a bomb,
// chatter, a rescue, self-healing, an item to use), the combat choice, the
// step towards or away from a target with its detours, swaps and digging,
// the life of an NPC without a target (following, sleeping, snow, drinks,
// habits, wandering) and the end of an action (ailments, hunger,
// sleepiness, regeneration, emotion icons and level gains).
//
// The turn loop calls npc_turn, proc_turn_end and update_emoicon. It
// calls the map's cells and sight, the characters' rules, the movement
// command, combat, items, magic and the commands that act on items.
//
// Every routine that decides an action takes the character and a reference
// to the slot of its target, which it may change, and returns the next
// turn step.

#include "game/turn/turn_result.hpp"

namespace quarn
{

class Character;
struct Position;

/// The action of a character other than the player.
TurnResult npc_turn(Character& chara);

/// The end of every character's action: ailments, the player's hunger and
/// sleepiness, quest icons and regeneration.
void proc_turn_end(Character& chara);

/// The start of every action: the emotion icon ages, rain wets, levels rise.
void update_emoicon(Character& chara);

/// The action against a target; reads the global `distance`.
TurnResult ai_proc_basic(Character& chara, int& target);

/// One step towards the target, or away from it when `retreat` or when
/// closer than the character's wanted distance; reads `distance`.
TurnResult proc_npc_movement_event(Character& chara, int& target, bool retreat);

/// What a character does without anyone to fight.
TurnResult ai_proc_misc_map_events(Character& chara, int& target);

/// The integer part of the Euclidean distance between two cells.
int ai_distance(const Position& a, const Position& b);

} // namespace quarn
