/*
 * Turns picture files and surfaces into SDL textures of the shared renderer and wraps them in
 * images that own their texture jointly. While keeping is switched on, read_image stores each
 * image it loads in a map by path and colour key, and a repeated request gets a copy holding the
 * same texture.
 */
#include "media/image.hpp"

#include <map>
#include <string>
#include <tuple>

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>

#include <SDL.h>

#include "media/renderer.hpp"
#include "media/sdl_error.hpp"
#include "media/surface.hpp"

namespace quarn::snail
{
Image::Image(const boost::filesystem::path& path, std::optional<Color> key)
{
    Surface surface{path, key};
    // The texture has its own copy of the pixels, so the local surface may go when the constructor
    // ends.
    _ptr.reset(
        detail::enforce_sdl_internal(SDL_CreateTextureFromSurface(snail::_ptr, surface.ptr())),
        SDL_DestroyTexture);
    _width = surface.ptr()->w;
    _height = surface.ptr()->h;
}

Image::Image(const Surface& surface)
    : _width(surface.ptr()->w)
    , _height(surface.ptr()->h)
    , _ptr(detail::enforce_sdl_internal(SDL_CreateTextureFromSurface(snail::_ptr, surface.ptr())), SDL_DestroyTexture)
{
}

Image::Image(SDL_Texture* texture)
    : _ptr(texture, SDL_DestroyTexture)
{
}

void Image::_render(
    Renderer& renderer,
    BlendMode blend_mode,
    int src_x,
    int src_y,
    int src_width,
    int src_height,
    int dst_x,
    int dst_y,
    int dst_width,
    int dst_height) const
{
    renderer._copy_texture(
        _ptr.get(), blend_mode, src_x, src_y, src_width, src_height, dst_x, dst_y, dst_width, dst_height);
}

namespace
{
// The file and its colour key (-1 for none), packed into one number.
using KeptImageKey = std::tuple<std::string, long long>;

struct KeptImages
{
    bool keeping = false;
    std::map<KeptImageKey, Image> images;
};

KeptImages& kept_images()
{
    static KeptImages kept;
    return kept;
}

long long packed_color_key(const std::optional<Color>& key)
{
    if (!key)
        return -1;
    // Red is widened before its shift, so a red of 128 or more cannot turn the result negative and
    // meet the -1 above. With r 1, g 2, b 3, a 4 the result is 16909060.
    return (static_cast<long long>(key->r) << 24) | (key->g << 16) | (key->b << 8) | key->a;
}
} // namespace

Image read_image(const boost::filesystem::path& path, std::optional<Color> key)
{
    auto& kept = kept_images();
    if (!kept.keeping)
        return Image{path, key};
    // Spellings of one path such as "a/../b.png" and "b.png" become the same key.
    KeptImageKey id{boost::filesystem::absolute(path).lexically_normal().string(), packed_color_key(key)};
    if (const auto it = kept.images.find(id); it != kept.images.end())
        return it->second;
    Image image{path, key};
    kept.images.emplace(std::move(id), image);
    return image;
}

void keep_read_images(bool keep)
{
    auto& kept = kept_images();
    kept.keeping = keep;
    // Drops only the map's share: a texture that another image still holds lives on.
    if (!keep)
        kept.images.clear();
}
} // namespace quarn::snail
