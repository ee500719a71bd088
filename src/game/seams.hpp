#pragma once

#include <string>
#include <string_view>

#include "app/enums.hpp"

// What the game's rules share with the message window and the Lua events:
// `print_message` prints a rule's localised text into the message window
// (`txt`), and the event ids name the events that item creation and removal
// and a character's refresh fire.

namespace quarn::seams
{

/// Event ids with which item creation and removal announce themselves.
inline constexpr std::string_view item_created_event = "core.item_created";
inline constexpr std::string_view item_removed_event = "core.item_removed";

/// Event id with which a refreshed character announces itself.
inline constexpr std::string_view character_refreshed_event =
    "core.character_refreshed";

/// Prints `text` (a localised text, i18n::s.get) into the message window
/// (`txt`).
void print_message(const std::string& text);

/// Prints `text` in the colour `color` (`Message::txtef` first). As with
/// `txtef`, `ColorIndex::none` is the plain white row: it replaces a colour
/// chosen earlier and not yet used. Without a colour argument the pending
/// colour is kept.
void print_message(const std::string& text, ColorIndex color);

} // namespace quarn::seams
