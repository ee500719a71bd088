#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "media/color.hpp"

struct SDL_Surface;

namespace boost::filesystem
{
class path;
}

namespace quarn::snail
{
// A pixel surface in memory, shared by its copies and freed when the last
// copy goes.
class Surface
{
public:
    // An SDL pixel format value.
    using Format = std::uint32_t;

    // Loads a picture file. With a key colour its r, g, b become
    // transparent; with a format the pixels are converted to it.
    explicit Surface(
        const boost::filesystem::path& path,
        std::optional<Color> key = std::nullopt,
        std::optional<Format> format = std::nullopt);

    // Adopts the surface.
    explicit Surface(SDL_Surface* surface);

    // Saves as BMP, PNG or JPEG (quality 80), by the path's extension.
    void save(const boost::filesystem::path& path) const;

    SDL_Surface* ptr() const
    {
        return _ptr.get();
    }
    int width() const;
    int height() const;

private:
    std::shared_ptr<SDL_Surface> _ptr;
};

// The width and height of a picture file. BMP and PNG files are measured
// from their header alone; others are read whole. An unreadable file raises
// the same error as reading it would.
std::pair<int, int> read_picture_size(const boost::filesystem::path& path);

// Reads a picture file into the pixels that a texture made from it holds:
// ARGB8888, with the key colour's pixels made transparent. The last pictures
// read stay decoded (up to 40 MB) and are handed out again while their file
// is unchanged: the pixels returned are shared and must not be changed.
Surface read_texture_pixels(const boost::filesystem::path& path, std::optional<Color> key);

// Whether an ARGB8888 pixel is opaque or transparent, not half of either:
// a blended copy at full alpha either leaves it as it is or leaves what
// lies under it.
inline bool opaque_or_clear(std::uint32_t argb)
{
    const std::uint32_t alpha = argb >> 24;
    return alpha == 0 || alpha == 255;
}

// The ARGB8888 pixels with every transparent one (alpha 0) made 0: what a
// blended copy of them onto cleared pixels leaves there. Nothing when a
// pixel is neither transparent nor opaque, or the pixels are of another
// format.
std::optional<Surface> cleared_where_transparent(const Surface& pixels);
} // namespace quarn::snail
