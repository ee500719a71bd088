#pragma once

// The robot player: the real program started in this process (its start-up
// sequence, the title menu, character making and the turn loop), played by
// a policy that reads the game's state and answers every input read of the
// game with actions queued as a player's keys would give them, or with
// keys and typed text when a prompt reads keys. Detectors look at the game
// after every player turn, at every message and at the frames drawn; the
// first fault stops the run with a report.

#include <cstdint>
#include <string>

namespace quarn_soak
{

struct SoakOptions
{
    std::string class_id = "core.warrior";
    std::string race_id = "core.human";
    std::string language = "en";
    std::int64_t seed = 1;
    int turns = 2000;
    /// Where the report's picture of the screen goes; empty: the working
    /// folder.
    std::string out_dir;
    /// Keep the scratch program folder after the run.
    bool keep_folder = false;
    /// Note every fault and play on (each distinct fault once) rather
    /// than stopping at the first.
    bool keep_going = false;
    /// Every frame of one player turn in this many is looked at (1: all).
    int frames_every = 1;
    /// From this turn on (0: never) the player seeks death until it dies
    /// once: no potions, no rests, down every stairs; then the death screen
    /// is played and the game goes on.
    int seek_death_at = 0;
    /// Print a line every this many turns (0: never).
    int progress_every = 0;
    /// Print a line as each board job is taken and as it ends.
    bool jobs = false;
};

/// Plays the game; the process ends inside (0 when every detector stayed
/// quiet for the turns asked for, 1 when one found a fault).
[[noreturn]] void run_soak(const SoakOptions& options);

} // namespace quarn_soak
