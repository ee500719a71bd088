/*
 * Draws text, shapes and images through the single SDL renderer in the global _ptr, which
 * Renderer's constructor sets and its destructor resets to null. A text is cut if very long,
 * looked up in a cache of textures, rendered with SDL_ttf on a miss, then scaled, aligned and
 * copied to the current target. Shapes take their colour and blend mode from SDL's draw state,
 * while a texture drawn as an image gets the stored blend mode just before its copy. The cached
 * textures belong to the renderer, so they must be destroyed before it.
 */
#include "media/renderer.hpp"
#include "media/frame_count.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>

#include <SDL.h>
#include <SDL_ttf.h>

#include "media/image.hpp"
#include "media/sdl_error.hpp"
#include "media/surface.hpp"
#include "media/utf8.hpp"
#include "media/window.hpp"

namespace quarn::snail
{
SDL_Renderer* _ptr = nullptr;

namespace detail
{
// Walks whole characters from the front, so the cut never splits a complete multi-byte sequence.
// The length test counts bytes and the limit counts columns: 300 ASCII letters are cut to the
// first 100, 100 three-byte characters to the first 50 (150 bytes), and 299 ASCII letters stay
// whole.
std::string cut_long_text(const std::string& text)
{
    if (text.size() < 300)
        return text;

    std::size_t position = 0;
    int width = 0;
    while (position < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[position]);
        const int columns = utf8_columns(lead);
        // Tested before the character is added: at width 99 a two-column character ends the text
        // at 99 columns instead of taking it to 101.
        if (width + columns > 100)
            break;
        width += columns;
        position += utf8_sequence_length(lead);
    }
    // An incomplete sequence at the end of the text can carry the position past its size, hence
    // the clamp.
    return text.substr(0, std::min(position, text.size()));
}
} // namespace detail

namespace
{
// Only a failure of the second attempt is reported as an error. The fallback passes the software
// flag alone, so no other bit of the requested flags carries over to it.
SDL_Renderer* create_renderer(Window& window, Renderer::Flag flag)
{
    if (auto* renderer = SDL_CreateRenderer(window.ptr(), -1, flag))
        return renderer;
    // CI and virtual displays have no accelerated renderer: the same build
    // runs there on the software one.
    return detail::enforce_sdl_internal(SDL_CreateRenderer(window.ptr(), -1, SDL_RENDERER_SOFTWARE));
}

// SDL keeps the blend mode in the texture, so it stays in force for later copies until it is set
// again. A mode outside the three cases leaves the texture as it was.
void apply_texture_blend_mode(SDL_Texture* texture, BlendMode mode)
{
    switch (mode)
    {
    case BlendMode::none: detail::enforce_sdl(SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE)); break;
    case BlendMode::blend: detail::enforce_sdl(SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND)); break;
    case BlendMode::add: detail::enforce_sdl(SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD)); break;
    default: break;
    }
}

// Texts drawn again and again (the HUD's figures, the rows of a menu, the
// message window) keep their texture: making one renders the text with
// SDL_ttf and uploads it, which costs far more than drawing it. The least
// recently drawn text goes first when the cache is full. An entry holds the
// font it was drawn with, so that no other font can take its address while
// the entry lives.
class TextTextures
{
public:
    // Everything that changes the rendered pixels has to be part of the key, or a text would be
    // drawn with a texture made for other settings. Scale and alignment are left out because they
    // are applied at the copy.
    struct Key
    {
        TTF_Font* font;
        std::string text;
        std::uint32_t color;
        bool quality;

        bool operator==(const Key&) const = default;
    };

    // The size is that of the rendered text before scaling.
    struct Texture
    {
        SDL_Texture* texture;
        int width;
        int height;
    };

    const Texture* find(const Key& key)
    {
        const auto it = _index.find(key);
        if (it == _index.end())
            return nullptr;
        // Marks the entry as the most recently drawn. Splicing moves the list node without copying
        // it, so the iterator stored in the index stays valid.
        _lru.splice(_lru.begin(), _lru, it->second);
        return &it->second->texture;
    }

