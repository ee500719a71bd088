#pragma once

// The hourly tick of the world: runs once each time the game clock passes a
// full hour (the clock of the turn loop, sleeping, the wizard's time skip).
// It carries the hour into the calendar and does the world's hourly and
// daily work: the buildings' ranks, the weather, the rotting of foods,
// sleepiness, the day break, the new day with the ranks' decay, the piety's
// wear and the prayer's charge, and the chance of a random event. Its steps
// run in a fixed order; see hourly_tick.cpp. It reads the map header,
// prints to the message window and calls the subsystems around it through
// the table below.

#include <cstdint>
#include <functional>

namespace quarn
{

/// Where the hourly tick calls into the subsystems around it. An entry left
/// empty is a step the tick leaves out, as its comment says;
/// `connect_hourly_tick` installs those that exist.
struct HourlySteps
{
    /// The museum's rank on a museum map, the home's rank in the home.
    /// Empty until the buildings land.
    std::function<void()> update_museum;
    std::function<void()> building_update_home_rank;
    /// Restarts the ambient sound for the weather.
    std::function<void()> sound_play_environmental;
    /// Tints the map chips for the hour and the weather.
    std::function<void()> draw_prepare_map_chips;
    /// The adventurers' hourly life.
    std::function<void()> adventurer_update;
    /// Foods on the ground and in every inventory rot when their time is up.
    std::function<void()> foods_get_rotten;
    /// A page of the extra help, once.
    std::function<void(int topic)> maybe_show_ex_help;
    /// The shops' daily update and report. Empty until the shops land.
    std::function<void()> update_shop_and_report;
    /// Changes ranking `id` by `amount` (negative: worse).
    std::function<void(int id, std::int64_t amount, int cap)> modrank;
    std::function<void(const char* id)> play_sound;
    /// The income of the 1st and the 15th. Empty until the economy lands.
    std::function<void()> supply_income;
    /// Announces that the journal changed.
    std::function<void()> quest_update_journal_msg;
    /// Redraws the screen.
    std::function<void()> update_screen;
    /// Whether the current map forbids random events, and a random event's
    /// chance. The second is empty until the random events land.
    std::function<bool()> map_prevents_random_events;
    std::function<void()> proc_random_event;
    /// The legacy id of the current map's area (101 a museum, 33 the
    /// festival town). Empty: 0.
    std::function<int()> current_area_id;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("update_museum", update_museum);
        v("building_update_home_rank", building_update_home_rank);
        v("sound_play_environmental", sound_play_environmental);
        v("draw_prepare_map_chips", draw_prepare_map_chips);
        v("adventurer_update", adventurer_update);
        v("foods_get_rotten", foods_get_rotten);
        v("maybe_show_ex_help", maybe_show_ex_help);
        v("update_shop_and_report", update_shop_and_report);
        v("modrank", modrank);
        v("play_sound", play_sound);
        v("supply_income", supply_income);
        v("quest_update_journal_msg", quest_update_journal_msg);
        v("update_screen", update_screen);
        v("map_prevents_random_events", map_prevents_random_events);
        v("proc_random_event", proc_random_event);
        v("current_area_id", current_area_id);
    }
};

HourlySteps& hourly_steps();

/// Puts every entry back to empty.
void reset_hourly_steps();

/// Installs the subsystems' routines into the hourly tick. Called once at
/// start-up.
void connect_hourly_tick();

/// The hourly tick; see the head of this file.
void weather_changes();

} // namespace quarn
