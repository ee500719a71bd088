#pragma once

// The in-game Lua console (lua_env/console.hpp) as the player meets it: its
// size from the font and the window, its input loop over the text-input
// box, its drawing over the HUD, and its built-in shell commands.
//
//     console_init_constants(lua::lua->get_console());  // once the window exists
//     console_grab_input(lua::lua->get_console());      // the action "open_console"

namespace quarn::lua
{

class Console;
enum class ConsoleKey;

/// Measures the font, sizes the console to the window and greets.
void console_init_constants(Console& console);

/// One frame of the input loop without its waiting and drawing: the shell's
/// prompt, then what the key asks. False when the key closes the console.
bool console_input_frame(Console& console, ConsoleKey key);

/// Opens the console and runs its input loop until Escape or Ctrl+D.
void console_grab_input(Console& console);

/// Draws the console while it is open (the HUD's last step).
void console_draw(Console& console);

/// The table "builtin_commands" of the console environment: ls, wizard,
/// voldemort, muggle and the wizard's wish and gains.
void register_console_builtins(Console& console);

} // namespace quarn::lua
