#pragma once

// Where the items subsystem calls into subsystems built elsewhere. Each is
// a replaceable function object that its owner installs at start-up
// (`connect_item_seams` installs the ones that exist already; tests
// install recorders); until then each does what its comment says.

#include <functional>
#include <string>

#include "game/item/item.hpp"

namespace quarn::item_seams
{

/// Prints a message in a colour index (0 none); with `no_repeat` a text
/// equal to the last guarded one is not printed again. Until the message
/// window is connected the text goes to the plain message output without
/// its colour.
std::function<void(const std::string& text, int color, bool no_repeat)>&
message();

/// Plays a sound by data id. Left out until connected.
std::function<void(const std::string& id)>& play_sound();

/// A random title of the weapon kind for a title seed already set in the
/// random engine. Empty until the random names and titles are built.
std::function<std::string()>& random_weapon_title();


} // namespace quarn::item_seams
