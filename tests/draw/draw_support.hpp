#pragma once

// Helpers of the picture tests: small BMP files made on the spot and pixel
// checks of buffers.

#include <boost/filesystem.hpp>
#include <functional>
#include <stdexcept>

#include <SDL.h>

#include "media/color.hpp"
#include "media/media_support.hpp"

namespace quarn_test
{
// A w x h 24-bit BMP whose pixel (x, y) is `pixel(x, y)`.
inline void write_bmp(
    const boost::filesystem::path& path,
    int width,
    int height,
    const std::function<quarn::snail::Color(int, int)>& pixel)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface)
        throw std::runtime_error(SDL_GetError());
    for (int y = 0; y < height; ++y)
    {
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x)
        {
            const auto c = pixel(x, y);
            row[x * 3 + 0] = c.r;
            row[x * 3 + 1] = c.g;
            row[x * 3 + 2] = c.b;
        }
    }
    const int status = SDL_SaveBMP(surface, path.string().c_str());
    SDL_FreeSurface(surface);
    if (status != 0)
        throw std::runtime_error(SDL_GetError());
}

inline void write_bmp(const boost::filesystem::path& path, int width, int height, quarn::snail::Color color)
{
    write_bmp(path, width, height, [color](int, int) { return color; });
}

inline bool same_colour(const quarn::snail::Color& a, const quarn::snail::Color& b, int tolerance = 1)
{
    auto near = [tolerance](int p, int q) { return p - q <= tolerance && q - p <= tolerance; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}
} // namespace quarn_test
