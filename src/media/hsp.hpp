#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "media/color.hpp"
#include "media/font.hpp"
#include "media/hsp_copy.hpp"
#include "media/window.hpp"

struct SDL_Texture;

namespace quarn::snail
{
class Image;
class Surface;
}

// The immediate drawing API: numbered off-screen buffers that persist until
// drawn over, text with the current font, copies between buffers, the
// text-input boxes and the one wait through which the game receives input.
namespace quarn::snail::hsp
{
namespace detail
{
struct TexBuffer
{
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    // The source's alpha when this buffer is the destination of a copy.
    std::uint8_t alpha = 255;
    int x = 0;
    int y = 0;
    // 0 none, 2 blend, 5 add; other values leave the blend mode alone.
    int mode = 2;
    // For a buffer made by buffer_deferred with a fill: draws its first
    // pixels when they are made, then is dropped.
    std::function<void()> fill;
    // When the pixels made so far cover only the buffer's top left (see
    // gsel_part), their width and height; 0 when they cover all of it.
    int part_width = 0;
    int part_height = 0;
    // Changed to a number never given before whenever the buffer may have
    // been drawn into or made anew (see write_stamp).
    std::uint64_t stamp = 0;
};

// Indexed by buffer id; ids never made are empty records.
extern std::vector<TexBuffer> tex_buffers;
extern int current_buffer;
// Scratch textures for copies within one buffer: one for copies up to
// 1024 x 1024, grown to the largest copy asked of it (so it may be remade),
// and one at least the window's size. Each is made by get_tmp_buffer when
// first needed.
extern SDL_Texture* tmp_buffer;
extern SDL_Texture* tmp_buffer_slow;

TexBuffer& current_tex_buffer();
// The scratch texture for a copy of that size, made now if not yet there.
SDL_Texture* get_tmp_buffer(int width, int height);
void set_blend_mode();
void setup_buffers();
// The darkness and faint boxes drawn in memory mix eight pixels at a time
// where the processor can; false mixes four at a time everywhere, for tests
// that compare the two.
extern bool mix_eight_at_a_time;
// Sixteen at a time where the processor can, and while eight at a time is
// allowed; false leaves eight as the widest, for the same tests.
extern bool mix_sixteen_at_a_time;
// The darkness batch reads back, mixes and writes back the target's pixels
// in bands of rows of about this many pixels; tests make it small.
extern int pixels_a_band;
} // namespace detail

namespace font_detail
{
// The font file is part of the key, so that a change of the configured font
// takes effect.
struct FontCacheKey
{
    int size;
    int style;
    std::string path;

    friend bool operator==(const FontCacheKey&, const FontCacheKey&) = default;
};

struct FontCacheKeyHash
{
    std::size_t operator()(const FontCacheKey& key) const;
};

extern std::unordered_map<FontCacheKey, Font, FontCacheKeyHash> font_cache;
} // namespace font_detail

namespace mesbox_detail
{
// Collects typed text into a game string that outlives the box.
class MessageBox
{
public:
    MessageBox(std::string& target, int key_wait, bool text_mode);