    // Call this only after find has missed: for a key already present, emplace would keep the old
    // iterator and the list would hold the text twice. The cache takes over the texture and
    // destroys it on eviction or in clear.
    const Texture& insert(Key key, const Font& font, Texture texture)
    {
        if (_lru.size() >= capacity)
        {
            SDL_DestroyTexture(_lru.back().texture.texture);
            // The index entry goes first, because its key is read from the list node that pop_back
            // destroys. With 512 texts held, the next new one evicts the one drawn longest ago.
            _index.erase(_lru.back().key);
            _lru.pop_back();
        }
        // The key is copied here and moved only in the next statement, as both the list and the
        // index need one.
        _lru.push_front(Entry{key, font, texture});
        _index.emplace(std::move(key), _lru.begin());
        return _lru.front().texture;
    }

    void clear()
    {
        for (auto& entry : _lru)
            SDL_DestroyTexture(entry.texture.texture);
        _lru.clear();
        _index.clear();
    }

private:
    static constexpr std::size_t capacity = 512;

    struct Entry
    {
        Key key;
        Font font;
        Texture texture;
    };

    struct Hash
    {
        std::size_t operator()(const Key& key) const noexcept
        {
            std::size_t h = std::hash<std::string>{}(key.text);
            h ^= std::hash<const void*>{}(key.font) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
            // Widened to 64 bits before the shift, so the colour's top bit survives and the lowest
            // bit is free for the quality flag.
            h ^= std::hash<std::uint64_t>{}((std::uint64_t{key.color} << 1) | key.quality) + 0x9e3779b97f4a7c15ULL + (h << 6) +
                (h >> 2);
            return h;
        }
    };

    std::list<Entry> _lru;
    std::unordered_map<Key, std::list<Entry>::iterator, Hash> _index;
};

// Never destroyed: the program may end without the renderer's destructor,
// after SDL_ttf has closed, when closing a font would no longer be safe.
TextTextures& text_textures()
{
    static auto* textures = new TextTextures;
    return *textures;
}

// Asks SDL for the size in pixels. A null texture fails the query and ends up as an error, not as
// a size of zero.
std::pair<int, int> texture_size(SDL_Texture* texture)
{
    int width = 0;
    int height = 0;
    detail::enforce_sdl(SDL_QueryTexture(texture, nullptr, nullptr, &width, &height));
    return {width, height};
}
} // namespace

Renderer::Renderer(Window& window, Flag flag)
{
    snail::_ptr = create_renderer(window, flag);
    try
    {
        detail::enforce_sdl(SDL_SetRenderDrawBlendMode(snail::_ptr, SDL_BLENDMODE_BLEND));
    }
    catch (...)
    {
        // A constructor that throws never gets its destructor run, so the renderer has to be
        // destroyed and the global reset here.
        SDL_DestroyRenderer(snail::_ptr);
        snail::_ptr = nullptr;
        throw;
    }
}

Renderer::~Renderer()
{
    // Has to come before SDL_DestroyRenderer, which frees the renderer's textures itself: clearing
    // the cache afterwards would destroy them a second time. It also leaves no stale texture for a
    // renderer created later.
    text_textures().clear();
    SDL_DestroyRenderer(snail::_ptr);
    snail::_ptr = nullptr;
}

// Keeps the mode for later image copies and also sets it as SDL's draw mode for points, lines and
// rectangles. Text is not affected, since its textures are copied without setting a mode.
void Renderer::set_blend_mode(BlendMode mode)
{
    _blend_mode = mode;
    switch (mode)
    {
    case BlendMode::none: detail::enforce_sdl(SDL_SetRenderDrawBlendMode(_ptr, SDL_BLENDMODE_NONE)); break;
    case BlendMode::blend: detail::enforce_sdl(SDL_SetRenderDrawBlendMode(_ptr, SDL_BLENDMODE_BLEND)); break;
    case BlendMode::add: detail::enforce_sdl(SDL_SetRenderDrawBlendMode(_ptr, SDL_BLENDMODE_ADD)); break;
    default: break;
    }
}

SDL_Texture* Renderer::render_target()
{
    return SDL_GetRenderTarget(_ptr);
}

