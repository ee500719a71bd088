#pragma once

// Where the Lua environment calls into parts of the game that are filled in
// elsewhere: the message window, the configuration, the Lua enumerations,
// the character and data records. Each is a replaceable function object that
// the owning part installs at start-up (tests install recorders); until
// then each does what its comment says.

#include <functional>
#include <optional>
#include <string>

#include "lua_env/binding/fwd.hpp"

namespace quarn
{
class Character;
}

namespace quarn::lua::game_seams
{

/// Colour indexes of the message window that the Lua layer uses.
inline constexpr int message_color_red = 3;
inline constexpr int message_color_purple = 8;

/// Shows a text in the message window in a colour (Message::txtef, then
/// Message::_txt_internal). Until the message window is connected the text
/// is not shown there (it still reaches standard error and, where the
/// caller says so, the log).
std::function<void(const std::string& text, int color)>& message_window();

/// Shows a text through `message_window` when it is connected.
void show_message(const std::string& text, int color);

/// Prints a text in the message window's current colour, as it is
/// (Message::_txt_internal), and starts a new message line when the current
/// one holds 5 columns or more (Message::linebreak). Until the window is
/// connected neither shows anything.
std::function<void(const std::string& text)>& message_text();
std::function<void()>& message_linebreak();

/// The Lua name of an element, and of a (negative) damage source, from the
/// enumerations of the Lua API (lua_env/enums.hpp); none for a value that
/// has no name.
std::function<std::optional<std::string>(int element)>& element_name();
std::function<std::optional<std::string>(int source)>& damage_source_name();

/// The data id of a character's kind (Character::new_id()), as
/// "core.putit"; empty when no kind has the character's legacy id.
std::function<std::string(const Character&)>& character_prototype_id();

/// The configuration's test-mode flag. Until the configuration is connected
/// it is false.
std::function<bool()>& is_test_mode();

} // namespace quarn::lua::game_seams
