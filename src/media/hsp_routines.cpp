/*
 * Gives the game plain functions for drawing, input, text boxes, packed integers and raw file
 * access, most of the drawing ones passing straight on to snail::hsp. The selected buffer, copy
 * mode and font live there, so what a call draws depends on the gsel, gmode and font calls before
 * it. Pictures pass through read_picture, which picks the transparent colour from the file name,
 * and then go into the current buffer. A frame ends in present_frame, which can lay the frame rate
 * over the picture first. Several device and input-method functions do nothing or answer 0.
 */
#include "media/hsp_routines.hpp"

#include <boost/filesystem/path.hpp>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "media/application.hpp"
#include "media/configured_options.hpp"
#include "media/hsp.hpp"
#include "media/image.hpp"
#include "media/renderer.hpp"
#include "media/surface.hpp"
#include "legacy/globals.hpp"
#include "app/filesystem.hpp"

namespace lib
{
FpsCounter g_fps_counter;

// Starts a new measuring window at `now`. `frames` restarts at 1 here and in advance, not at 0,
// because advance divides by it.
void FpsCounter::reset(Clock::time_point now)
{
    frames = 1;
    average_ms = 0.0;
    total_us = 0;
    last_frame = now;
    previous_frame = now;
    window_start = now;
    updated = false;
}

void FpsCounter::advance(Clock::time_point now)
{
    previous_frame = last_frame;
    last_frame = now;
    // A window closes at the first frame 501 ms or more after it began, so the shown numbers
    // change about twice a second.
    if (now - window_start >= std::chrono::nanoseconds{501'000'000})
    {
        window_start = now;
        average_ms = static_cast<double>(total_us) / 1000.0 / frames;
        total_us = 0;
        frames = 1;
        updated = true;
    }
    else
    {
        ++frames;
        updated = false;
    }
    // Added after the reset above, so the interval that closes a window counts as the first of the
    // next, matching `frames` = 1. With frames every 100 ms and a window begun at 600 ms, the one
    // at 1200 ms finds 600 ms over 6 frames, an average of 100 ms.
    total_us += std::chrono::duration_cast<std::chrono::microseconds>(last_frame - previous_frame).count();
}
} // namespace lib

namespace quarn
{
void boxf(int x, int y, int width, int height, const snail::Color& color)
{
    snail::hsp::boxf(x, y, width, height, color);
}

void boxf()
{
    snail::hsp::boxf({0, 0, 0, 0});
}

// Draws only the outline, as four lines. The far corner is at (x + width, y + height) itself: x =
// 10 and width = 5 put the vertical sides at 10 and 15.
void boxl(int x, int y, int width, int height, const snail::Color& color)
{
    snail::hsp::line(x, y, x + width, y, color);
    snail::hsp::line(x + width, y, x + width, y + height, color);
    snail::hsp::line(x + width, y + height, x, y + height, color);
    snail::hsp::line(x, y + height, x, y, color);
}

void line(int x1, int y1, int x2, int y2, const snail::Color& color)
{
    snail::hsp::line(x1, y1, x2, y2, color);
}

void buffer(int id, int width, int height)
{
    snail::hsp::buffer(id, width, height);
}

void gsel(int id)
{
    snail::hsp::gsel(id);
}

void gmode(int mode, int alpha)
{
    snail::hsp::gmode(mode, alpha);
}

void gcopy(int source, int src_x, int src_y, int src_width, int src_height, int dst_x, int dst_y)
{
    snail::hsp::gcopy(source, src_x, src_y, src_width, src_height, dst_x, dst_y, -1, -1);
}

void gcopy(
    int source,
    int src_x,
    int src_y,
    int src_width,
    int src_height,
    int dst_x,
    int dst_y,
    int dst_width,
    int dst_height)
{
    snail::hsp::gcopy(source, src_x, src_y, src_width, src_height, dst_x, dst_y, dst_width, dst_height);
}

// Turns the centre into a top-left corner by taking off half the size, rounded down: a width of 33
// or 32 centred on 100 starts at 84 either way.
void gcopy_c(int source, int src_x, int src_y, int src_width, int src_height, int center_x, int center_y)
{
    snail::hsp::gcopy(
        source,
        src_x,
        src_y,
        src_width,
        src_height,
        center_x - src_width / 2,
        center_y - src_height / 2,
        src_width,
        src_height);
}

// The offset uses half the destination size, so a copy scaled to 24 wide and centred on 100 starts
// at 88. Pass real sizes: -1 would still mean the source size to gcopy, but -1 / 2 is 0, so the
// picture would start at the centre.
void gcopy_c(
    int source,
    int src_x,
    int src_y,
    int src_width,
    int src_height,
    int center_x,
    int center_y,
    int dst_width,
    int dst_height)
{
    snail::hsp::gcopy(
        source,
        src_x,
        src_y,
        src_width,
        src_height,
        center_x - dst_width / 2,
        center_y - dst_height / 2,
        dst_width,
        dst_height);
}

void grotate(int source, int src_x, int src_y, int src_width, int src_height, int center_x, int center_y, double angle)
{
    snail::hsp::grotate(source, src_x, src_y, src_width, src_height, center_x, center_y, angle);
}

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
    double angle)
{
    snail::hsp::grotate(
        source, src_x, src_y, src_width, src_height, center_x, center_y, dst_width, dst_height, angle);
}

