#pragma once

// The window primitives from which every menu, prompt and information
// screen is drawn: the framed window body, the small framed box, the
// standard menu window with title tab, hint line and page label, the
// scroll-paper window, the title bar, topic headings and notes, tiled and
// full-screen backgrounds, the two opening animations and the start-up
// loading screen. Each call draws at once into the selected buffer through
// `ui::platform()` and leaves the window rectangle `wx`, `wy`, `ww`, `wh` and
// the texts in `s(0)`, `s(1)` behind where it says so.
//
// A menu's draw step, for example:
//
//     ui_display_window("Spells", "Enter: cast", x, y, 600, 400);
//     display_topic("Name", wx + 28, wy + 36);

#include <string>

namespace quarn
{

/// The menu font: size `sizefix` - 2 * `en` + 12 with the style bits
/// 0 normal, 1 bold, 4 underline.
void menu_font(int style = 0);

/// "Page." + (`page` + 1) + "/" + (`pagemax` + 1).
std::string page_label();
/// The page label of a 1-based page of `page_count`.
std::string page_label(int shown_page, int page_count);

void window(int x, int y, int width, int height, bool shadow = false);
void window2(int x, int y, int width, int height, int frame_style, int fill_style);
void ui_display_window(
    const std::string& title,
    const std::string& hint,
    int x,
    int y,
    int width,
    int height,
    int hint_dx = 0,
    int page_dx = 0);
void ui_display_window2(const std::string& text, int x, int y, int width, int height);
void display_note(const std::string& text, int dx = 0);
void display_topic(const std::string& text, int x, int y);
void draw_scroll(int x, int y, int width, int height);
void showscroll(const std::string& hint, int x, int y, int width, int height);
void show_title(const std::string& text);

/// Tiles (src_x, src_y, tile_w, tile_h) of `buffer` over the map area,
/// anchored at its bottom-right corner. A tile without area draws nothing.
void fillbg(int buffer, int src_x, int src_y, int tile_w, int tile_h);
/// Loads g1.bmp ... g8.bmp of the graphic folder into `buffer` as a 4 x 2
/// grid of 180 x 300 cells.
void load_background_variants(int buffer);
void clear_background_in_character_making();
void clear_background_in_continue();

/// An outline growing from the centre over `steps` frames; the screen under
/// it is saved in `buffer` and put back after each frame.
void window_animation(int x, int y, int width, int height, int steps, int buffer);
/// The same, anchored at the corner (x + width, y + height).
void window_animation_corner(int x, int y, int width, int height, int steps, int buffer);

/// The top y that centres a window of `height` on the whole window
/// (`whole_window` non-zero) or on the map view above the HUD.
int winposy(int height, int whole_window = 0);

/// About three seconds of a progress bar, shown once at the end of start-up.
void show_loading_screen();


} // namespace quarn
