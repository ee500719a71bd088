#pragma once

// The words of town quests and of the journal. `quest_set_data` describes
// the record `rq` for one of four readers and leaves the texts in the
// legacy scratch globals (`s(3)` title, `s(4)` objective, `s(5)` reward,
// `nquestdate` deadline, `buff(0)` the description, offer, journal lines or
// thanks). Titles and descriptions come from the board text `buffboard(0)`:
//
//     rq = npc.related_quest - 1;
//     quest_set_data(npc, quest_text_mode::offer);   // buff(0): the offer
//
// The journal routines append the main quest, the sub-quests and the quest
// items to the journal text `buff(0)`.

#include <string>

namespace quarn
{

class Character;

namespace quest_text_mode
{
enum : int
{
    board = 0,
    offer = 1,
    journal = 2,
    thanks = 3,
};
} // namespace quest_text_mode

/// Picks the title (`s(3)`) and, except in the journal mode, the
/// description (`buff(0)`) of the board section named by `s(0)`. A section
/// that is missing or has no entry gives the fixed "no entry" texts.
void parse_quest_board_text(int mode);

/// Composes the texts of quest record `rq` for `mode` (board, offer,
/// journal, thanks); `client` is the character the texts speak as. The
/// random engine is reseeded from the client and afterwards by
/// `randomize()`. An `rq` outside the records throws std::out_of_range.
void quest_set_data(const Character* client, int mode);

/// The main quest's heading and progress text.
void quest_update_main_quest_journal();
/// Mode 0: the sub-quests heading and every sub-quest in progress; mode 1:
/// one line for every completed sub-quest.
void append_subquest_journal(int mode);
/// The story's quest items the player holds.
void append_quest_item_journal();

/// The client of quest record `quest` as a sentence names it: its stored
/// name, which in English takes "the" unless it is a name of its own.
std::string quest_client_name(int quest);

/// The stage text index of the main quest's flag value.
int main_quest_journal_index(int main_quest);

} // namespace quarn
