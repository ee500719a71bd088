#pragma once

// The game's events: the random events of the hourly tick and the handlers
// of the deferred events that the turn loop runs at the start of a turn
// cycle (the end of the story, forced talks, dungeon lords and their
// rewards, quest timers, the death penalty, the home and companion scenes,
// and the disasters that strike a map). This folder owns those handlers,
// the random events and the event window; it calls characters, items,
// combat, magic, quests, talk and the map effects, and reaches the screen
// through the steps below.
//
// `install_event_handlers` puts the handlers into the deferred event table
// and the hourly tick; `connect_events` does that and fills the steps with
// the screen's own routines. Tests install the handlers alone and put
// recorders in the steps.

#include <functional>
#include <string>

namespace quarn
{

struct Character;

/// Where the events reach the screen, the talk and the story scenes. An
/// empty entry is left out.
struct EventSteps
{
    /// The "more" label and its key wait.
    std::function<void()> msg_halt;
    /// Empties the message window.
    std::function<void()> msg_clear;
    /// Composes the screen; the whole window.
    std::function<void()> update_screen;
    std::function<void()> update_entire_screen;
    /// A conversation of the player with `chara`.
    std::function<void(Character& chara)> talk_to_npc;
    /// The animation of a rain of fire over the whole map.
    std::function<void()> ragnarok_animation;
    /// Waits `ms` milliseconds with the window's events flowing.
    std::function<void(int ms)> animation_wait;
    /// The bomb's explosion over the screen, then its ball at (x, y).
    std::function<void(int x, int y)> bomb_animation;
    /// The winning sequence (`conquer_dozidad`).
    std::function<void()> conquer_dozidad;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("msg_halt", msg_halt);
        v("msg_clear", msg_clear);
        v("update_screen", update_screen);
        v("update_entire_screen", update_entire_screen);
        v("talk_to_npc", talk_to_npc);
        v("ragnarok_animation", ragnarok_animation);
        v("animation_wait", animation_wait);
        v("bomb_animation", bomb_animation);
        v("conquer_dozidad", conquer_dozidad);
    }
};

EventSteps& event_steps();

/// The deferred event handlers, the hourly random event and the sleeping
/// popup.
void install_event_handlers();

/// The handlers and the screen's routines in the steps. Called once at
/// start-up.
void connect_events();

// The handlers by group, as installed (param1, param2 as queued).
void install_story_event_handlers();
void install_quest_event_handlers();
void install_home_event_handlers();
void install_disaster_event_handlers();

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

} // namespace quarn
