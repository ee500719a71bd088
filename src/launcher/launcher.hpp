#pragma once

// The launcher: a small program of its own, delivered beside the game
// program. It shows the player's profiles in a fixed-size window, lets the
// player pick one with the keyboard or make a new one, starts the game
// program with the chosen profile and ends.
//
// It is built on the program core (log, version, program folders, profile
// rules and profile creation) and the media layer (application, renderer,
// font, keys) only; it has no command line and no configuration. Besides
// the profile folders and the log it reads only its font file.
//
// One pass of its loop is: the application's event pump, `draw`, then
// `handle_event`, whose false ends the loop. The only thing that passes to
// the game program is its single argument "--profile=<id>".

#include <optional>
#include <string>
#include <vector>

#include "app/filesystem.hpp"

namespace quarn::snail
{
class Renderer;
}

namespace quarn::launcher
{

// The last entry of the list, which makes a new profile.
extern const char* const new_profile_entry;

// The entries shown, top to bottom: the profile ids, then "+ NEW". Never
// empty once filled.
extern std::vector<std::string> profiles;
// The index of the selected entry of `profiles`.
extern int cursor;

// The valid profile ids among the folders of profile/ (links to folders
// count), in natural order, followed by "+ NEW". A missing profile/ is made
// first (one level); one that cannot be read throws the file-system
// library's error.
std::vector<std::string> list_profiles();

// Draws one whole frame straight to the window and presents it.
void draw(snail::Renderer& renderer);

// Applies this frame's key presses: Up and Down move the cursor (wrapping),
// Return or Space makes a new profile on "+ NEW" and starts the game
// program on any other entry. False ends the launcher.
bool handle_event();

// The first of the game program's file names that exists in the launcher's
// own folder, by its full path; nothing when none does.
std::optional<lib::filesystem::path> find_game_program();

// Starts the game program, when there is one, detached, with the single
// argument "--profile=<id>".
void start_game(const std::string& id);

// Makes a new profile under the next free id and lists the profiles again,
// the cursor staying on "+ NEW".
void make_new_profile();

// The whole run: opens the log, lists the profiles, opens the window and
// loops until a profile is chosen. Failures of the services it calls leave
// as exceptions.
int run();

} // namespace quarn::launcher
