#pragma once

#include <stdexcept>
#include <string>

namespace quarn::snail::detail
{
// Failure of SDL2, SDL2_ttf, SDL2_image or SDL2_mixer. The message is the
// libraries' shared error text, or one of the layer's own fixed texts.
class SDLError : public std::runtime_error
{
public:
    explicit SDLError(const std::string& message);
};

// Raises SDLError with SDL_GetError()'s current text.
[[noreturn]] void throw_sdl_error();

// A nonzero status raises SDLError with the library's error text.
void enforce_sdl(int status);
void enforce_ttf(int status);
void enforce_img(int status);
void enforce_mixer(int status);

// A null result raises SDLError with the library's error text; any other
// pointer is returned unchanged.
template <typename T>
T* enforce_sdl_internal(T* result)
{
    if (!result)
        throw_sdl_error();
    return result;
}

template <typename T>
T* enforce_ttf_internal(T* result)
{
    return enforce_sdl_internal(result);
}

template <typename T>
T* enforce_img_internal(T* result)
{
    return enforce_sdl_internal(result);
}

template <typename T>
T* enforce_mixer_internal(T* result)
{
    return enforce_sdl_internal(result);
}
} // namespace quarn::snail::detail
