#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "app/noncopyable.hpp"
#include "media/color.hpp"
#include "media/font.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace quarn::snail
{
class Image;
class Surface;
class Window;

// The one SDL renderer of the program (null until the renderer exists).
extern SDL_Renderer* _ptr;

namespace detail
{
// A text of 300 bytes or more is cut before the first character that would
// bring its width above 100 columns (an ASCII or stray byte is one column,
// a multi-byte character two); shorter texts are returned unchanged.
std::string cut_long_text(const std::string& text);
} // namespace detail

class Renderer : public lib::noncopyable
{
public:
    // SDL renderer flags.
    using Flag = std::uint32_t;

    // Falls back to the software renderer where the requested kind (an
    // accelerated one) does not exist, as on a virtual or dummy display.
    Renderer(Window& window, Flag flag);
    ~Renderer() override;

    SDL_Renderer* ptr()
    {
        return _ptr;
    }

    // 0 left, 1 centre, 2 right; other values act as 0.
    int text_alignment() const
    {
        return _text_alignment;
    }
    void set_text_alignment(int alignment)
    {
        _text_alignment = alignment;
    }
    // 0 top, 1 middle, 2 bottom; other values act as 0.
    int text_baseline() const
    {
        return _text_baseline;
    }
    void set_text_baseline(int baseline)
    {
        _text_baseline = baseline;
    }

    const Font& font() const
    {
        return _font;
    }
    void set_font(const Font& font)
    {
        _font = font;
    }

    BlendMode blend_mode() const
    {
        return _blend_mode;
    }
    void set_blend_mode(BlendMode mode);

    // True: anti-aliased text; false: solid.
    bool text_quality() const
    {
        return _text_quality;
    }
    void set_text_quality(bool high)
    {
        _text_quality = high;
    }

    SDL_Texture* render_target();
    void set_render_target(SDL_Texture* texture);

    void set_draw_color(const Color& color);
    void clear();
    void present();

    void render_point(int x, int y);
    void fill_rect(int x, int y, int width, int height);
    void render_line(int x1, int y1, int x2, int y2);

    Rect render_text(const std::string& text, int x, int y, const Color& color = {0, 0, 0, 255}, double scale = 1.0);
    Rect render_text_with_shadow(
        const std::string& text,
        int x,
        int y,
        const Color& text_color,
        const Color& shadow_color,
        double scale = 1.0);
    Rect render_multiline_text(const std::string& text, int x, int y, const Color& color = {0, 0, 0, 255});

    std::pair<int, int> calculate_text_size(const std::string& text);

    // Reads the current target buffer back; the window as target fails.
    Surface take_screenshot();

    void render_image(const Image& image, int x, int y);
    void render_image(const Image& image, int x, int y, int width, int height);
    void render_image(const Image& image, int src_x, int src_y, int src_width, int src_height, int dst_x, int dst_y);
    void render_image(
        const Image& image,
        int src_x,
        int src_y,
        int src_width,
        int src_height,
        int dst_x,
        int dst_y,
        int dst_width,
        int dst_height);
    void render_image(SDL_Texture* texture, int x, int y);
    void render_image(SDL_Texture* texture, int x, int y, int width, int height);
    void render_image(SDL_Texture* texture, int src_x, int src_y, int src_width, int src_height, int dst_x, int dst_y);
    void render_image(
        SDL_Texture* texture,
        int src_x,
        int src_y,
        int src_width,
        int src_height,
        int dst_x,
        int dst_y,
        int dst_width,
        int dst_height);
    void render_image_crop(
        const Image& image,
        int src_x,
        int src_y,
        int src_width,
        int src_height,
        int dst_x,
        int dst_y);
    void render_image_crop(
        SDL_Texture* texture,
        int src_x,
        int src_y,
        int src_width,
        int src_height,
        int dst_x,
        int dst_y);

    // Sets the texture's blend mode from `blend_mode` and copies.
    void _copy_texture(
        SDL_Texture* texture,
        BlendMode blend_mode,
        int src_x,
        int src_y,
        int src_width,
        int src_height,
        int dst_x,
        int dst_y,
        int dst_width,
        int dst_height);

private:
    // The text's texture in the current font; the renderer keeps it for
    // the next time the same text is drawn alike (the caller never
    // destroys it).
    SDL_Texture* _render_text_texture(const std::string& text, const Color& color, int& width, int& height);
    std::pair<int, int> _aligned(int x, int y, int width, int height) const;

    int _text_alignment = 0;
    int _text_baseline = 0;
    Font _font;
    BlendMode _blend_mode = BlendMode::blend;
    bool _text_quality = true;
};
} // namespace quarn::snail
