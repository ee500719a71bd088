#pragma once

// The tour of the game's screens: the real program is started in this
// process (the start-up sequence of the game, in a scratch program folder
// with a profile of its own), a character is made through the real
// character-making steps and the game begins; then every screen and menu is
// opened in turn. Input comes from the tour: each screen's input reads take
// the next key of its stop, and every read first looks at the screen as it
// stands. A stop ends when its keys run out.
//
// At every look the layout canvas names what leaves the window and which
// texts lie on one another; with QUARN_SCREENSHOT_DIR set, the screen is
// also kept as a PNG named by the tour's language, size and stop.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "layout/layout_canvas.hpp"

namespace quarn_layout
{

struct TourOptions
{
    std::string language = "en";
    int width = 800;
    int height = 600;
};

/// Thrown by the tour's input when a stop has used all its keys.
struct StopDone
{
};

struct Stop
{
    std::string name;
    std::function<void()> open;
    /// The key of each input read; "type:TEXT" types the text into the open
    /// text box and then presses enter.
    std::vector<std::string> keys;
};

struct TourResult
{
    /// Each problem, with the stops that show it.
    std::vector<std::string> problems;
    std::vector<std::string> looked_at;
    std::vector<std::string> failed_stops;
};

/// Runs the whole tour; the process should end after it (the game's global
/// state is left as the last screen left it).
TourResult run_tour(const TourOptions& options);

/// A scratch program folder for a run of the real program: the built
/// program's data, fonts, maps and mods copied, its pictures and sounds
/// linked, and the profile `profile` holding `config_json` as its options.
/// The folder's name begins with `prefix`; it is made in `parent`, or in
/// the system's temporary folder.
std::string make_program_folder(
    const std::string& prefix,
    const std::string& profile,
    const std::string& config_json,
    const std::string& parent = {});

/// Texts that screens draw over one another on purpose, each on its stop or
/// on every one (the robot player allows them on every screen of play).
const std::vector<AllowedOverlap>& allowed_overlaps();

/// Pictures and texts that screens draw past the window's edge on purpose.
const std::vector<AllowedOffWindow>& allowed_off_window();

} // namespace quarn_layout
