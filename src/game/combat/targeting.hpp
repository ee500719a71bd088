#pragma once

// Whom to shoot or cast at: the list of visible characters by distance,
// the automatic choice of an enemy, the question before attacking a
// non-hostile character and the target cursor.

namespace quarn
{

class Character;

/// Fills `list` (0 slot, 1 x, 2 y) and `listmax`, nearest first.
void build_target_list(const Character& chooser);

/// True when the chooser's `enemy_id` names a usable target.
bool find_enemy_target(Character& chooser, bool silent = false);

/// True when the player confirms attacking the target.
bool prompt_really_attack(const Character& target);

/// The target cursor: `cansee` (0 or 1) for a cell chosen with "enter",
/// -1 when cancelled.
int target_position(bool keep_start = false);

} // namespace quarn
