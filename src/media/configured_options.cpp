#include "media/configured_options.hpp"

namespace quarn::configured_options
{
std::string font_file()
{
    // Filled by the option store: g_config.font_file.
    return {};
}

int key_wait()
{
    // Filled by the option store: g_config.input_key_wait.
    return 0;
}

bool show_fps()
{
    // Filled by the option store: config_get<bool>("core.vantor.show_fps").
    return false;
}
} // namespace quarn::configured_options