// A null texture makes the window the target again.
void Renderer::set_render_target(SDL_Texture* texture)
{
    detail::enforce_sdl(SDL_SetRenderTarget(_ptr, texture));
}

void Renderer::set_draw_color(const Color& color)
{
    detail::enforce_sdl(SDL_SetRenderDrawColor(_ptr, color.r, color.g, color.b, color.a));
}

// Fills the whole target with the colour last given to set_draw_color.
void Renderer::clear()
{
    detail::enforce_sdl(SDL_RenderClear(_ptr));
}

namespace
{
// Grows by one with each present call and is not reset when a renderer is destroyed, so callers
// can compare two readings to see whether a frame was presented in between.
std::uint64_t frames_presented_count = 0;
}

std::uint64_t frames_presented() noexcept
{
    return frames_presented_count;
}

void Renderer::present()
{
    ++frames_presented_count;
    SDL_RenderPresent(_ptr);
}

void Renderer::render_point(int x, int y)
{
    detail::enforce_sdl(SDL_RenderDrawPoint(_ptr, x, y));
}

void Renderer::fill_rect(int x, int y, int width, int height)
{
    const SDL_Rect rect{x, y, width, height};
    detail::enforce_sdl(SDL_RenderFillRect(_ptr, &rect));
}

void Renderer::render_line(int x1, int y1, int x2, int y2)
{
    detail::enforce_sdl(SDL_RenderDrawLine(_ptr, x1, y1, x2, y2));
}

// Expects a text that is not empty, which both callers check first. Width and height are set on a
// cache hit as well as on a miss. The returned texture stays owned by the cache, so use it before
// another text is rendered, which may evict it.
SDL_Texture* Renderer::_render_text_texture(const std::string& text, const Color& color, int& width, int& height)
{
    // Packs the colour as red, green, blue, alpha from the top byte down: opaque red (255, 0, 0,
    // 255) becomes 0xFF0000FF.
    TextTextures::Key key{
        _font.ptr(),
        text,
        (std::uint32_t{color.r} << 24) | (std::uint32_t{color.g} << 16) | (std::uint32_t{color.b} << 8) | color.a,
        _text_quality};
    auto& textures = text_textures();
    if (const auto* cached = textures.find(key))
    {
        width = cached->width;
        height = cached->height;
        return cached->texture;
    }

    const SDL_Color sdl_color{color.r, color.g, color.b, color.a};
    SDL_Surface* surface = detail::enforce_ttf_internal(
        _text_quality ? TTF_RenderUTF8_Blended(_font.ptr(), text.c_str(), sdl_color)
                      : TTF_RenderUTF8_Solid(_font.ptr(), text.c_str(), sdl_color));
    width = surface->w;
    height = surface->h;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_ptr, surface);
    // The surface is freed before the texture is checked, so a failed upload does not leak it.
    SDL_FreeSurface(surface);
    detail::enforce_sdl_internal(texture);
    if (SDL_SetTextureAlphaMod(texture, color.a) != 0)
    {
        // The cache does not own the texture yet, so it has to be destroyed here before the error
        // is thrown.
        SDL_DestroyTexture(texture);
        detail::throw_sdl_error();
    }
    return textures.insert(std::move(key), _font, {texture, width, height}).texture;
}

// Turns the anchor point into the top left corner. For x = 200 and a width of 50, left alignment
// keeps 200, centre gives 175 and right gives 150; the baseline does the same for y with the
// height.
std::pair<int, int> Renderer::_aligned(int x, int y, int width, int height) const
{
    if (_text_alignment == 2)
        x -= width;
    else if (_text_alignment == 1)
        x -= width / 2;
    if (_text_baseline == 2)
        y -= height;
    else if (_text_baseline == 1)
        y -= height / 2;
    return {x, y};
}

// The font library reads a text up to its first zero byte; a text with
// nothing before one is empty, and drawing it would fail ("Text has zero
// width") and end the program on a damaged name or a mod's string.
namespace
{
bool draws_nothing(const std::string& text)
{
    return text.empty() || text.front() == '\0';
}
} // namespace

