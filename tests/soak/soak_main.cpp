// soak: plays the game headless for a number of turns with the robot
// player and its fault detectors (see soak.hpp).
//
//     soak --class warrior --race human --lang en --seed 3 --turns 2000

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "soak/soak.hpp"

namespace
{

// Ends with status 2, which keeps a bad command line apart from the 0 and 1 that a finished run
// gives. Since it never returns, value and number need no result after calling it.
[[noreturn]] void usage(const char* message)
{
    std::fprintf(stderr,
                 "soak: %s\nusage: soak [--class ID] [--race ID] [--lang en|jp] [--seed N] [--turns N] "
                 "[--out DIR] [--keep] [--keep-going] [--progress N] [--frames-every N] [--seek-death TURN] [--jobs]\n",
                 message);
    std::exit(2);
}

// An id that already holds a dot keeps its own prefix; a bare one gets the core mod's, so
// "warrior" becomes "core.warrior".
std::string with_mod(const std::string& id)
{
    return id.find('.') == std::string::npos ? "core." + id : id;
}

} // namespace

int main(int argc, char** argv)
{
    quarn_soak::SoakOptions options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // Moves the loop's own i on to the value, so the next round starts after it. Call it once
        // for each value an option takes, and only when that option has matched.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                usage(("no value after " + arg).c_str());
            return argv[++i];
        };
        const auto number = [&](const std::string& text) -> long long {
            try
            {
                std::size_t used = 0;
                const auto n = std::stoll(text, &used);
                // stoll stops quietly at the first character it can't use: "12x" gives 12 with
                // used at 2 against a size of 3. The throw joins stoll's own failures, for empty
                // or too large text, in the catch below.
                if (used != text.size())
                    throw std::invalid_argument{text};
                return n;
            }
            catch (const std::exception&)
            {
                usage(("not a number: " + text).c_str());
            }
        };
        if (arg == "--class")
            options.class_id = with_mod(value());
        else if (arg == "--race")
            options.race_id = with_mod(value());
        else if (arg == "--lang")
        {
            options.language = value();
            if (options.language != "en" && options.language != "jp")
                usage("--lang takes en or jp");
        }
        else if (arg == "--seed")
            options.seed = number(value());
        else if (arg == "--turns")
        {
            const auto n = number(value());
            // Checked while still a long long, so the cast to int below can't change the number.
            if (n < 1 || n > 100'000'000)
                usage("--turns takes 1 to 100000000");
            options.turns = static_cast<int>(n);
        }
        else if (arg == "--out")
            options.out_dir = value();
        else if (arg == "--keep-going")
            options.keep_going = true;
        else if (arg == "--keep")
            options.keep_folder = true;
        else if (arg == "--jobs")
            options.jobs = true;
        else if (arg == "--frames-every")
            options.frames_every = static_cast<int>(number(value()));
        else if (arg == "--seek-death")
            options.seek_death_at = static_cast<int>(number(value()));
        else if (arg == "--progress")
            options.progress_every = static_cast<int>(number(value()));
        else
            usage(("unknown option " + arg).c_str());
    }
    // Does not return, so the run's own exit status becomes the program's.
    quarn_soak::run_soak(options);
}
