#include "media/configured_options.hpp"

#include "config/config.hpp"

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
    // Read at every presented frame; without the option store (before
    // start-up has made it, or in tools without one) the overlay is off.
    if (!config_store_ready())
        return false;
    try
    {
        return config_get<bool>("core.vantor.show_fps");
    }
    catch (const std::exception&)
    {
        return false;
    }
}
} // namespace quarn::configured_options
