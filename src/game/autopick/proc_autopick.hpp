#pragma once

// Autopick on the player's cell: after a step the autopick rules act on
// each item lying under the player (pick up, mark, destroy, open).

namespace quarn
{

/// Applies the autopick rules to the items on the player's cell; nothing
/// while Ctrl is held.
void proc_autopick();

} // namespace quarn
