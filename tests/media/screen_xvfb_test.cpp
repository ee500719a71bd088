#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include <SDL.h>

#include "media/application.hpp"
#include "media/hsp.hpp"
#include "media/renderer.hpp"
#include "media_support.hpp"
#include "support/display_lock.hpp"

// These tests open a real window on the virtual X server that the test
// script starts. Each runs in a fresh child process, because SDL chooses its
// video driver once, when it starts.

namespace snail = quarn::snail;
namespace hsp = quarn::snail::hsp;

namespace
{
const char* xvfb_display()
{
    return std::getenv("QUARN_XVFB_DISPLAY");
}

// Leaves without static destruction: the X11 and GL libraries keep
// allocations of their own to the end, which the leak checker would report.
[[noreturn]] void finish(const std::string& failure)
{
    std::fprintf(stderr, "%s", failure.empty() ? "screen ok" : failure.c_str());
    std::fflush(stderr);
    std::_Exit(failure.empty() ? 0 : 1);
}

std::string check_rect(const char* what, const snail::Rect& got, const snail::Rect& want)
{
    if (got == want)
        return "";
    char text[200];
    std::snprintf(
        text,
        sizeof(text),
        "%s: got (%d, %d, %d, %d), want (%d, %d, %d, %d)\n",
        what,
        got.x,
        got.y,
        got.width,
        got.height,
        want.x,
        want.y,
        want.width,
        want.height);
    return text;
}

// Opaque red pixels of buffer 0 after `redraw`, read back both from the
// buffer and, where the renderer keeps it, from the window.
snail::Rect red_bounds(const quarn_test::Pixels& pixels)
{
    quarn_test::Pixels red = pixels;
    for (auto& p : red.data)
        p = (p & 0x00FFFFFF) == 0x00FF0000 ? p : 0;
    return quarn_test::opaque_bounds(red);
}

void draw_clipped_copy_on_a_real_window()
{
    setenv("DISPLAY", xvfb_display(), 1);
    quarn::testing::hold_display_for_this_process(xvfb_display());
    unsetenv("SDL_VIDEODRIVER");
    hsp::title("Quarn vantor screen test", "", snail::Window::FullscreenMode::windowed);
    std::string failure;
    if (std::string(SDL_GetCurrentVideoDriver()) != "x11")
        failure += std::string("video driver is ") + SDL_GetCurrentVideoDriver() + "\n";

    hsp::buffer(1, 32, 32);
    hsp::boxf({255, 0, 0, 255});
    hsp::gsel(0);
    hsp::boxf({0, 0, 40, 255});
    hsp::gcopy(1, -10, 0, 32, 32, 100, 100, -1, -1);
    hsp::redraw();
    for (int i = 0; i < 3; ++i)
        hsp::await(10);

    failure += check_rect("buffer 0", red_bounds(quarn_test::read_buffer(0)), {110, 100, 22, 32});

    // Read the window itself: present buffer 0 again and read before the
    // next frame replaces it.
    auto& renderer = *snail::Application::instance().get_renderer();
    renderer.set_render_target(nullptr);
    renderer.set_draw_color({0, 0, 0, 255});
    renderer.clear();
    renderer.render_image(hsp::detail::tex_buffers.at(0).texture, 0, 0);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer.ptr(), &width, &height);
    quarn_test::Pixels window;
    window.width = width;
    window.height = height;
    window.data.resize(static_cast<std::size_t>(width * height));
    if (SDL_RenderReadPixels(renderer.ptr(), nullptr, SDL_PIXELFORMAT_ARGB8888, window.data.data(), width * 4) != 0)
        failure += std::string("reading the window failed: ") + SDL_GetError() + "\n";
    else
        failure += check_rect("window", red_bounds(window), {110, 100, 22, 32});
    renderer.present();
    hsp::gsel(0);
    finish(failure);
}

