#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/filesystem/path.hpp>

#include "game/core/enums.hpp"
#include "game/core/eobject.hpp"

// Where the game state calls into subsystems that are filled in elsewhere
// (the map cells, the message window, the Lua events, character handles,
// the save files). Each is a
// replaceable function object: the owning subsystem installs its function
// at start-up, tests install recorders. An empty function leaves the step
// out, as the comment of each one says.

namespace quarn
{

class Character;
class Item;



} // namespace quarn



namespace quarn::seams
{



/// Event ids with which item creation and removal announce themselves.
inline constexpr std::string_view item_created_event = "core.item_created";
inline constexpr std::string_view item_removed_event = "core.item_removed";



/// Prints `text` (a localised text, i18n::s.get) into the message window
/// (`txt`).
void print_message(const std::string& text);

/// Prints `text` in the colour `color` (`Message::txtef` first). As with
/// `txtef`, `ColorIndex::none` is the plain white row: it replaces a colour
/// chosen earlier and not yet used. Without a colour argument the pending
/// colour is kept.
void print_message(const std::string& text, ColorIndex color);



/// Event id with which a refreshed character announces itself.
inline constexpr std::string_view character_refreshed_event =
    "core.character_refreshed";




} // namespace quarn::seams
