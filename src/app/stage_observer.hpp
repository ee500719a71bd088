#pragma once

// The test-only hook of start-up's stages and of the program's end: start-up
// (startup/init.cpp) names each stage here just before it runs, and so does
// the program's end (game/title/program_end.cpp).

#include <functional>
#include <string_view>

namespace quarn::startup
{

// Test-only: told the name of each stage of start-up just before it runs,
// empty in the game. A test of start-up stops it part way by throwing from
// here, as the stages after the one it looks at need the player (the
// language prompt, the title menu, the opening scene); the robot player
// starts its watchers at named stages, as they need the wiring in place.
std::function<void(std::string_view name)>& stage_observer();

// Tells the stage observer, if any, that the stage `name` begins.
void stage(std::string_view name);

} // namespace quarn::startup
