#include "media/surface.hpp"

#include <boost/filesystem/path.hpp>
#include <algorithm>
#include <cstdint>
#include <fstream>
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

namespace
{
std::uint32_t surface_le32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
        (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint32_t surface_be32(const unsigned char* p)
{
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
        (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

// The size in a BMP or PNG header; nothing for another kind of file or a
// header that does not make sense, which is then read whole.
std::optional<std::pair<int, int>> size_from_picture_header(const unsigned char* h, std::size_t n)
{
    constexpr int largest = 1 << 16;
    const auto sane = [](long long w, long long h) { return w > 0 && h > 0 && w <= largest && h <= largest; };
    if (n >= 26 && h[0] == 'B' && h[1] == 'M')
    {
        const auto info_size = surface_le32(h + 14);
        long long w = 0;
        long long ht = 0;
        if (info_size == 12)
        {
            w = static_cast<std::int16_t>(h[18] | (h[19] << 8));
            ht = static_cast<std::int16_t>(h[20] | (h[21] << 8));
        }
        else if (info_size >= 40)
        {
            w = static_cast<std::int32_t>(surface_le32(h + 18));
            ht = static_cast<std::int32_t>(surface_le32(h + 22));
        }
        // A negative height is a picture stored top row first.
        if (ht < 0)
            ht = -ht;
        if (sane(w, ht))
            return std::pair{static_cast<int>(w), static_cast<int>(ht)};
        return std::nullopt;
    }
    static constexpr unsigned char png_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n >= 24 && std::equal(png_signature, png_signature + 8, h) && std::equal(h + 12, h + 16, "IHDR"))
    {
        const long long w = surface_be32(h + 16);
        const long long ht = surface_be32(h + 20);
        if (sane(w, ht))
            return std::pair{static_cast<int>(w), static_cast<int>(ht)};
    }
    return std::nullopt;
}
} // namespace

std::pair<int, int> read_picture_size(const boost::filesystem::path& path)
{
    std::ifstream in{path.string(), std::ios::binary};
    unsigned char header[32] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const auto n = static_cast<std::size_t>(in.gcount());
    if (const auto size = size_from_picture_header(header, n))
        return *size;
    const Surface whole{path};
    return {whole.width(), whole.height()};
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
