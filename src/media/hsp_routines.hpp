#pragma once

// The routines through which the legacy game logic draws, waits, polls keys,
// takes typed text, handles strings and line lists ("notes") and reads and
// writes whole files. They keep the names and argument orders of an older
// immediate-mode scripting API; most forward to snail::hsp.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "media/color.hpp"
#include "media/surface.hpp"
#include "media/input.hpp"
#include "media/window.hpp"

namespace boost::filesystem
{
class path;
}

namespace lib
{
// Frame-rate figures of the overlay that `redraw` draws on request.
struct FpsCounter
{
    using Clock = std::chrono::steady_clock;

    bool updated = false;
    int frames = 1;
    std::int64_t total_us = 0;
    double average_ms = 0.0;
    Clock::time_point last_frame{};
    Clock::time_point previous_frame{};
    Clock::time_point window_start{};

    // What the show-frame-rate option's setter does whenever it is set.
    void reset(Clock::time_point now = Clock::now());

    // One presented frame: every half second (501 ms) the average is
    // recomputed and `updated` is set for that frame.
    void advance(Clock::time_point now = Clock::now());
};

extern FpsCounter g_fps_counter;
} // namespace lib

namespace quarn
{
// Key bits of `stick`.
enum class StickKey : int
{
    none = 0,
    left = 1,
    up = 2,
    right = 4,
    down = 8,
    space = 16,
    enter = 32,
    ctrl = 64,
    escape = 128,
    mouse_left = 256,
    mouse_right = 512,
    tab = 1024,
};

constexpr StickKey operator|(StickKey a, StickKey b)
{
    return static_cast<StickKey>(static_cast<int>(a) | static_cast<int>(b));
}

// Drawing and text input, forwarded to snail::hsp.
void boxf(int x, int y, int width, int height, const snail::Color& color);
// Clears the whole selected buffer to transparent.
void boxf();
void boxl(int x, int y, int width, int height, const snail::Color& color);
void line(int x1, int y1, int x2, int y2, const snail::Color& color);
void buffer(int id, int width, int height);
void gsel(int id);
void gmode(int mode, int alpha = 255);
void gcopy(int source, int src_x, int src_y, int src_width, int src_height, int dst_x, int dst_y);
void gcopy(
    int source,
    int src_x,
    int src_y,
    int src_width,
    int src_height,
    int dst_x,
    int dst_y,
    int dst_width,
    int dst_height);
// As gcopy, centred on (center_x, center_y).
void gcopy_c(int source, int src_x, int src_y, int src_width, int src_height, int center_x, int center_y);
void gcopy_c(
    int source,
    int src_x,
    int src_y,
    int src_width,
    int src_height,
    int center_x,
    int center_y,
    int dst_width,
    int dst_height);
// Angle in radians, clockwise.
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
int ginfo(int type);
void mes(int x, int y, const std::string& text, const snail::Color& color = {0, 0, 0, 255});
void set_color_mod(int r, int g, int b, int id = -1);
void title(const std::string& title, const std::string& display_mode, snail::Window::FullscreenMode fullscreen_mode);
void onkey_0();
// A text-input box over `target` with the configured key wait.
void mesbox(std::string& target, bool text_mode);
// True while the key is held.
bool getkey(snail::Key key);
// Selects the configured font file of the program's font folder.
void font(int size, int style = 0);
// Writes the text to standard output; no window is shown. Returns 1.
int dialog(const std::string& text, int type = 0);
int dialog_macos(const std::string& text, int type = 0);

// Draws the frame-rate overlay when asked, then presents buffer 0: the SDL
// platform's present.
void present_frame();
void _draw_fps();

// Loads a picture into the selected buffer; its key colour is chosen by the
// file's name.
void picload(const boost::filesystem::path& path, int x, int y, bool resize);
// The pixels that picload puts into the buffer.
snail::Surface read_picture(const boost::filesystem::path& path);

// Key bits of the keys held (bits set in `mask`) or pressed on this frame;
// also copies the mouse position into mousex and mousey.
int stick(int mask = 0);
int stick(StickKey mask);

std::string operator+(const std::string& s, int n);

// Stubs that keep legacy callers compiling and running.
void pget(int x = 0, int y = 0);
void func_2(int, int, int, int, int, int);
void DIINIT();
int DIGETJOYNUM();
void DIGETJOYSTATE(int, int);
int ImmGetContext(int);
void ImmReleaseContext(int, int);
void ImmSetOpenStatus(int, int);
int ImmGetOpenStatus(int);

// Small value routines.
int HMMBITCHECK(int value, int bit);
int wpeek(int value, int index);
void wpoke(int& value, int index, int word);
void apledit(int& out, int mode, int option);
// 0 when the text does not start with a number that fits an int.
int stoi(const std::string& text);

// Text routines on UTF-8 bytes.
int strlen_u(const std::string& text);
std::string strmid(const std::string& text, int position, int length);
int instr(const std::string& text, int start, const std::string& pattern);
void getstr(std::string& out, const std::string& text, int start, char separator, int option = 0);

// Notes: the selected string as a list of lines ended by line feeds.
namespace notemanip
{
extern std::string* buffer;
std::vector<std::string> split_lines(const std::string& text);
int count(const std::string& text);
} // namespace notemanip
int notesel(std::string& text);
void noteunsel();
int noteinfo();
void noteget(std::string& out, int index);
void noteadd(const std::string& text, int index = -1, bool overwrite = false);
void notedel(int index);

// Whole-file reads and writes.
void bsave(const boost::filesystem::path& path, const std::string& data);
void bload(const boost::filesystem::path& path, std::string& data, int size = 0, int option = 0);
} // namespace quarn