    // Once per `await`, for the top box only.
    void update();

private:
    std::string& _target;
    int _key_wait;
    bool _text_mode;
    int _backspace_held_frames = 0;
};

extern std::vector<std::unique_ptr<MessageBox>> message_boxes;
} // namespace mesbox_detail

// Opens the window, applies the display and full-screen modes (none when
// the mode is "__unknown__", only the full-screen mode when it is empty)
// and makes buffer 0 at the window size.
void title(const std::string& title, const std::string& display_mode, Window::FullscreenMode fullscreen_mode);

// Makes, recreates or clears buffer `id` and selects it.
void buffer(int id, int width, int height);
// Gives buffer `id` its size but makes its pixels only when the buffer is
// first selected or drawn from (until then it reads as cleared); the current
// buffer stays selected. For big buffers that start-up does not draw to.
void buffer_deferred(int id, int width, int height);
// The same, and when the pixels are made, `fill` draws into them with the
// buffer selected (a picture that only play reads, for example); the
// selection, the target, the draw colour and the blend mode are then put
// back as they were. Remaking the buffer first drops the fill.
void buffer_deferred(int id, int width, int height, std::function<void()> fill);
// Makes buffer `id` at least `width` x `height`, keeping its pixels where
// they are (the new ones transparent). A buffer without pixels yet gets
// them at that size. The current buffer stays selected.
void buffer_grow(int id, int width, int height);
// Makes buffer `id` at least `width` x `height` and has `fill` (which may
// be empty) draw into it with the buffer selected: a buffer without pixels
// yet only records both, the fill running after any given before once its
// pixels are made; a buffer with pixels grows as buffer_grow does and is
// drawn into now. The current buffer stays selected. A buffer never made is
// made as buffer_deferred does.
void buffer_grow_deferred(int id, int width, int height, std::function<void()> fill);
// The size of buffer `id` without making its pixels; 0 x 0 when never made.
std::pair<int, int> buffer_size(int id);

/// A number that changes whenever buffer `id` may have been drawn into,
/// written or made anew since it was read: its selection for drawing, its
/// fills, pixels put into it, its growth and its remaking each give it a
/// number never given before. Equal numbers read while the buffer was not
/// selected mean that its pixels are the same. 0 for a buffer never made.
std::uint64_t write_stamp(int id);
void gsel(int id);
// Selects buffer `id` for drawing that stays within its top-left `width` x
// `height`. A buffer whose pixels are not made yet (and that has no fill)
// gets only that part of them; the rest reads as cleared, as before, and
// any later use outside the part (selecting the buffer again, drawing or
// copying outside it) first gives the buffer all its pixels, keeping those
// of the part.
void gsel_part(int id, int width, int height);
void gmode(int mode, int alpha = 255);
void set_color_mod(int r, int g, int b, int id = -1);
int ginfo(int type);

void boxf(int x, int y, int width, int height, const Color& color);
void boxf(const Color& color);
void line(int x1, int y1, int x2, int y2, const Color& color);
void mes(int x, int y, const std::string& text, const Color& color = {0, 0, 0, 255});
void font(int size, int style, const std::string& path);
void picload(const snail::Image& image, int x, int y, bool resize);
// Writes the width x height pixels of `surface` (ARGB8888, as
// read_texture_pixels gives) at (src_x, src_y) into buffer `id` at (dst_x,
// dst_y), replacing what was there, as a copy without blending would, but
// with no texture made of the surface. False, writing nothing, when either
// rectangle does not lie wholly inside its surface or buffer.
bool put_pixels(int id, const snail::Surface& surface, int src_x, int src_y, int width, int height, int dst_x, int dst_y);

// A destination size of -1 means the source size.
void gcopy(int source, int src_x, int src_y, int src_width, int src_height, int dst_x, int dst_y, int dst_width = -1, int dst_height = -1);

/// Draws the copies into the current buffer one after another, each as
/// gcopy draws it. In software drawing, copies blended at an alpha below 255
/// of pictures whose pixels are all either transparent or opaque in one
/// colour (the darkness over the map view) are drawn all at once, and copies
/// of one picture all moved by the same distance, replacing pixels or
/// blending them at full alpha from pixels each opaque or transparent (the
/// minimap's dots), are drawn a row of meeting rectangles at a time; both
/// with the same pixels.
void gcopy_all(const std::vector<Copy>& copies);
/// Draws the additive copies `added` first, each as gmode(5, its alpha) and
/// gcopy draw it, then `copies` as above in the copy mode and alpha that
/// were set (and are set again). In software drawing the additive copies
/// (the clouds over the world map) are added into the target's pixels in
/// memory, with the same pixels, in one pass with the darkness when it is
/// drawn at once.
void gcopy_all(const std::vector<Copy>& copies, const std::vector<AddedCopy>& added);

/// Draws the steps into the current buffer one after another, each as
/// gcopy or boxf draws it. In software drawing, a batch of unscaled copies
/// blended at full alpha from pictures whose pixels are each opaque or
/// transparent, and of boxes of a colour, is drawn in the program's memory
/// with the same pixels (the minimap, a copy and a box a cell); so is a
/// batch of boxes alone, whatever the target's copy mode (the shades of the
/// map's walls). The pixels of such pictures are kept while their buffers
/// are not drawn into.
void gdraw_all(const std::vector<Step>& steps);

// Angle in radians, clockwise, about (center_x, center_y).
void grotate(int source, int src_x, int src_y, int src_width, int src_height, int center_x, int center_y, double angle);
void grotate(
    int source,
    int src_x,
    int src_y,
    int src_width,
    int src_height,
    int center_x,
    int center_y,
    int dst_width,
    int dst_height,
    double angle);

// Presents buffer 0.
void redraw();

// Pumps the window's events and updates the top text-input box.
void pump_events();

// Pumps events, updates the top text-input box and waits for what is left
// of `ms` since the previous wait began.
void await(int ms);

// Milliseconds since SDL started.
std::uint32_t timeGetTime();

void mesbox(std::string& target, int key_wait, bool text_mode);
void onkey_0();
} // namespace quarn::snail::hsp
