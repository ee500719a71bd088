#pragma once

// The game's events: the random events of the hourly tick and the handlers
// of the deferred events that the turn loop runs at the start of a turn
// cycle (the end of the story, forced talks, dungeon lords and their
// rewards, quest timers, the death penalty, the home and companion scenes,
// and the disasters that strike a map). This folder owns those handlers,
// the random events and the event window; it calls characters, items,
// combat, magic, quests, talk, the map effects and the screen.
//
// `run_deferred_event` runs a queued event by its id.

#include <string>

namespace quarn
{

struct Character;

// The events by group (param1, param2 as queued); each is false when `id`
// is none of its group's.
bool run_story_event(int id, int param1, int param2);
bool run_quest_event(int id);
bool run_home_event(int id);
bool run_disaster_event(int id, int param1, int param2);

/// The living map character of a kind; null also when no loaded mod
/// defines the kind.
Character* event_find_living(const char* id);

// The ending of the main story, run by the event of the final enemy's
// defeat.

/// The win message, the winning comment, in Japanese the epilogue at the
/// pedestal, then the winning window until "cancel"; replayed from the
/// start for as long as the player asks to watch it again.
void conquer_dozidad();

/// Up to three of the localised winning words, drawn at random and offered
/// in their list order ("I can't sleep tonight." when there are none), in
/// a prompt that cannot be cancelled; the chosen text.
std::string ask_win_comment();

/// Asks whether to watch the ending again: true for yes; no or cancel
/// record the victory in the main quest flag (180) and give false.
bool play_the_last_scene_again();

/// The explosion picture of the bomb: 40 frames over the whole window.
void play_bomb_explosion();

/// The bomb's explosion over the screen, then its ball at (x, y), and the
/// screen composed again.
void play_bomb_animation(int x, int y);

} // namespace quarn
