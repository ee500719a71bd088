/*
 * Opens a TrueType font under a shared pointer that closes it.
 */
#include "media/font.hpp"

#include <SDL_ttf.h>

#include "media/sdl_error.hpp"

namespace quarn::snail
{
Font::Font(const std::string& path, int size, int style)
    : _path(path)
    , _size(size)
    , _style(style)
    , _ptr(detail::enforce_ttf_internal(TTF_OpenFont(path.c_str(), size)), TTF_CloseFont)
{
    // The style is stored in the open font, so copies share it.
    TTF_SetFontStyle(_ptr.get(), style);
}
} // namespace quarn::snail
