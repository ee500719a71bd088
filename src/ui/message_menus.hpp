#pragma once

// The message window's history, the journal and the chat history: three
// tabs of one window, opened from the turn loop (steps 18, 20 and 17). The
// journal is a book composed afresh at each visit from the news, the quests
// and the player's ranks and accounts:
//
//     const int page = compose_journal_text();   // buff(0), 40 lines a page
//
// Opening any tab spends no game time.

#include <string>
#include <vector>

#include "game/turn/turn_result.hpp"

namespace quarn
{

/// Fills `buff(0)` with the journal (news, quests, quest items, ranks,
/// income, completed quests, each section from the top of a 20-line
/// half-page) and returns the page on which the news end.
int compose_journal_text();

/// The salary base of the journal's accounts for `fame`.
int journal_salary_base(int fame);

/// The lines of the chat history drawn for `texts` (newest first, each
/// already wrapped): each text once, the lowest first, while fewer lines
/// stand than 20 and than there are texts.
/// Returns the texts drawn, in drawing order.
std::vector<std::string> chat_history_drawn(const std::vector<std::string>& texts, int max_lines = 20);

TurnResult show_message_log();
TurnResult show_journal();
TurnResult show_chat_history();

} // namespace quarn