// Returns the rectangle actually covered, after scaling and alignment. A text that draws nothing
// returns the anchor point unaligned, with zero size.
Rect Renderer::render_text(const std::string& text, int x, int y, const Color& color, double scale)
{
    if (draws_nothing(text))
        return {x, y, 0, 0};

    const std::string shown = detail::cut_long_text(text);
    int surface_width = 0;
    int surface_height = 0;
    SDL_Texture* texture = _render_text_texture(shown, color, surface_width, surface_height);
    // Scaled sizes drop their fraction: a width of 33 at scale 1.5 becomes 49. Alignment needs the
    // scaled size, so it comes after this.
    const int width = static_cast<int>(surface_width * scale);
    const int height = static_cast<int>(surface_height * scale);
    const auto [dst_x, dst_y] = _aligned(x, y, width, height);
    const SDL_Rect dst{dst_x, dst_y, width, height};
    detail::enforce_sdl(SDL_RenderCopy(_ptr, texture, nullptr, &dst));
    return {dst_x, dst_y, width, height};
}

// Copies the text in the shadow colour to the eight neighbouring positions, then draws the real
// text over them. The outline is one pixel wide at any scale, and the returned rectangle is that
// of the front text without the outline.
Rect Renderer::render_text_with_shadow(
    const std::string& text,
    int x,
    int y,
    const Color& text_color,
    const Color& shadow_color,
    double scale)
{
    if (!draws_nothing(text))
    {
        const std::string shown = detail::cut_long_text(text);
        int surface_width = 0;
        int surface_height = 0;
        SDL_Texture* texture = _render_text_texture(shown, shadow_color, surface_width, surface_height);
        const int width = static_cast<int>(surface_width * scale);
        const int height = static_cast<int>(surface_height * scale);
        const auto [dst_x, dst_y] = _aligned(x, y, width, height);
        static constexpr int offsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        int status = 0;
        for (const auto& offset : offsets)
        {
            const SDL_Rect dst{dst_x + offset[0], dst_y + offset[1], width, height};
            status = SDL_RenderCopy(_ptr, texture, nullptr, &dst);
            // Stops at the first failure, so that a later copy cannot hide its status from the
            // check after the loop.
            if (status != 0)
                break;
        }
        detail::enforce_sdl(status);
    }
    return render_text(text, x, y, text_color, scale);
}

// Each line goes through render_text on its own, so alignment and the cut for long texts apply
// line by line. An empty line draws nothing but still moves down: with a line skip of 20, "A\n\nB"
// at y = 100 puts B at 140.
Rect Renderer::render_multiline_text(const std::string& text, int x, int y, const Color& color)
{
    if (!_font.ptr())
    {
        // SDL_ttf does not check the font for a line skip.
        SDL_SetError("No font is selected");
        detail::throw_sdl_error();
    }
    const int line_skip = TTF_FontLineSkip(_font.ptr());
    Rect result{x, y, 0, 0};
    int line_y = y;
    std::size_t start = 0;
    while (start < text.size())
    {
        auto end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const Rect drawn = render_text(text.substr(start, end - start), x, line_y, color, 1.0);
        result.x = std::max(result.x, drawn.x);
        result.width = std::max(result.width, drawn.width);
        result.height += drawn.height;
        line_y += line_skip;
        start = end + 1;
    }
    return result;
}

// Measures in the current font, without any scale and without the cut that render_text applies to
// long texts.
std::pair<int, int> Renderer::calculate_text_size(const std::string& text)
{
    int width = 0;
    int height = 0;
    detail::enforce_ttf(TTF_SizeUTF8(_font.ptr(), text.c_str(), &width, &height));
    return {width, height};
}

Surface Renderer::take_screenshot()
{
    const auto [width, height] = texture_size(SDL_GetRenderTarget(_ptr));
    Surface surface{detail::enforce_sdl_internal(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888))};
    // The surface was created in the same pixel format as is requested here, so the bytes fit it
    // directly. The pitch is passed because a row in memory may be longer than its visible pixels.
    detail::enforce_sdl(SDL_RenderReadPixels(
        _ptr, nullptr, SDL_PIXELFORMAT_ARGB8888, surface.ptr()->pixels, surface.ptr()->pitch));
    return surface;
}

