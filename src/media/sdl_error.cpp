#include "media/sdl_error.hpp"

#include <SDL.h>

namespace quarn::snail::detail
{
SDLError::SDLError(const std::string& message)
    : std::runtime_error(message)
{
}

void throw_sdl_error()
{
    // SDL2_ttf, SDL2_image and SDL2_mixer report through SDL's error text.
    throw SDLError(SDL_GetError());
}

void enforce_sdl(int status)
{
    if (status != 0)
        throw_sdl_error();
}

void enforce_ttf(int status)
{
    enforce_sdl(status);
}

void enforce_img(int status)
{
    enforce_sdl(status);
}

void enforce_mixer(int status)
{
    enforce_sdl(status);
}
} // namespace quarn::snail::detail
