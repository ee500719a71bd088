// Prints the balance table (Markdown): the share of won one-on-one fights
// of a new character of every class against every creature of the first
// three floors of a danger-1 dungeon, and the floor-1 kills it needs for
// level 2. Run it from the program folder, where it finds the game's data:
//
//     cd build/release/bin && ./balance_table [fights per cell] [seed] [level runs]
//
// It uses the profile "balance_table" of that folder and no window.

#include <cstdlib>
#include <iostream>
#include <string>

#include "balance_sim.hpp"

int main(int argc, char** argv)
{
    const int fights = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int seed = argc > 2 ? std::atoi(argv[2]) : 1;
    if (fights < 1)
    {
        std::cerr << "usage: balance_table [fights per cell, at least 1] [seed]\n";
        return 2;
    }
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    quarn::balance::start_headless_game("balance_table");
    const auto table = quarn::balance::build_table(fights, seed, argc > 3 ? std::atoi(argv[3]) : 5, &std::cerr);
    std::cout << quarn::balance::format_table(table);
    std::cout << "\n" << fights << " fights a cell, seed " << seed << ".\n";
    std::cout.flush();
    std::_Exit(0);
}
