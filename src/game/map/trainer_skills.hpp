#pragma once

// What the trainers of each town and guild teach.

namespace quarn
{

class Character;

/// Appends the skills the trainer of the current map and level teaches
/// and `c` does not know yet to the list rows from `listmax` on
/// (`list(0)` the skill, `list(1)` 21000 + its related attribute), raising
/// `listmax`. The caller resets `listmax` first when it wants a new list.
void map_get_trainer_skills(const Character& c);

} // namespace quarn