// The SDL_Texture overloads of render_image end here. Setting the mode before each copy keeps a
// mode left by an earlier draw from leaking into this one.
void Renderer::_copy_texture(
    SDL_Texture* texture,
    BlendMode blend_mode,
    int src_x,
    int src_y,
    int src_width,
    int src_height,
    int dst_x,
    int dst_y,
    int dst_width,
    int dst_height)
{
    apply_texture_blend_mode(texture, blend_mode);
    const SDL_Rect src{src_x, src_y, src_width, src_height};
    const SDL_Rect dst{dst_x, dst_y, dst_width, dst_height};
    detail::enforce_sdl(SDL_RenderCopy(_ptr, texture, &src, &dst));
}

// The overloads taking an Image differ only in the defaults they fill in: the whole image as
// source here, and a destination of the same size where none is given. The current blend mode is
// passed along with them.
void Renderer::render_image(const Image& image, int x, int y)
{
    image._render(*this, _blend_mode, 0, 0, image.width(), image.height(), x, y, image.width(), image.height());
}

void Renderer::render_image(const Image& image, int x, int y, int width, int height)
{
    image._render(*this, _blend_mode, 0, 0, image.width(), image.height(), x, y, width, height);
}

void Renderer::render_image(
    const Image& image,
    int src_x,
    int src_y,
    int src_width,
    int src_height,
    int dst_x,
    int dst_y)
{
    image._render(*this, _blend_mode, src_x, src_y, src_width, src_height, dst_x, dst_y, src_width, src_height);
}

void Renderer::render_image(
    const Image& image,
    int src_x,
    int src_y,
    int src_width,
    int src_height,
    int dst_x,
    int dst_y,
    int dst_width,
    int dst_height)
{
    image._render(*this, _blend_mode, src_x, src_y, src_width, src_height, dst_x, dst_y, dst_width, dst_height);
}

// A bare texture has its size queried from SDL on each call, so pass the source rectangle
// explicitly where it is already known.
void Renderer::render_image(SDL_Texture* texture, int x, int y)
{
    const auto [width, height] = texture_size(texture);
    _copy_texture(texture, _blend_mode, 0, 0, width, height, x, y, width, height);
}

void Renderer::render_image(SDL_Texture* texture, int x, int y, int width, int height)
{
    const auto [src_width, src_height] = texture_size(texture);
    _copy_texture(texture, _blend_mode, 0, 0, src_width, src_height, x, y, width, height);
}

void Renderer::render_image(
    SDL_Texture* texture,
    int src_x,
    int src_y,
    int src_width,
    int src_height,
    int dst_x,
    int dst_y)
{
    _copy_texture(texture, _blend_mode, src_x, src_y, src_width, src_height, dst_x, dst_y, src_width, src_height);
}

void Renderer::render_image(
    SDL_Texture* texture,
    int src_x,
    int src_y,
    int src_width,
    int src_height,
    int dst_x,
    int dst_y,
    int dst_width,
    int dst_height)
{
    _copy_texture(texture, _blend_mode, src_x, src_y, src_width, src_height, dst_x, dst_y, dst_width, dst_height);
}

void Renderer::render_image_crop(
    const Image& image,
    int src_x,
    int src_y,
    int src_width,
    int src_height,
    int dst_x,
    int dst_y)
{
    render_image_crop(image.ptr(), src_x, src_y, src_width, src_height, dst_x, dst_y);
}

// Copies the source rectangle at its own size, without scaling. With an angle of 0 and no flip,
// SDL_RenderCopyEx draws it upright and unmirrored.
void Renderer::render_image_crop(
    SDL_Texture* texture,
    int src_x,
    int src_y,
    int src_width,
    int src_height,
    int dst_x,
    int dst_y)
{
    apply_texture_blend_mode(texture, _blend_mode);
    const SDL_Rect src{src_x, src_y, src_width, src_height};
    const SDL_Rect dst{dst_x, dst_y, src_width, src_height};
    detail::enforce_sdl(SDL_RenderCopyEx(_ptr, texture, &src, &dst, 0.0, nullptr, SDL_FLIP_NONE));
}
} // namespace quarn::snail