void text_lands_where_it_is_drawn()
{
    setenv("DISPLAY", xvfb_display(), 1);
    quarn::testing::hold_display_for_this_process(xvfb_display());
    unsetenv("SDL_VIDEODRIVER");
    hsp::title("Quarn vantor screen test", "", snail::Window::FullscreenMode::windowed);
    hsp::font(16, 0, quarn_test::test_font_path());
    hsp::gsel(0);
    hsp::boxf({0, 0, 0, 0});
    hsp::mes(200, 300, "日本語 text", {255, 0, 0, 255});
    hsp::redraw();
    const auto bounds = quarn_test::opaque_bounds(quarn_test::read_buffer(0));
    std::string failure;
    if (bounds.x < 200 || bounds.x > 204 || bounds.y < 300 || bounds.y > 306 || bounds.width < 60 || bounds.height < 10)
        failure = check_rect("text", bounds, {200, 300, 60, 10});
    finish(failure);
}
// A scaled copy from the part of a buffer that gsel_part made picks the
// same pixels as from the whole buffer: on the real window the renderer
// samples by texture coordinates, which depend on the texture's size.
void scaled_copies_from_a_part_match_the_whole()
{
    setenv("DISPLAY", xvfb_display(), 1);
    quarn::testing::hold_display_for_this_process(xvfb_display());
    unsetenv("SDL_VIDEODRIVER");
    hsp::title("Quarn vantor screen test", "", snail::Window::FullscreenMode::windowed);
    std::string failure;
    // The sizes of the window backgrounds' buffer.
    hsp::buffer_deferred(24, 1584, 1200);
    hsp::buffer(25, 1584, 1200);
    for (const int id : {24, 25})
    {
        if (id == 24)
            hsp::gsel_part(24, 720, 600);
        else
            hsp::gsel(id);
        hsp::gmode(0, 255);
        // Stripes of one pixel in many colours, so that every picked pixel
        // shows.
        for (int x = 0; x < 200; ++x)
            hsp::boxf(x, 0, 1, 320, {static_cast<std::uint8_t>(x * 37), static_cast<std::uint8_t>(x * 11), 90, 255});
        for (int y = 0; y < 320; y += 7)
            hsp::boxf(0, y, 200, 1, {10, static_cast<std::uint8_t>(y), 200, 255});
    }
    int part_width = 0;
    int part_height = 0;
    SDL_QueryTexture(hsp::detail::tex_buffers.at(24).texture, nullptr, nullptr, &part_width, &part_height);
    if (part_width != 792 || part_height != 600)
        failure += "the part is " + std::to_string(part_width) + " x " + std::to_string(part_height) + "\n";
    hsp::buffer(26, 400, 400);
    hsp::buffer(27, 400, 400);
    for (const auto& [source, target] : {std::pair{24, 26}, std::pair{25, 27}})
    {
        hsp::gsel(target);
        hsp::gmode(0, 255);
        hsp::gcopy(source, 3, 5, 180, 300, 0, 0, 171, 343);
        hsp::gcopy(source, 0, 0, 180, 300, 200, 10, 97, 131);
    }
    SDL_QueryTexture(hsp::detail::tex_buffers.at(24).texture, nullptr, nullptr, &part_width, &part_height);
    if (part_width != 792)
        failure += "copying within the part grew it\n";
    if (quarn_test::read_buffer(26).data != quarn_test::read_buffer(27).data)
        failure += "the copies from the part differ from those from the whole\n";
    finish(failure);
}
} // namespace

TEST(ScreenXvfbDeathTest, ScaledCopiesFromAPartMatchTheWhole)
{
    if (!xvfb_display())
        GTEST_SKIP() << "QUARN_XVFB_DISPLAY is not set: no virtual X server for the real-window test";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(scaled_copies_from_a_part_match_the_whole(), testing::ExitedWithCode(0), "screen ok");
}

TEST(ScreenXvfbDeathTest, ClippedCopyLandsOnTheWindow)
{
    if (!xvfb_display())
        GTEST_SKIP() << "QUARN_XVFB_DISPLAY is not set: no virtual X server for the real-window test";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(draw_clipped_copy_on_a_real_window(), testing::ExitedWithCode(0), "screen ok");
}

TEST(ScreenXvfbDeathTest, TextIsDrawnWithTheCurrentFont)
{
    if (!xvfb_display())
        GTEST_SKIP() << "QUARN_XVFB_DISPLAY is not set: no virtual X server for the real-window test";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(text_lands_where_it_is_drawn(), testing::ExitedWithCode(0), "screen ok");
}
