/*
 * Copies item and character chips, tinted, into off-screen buffers and draws them from there onto
 * the screen. A draw call has the chip prepared: its rectangle is found, a scratch area cleared
 * and the picture copied there with the tint set on its page just for that copy. The returned
 * rectangle then gives the size to draw. Items share one spot in buffer 1 and characters one
 * buffer of their own, so a prepared picture lasts only until the next one is prepared.
 */
#include <algorithm>

#include "game/chara/character.hpp"
#include "game/draw/draw.hpp"
#include "game/draw/draw_tint.hpp"
#include "game/state/variables.hpp"
#include "media/hsp.hpp"
#include "media/hsp_routines.hpp"
#include "ui/platform.hpp"

namespace quarn
{

namespace
{

constexpr int item_scratch_buffer = 1;
constexpr int item_scratch_y = 960;
constexpr snail::Color transparent{0, 0, 0, 0};

// Makes the character scratch buffer at least w x h.
void ensure_chara_scratch(int width, int height)
{
    const int id = chara_chip_scratch_buffer();
    const auto& buffers = snail::hsp::detail::tex_buffers;
    const auto index = static_cast<std::size_t>(id);
    // Making the buffer anew drops what it held, so this runs before anything is drawn there and
    // does nothing while both sides are large enough.
    if (index < buffers.size() && buffers[index].texture && buffers[index].width >= width &&
        buffers[index].height >= height)
    {
        return;
    }
    int w = std::max(width, inf_tiles);
    int h = std::max(height, inf_tiles * 2);
    // Neither side shrinks: 48 x 96 asked for 96 x 48 becomes 96 x 96, so wide and tall chips in
    // turn do not force a new buffer each time.
    if (index < buffers.size() && buffers[index].texture)
    {
        w = std::max(w, buffers[index].width);
        h = std::max(h, buffers[index].height);
    }
    buffer(id, w, h);
}

// The copy of a prepared picture onto the screen, centred on (cx, cy) and
// stretched to dw x dh. It goes through the canvas, like every other
// drawing of a screen, so that a recording canvas sees the picture.
void copy_centered(int source, int sx, int sy, int w, int h, int cx, int cy, int dw, int dh, int alpha = 255)
{
    auto& c = ui::platform();
    c.gmode(2, alpha);
    c.gcopy_stretched(source, sx, sy, w, h, cx - dw / 2, cy - dh / 2, dw, dh);
}

void draw_prepared_item(const std::optional<Extent>& e, int x, int y)
{
    if (!e)
        return;
    copy_centered(item_scratch_buffer, 0, item_scratch_y, inf_tiles, inf_tiles, x, y, e->frame_width, e->height);
}

void draw_prepared_item_scale_height(const std::optional<Extent>& e, int x, int y)
{
    // The height is a divisor below, so zero is turned away. With 48-pixel tiles, a frame 48 wide
    // and 96 high is drawn 48 * 48 / 96 = 24 wide.
    if (!e || e->height <= 0)
        return;
    copy_centered(
        item_scratch_buffer,
        0,
        item_scratch_y,
        e->frame_width,
        e->height,
        x,
        y,
        e->frame_width * inf_tiles / e->height,
        inf_tiles);
}

std::optional<Extent> prepare_with_character(int chip, int color, std::optional<int> chara_image)
{
    return chara_image ? prepare_item_image(chip, color, *chara_image) : prepare_item_image(chip, color);
}

} // namespace

void tint_by_color_index(int buffer, int color)
{
    if (color < 0)
        color = 0;
    const auto row = static_cast<std::size_t>(color);
    // The row holds what is taken from each channel: (0, 55, 255) gives the multipliers (255, 200,
    // 0). They stay on the page until `reset_tint`, and would colour later copies from it.
    set_color_mod(255 - c_col(0, row), 255 - c_col(1, row), 255 - c_col(2, row), buffer);
}

void reset_tint(int buffer)
{
    set_color_mod(255, 255, 255, buffer);
}

int chara_chip_scratch_buffer()
{
    // Past the sprite sheets of the 245 character slots (40 to 284).
    return pcpic_buffer(CData::max_chara);
}

// Sets no copy mode, so the one in force at the call applies. A missing chip returns before the
// selected buffer changes; otherwise buffer 0 is selected at the end.
std::optional<Extent> prepare_item_image(int chip, int color)
{
    const auto e = draw_get_rect_item(chip);
    if (!e)
        return std::nullopt;
    gsel(item_scratch_buffer);
    boxf(0, item_scratch_y, e->width, e->height, transparent);
    tint_by_color_index(e->buffer, color);
    gcopy(e->buffer, e->x, e->y, e->width, e->height, 0, item_scratch_y);
    reset_tint(e->buffer);
    gsel(0);
    return e;
}

std::optional<Extent> prepare_item_image(int chip, int color, int chara_image)
{
    if (chip != 528 && chip != 531)
        return prepare_item_image(chip, color);

    const int t = inf_tiles;
    // A character without a picture leaves the plain item. The value 5012 means chip 12 in colour
    // 5.
    const auto c = draw_get_rect_chara(chara_image % 1000);
    if (!c)
        return prepare_item_image(chip, color);
    const int chara_color = chara_image / 1000;

    if (chip == 528)
    {
        const auto k = draw_get_rect_item(528);
        if (!k)
            return std::nullopt;
        gsel(item_scratch_buffer);
        boxf(0, item_scratch_y, t, t * 2, transparent);
        gmode(2, 255);
        tint_by_color_index(k->buffer, color);
        gcopy(k->buffer, k->x, k->y, k->width, k->height, 0, item_scratch_y);
        reset_tint(k->buffer);
        tint_by_color_index(c->buffer, chara_color);
        // A 48 x 96 chip gives its inner 32 x 78 pixels, a 48 x 48 one 32 x 40; both are squeezed
        // to 22 x 20.
        if (c->height > t)
            gcopy(c->buffer, c->x + 8, c->y + 12, c->width - 16, c->height - 18, 0, 1008, 22, 20);
        else
            gcopy(c->buffer, c->x + 8, c->y + 4, c->width - 16, c->height - 8, 0, 1008, 22, 20);
        reset_tint(c->buffer);
        // The reduced character ends 6 pixels from the item's left edge and 14 below its top (974
        // - 960).
        gcopy(item_scratch_buffer, 0, 1008, 22, 20, 6, 974);
        gsel(0);
        return k;
    }

    const auto f = draw_get_rect_item(c->height > t ? 564 : 531);
    if (!f)
        return std::nullopt;
    gsel(item_scratch_buffer);
    boxf(0, item_scratch_y, f->width, f->height, transparent);
    tint_by_color_index(c->buffer, chara_color);
    // The lower edge falls on 1050 whatever the height: a chip 48 high spans 1010 to 1050, one 96
    // high 962 to 1050.
    gcopy(c->buffer, c->x + 8, c->y + 2, c->width - 16, c->height - 8, 8, 1058 - c->height);
    reset_tint(c->buffer);
    // The item goes over the character at 192 of 255, so the character shows through. The mode is
    // set back afterwards because later copies share it.
    gmode(2, 192);
    tint_by_color_index(f->buffer, color);
    gcopy(f->buffer, f->x, f->y, t, c->height > t ? c->height + 48 : c->height, 0, c->height == t ? 1008 : 960);
    reset_tint(f->buffer);
    gmode(2, 255);
    gsel(0);
    return f;
}

// The returned rectangle still gives the chip's place in its page; only its size applies to the
// copy in the scratch buffer.
std::optional<Extent> chara_preparepic(int image)
{
    const auto e = draw_get_rect_chara(image % 1000);
    if (!e)
        return std::nullopt;
    ensure_chara_scratch(e->width, e->height);
    const int scratch = chara_chip_scratch_buffer();
    gsel(scratch);
    boxf(0, 0, e->width, e->height, transparent);
    gmode(2, 255);
    tint_by_color_index(e->buffer, image / 1000);
    gcopy(e->buffer, e->x, e->y, e->width, e->height, 0, 0);
    reset_tint(e->buffer);
    gsel(0);
    return e;
}

std::optional<Extent> chara_preparepic(const Character& chara)
{
    return chara_preparepic(chara.image);
}

int chara_chip_offset_y(int image)
{
    const int chip = image % 1000;
    // A negative image has a negative remainder, so both ends are checked.
    return chip >= 0 && chip < static_cast<int>(chara_chips.size())
        ? chara_chips[static_cast<std::size_t>(chip)].offset_y
        : 0;
}

void draw_chara(int image, int x, int y, int scale, int alpha)
{
    const auto e = chara_preparepic(image);
    if (!e)
        return;
    copy_centered(
        chara_chip_scratch_buffer(), 0, 0, e->width, e->height, x, y, e->width * scale, e->height * scale,
        alpha == 0 ? 255 : alpha);
}

void draw_chara(const Character& chara, int x, int y, int scale, int alpha)
{
    draw_chara(chara.image, x, y, scale, alpha);
}

void draw_chara_scale_height(int image, int x, int y)
{
    const auto e = chara_preparepic(image);
    if (!e)
        return;
    // Half the width keeps the shape of a chip two tiles high: 48 x 96 becomes 24 x 48.
    const int width = e->height > inf_tiles ? e->width / 2 : e->width;
    copy_centered(chara_chip_scratch_buffer(), 0, 0, e->width, e->height, x, y, width, inf_tiles);
}

void draw_chara_scale_height(const Character& chara, int x, int y)
{
    draw_chara_scale_height(chara.image, x, y);
}

void draw_item_material(int chip, int x, int y)
{
    draw_prepared_item(prepare_item_image(chip, 0), x, y);
}

void draw_item_with_portrait(const ItemRef& item, int x, int y)
{
    // `param1` goes along for every item, but counts as a character image only for chips 528 and
    // 531.
    draw_prepared_item(prepare_item_image(item->image, item->color, item->param1), x, y);
}

void draw_item_with_portrait(int chip, int color, std::optional<int> chara_image, int x, int y)
{
    draw_prepared_item(prepare_with_character(chip, color, chara_image), x, y);
}

void draw_item_with_portrait_scale_height(const ItemRef& item, int x, int y)
{
    draw_prepared_item_scale_height(prepare_item_image(item->image, item->color, item->param1), x, y);
}

void draw_item_with_portrait_scale_height(int chip, int color, std::optional<int> chara_image, int x, int y)
{
    draw_prepared_item_scale_height(prepare_with_character(chip, color, chara_image), x, y);
}

} // namespace quarn
