#pragma once

// The game of the balance tests, started once per process: a program
// folder of its own (the game locks its working folder, and tests beside
// these start games from the built folder), and the headless start-up.

#include "app/startup_test_support.hpp"
#include "balance_fights.hpp"

namespace quarn::testing
{

inline void start_balance_game()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    static TempDir folder;
    copy_program_folder(folder.path());
    filesystem::testing::override_program_folder(folder.path());
    balance::start_headless_game("balance_test");
}

} // namespace quarn::testing
