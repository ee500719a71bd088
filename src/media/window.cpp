/*
 * Owns one SDL window from construction to destruction and passes size, position and mode requests
 * on to it. Failed creation, display mode and full-screen calls raise SDLError; the position and
 * size calls return no status to check.
 */
#include "media/window.hpp"

#include <SDL.h>

#include "media/sdl_error.hpp"

namespace quarn::snail
{
Window::Window(const std::string& title, int x, int y, int width, int height, Flag flag)
    : _ptr(detail::enforce_sdl_internal(SDL_CreateWindow(title.c_str(), x, y, width, height, flag)))
{
}

Window::~Window()
{
    SDL_DestroyWindow(_ptr);
}

void Window::move_to_center()
{
    SDL_SetWindowPosition(_ptr, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

std::pair<int, int> Window::get_size()
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_ptr, &width, &height);
    return {width, height};
}

void Window::set_size(int width, int height)
{
    SDL_SetWindowSize(_ptr, width, height);
}

void Window::set_display_mode(const DisplayMode& mode)
{
    SDL_DisplayMode sdl_mode{mode.format, mode.w, mode.h, mode.refresh_rate, nullptr};
    // SDL applies this mode only in real full screen, not in a window or desktop full screen.
    detail::enforce_sdl(SDL_SetWindowDisplayMode(_ptr, &sdl_mode));
}

DisplayMode Window::get_display_mode()
{
    SDL_DisplayMode sdl_mode{};
    detail::enforce_sdl(SDL_GetWindowDisplayMode(_ptr, &sdl_mode));
    return {sdl_mode.format, sdl_mode.w, sdl_mode.h, sdl_mode.refresh_rate};
}

void Window::set_fullscreen_mode(FullscreenMode mode)
{
    // The enum's values are SDL's own flags, so a cast is enough.
    detail::enforce_sdl(SDL_SetWindowFullscreen(_ptr, static_cast<std::uint32_t>(mode)));
}
} // namespace quarn::snail
