#pragma once

#include <memory>
#include <optional>

#include "media/color.hpp"

struct SDL_Texture;

namespace boost::filesystem
{
class path;
}

namespace quarn::snail
{
class Renderer;
class Surface;

// A picture loaded as a texture of the one renderer. Copies share the
// texture, which is destroyed when the last copy goes.
class Image
{
public:
    Image(const boost::filesystem::path& path, std::optional<Color> key = std::nullopt);

    // A texture made from the surface's pixels.
    explicit Image(const Surface& surface);

    // Adopts the texture; width and height stay 0.
    explicit Image(SDL_Texture* texture);

    int width() const
    {
        return _width;
    }
    int height() const
    {
        return _height;
    }
    SDL_Texture* ptr() const
    {
        return _ptr.get();
    }

    void _render(
        Renderer& renderer,
        BlendMode blend_mode,
        int src_x,
        int src_y,
        int src_width,
        int src_height,
        int dst_x,
        int dst_y,
        int dst_width,
        int dst_height) const;

private:
    int _width = 0;
    int _height = 0;
    std::shared_ptr<SDL_Texture> _ptr;
};

// Reads a picture file as `Image{path, key}` does. While keeping is on, a
// file read before with the same key is not read again: the earlier image
// is shared. Start-up keeps, so that a sheet which the chip tables and a
// buffer both take is read once.
Image read_image(const boost::filesystem::path& path, std::optional<Color> key = std::nullopt);
// Turns keeping on or off; off forgets every kept image.
void keep_read_images(bool keep);
} // namespace quarn::snail
