#pragma once

// The deferred event queue: code that must not act in the middle of another
// routine (a lord killed inside the damage routine, a quest timer that runs
// out inside the clock update) queues an event of three integers here, and
// the turn loop runs the queued events one at a time at the start of a turn
// cycle, before any time passes. The event being run stays at the front of
// the queue until its handler has returned, so the damage and talk routines
// can ask which event is running.
//
// What each id does is `run_deferred_event` (the event folder's); an id
// that names no event is consumed silently.

#include <string>

#include <boost/filesystem/path.hpp>

#include "game/turn/turn_result.hpp"

namespace quarn
{

namespace DeferredEventId
{
enum : int
{
    final_boss_defeated = 1,
    talk_ruvidu = 2,
    talk_zodrev = 3,
    reached_deepest_level = 4,
    lord_defeated = 5,
    death_penalty = 6,
    quest_all_targets_killed = 8,
    quest_check_deadlines = 10,
    talk_shopkeeper = 11,
    reunion_with_pet = 12,
    marriage = 13,
    immediate_quest_time_up = 14,
    escort_failed = 15,
    escort_complete = 16,
    welcome_home = 17,
    ragnarok = 18,
    pevira_turns_hostile = 20,
    bomb = 21,
    alarm = 22,
    talk_rogue_boss = 23,
    initialize_economy = 24,
    guest_visit = 25,
    blaggers = 26,
    little_sister_slips = 27,
    rovodez = 28,
    guarded_by_void_lord = 29,
    my_eyes = 30,
};
} // namespace DeferredEventId

/// Runs the event `id` with its two parameters as queued (the story's,
/// the quests', the home's, the disasters' and the economy's events). An id
/// that names no event does nothing.
void run_deferred_event(int id, int param1, int param2);

/// What runs one event: the game's events, or a test's own that looks at
/// the queue while an event runs.
using DeferredEventRunner = void (*)(int id, int param1, int param2);

/// Appends an event at the back of the queue. No check, no limit.
void event_add(int id, int param1 = 0, int param2 = 0);

/// The queue is not empty (this includes the event being run).
bool event_has_pending_events();

/// The id of the front event (the one running while a handler runs), or -1
/// when the queue is empty.
int event_processing_event();

/// Any queued event, the front one included, has this id.
bool event_find(int id);

/// Runs the front event and removes it; exit_map when the handler asked to
/// leave the map (`chatteleport`), turn_begin otherwise. Only called while
/// the queue is not empty.
TurnResult event_start_proc(DeferredEventRunner run = run_deferred_event);

/// The queue as the save keeps it, front to back: an unsigned 64-bit
/// little-endian count, then id, param1 and param2 of each event as signed
/// 32-bit integers. And the queue replaced from such bytes: bytes that are
/// not exactly 8 + 12 x count long throw std::runtime_error naming `file`,
/// and the queue stays as it was.
std::string event_bytes();
void event_read(const std::string& bytes, const boost::filesystem::path& file);
/// Refuses the bytes as event_read does, leaving the queue alone.
void event_check(const std::string& bytes, const boost::filesystem::path& file);

/// Empties the queue (a new game, tests).
void event_clear();

} // namespace quarn
