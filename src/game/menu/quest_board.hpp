#pragma once

// The town's quest board: the open quests of the current map's clients,
// four notices a page, easiest first. Choosing one takes the player to its
// client, who then makes the offer:
//
//     return show_quest_board();   // the next turn step

#include <vector>

#include "game/turn/turn_result.hpp"
#include "media/color.hpp"

namespace quarn
{

/// The quest indexes the board lists: the current map's quests not taken
/// yet whose client is alive, by difficulty (equal ones by index).
std::vector<int> quest_board_entries();

/// The colour of a difficulty for a player of `level`: green, blue, brown
/// or red as the quest grows harder.
snail::Color quest_board_difficulty_color(int difficulty, int level);

/// Stars shown for a difficulty; more than 10 are shown as a counter.
int quest_board_stars(int difficulty);

/// The board as a turn step: the next step (turn end, or map exit when the
/// talk moved the player).
TurnResult show_quest_board();

} // namespace quarn
