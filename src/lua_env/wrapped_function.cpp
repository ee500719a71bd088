/*
 * Skips the message window while it is not ready; standard error is written either way.
 */
#include "lua_env/wrapped_function.hpp"

#include <iostream>

#include "text/message.hpp"

namespace quarn::lua
{

void report_script_callback_error(const std::string& message)
{
    if (message_window_ready())
        txt(message, ColorIndex::red);
    std::cerr << message << std::endl;
}

} // namespace quarn::lua
