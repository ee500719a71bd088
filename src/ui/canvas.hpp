#pragma once

// The drawing calls of the screen layer's windows, menus, prompts and
// markup, gathered behind one replaceable object: immediate drawing into
// the selected off-screen buffer, asset pictures, presenting a frame,
// waiting and the interface sounds. The game draws through `ScreenCanvas`,
// which forwards to the media layer and the asset helpers; tests put a
// recorder in its place with `set_canvas` and read back every call with its
// arguments.
//
//     ui::canvas().gmode(2, 255);
//     ui::canvas().draw("tip_icon", x, y);

#include <string>
#include <utility>

#include "media/color.hpp"

namespace quarn
{
struct Position;
}

namespace quarn::ui
{

class Canvas
{
public:
    virtual ~Canvas() = default;

    virtual void gsel(int buffer) = 0;
    /// Selects the buffer for drawing that stays within its top-left
    /// width x height, so that a buffer not drawn to yet needs pixels only
    /// there; the same as gsel where nothing is saved by it.
    virtual void gsel_part(int buffer, int width, int height)
    {
        static_cast<void>(width);
        static_cast<void>(height);
        gsel(buffer);
    }
    /// The selected buffer.
    virtual int current_buffer() = 0;
    virtual void gmode(int mode, int alpha) = 0;
    virtual void gcopy(int source, int src_x, int src_y, int width, int height, int x, int y) = 0;
    /// The source rectangle stretched to dst_width x dst_height at (x, y).
    virtual void gcopy_stretched(
        int source,
        int src_x,
        int src_y,
        int width,
        int height,
        int x,
        int y,
        int dst_width,
        int dst_height) = 0;
    /// The source rectangle centred on (center_x, center_y).
    virtual void gcopy_c(int source, int src_x, int src_y, int width, int height, int center_x, int center_y) = 0;
    /// The source rectangle turned clockwise by `radians` about its centre,
    /// drawn centred on (center_x, center_y).
    virtual void grotate(
        int source,
        int src_x,
        int src_y,
        int width,
        int height,
        int center_x,
        int center_y,
        double radians) = 0;
    virtual void set_color_mod(int r, int g, int b, int buffer) = 0;
    virtual void boxf(int x, int y, int width, int height, const snail::Color& color) = 0;
    virtual void boxl(int x, int y, int width, int height, const snail::Color& color) = 0;
    virtual void line(int x1, int y1, int x2, int y2, const snail::Color& color) = 0;
    virtual void font(int size, int style) = 0;
    virtual void mes(int x, int y, const std::string& text, const snail::Color& color) = 0;
    /// Text with a one-pixel outline in `shadow`.
    virtual void text_with_outline(
        const std::string& text,
        int x,
        int y,
        const snail::Color& color,
        const snail::Color& shadow) = 0;
    /// Width and height of the text in the current font.
    virtual std::pair<int, int> text_size(const std::string& text) = 0;
    /// Horizontal: 0 left, 1 centre; vertical: 0 top, 2 bottom.
    virtual void set_text_alignment(int horizontal, int vertical) = 0;

    virtual void draw(const std::string& id, int x, int y) = 0;
    virtual void draw_region(const std::string& id, int x, int y, int src_x, int src_y, int width, int height) = 0;
    virtual void draw_region(
        const std::string& id,
        int x,
        int y,
        int src_x,
        int src_y,
        int width,
        int height,
        int dst_width,
        int dst_height) = 0;
    virtual void draw_region_centered(
        const std::string& id,
        int x,
        int y,
        int src_x,
        int src_y,
        int width,
        int height,
        int dst_width,
        int dst_height) = 0;
    /// Frame `index` (modulo the frame count) of the asset's first row.
    virtual void draw_indexed(const std::string& id, int x, int y, int index) = 0;
    /// A gauge: the rightmost `n` pixels of the asset stretched to w x h.
    virtual void draw_bar(const std::string& id, int x, int y, int width, int height, int n) = 0;
    /// The asset at w x h turned clockwise by `degrees` about its centre,
    /// which lies at (x, y).
    virtual void draw_rotated(const std::string& id, int x, int y, int width, int height, double degrees) = 0;
    /// The asset's size.
    virtual std::pair<int, int> asset_size(const std::string& id) = 0;
    /// Loads the asset's picture; its buffer stays selected.
    virtual void asset_load(const std::string& id) = 0;
    virtual void asset_copy_from(int source, int x, int y, int width, int height, const std::string& id) = 0;
    /// Loads a picture of the program's graphic folder into the selected
    /// buffer.
    virtual void picload(const std::string& file, int x, int y) = 0;
    /// Loads a picture of the graphic folder at (0, 0) of the selected
    /// buffer, which takes the picture's size.
    virtual void picload_resized(const std::string& file) = 0;

    /// Presents buffer 0.
    virtual void redraw() = 0;
    virtual void await(int ms) = 0;
    virtual void sound(const std::string& id) = 0;

    // The calls of the effect animations; the defaults reach the screen.
    /// As `grotate`, stretched to dst_width x dst_height.
    virtual void grotate_stretched(
        int source,
        int src_x,
        int src_y,
        int width,
        int height,
        int center_x,
        int center_y,
        int dst_width,
        int dst_height,
        double radians);
    /// A sound placed by its map cell, played once.
    virtual void sound_at(const std::string& id, const Position& at, bool allow_duplicate);
    /// Item chip `chip` tinted by colour index `color` at (0, 960) of buffer 1.
    virtual void prepare_item_image(int chip, int color);
};

/// The canvas in use: a `ScreenCanvas` unless a test set another.
Canvas& canvas();

/// Puts `replacement` in place of the canvas (null restores the screen);
/// the caller keeps it alive while it is set.
void set_canvas(Canvas* replacement);

/// `bmes`: text with a one-pixel outline, in the current font.
void bmes(
    const std::string& text,
    int x,
    int y,
    const snail::Color& color = {255, 255, 255, 255},
    const snail::Color& shadow = {0, 0, 0, 255});

} // namespace quarn::ui

namespace quarn
{
using ui::bmes;
}
