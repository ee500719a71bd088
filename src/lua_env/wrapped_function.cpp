#include "lua_env/wrapped_function.hpp"

#include <iostream>

namespace quarn::lua
{

void report_script_callback_error(const std::string& message)
{
    game_seams::show_message(message, game_seams::message_color_red);
    std::cerr << message << std::endl;
}

} // namespace quarn::lua
