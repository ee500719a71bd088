// Prints the balance table: new characters of every class in fights on the
// first floors of a danger-1 dungeon, in the running game. Run it from the
// program folder, where it finds the game's data (./scripts/balance does):
//
//     balance_table [--csv] [--fights N] [--seeds N] [--seed N] [--class ID] [--jobs N]
//
// It uses the profile "balance_table" of that folder and no window.

#include <cstdlib>
#include <iostream>
#include <string>

#include "balance_fights.hpp"

namespace
{

int usage()
{
    std::cerr << "usage: balance_table [--csv] [--fights N] [--seeds N] [--seed N] [--class ID] [--jobs N] [--quiet]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    quarn::balance::Options options;
    bool csv = false;
    bool quiet = false;
    int jobs = 1;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool has_value = i + 1 < argc;
        auto count = [&](int& to) {
            if (!has_value)
                return false;
            char* end = nullptr;
            const long v = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || v < 1 || v > 100000)
                return false;
            to = static_cast<int>(v);
            return true;
        };
        if (arg == "--csv")
            csv = true;
        else if (arg == "--quiet")
            quiet = true;
        else if (arg == "--fights" ? !count(options.fights)
                 : arg == "--seeds" ? !count(options.seeds)
                 : arg == "--seed"  ? !count(options.seed)
                 : arg == "--jobs"  ? !count(jobs)
                                    : false)
            return usage();
        else if (arg == "--class" && has_value)
            options.only_class = argv[++i];
        else if (arg != "--fights" && arg != "--seeds" && arg != "--seed" && arg != "--jobs")
            return usage();
    }
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    quarn::balance::start_headless_game("balance_table");
    const auto table = quarn::balance::build_table_in_processes(options, jobs, quiet ? nullptr : &std::cerr);
    std::cout << (csv ? quarn::balance::format_csv(table) : quarn::balance::format_table(table, options));
    std::cout.flush();
    // The game's own shutdown is for a window and saved files this run has
    // not made.
    std::_Exit(0);
}
