#include <stdexcept>
#include <string>

#include "lua_api/modules/modules.hpp"
#include "lua_env/console.hpp"
#include "lua_env/lua_env.hpp"

namespace quarn::lua::api::modules::module_Console
{

namespace
{

Console& console()
{
    if (!lua::lua)
        throw std::runtime_error{"Console: the Lua environment is not running"};
    return lua::lua->get_console();
}

} // namespace

/// Registers a command with the console's shell: its name, a line that
/// describes it, and the function that runs it with the typed arguments.
void Console_register(const std::string& name, const std::string& description, const ProtectedFunction& fn)
{
    console().register_(name, description, fn);
}

/// Runs a console line as if typed; the first result of the shell's run.
Object Console_run(const std::string& line)
{
    return console().run(line);
}

void bind(const Table& module)
{
    module.set_function("register", overload(&Console_register));
    module.set_function("run", overload(&Console_run));
}

} // namespace quarn::lua::api::modules::module_Console
