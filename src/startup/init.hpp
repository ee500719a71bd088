#pragma once

#include "game/title/program_end.hpp"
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

// Enters a game according to the start mode.
void initialize_game();

} // namespace quarn
