/*
 * Draws the frames, titles, notes and backgrounds that the screens are built from, by tiling small
 * pieces of picture sheets at sizes worked out in steps of 8 or 16 pixels. `ui_display_window` is
 * the centre: it draws shadow, body, title, hint and page label, then leaves its rectangle in
 * `wx`, `wy`, `ww` and `wh` for whatever is drawn inside. Callers steer it through globals too:
 * `windowshadow(0)` asks for one shadow and a `pagesize` other than 0 for the page label. The
 * drawing mode is shared state, so most helpers finish by setting it back to `gmode(2, 255)`.
 */
#include "ui/window.hpp"

#include <algorithm>

#include "config/config.hpp"
#include "game/draw/draw_seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "ui/platform.hpp"
#include "ui/key_labels.hpp"

namespace quarn
{

namespace
{

constexpr snail::Color black{0, 0, 0, 255};

ui::Platform& c()
{
    return ui::platform();
}

} // namespace

void menu_font(int style)
{
    c().font(sizefix - 2 * en + 12, style);
}

// "Page.2/5", in every language.
std::string page_label(int shown_page, int page_count)
{
    return "Page." + std::to_string(shown_page) + "/" + std::to_string(page_count);
}

std::string page_label()
{
    // `page` and `pagemax` count from 0, the label from 1: page 1 with `pagemax` 4 reads
    // "Page.2/5".
    return page_label(page + 1, pagemax + 1);
}

// Builds a window from corners, edges and 8-pixel body tiles of the "window" sheet. As a shadow it
// is drawn dark and half transparent, and only the right and bottom parts are drawn, since the
// window itself comes on top and covers the rest.
void window(int x, int y, int width, int height, bool shadow)
{
    if (shadow)
    {
        c().gmode(2, 127);
        c().set_color_mod(31, 31, 31, 3);
    }
    else
    {
        c().gmode(2, 255);
    }
    // The size is rounded down to a multiple of 8 so that the tiles meet the corners: width 300
    // puts the right corner at x + 232. The minimum for `bottom` keeps a very low window from
    // placing its lower corners above y + 14.
    const int right = x + width - width % 8 - 64;
    const int bottom = std::max(y + height - height % 8 - 64, y + 14);
    const int cols = width / 8;
    const int rows = height / 8;

    if (!shadow)
        c().draw_region("window", x, y, 0, 0, 64, 48);
    c().draw_region("window", right, y, 208, 0, 56, 48);
    c().draw_region("window", x, bottom, 0, 144, 64, 48);
    c().draw_region("window", right, bottom, 208, 144, 56, 48);

    // Fills the gap between the corners. Width 300 gives 37 columns, so i runs from 0 to 20 and
    // the last tile ends at x + 232, where the right corner begins.
    for (int i = 0; i <= cols - 17; ++i)
    {
        const int at = x + 64 + 8 * i;
        if (!shadow)
            c().draw_region("window", at, y, 36 + 8 * (i % 18), 0, 8, 48);
        c().draw_region("window", at, bottom, 54 + 8 * (i % 18), 144, 8, 48);
    }

    // Height 200 gives 25 rows, so r runs from 0 to 10 and the body ends at y + 136, the top of
    // the lower corners.
    for (int r = 0; r <= rows - 15; ++r)
    {
        const int at = y + 48 + 8 * r;
        const int v = 48 + 8 * (r % 12);
        if (!shadow)
        {
            c().draw_region("window", x, at, 0, v, 64, 8);
            for (int j = 1; j <= cols - 16; ++j)
                c().draw_region("window", x + 56 + 8 * j, at, 64 + 8 * (j % 18), v, 8, 8);
        }
        c().draw_region("window", right, at, 208, v, 56, 8);
    }

    c().gmode(2, 255);
    // Takes the dark tint off again; otherwise later drawing would keep it.
    if (shadow)
        c().set_color_mod(255, 255, 255, 3);
}

// Draws a smaller framed box: the fill first, then the frame in 16-pixel pieces. `frame_style`
// picks a 48-pixel wide set from the frame sheet and `fill_style` the inside. Sizes below 32 by 24
// are raised to that.
void window2(int x, int y, int width, int height, int frame_style, int fill_style)
{
    const int w = std::max(width, 32);
    const int h = std::max(height, 24);
    auto stretched_fill = [](int fx, int fy, int fw, int fh) {
        c().draw_region("window", fx, fy, 24, 24, 228, 144, fw, fh);
    };

    switch (fill_style)
    {
    case 0: stretched_fill(x + 4, y + 4, w - 6, h - 8); break;
    case 1:
    case 2:
    case 3:
    case 4:
    {
        static constexpr std::uint8_t alphas[] = {195, 210, 10, 195};
        stretched_fill(x + 4, y + 4, w - 6, h - 8);
        // Darkens the picture with black; `alphas` is indexed from style 1, so style 2 uses 210.
        c().boxf(x + 4, y + 4, w - 4, h - 4, {0, 0, 0, alphas[fill_style - 1]});
        break;
    }
    case 6:
        c().gmode(2, 180);
        c().draw_region_centered("window", x + w / 2, y + h / 2, 24, 24, 228, 144, w - 4, h - 4);
        break;
    // Style 5 is filled at the end of the function, over the frame; other values get no fill.
    default: break;
    }

    c().gmode(2, 255);
    const int f = 48 * frame_style;
    auto piece = [](int px, int py, int sx, int sy, int pw, int ph) {
        // The leftover pieces below have size 0 when the box is an exact multiple of 16, and are
        // skipped then.
        if (pw > 0 && ph > 0)
            c().draw_region("window_frame", px, py, sx, sy, pw, ph);
    };
    for (int k = 0; k <= w / 16 - 3; ++k)
    {
        piece(x + 16 + 16 * k, y, f + 16, 0, 16, 16);
        piece(x + 16 + 16 * k, y + h - 16, f + 16, 32, 16, 16);
    }
    // Closes the gap that whole pieces leave: at w = 100 they reach x + 80, and a piece 4 wide
    // goes on to x + 84, where the right corner starts.
    const int rest_x = x + 16 * (w / 16) - 16;
    piece(rest_x, y, f + 16, 0, w % 16, 16);
    piece(rest_x, y + h - 16, f + 16, 32, w % 16, 16);
    for (int k = 0; k <= h / 16 - 3; ++k)
    {
        piece(x, y + 16 + 16 * k, f, 16, 16, 16);
        piece(x + w - 16, y + 16 + 16 * k, f + 32, 16, 16, 16);
    }
    const int rest_y = y + 16 * (h / 16) - 16;
    piece(x, rest_y, f, 16, 16, h % 16);
    piece(x + w - 16, rest_y, f + 32, 16, 16, h % 16);
    piece(x, y, f, 0, 16, 16);
    piece(x, y + h - 16, f, 32, 16, 16);
    piece(x + w - 16, y, f + 32, 0, 16, 16);
    piece(x + w - 16, y + h - 16, f + 32, 32, 16, 16);

    if (fill_style == 5)
    {
        stretched_fill(x + 2, y + 2, w - 4, h - 5);
        c().boxf(x + 2, y + 2, w - 4, h - 4, {0, 0, 0, 195});
    }
}

void ui_display_window(
    const std::string& title,
    const std::string& hint,
    int x,
    int y,
    int width,
    int height,
    int hint_dx,
    int page_dx)
{
    const int h8 = height - height % 8;
    // The request holds for one window: it is cleared once the shadow is drawn, so a menu that
    // sets it in `init` gets the shadow on its first frame only.
    if (windowshadow(0) == 1)
    {
        window(x + 4, y + 4, width, h8, true);
        windowshadow(0) = 0;
    }
    window(x, y, width, h8, false);

    const int title_len = strlen_u(title);
    // Widens the title bar by 8 pixels for each unit of length beyond 15, up to 200 at length 40.
    const int e = std::clamp(8 * title_len - 120, 0, 200);
    if (!title.empty())
        window2(x + 34, y - 4, width * 45 / 100 + e, 32, 1, 1);

    c().gmode(2, 255);
    c().draw("tip_icon", x + hint_dx + 30, y + h8 - 47);
    c().line(x + hint_dx + 50, y + h8 - 48, x + width - 40, y + h8 - 48, {194, 170, 146, 255});
    c().line(x + hint_dx + 50, y + h8 - 49, x + width - 40, y + h8 - 49, {234, 220, 188, 255});

    c().font(15 - en, 0);
    // Centres the title in its bar: at width 400 and length 10 the bar is 180 wide from x + 34,
    // its middle is x + 124, and the text starts 40 to the left, at x + 84.
    bmes(title,
         x + 34 + width * 45 / 200 + e / 2 - 4 * title_len,
         y + vfix + 4,
         {255, 255, 255, 255},
         {20, 10, 0, 255});

    menu_font(0);
    c().mes(x + hint_dx + 58, y + h8 - 43, hint, black);

    s(0) = title;
    // The label reads `page` and `pagemax`, so a paged menu must have both in order before
    // drawing.
    if (pagesize != 0)
    {
        const auto label = page_label();
        menu_font(1);
        c().mes(x + width - 40 - page_dx - 7 * strlen_u(label), y + h8 - 65, label, black);
        s(1) = label;
    }
    else
    {
        s(1) = hint;
    }
    wx = x;
    wy = y;
    ww = width;
    // Stores the height as given, although the drawing used it rounded down to a multiple of 8;
    // `display_note` rounds it again for that reason.
    wh = height;
}

void ui_display_window2(const std::string& text, int x, int y, int width, int height)
{
    c().gmode(2, 255);
    // The window's picture is copied from the top left of buffer 7, so the caller must have it
    // ready there.
    c().gcopy(7, 0, 0, width, height, x, y);
    menu_font(1);
    const int at_y = y + height - height % 8 - 24;
    if (!text.empty())
        c().mes(x + width - 7 * strlen_u(text) - 140, at_y, text, black);
    if (pagesize != 0)
    {
        const auto label = page_label();
        c().mes(x + width - 7 * strlen_u(label) - 40, at_y, label, black);
        s(0) = label;
    }
    else
    {
        s(0) = text;
    }
}

// Places the note by the rectangle of the last `ui_display_window`, which must therefore have run
// before.
void display_note(const std::string& text, int dx)
{
    menu_font(1);
    c().mes(wx + ww - dx - 140 - 7 * strlen_u(text), wy + wh - wh % 8 - 65, text, black);
}

void display_topic(const std::string& text, int x, int y)
{
    menu_font(1);
    c().draw("topic_icon", x, y + 7);
    c().mes(x + 26, y + vfix + 8, text, black);
    // The underline grows by 7 pixels per unit of text length: at length 10 it ends at x + 106.
    c().line(x + 22, y + 21, x + 7 * strlen_u(text) + 36, y + 21, black);
}

void draw_scroll(int x, int y, int width, int height)
{
    if (width < 8)
        return;
    const int cols = width / 8;
    const int right = x + width - width % 8 - 64;
    const int bottom = y + height - height % 8 - 64;

    for (int i = 0; i < cols; ++i)
    {
        if (i == 0)
        {
            c().draw_region("ie_scroll", x, y, 0, 0, 64, 48);
            c().draw_region("ie_scroll", x, bottom, 0, 144, 64, 48);
            continue;
        }
        // The left corners are 64 wide and already cover columns 0 to 7.
        if (i < 8)
            continue;
        // The right corners cover the last eight columns, so one drawing ends the row: at width
        // 400 that is column 42 of 50, at x + 336.
        if (i >= cols - 8)
        {
            c().draw_region("ie_scroll", right, y, 208, 0, 64, 48);
            c().draw_region("ie_scroll", right, bottom, 208, 144, 64, 48);
            break;
        }
        const int sx = 64 + 8 * ((i - 8) % 18);
        c().draw_region("ie_scroll", x + 8 * i, y, sx, 0, 8, 48);
        c().draw_region("ie_scroll", x + 8 * i, bottom, sx, 144, 8, 48);
    }

    for (int r = 0; r <= height / 8 - 15; ++r)
    {
        const int at = y + 48 + 8 * r;
        const int v = 48 + 8 * (r % 12);
        c().draw_region("ie_scroll", x, at, 0, v, 64, 8);
        for (int j = 1; j < cols; ++j)
        {
            // The right edge piece finishes the line. At 50 columns, tiles 1 to 34 reach x + 336
            // and j = 35 draws the edge there.
            if (j >= cols - 15)
            {
                c().draw_region("ie_scroll", right, at, 208, v, 64, 8);
                break;
            }
            c().draw_region("ie_scroll", x + 56 + 8 * j, at, 64 + 8 * (j % 18), v, 8, 8);
        }
    }
}

void showscroll(const std::string& hint, int x, int y, int width, int height)
{
    const int r = height % 8;
    if (windowshadow(0) != 0)
    {
        c().gmode(2, 80);
        draw_scroll(x + 3, y + 3, width, height);
        windowshadow(0) = 0;
        c().gmode(2, 255);
    }
    draw_scroll(x, y, width, height);
    // Without a hint the scroll has no footer: the page label is left out too and `s(0)` keeps its
    // value.
    if (hint.empty())
        return;
    c().draw("tip_icon", x + 40, y + height - r - 67);
    c().line(x + 60, y + height - r - 68, x + width - 40, y + height - r - 68, {194, 173, 161, 255});
    c().line(x + 60, y + height - r - 69, x + width - 40, y + height - r - 69, {224, 213, 191, 255});
    menu_font(0);
    c().mes(x + 68, y + height - r - 63, hint, black);
    if (pagesize != 0)
    {
        const auto label = page_label();
        menu_font(1);
        c().mes(x + width - 40 - 7 * strlen_u(label), y + height - r - 63, label, black);
        s(0) = label;
    }
}

void show_title(const std::string& text)
{
    const bool at_bottom = mode == 1;
    const int y0 = at_bottom ? windowh - 16 : 0;
    const int x0 = at_bottom ? 240 : 226;
    const int pieces = windoww - 8 - x0;
    if (pieces >= 0)
    {
        // Repeats the label every 192 pixels until the right end is covered; in mode 1 a window
        // 800 wide gives 552 / 192 = 2, so pieces start at 248, 440 and 632.
        for (int k = 0; k <= pieces / 192; ++k)
            c().draw("title_label_frame", x0 + 8 + 192 * k, y0);
    }
    c().gmode(2, 255);
    c().draw("tip_icon", x0, at_bottom ? y0 : y0 + 1);
    menu_font(0);
    bmes(text, x0 + 32, y0 + vfix + jp + 1, {250, 250, 250, 255}, black);
}

void fillbg(int buffer, int src_x, int src_y, int tile_w, int tile_h)
{
    // Also keeps the divisions below from dividing by zero.
    if (tile_w <= 0 || tile_h <= 0)
        return;
    c().gmode(0, 255);
    for (int n = 0; n <= inf_ver / tile_h; ++n)
    {
        for (int k = 0; k <= windoww / tile_w; ++k)
        {
            // Tiles are laid from the bottom right corner, and one extra per direction covers the
            // rest: at `windoww` 800 and tile width 300 they start at 500, 200 and -100.
            c().gcopy(buffer, src_x, src_y, tile_w, tile_h, windoww - tile_w * (k + 1), inf_ver - tile_h * (n + 1));
        }
    }
    c().gmode(2, 255);
}

void load_background_variants(int buffer)
{
    const int previous = c().current_buffer();
    // Four columns of 180 and two rows of 300: the buffer needs no pixels
    // beyond them for these.
    c().gsel_part(buffer, 4 * 180, 2 * 300);
    // For k = 5, "g6.bmp" lands in column 1 of row 1, at 180, 300; `_draw_deco` of the option menu
    // relies on this layout.
    for (int k = 0; k < 8; ++k)
        c().picload("g" + std::to_string(k + 1) + ".bmp", (k % 4) * 180, (k / 4) * 300);
    c().gsel(previous);
}

namespace
{

// "void" stretched over its own buffer, then its top strip or the whole of
// it onto the screen.
void clear_background_with_void(bool whole_screen)
{
    c().asset_load("void");
    const auto [void_w, void_h] = c().asset_size("void");
    c().draw_region("void", 0, 0, 0, 0, void_w, void_h, windoww, windowh);
    c().gsel(0);
    c().gmode(0, 255);
    if (whole_screen)
        c().draw_region("void", 0, 0, 0, 0, void_w, void_h, windoww, windowh);
    else
        c().draw_region("void", 0, 0, 0, 0, windoww, 64);
    c().gmode(2, 255);
}

int animation_wait()
{
    return static_cast<int>(g_config.anime_wait * 0.75);
}

// Keeps a copy of the screen area at the top left of `buffer`, overwriting what was there. It
// leaves the screen selected in mode 0, so the animations can copy the area back as it was.
void save_under(int buffer, int x, int y, int width, int height)
{
    c().gsel(buffer);
    c().gmode(0, 255);
    c().gcopy(0, x, y, width, height, 0, 0);
    c().gsel(0);
    c().gmode(0, 255);
}

} // namespace

void clear_background_in_character_making()
{
    clear_background_with_void(false);
}

void clear_background_in_continue()
{
    clear_background_with_void(true);
}

void window_animation(int x, int y, int width, int height, int steps, int buffer)
{
    // A request to skip counts for one call and is used up by it.
    if (nowindowanime != 0)
    {
        nowindowanime = 0;
        return;
    }
    // Fewer than one step would divide by zero below.
    if (steps <= 0 || !g_config.window_anime)
        return;
    save_under(buffer, x, y, width, height);
    // Divides by one more than `steps`, so the outline stops short of the full size: width 500 in
    // 4 steps gives 100, 200, 300 and 400.
    const int dw = width / (steps + 1);
    const int dh = height / (steps + 1);
    const int cx = x + width / 2;
    const int cy = y + height / 2;
    int bw = dw;
    int bh = dh;
    for (int step = 0; step < steps; ++step)
    {
        c().boxl(cx - bw / 2, cy - bh / 2, bw, bh, {30, 30, 30, 255});
        c().boxl(cx - bw / 2 - 1, cy - bh / 2 - 1, bw - 1, bh - 1, {240, 240, 240, 255});
        c().redraw();
        if (step != steps - 1)
            c().await(animation_wait());
        // Wipes the outline once it has been shown, so the next one does not add to it and the
        // area ends as it began.
        c().gcopy(buffer, 0, 0, width, height, x, y);
        bw += dw;
        bh += dh;
    }
    c().gmode(2, 255);
}

// Outlines start from the bottom right corner of the area. `nowindowanime` is neither read nor
// cleared here.
void window_animation_corner(int x, int y, int width, int height, int steps, int buffer)
{
    if (steps <= 0 || !g_config.window_anime)
        return;
    save_under(buffer, x, y, width, height);
    const int dx_step = (x - width) / steps;
    const int dy_step = (y - height) / steps;
    int bw = dx_step;
    int bh = dy_step;
    for (int step = 0; step < steps; ++step)
    {
        c().boxl(x + width, y + height, bw, bh, {30, 30, 30, 255});
        c().boxl(x + width - 1, y + height - 1, bw, bh, {240, 240, 240, 255});
        c().redraw();
        if (step != steps - 1)
            c().await(animation_wait());
        c().gcopy(buffer, 0, 0, width, height, x, y);
        bw += dx_step;
        bh += dy_step;
    }
    c().gmode(2, 255);
}

// Top edge that centres a window of this height, either in the whole game window or in the map
// area. For height 400, a `windowh` of 600 gives 100, while `inf_screenh` 10 with `inf_tiles` 48
// gives 128 / 2 + 8 = 72.
int winposy(int height, int whole_window)
{
    if (whole_window != 0)
        return (windowh - height) / 2;
    return ((inf_screenh + 1) * inf_tiles - height) / 2 + 8;
}

// Plays the loading picture from 0 to 100 percent and returns only at the end; the figure is the
// loop counter and measures no work.
void show_loading_screen()
{
    constexpr snail::Color background{160, 145, 128, 255};
    constexpr snail::Color foreground{71, 64, 55, 255};
    const int x0 = (windoww - 480) / 2;
    const int y0 = (windowh - 360) / 2;
    for (int i = 0; i <= 100; ++i)
    {
        c().boxf(0, 0, windoww, windowh, background);
        c().boxl(x0, y0, 479, 359, foreground);
        c().boxl(x0 - 1, y0 - 1, 481, 361, foreground);
        c().font(36, 0);
        c().set_text_alignment(1, 0);
        c().mes(windoww / 2, y0 + 70, "Now Loading...", foreground);
        c().boxl(x0 + 70, y0 + 180, 339, 11, foreground);
        // Multiplying before dividing keeps the whole-number steps fine: i = 50 gives 168 of 336.
        c().boxf(x0 + 72, y0 + 182, 336 * i / 100, 8, foreground);
        c().font(20, 0);
        c().set_text_alignment(1, 2);
        c().mes(windoww / 2, y0 + 176, "Load mod core", foreground);
        c().font(16, 0);
        c().set_text_alignment(1, 0);
        c().mes(windoww / 2, y0 + 196, std::to_string(i) + "%", foreground);
        // Alignment stays set between calls, so it goes back to 0, 0 for text drawn later.
        c().set_text_alignment(0, 0);
        c().redraw();
        c().await(30);
    }
}

} // namespace quarn
