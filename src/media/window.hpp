#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "app/noncopyable.hpp"

struct SDL_Window;

namespace quarn::snail
{
// One mode of a display, as SDL lists it.
struct DisplayMode
{
    std::uint32_t format = 0;
    int w = 0;
    int h = 0;
    int refresh_rate = 0;

    friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

class Window : public lib::noncopyable
{
public:
    // SDL window flags.
    using Flag = std::uint32_t;

    // The values of SDL's full-screen window flags.
    enum class FullscreenMode : std::uint32_t
    {
        windowed = 0,
        fullscreen = 1,
        desktop_fullscreen = 4097,
    };

    Window(const std::string& title, int x, int y, int width, int height, Flag flag);
    ~Window() override;

    void move_to_center();
    std::pair<int, int> get_size();
    void set_size(int width, int height);
    void set_display_mode(const DisplayMode& mode);
    DisplayMode get_display_mode();
    void set_fullscreen_mode(FullscreenMode mode);

    SDL_Window* ptr()
    {
        return _ptr;
    }

private:
    SDL_Window* _ptr;
};
} // namespace quarn::snail
