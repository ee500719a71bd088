#include "media/surface.hpp"

#include <boost/filesystem/path.hpp>
#include <stdexcept>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "media/sdl_error.hpp"

namespace quarn::snail
{
Surface::Surface(const boost::filesystem::path& path, std::optional<Color> key, std::optional<Format> format)
    : _ptr(IMG_Load(path.string().c_str()), SDL_FreeSurface)
{
    if (!_ptr)
    {
        // Named here, so that a missing or broken picture says which file.
        throw detail::SDLError{"Cannot read the picture file " + path.string() + ": " + SDL_GetError()};
    }
    if (key)
    {
        detail::enforce_sdl(SDL_SetColorKey(_ptr.get(), SDL_TRUE, SDL_MapRGB(_ptr->format, key->r, key->g, key->b)));
    }
    if (format)
    {
        _ptr.reset(detail::enforce_sdl_internal(SDL_ConvertSurfaceFormat(_ptr.get(), *format, 0)), SDL_FreeSurface);
    }
}

Surface::Surface(SDL_Surface* surface)
    : _ptr(surface, SDL_FreeSurface)
{
}

int Surface::width() const
{
    return _ptr->w;
}

int Surface::height() const
{
    return _ptr->h;
}

Surface read_texture_pixels(const boost::filesystem::path& path, std::optional<Color> key)
{
    return Surface{path, key, SDL_PIXELFORMAT_ARGB8888};
}

void Surface::save(const boost::filesystem::path& path) const
{
    const std::string extension = path.extension().string();
    const std::string file = path.string();
    if (extension.empty())
    {
        throw std::runtime_error("File extension is required to determine image file format.");
    }
    if (extension == ".bmp" || extension == ".BMP")
    {
        detail::enforce_sdl(SDL_SaveBMP_RW(_ptr.get(), SDL_RWFromFile(file.c_str(), "wb"), 1));
    }
    else if (extension == ".png" || extension == ".PNG")
    {
        detail::enforce_img(IMG_SavePNG(_ptr.get(), file.c_str()));
    }
    else if (extension == ".jpg" || extension == ".JPG" || extension == ".jpeg" || extension == ".JPEG")
    {
        detail::enforce_img(IMG_SaveJPG(_ptr.get(), file.c_str(), 80));
    }
    else
    {
        throw std::runtime_error("Unknown image file format: " + extension);
    }
}
} // namespace quarn::snail
