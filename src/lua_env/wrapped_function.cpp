#include "lua_env/wrapped_function.hpp"

#include <iostream>

#include "lua_env/host.hpp"
#include "lua_env/lua_env.hpp"

namespace quarn::lua
{

void report_script_callback_error(const std::string& message)
{
    if (lua)
        lua->host().show_script_error(message);
    std::cerr << message << std::endl;
}

} // namespace quarn::lua
