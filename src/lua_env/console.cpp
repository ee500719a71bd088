/*
 * Ties a Lua shell script to a text terminal held in C++. The script reaches the terminal through
 * functions placed in its environment, and C++ reaches the script by looking up functions in the
 * `shell` table that the script returns. Until that table is set, new commands wait in a queue,
 * while running a line raises an error.
 */
#include "lua_env/console.hpp"

#include <exception>

#include "app/log.hpp"
#include "lua_env/api_manager.hpp"
#include "lua_env/lua_env.hpp"

namespace quarn::lua
{

Console::Console(LuaEnv& lua)
    : LuaSubmodule(lua)
{
}

Console::~Console() = default;



void Console::init_environment()
{
    // The terminal the shell prints into. A text argument is the string at
    // position 1; a number gives its text, anything else an empty text.
    const auto term_table = state().create_table();
    // Set before the script runs, so `ush.lua` can already use `term` while it loads. The
    // functions below keep a bare `this` and must not be called once the console is gone.
    _env.set("term", term_table);
    term_table.set_function("print", [this](const std::string& text) { term.print(text); });
    term_table.set_function("println", [this](const std::string& text) { term.println(text); });
    term_table.set_function("delete_line", [this] { term.delete_line(); });
    term_table.set_function("set_input", [this](const std::string& text) { input = text; });

    register_builtin_commands();

    const auto script = _lua.get_data_dir() / "script" / "kernel" / "ush.lua";
    auto result = safe_script_file(script, _env);
    // From here on `register_` calls the shell directly instead of queueing, which the replay of
    // the queue below relies on.
    _env.raw_set("shell", result.get<Object>(0));

    _shell_function("inject_core_api").call(_lua.get_api_manager().get_core_api_table());
    _shell_function("register_builtins").call();

    // The commands that mods registered while they were loaded.
    auto pending = std::move(_pending_commands);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    _pending_commands.clear();
    for (const auto& command : pending)
        register_(command.name, command.description, command.fn);
}



void Console::set_constants(int char_width_, int char_height_, int width_, int height_)
{
    char_width = char_width_;
    char_height = char_height_;
    width = width_;
    height = height_;
    // Whole lines only: height 250 with characters 14 high gives 17 rows. A size of zero or less
    // gives 0 rows, which avoids a division by zero and leaves the terminal with no lines to show.
    term.rows = char_height > 0 && height > 0 ? static_cast<unsigned>(height / char_height) : 0;
}



void Console::register_(const std::string& name, const std::string& description, const Object& fn)
{
    if (!_env.raw_get<Table>("shell").valid())
    {
        // Checked now so that the error reaches the caller who registers the command, not the
        // later replay of the queue.
        if (name.empty())
            throw Error{"A console command needs a name."};
        _pending_commands.push_back(PendingCommand{name, description, fn});
        return;
    }
    _shell_function("register").call(name, description, fn);
}



Object Console::run(const std::string& line)
{
    auto result = _shell_function("run").call(line);
    return result.get<Object>(0);
}



Function Console::_shell_function(const char* name) const
{
    // Looked up afresh on each call, so a function replaced in the `shell` table takes effect at
    // the next call.
    const auto shell = _env.raw_get<Table>("shell");
    if (!shell.valid())
        throw Error{"The console shell is not loaded"};
    const auto fn = shell.get<Function>(name);
    if (!fn.is_callable())
        throw Error{std::string{"The console shell has no function "} + name};
    return fn;
}



void Console::_call_shell_guarded(const char* name)
{
    try
    {
        _shell_function(name).call();
    }
    catch (const std::exception& e)
    {
        term.println(e.what());
        log::error("lua.console") << "Console shell: " << name << ": " << e.what();
    }
}

void Console::_call_shell_guarded(const char* name, const std::string& argument)
{
    try
    {
        _shell_function(name).call(argument);
    }
    catch (const std::exception& e)
    {
        term.println(e.what());
        log::error("lua.console") << "Console shell: " << name << ": " << e.what();
    }
}

} // namespace quarn::lua
