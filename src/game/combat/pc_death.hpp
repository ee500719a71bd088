#pragma once

// The player's death: the last words, the death record added to the
// profile's ranking (bone.json), the ranking page and the choice between
// crawling back to life and being buried. The turn loop calls it when the
// player dies; it calls the message window, the text entry, the prompt, the
// HUD's caption bar and repaint, the quests (a death in an immediate quest),
// the community server's death notice and the death record file.

#include "game/turn/turn_result.hpp"

namespace quarn
{

/// The death screen; gives turn result 11 (the player crawls back and
/// leaves the map) or 13 (buried: the game ends), or in an immediate quest
/// what the quests give.
TurnResult pc_died();

} // namespace quarn
