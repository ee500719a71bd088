#pragma once

// What a kill is worth to the player's side, and what a dead character
// leaves on the ground.

namespace quarn
{

class Character;

/// Books the kill of `victim` by `killer` (none: nothing).
void check_kill(Character* killer, Character& victim);

/// Drops the dead character's items, gold, loot, cards, figures, deed and
/// corpse, then lets Lua add its own.
void character_drops_item(Character& victim);

} // namespace quarn
