#pragma once

#include "game/turn/turn_sequence.hpp"

namespace quarn
{

// The program after the crash handler: starts the logger (rotating the log
// files), logs the long version text, starts the HTTP worker and the media
// layer, then run(). Every std::exception from any of these is logged as
// FATAL under "system" and printed as "Error: <message>" on standard error;
// the result is then 1, else run's result. The main loop takes the player's
// turns through `pc` (the robot player watches them).
int start_program(int argc, const char* const* argv, PcTurn pc = pc_turn);

// Command line, profile, start-up, the road into the game and the main loop.
int run(int argc, const char* const* argv, PcTurn pc = pc_turn);

// The start-up sequence; the profile must be loaded.
void init();

// The end of start-up: the program is ready for the player. Start-up is
// measured up to here (./scripts/bench startup): when the environment
// variable QUARN_EXIT_AT_STARTUP_END is set, the program ends here with
// status 0, as when the player quits. It is reached right after the title
// screen's first frame has been presented.
void end_of_startup_reached();

// Whether the program was asked to end at the end of start-up (the
// environment variable QUARN_EXIT_AT_STARTUP_END), as a measurement does.
bool ends_at_startup_end();

// Enters a game according to the start mode.
void initialize_game();

// End-of-program housekeeping: gives back NumLock when the option asks.
void finish_quarn();

// Ends the process with status `code` once the game has finished: flushes
// the standard streams, runs the media layer's finalizers (the HTTP worker,
// the textures, the fonts) and closes SDL, and then exits without the
// destructors of the game's tables, whose memory the system takes back
// anyway. Saves, the options and the log are written before this.
[[noreturn]] void end_program(int code);

} // namespace quarn
