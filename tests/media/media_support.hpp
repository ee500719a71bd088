#pragma once

// Helpers shared by the media tests: a window opened once per process, a
// font, temporary folders, pixel reads, scripted key events and tiny WAV
// files made on the spot.

#include <boost/filesystem.hpp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <SDL.h>

#include "media/application.hpp"
#include "media/color.hpp"
#include "media/hsp.hpp"
#include "media/input.hpp"
#include "media/renderer.hpp"
#include "media/surface.hpp"

namespace quarn_test
{
inline const char* test_font_path()
{
    return "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";
}

// Opens the window and buffer 0 the first time a test needs them.
inline void open_test_window()
{
    const auto& buffers = quarn::snail::hsp::detail::tex_buffers;
    if (!quarn::snail::Application::instance().get_renderer() || buffers.empty() || !buffers[0].texture)
        quarn::snail::hsp::title("test", "", quarn::snail::Window::FullscreenMode::windowed);
}

inline quarn::snail::Renderer& renderer()
{
    open_test_window();
    return *quarn::snail::Application::instance().get_renderer();
}

// Makes buffer `id` (or finds it at that size) and clears it to transparent.
inline void fresh_buffer(int id, int width, int height)
{
    open_test_window();
    quarn::snail::hsp::buffer(id, width, height);
    quarn::snail::hsp::boxf({0, 0, 0, 0});
}

class TempDir
{
public:
    TempDir()
    {
        std::random_device device;
        path_ = boost::filesystem::temp_directory_path() /
            ("quarn-media-test-" + std::to_string(device()) + "-" + std::to_string(device()));
        boost::filesystem::create_directories(path_);
    }
    ~TempDir()
    {
        boost::system::error_code ignored;
        boost::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const boost::filesystem::path& path() const
    {
        return path_;
    }
    boost::filesystem::path operator/(const std::string& name) const
    {
        return path_ / name;
    }

private:
    boost::filesystem::path path_;
};

// Reads back every pixel of buffer `id` (ARGB8888), keeping the selection.
struct Pixels
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> data;

    quarn::snail::Color at(int x, int y) const
    {
        const std::uint32_t p = data.at(static_cast<std::size_t>(y * width + x));
        return {
            static_cast<std::uint8_t>((p >> 16) & 0xFF),
            static_cast<std::uint8_t>((p >> 8) & 0xFF),
            static_cast<std::uint8_t>(p & 0xFF),
            static_cast<std::uint8_t>((p >> 24) & 0xFF)};
    }
};

inline Pixels read_buffer(int id)
{
    namespace hsp = quarn::snail::hsp;
    const int previous = hsp::detail::current_buffer;
    hsp::gsel(id);
    const auto surface = renderer().take_screenshot();
    hsp::gsel(previous);
    Pixels pixels;
    pixels.width = surface.ptr()->w;
    pixels.height = surface.ptr()->h;
    pixels.data.resize(static_cast<std::size_t>(pixels.width * pixels.height));
    for (int y = 0; y < pixels.height; ++y)
    {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface.ptr()->pixels) + y * surface.ptr()->pitch);
        std::copy(row, row + pixels.width, pixels.data.begin() + y * pixels.width);
    }
    return pixels;
}

// Bounding box of the pixels whose alpha is not 0; width 0 when none.
inline quarn::snail::Rect opaque_bounds(const Pixels& pixels)
{
    int min_x = pixels.width, min_y = pixels.height, max_x = -1, max_y = -1;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.at(x, y).a != 0)
            {
                min_x = std::min(min_x, x);
                min_y = std::min(min_y, y);
                max_x = std::max(max_x, x);
                max_y = std::max(max_y, y);
            }
    if (max_x < 0)
        return {0, 0, 0, 0};
    return {min_x, min_y, max_x - min_x + 1, max_y - min_y + 1};
}

inline SDL_KeyboardEvent key_event(SDL_Keycode code, bool down)
{
    SDL_KeyboardEvent event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.keysym.sym = code;
    return event;
}

inline void key_down(quarn::snail::Input& input, SDL_Keycode code)
{
    input._handle_event(key_event(code, true));
}

inline void key_up(quarn::snail::Input& input, SDL_Keycode code)
{
    input._handle_event(key_event(code, false));
}

inline SDL_TextInputEvent text_event(const std::string& text)
{
    SDL_TextInputEvent event{};
    event.type = SDL_TEXTINPUT;
    std::snprintf(event.text, sizeof(event.text), "%s", text.c_str());
    return event;
}

inline SDL_MouseButtonEvent mouse_button_event(int button, bool down, int x, int y)
{
    SDL_MouseButtonEvent event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button = static_cast<Uint8>(button);
    event.x = x;
    event.y = y;
    return event;
}

// A mono 16-bit WAV of a square wave, `milliseconds` long.
inline void write_wav(const boost::filesystem::path& path, int milliseconds, int rate = 22050)
{
    const std::uint32_t samples = static_cast<std::uint32_t>(rate) * static_cast<std::uint32_t>(milliseconds) / 1000;
    const std::uint32_t data_size = samples * 2;
    std::ofstream out(path.string(), std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + data_size);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(data_size);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>((i / 50) % 2 ? 8000 : -8000));
}
// Ends a real-window child process: `ok` or the failure on standard error,
// exit status 0 only without a failure.
[[noreturn]] inline void finish_child(const char* ok, const std::string& failure)
{
    std::fprintf(stderr, "%s", failure.empty() ? ok : failure.c_str());
    std::fflush(stderr);
    std::_Exit(failure.empty() ? 0 : 1);
}

// Keeps the screen as `name`.png in QUARN_SCREENSHOT_DIR when that is set.
inline void keep_screenshot(const std::string& name)
{
    if (const char* dir = std::getenv("QUARN_SCREENSHOT_DIR"))
    {
        quarn::snail::hsp::gsel(0);
        auto& renderer = *quarn::snail::Application::instance().get_renderer();
        renderer.take_screenshot().save(boost::filesystem::path{dir} / (name + ".png"));
    }
}

// How many pixels of the area differ between `a` and `b`.
inline int changed_pixels(const Pixels& a, const Pixels& b, int x0, int y0, int w, int h)
{
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
        {
            const auto p = a.at(x, y);
            const auto q = b.at(x, y);
            n += p.r != q.r || p.g != q.g || p.b != q.b;
        }
    return n;
}
} // namespace quarn_test