int ginfo(int type)
{
    return snail::hsp::ginfo(type);
}

void mes(int x, int y, const std::string& text, const snail::Color& color)
{
    snail::hsp::mes(x, y, text, color);
}

void set_color_mod(int r, int g, int b, int id)
{
    snail::hsp::set_color_mod(r, g, b, id);
}

void title(const std::string& title, const std::string& display_mode, snail::Window::FullscreenMode fullscreen_mode)
{
    snail::hsp::title(title, display_mode, fullscreen_mode);
}

// Closes the text box opened last; with none open it does nothing.
void onkey_0()
{
    snail::hsp::onkey_0();
}

// The box keeps a reference to `target`, so the string must live until onkey_0 removes the box.
// The key wait is read once here; a later change of the option reaches only boxes opened
// afterwards.
void mesbox(std::string& target, bool text_mode)
{
    snail::hsp::mesbox(target, configured_options::key_wait(), text_mode);
}

bool getkey(snail::Key key)
{
    return snail::Input::instance().is_pressed(key, 1);
}

// Builds the path from the configured file name on each call, so a changed font setting takes
// effect at the next call.
void font(int size, int style)
{
    const auto path = filesystem::path("font") / lib::filesystem::from_u8string(configured_options::font_file());
    snail::hsp::font(size, style, lib::filesystem::to_u8string(path));
}

// Prints the text and answers 1 at once, without waiting for the user; the type is ignored.
int dialog(const std::string& text, int)
{
    std::cout << text << '\n' << std::flush;
    return 1;
}

int dialog_macos(const std::string& text, int type)
{
    return dialog(text, type);
}

void _draw_fps()
{
    static std::string fps_str;
    auto& counter = lib::g_fps_counter;
    // `updated` was set by the advance at the end of the previous call. Between windows the old
    // text is drawn again.
    if (counter.updated)
    {
        std::ostringstream out;
        out << std::fixed << std::setprecision(2) << "fps: " << std::setw(8) << 1000.0 / counter.average_ms
            << " ms: " << std::setw(8) << counter.average_ms;
        fps_str = out.str();
    }

    snail::hsp::boxf(4, 4, 2 + 7 * strlen_u(fps_str), 16 - 2 * en, {0, 0, 0, 255});

    const auto& current = snail::Application::instance().get_renderer()->font();
    // Size and style are copied out before font() selects the small font, since `current` refers
    // to the renderer's own font; the copies put it back afterwards.
    const int size = current.size();
    const int style = current.style();
    font(13 - 2 * en, 0);
    snail::hsp::mes(5, 5, fps_str, {255, 255, 255, 255});
    font(size, style);

    counter.advance();
}

void present_frame()
{
    // The counter is drawn just before buffer 0 is presented, and only with a renderer whose font
    // is open, because _draw_fps reads that font's size and style.
    auto* renderer = snail::Application::instance().get_renderer();
    if (configured_options::show_fps() && renderer && renderer->font().is_open())
        _draw_fps();
    snail::hsp::redraw();
}

snail::Surface read_picture(const boost::filesystem::path& path)
{
    // Only the file's own name decides: a folder named like "bg" or "pcc"
    // must not change how the pictures inside it are keyed.
    const std::string name = path.filename().string();
    // "bg" is tested first and leaves the key empty, even for "pcc_bg.bmp"; "pcc1.bmp" gets 43,
    // 133, 133 and other names get black. The match is case-sensitive, anywhere in the name.
    std::optional<snail::Color> key;
    if (name.find("bg") == std::string::npos)
    {
        key = name.find("pcc") != std::string::npos ? snail::Color{43, 133, 133, 255} : snail::Color{0, 0, 0, 255};
    }
    return snail::read_texture_pixels(path, key);
}

void picload(const boost::filesystem::path& path, int x, int y, bool resize)
{
    // Written straight into the buffer when it holds the whole picture: no
    // texture of the file is made only to be copied once.
    const auto pixels = read_picture(path);
    const int id = snail::hsp::detail::current_buffer;
    // Done after the file is read, so a read that throws leaves the buffer as it was.
    if (resize)
        snail::hsp::buffer(id, pixels.width(), pixels.height());
    // put_pixels writes nothing when the picture sticks out of the buffer, as it does after a
    // resize with x or y above 0; the slower way through a texture then draws it. That call passes
    // false because the resizing is already done.
    if (!snail::hsp::put_pixels(id, pixels, 0, 0, pixels.width(), pixels.height(), x, y))
        snail::hsp::picload(snail::Image{pixels}, x, y, false);
}

