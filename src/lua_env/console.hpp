#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lua_env/console_term.hpp"
#include "lua_env/lua_submodule.hpp"

namespace quarn
{
class Character;

}

namespace quarn::lua
{

/// The key of one frame of the console's input loop, the first that
/// applies in this order.
enum class ConsoleKey
{
    /// Escape held, or Ctrl+D.
    close,
    /// Up or Ctrl+P.
    history_prev,
    /// Down or Ctrl+N.
    history_next,
    page_up,
    page_down,
    /// Ctrl+C.
    interrupt,
    /// Enter held.
    enter,
    /// None of these: the input line goes to the shell.
    none,
};

/// The in-game Lua console: a terminal drawn over the upper part of the
/// screen in which the player types Lua lines and shell commands while the
/// game waits. The shell itself (line editing, history, commands, printing
/// results) is the kernel script "ush.lua"; the console gives it the
/// terminal (`term` in its environment), the built-in commands
/// (`builtin_commands`), the keys of its input loop and the drawing.
///
/// Start-up calls `init_environment()` once after the mods are loaded and
/// `init_constants()` once the window exists; the action "open_console"
/// calls `grab_input()`; the HUD calls `draw()` as its last step. Lua
/// reaches `register_` and `run` through the module "Console".
///
///     auto& console = lua::lua->get_console();
///     console.run("ls");            // prints "core v0.2.6"
class Console : public LuaSubmodule
{
public:
    explicit Console(LuaEnv& lua);
    ~Console() override;

    /// The terminal table, the built-in commands and the shell. A shell
    /// that cannot be loaded raises `Error`.
    void init_environment();

    /// Measures the font, sizes the console to the window and greets.
    void init_constants();

    /// The four sizes, and `rows` from them.
    void set_constants(int char_width, int char_height, int width, int height);

    /// Opens the console and runs its input loop until Escape or Ctrl+D.
    void grab_input();

    /// One frame of the input loop without its waiting and drawing: the
    /// shell's prompt, then what the key asks. False when the key closes the
    /// console.
    bool input_frame(ConsoleKey key);

    /// Draws the console while it is open.
    void draw();

    /// The shell's `register` with the three arguments. Before the shell is
    /// loaded (a mod's init.lua, "core.all_mods_loaded") the command is kept
    /// and registered as soon as the shell is, in the order given.
    void register_(const std::string& name, const std::string& description, const Object& fn);

    /// The shell's `run` of the line; its first result.
    Object run(const std::string& line);

    /// The table "builtin_commands" of the console environment.
    void register_builtin_commands();

    term::Term term;
    int char_width = 10;
    int char_height = 14;
    /// True while the input loop runs; only then is the console drawn.
    bool is_open = false;
    int width = 800;
    int height = 250;
    /// The input line, which the text-input box edits.
    std::string input;
    bool cursor_visible = true;

private:
    struct PendingCommand
    {
        std::string name;
        std::string description;
        Object fn;
    };
    std::vector<PendingCommand> _pending_commands;

    /// The shell's function `name`.
    Function _shell_function(const char* name) const;
    /// Calls a shell function in the input loop: an error that escapes it is
    /// shown in the terminal and logged, and the loop goes on.
    void _call_shell_guarded(const char* name);
    void _call_shell_guarded(const char* name, const std::string& argument);
};

} // namespace quarn::lua
