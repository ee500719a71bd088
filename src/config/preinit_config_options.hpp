#pragma once

#include <iosfwd>
#include <string>

#include "media/window.hpp"

namespace boost::filesystem
{
class path;
}

namespace quarn
{
// The two options that decide how the window opens, read straight from the
// profile's config.json before the option store exists.
struct PreinitConfigOptions
{
    snail::Window::FullscreenMode fullscreen = snail::Window::FullscreenMode::windowed;
    // A display mode name of the first display, such as 1920x1080@60Hz.
    std::string display_mode;

    // A missing or unreadable file gives the defaults.
    static PreinitConfigOptions from_file(const boost::filesystem::path& path);

    // Bad JSON5 or a top level that is no object is logged as a warning
    // naming `name` and gives the defaults. Also sets inf_tiles to 48.
    static PreinitConfigOptions from_stream(std::istream& stream, const std::string& name);

    static PreinitConfigOptions from_string(const std::string& text);
};
} // namespace quarn