// Returns a bit for each active key or button. A key whose bit is in `mask` counts for as long as
// it is held, others only when just pressed: with mask 1, holding left gives 1 on each call, while
// space gives 16 only when newly pressed. Also refreshes the global mouse position.
int stick(int mask)
{
    auto& input = snail::Input::instance();
    input.note_look();
    int result = 0;
    auto check = [&](int bit, bool held, bool just_now) {
        if ((mask & bit) ? held : just_now)
            result |= bit;
    };
    using snail::Key;
    auto key = [&](int bit, Key k) { check(bit, input.is_pressed(k, 1), input.was_pressed_just_now(k)); };
    key(1, Key::left);
    key(2, Key::up);
    key(4, Key::right);
    key(8, Key::down);
    key(16, Key::space);
    check(
        32,
        input.is_pressed(Key::enter, 1) || input.is_pressed(Key::keypad_enter, 1),
        input.was_pressed_just_now(Key::enter) || input.was_pressed_just_now(Key::keypad_enter));
    key(64, Key::ctrl);
    key(128, Key::escape);
    // Both states passed are the held one, so the mouse buttons report being held whatever the
    // mask says.
    check(256, input.is_pressed(snail::Mouse::Button::left), input.is_pressed(snail::Mouse::Button::left));
    check(512, input.is_pressed(snail::Mouse::Button::right), input.is_pressed(snail::Mouse::Button::right));
    key(1024, Key::tab);

    mousex = input.mouse().x();
    mousey = input.mouse().y();
    return result;
}

int stick(StickKey mask)
{
    return stick(static_cast<int>(mask));
}

void pget(int, int)
{
}

void func_2(int, int, int, int, int, int)
{
}

void DIINIT()
{
}

int DIGETJOYNUM()
{
    return 0;
}

void DIGETJOYSTATE(int, int)
{
}

int ImmGetContext(int)
{
    return 0;
}

void ImmReleaseContext(int, int)
{
}

void ImmSetOpenStatus(int, int)
{
}

int ImmGetOpenStatus(int)
{
    return 0;
}

int HMMBITCHECK(int value, int bit)
{
    // Wraps the bit number into 0 to 31, as a shift by a negative count or by 32 or more is
    // undefined: 33 becomes 1 and -1 becomes 31.
    const unsigned shift = static_cast<unsigned>(((bit % 32) + 32) % 32);
    return static_cast<int>((static_cast<std::uint32_t>(value) >> shift) & 1u);
}

// Index 0 is the high half and any other index the low one: 0x00020005 gives 2 and 5. The high
// half keeps its sign, the low one is 0 to 65535.
int wpeek(int value, int index)
{
    if (index == 0)
        return value >> 16;
    return value & 0xFFFF;
}

// Uses the same halves as wpeek: writing 7 at index 0 turns 0x00020005 into 0x00070005, and 9 at
// index 1 turns it into 0x00020009.
void wpoke(int& value, int index, int word)
{
    const auto bits = static_cast<std::uint32_t>(value);
    if (index == 0)
    {
        value = static_cast<int>(((static_cast<std::uint32_t>(word) & 0xFFFFu) << 16) | (bits & 0xFFFFu));
        return;
    }
    value = static_cast<int>((bits & 0xFFFF0000u) + static_cast<std::uint32_t>(word));
}

// Only mode 0 writes to `out`, giving the length of inputlog(0); other modes leave it untouched.
void apledit(int& out, int mode, int)
{
    if (mode == 0)
        out = static_cast<int>(inputlog(0).size());
}

void bsave(const boost::filesystem::path& path, const std::string& data)
{
    const std::string target = path.string();
    std::FILE* file = std::fopen(target.c_str(), "wb");
    if (!file)
        throw std::runtime_error("Error: fail to write " + target);
    // A short write, or one that fails when flushed (a full disk), is
    // reported instead of passing for success.
    const bool written = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    const bool flushed = std::fflush(file) == 0;
    // Closed before the results are checked, so the throw below does not leave the file open.
    // Opening with "wb" has already emptied any earlier file.
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed)
        throw std::runtime_error("Error: fail to write " + target);
}

void bload(const boost::filesystem::path& path, std::string& data, int size, int)
{
    // A size of 0 means as many bytes as `data` holds on entry, so an empty string then reads
    // nothing; a negative size also reads nothing.
    const std::size_t wanted = size == 0 ? data.size() : static_cast<std::size_t>(std::max(size, 0));
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (!file)
        throw std::runtime_error("Error: fail to read " + path.string());
    std::string bytes(wanted, '\0');
    const std::size_t read = wanted == 0 ? 0 : std::fread(bytes.data(), 1, wanted, file);
    std::fclose(file);
    // A file shorter than asked for is no error; only the bytes read are kept.
    bytes.resize(read);
    std::string result;
    result.reserve(read);
    for (const char c : bytes)
    {
        // Zero bytes are dropped wherever they stand, not just at the end, so the result can be
        // shorter than what was read: a, b, 0, c becomes "abc".
        if (c != '\0')
            result += c;
    }
    data = std::move(result);
}
} // namespace quarn
