#include "media/configured_options.hpp"

#include "app/config_mirror.hpp"

namespace quarn::configured_options
{
std::string font_file()
{
    return g_config.font_file;
}

int key_wait()
{
    return g_config.input_key_wait;
}

bool show_fps()
{
    // Read at every presented frame: the mirror, which stays false until
    // the option store has loaded the options.
    return g_config.show_fps;
}
} // namespace quarn::configured_options
