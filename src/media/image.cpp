#include "media/image.hpp"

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
    _ptr.reset(
        detail::enforce_sdl_internal(SDL_CreateTextureFromSurface(snail::_ptr, surface.ptr())),
        SDL_DestroyTexture);
    _width = surface.ptr()->w;
    _height = surface.ptr()->h;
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
} // namespace quarn::snail
