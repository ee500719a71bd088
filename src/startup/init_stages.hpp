#pragma once

// The stages of start-up that are start-up's own work: the state a new game,
// the script start or the default date begin from, the timed loading screen,
// the font chosen by the locale. Start-up (startup/init.cpp) runs every stage in
// its fixed order, calling the subsystems directly; each stage has a name,
// told to the test-only stage observer (app/stage_observer.hpp) just
// before it runs.

#include <string>

#include "app/stage_observer.hpp"

namespace quarn::startup
{

// Configuration: when the configured font file is empty it becomes the
// localised text of "core.meta.default_font", and in Japanese vfix becomes
// -3. A font chosen by the player leaves vfix alone.
void pick_default_font();

// Lua environment: makes the API table read-only and logs the memory and
// the instruction budget that start-up took.
void lock_api();

// Game data: date 517/8/12 16:10 (legacy 10 to 14) and quickpage = 1.
void set_default_game_date();

// Screen: show_loading_screen(). When the program ends at the end of
// start-up (QUARN_EXIT_AT_STARTUP_END), the screen's wall time goes to
// standard error, so that a start-up measurement can tell the timed display
// from the rest of the start-up.
void show_loading_screen();

// Legacy state: mtilefilecur = -1, firstturn = 1.
void reset_turn_state();

// Game data of a new game (legacy indexes): date 517/8/12 16:10 (10 to 14),
// world position 22, 21 (5, 6), 850 = 4, entrance type 4 (26), 96 = 1220,
// 19 = -1, area 7 (20), dungeon level 1 (22), home_scale 0 (24).
void set_new_game_data();

// Game data: weather 3 (17), 6 hours to a weather change (18), each of the
// nine ranks (120 to 128) 10000.
void set_new_game_weather_and_ranks();

// Scenes: sceneid = 0, then do_play_scene() plays the opening.
void play_opening_scene();

// Debug start state: a well-off player of kind 84 in a set-up world on a
// fixed date, for the start-up script.
void initialize_debug_globals();

// Game data: area 499 (20) and dungeon level 2 (22) for the script start.
void set_script_start_area();

// Game data of a game that is set up: 16 = 1000, 27 = 100.
void set_game_start_data();

// Mods: runs the start-up script `name` from the profile's script/ folder;
// its announcement follows the map set-up.
void run_startup_script(const std::string& name);

// Maps: initialize_map() enters the loaded or new game's current map, then
// the start-up script is announced; the turn loop begins afterwards.
void initialize_map();

// Writes the text and a line feed to standard output; no window is shown.
void dialog(const std::string& text);

/// The greeting that begins the message window of a game, in the
/// current language.
std::string welcome_text();

} // namespace quarn::startup
