/*
 * Tests the application layer over SDL: the choice of display modes, the pacing of frames, window
 * start-up, event handling and shutdown. The mode and pacing tests work on plain values and need
 * no window. The others share the one Application instance of the process, so what a test leaves
 * behind, such as an open window, is seen by the tests after it. Cases that end the process run as
 * death tests and report through standard error and the exit code.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "media/application.hpp"
#include "media/hsp.hpp"
#include "media/input.hpp"
#include "media/sdl_error.hpp"
#include "media_support.hpp"

namespace snail = quarn::snail;
using snail::DisplayMode;
using snail::detail::default_display_mode_name;
using snail::detail::usable_display_modes;

TEST(DisplayModes, NamesAndDefaults)
{
    EXPECT_EQ(snail::detail::display_mode_name({0, 1920, 1080, 60}), "1920x1080@60Hz");

    struct Case
    {
        std::vector<DisplayMode> modes;
        std::vector<std::string> names;
        std::string default_name;
    };
    // Names are sorted as text, which puts "1024x768" before "800x600". The default is therefore
    // not simply the first name: the second case picks 800x600 although it comes last. A mode of
    // exactly 800 by 600 is still usable.
    const Case cases[] = {
        {{{0, 640, 480, 60}, {0, 1280, 720, 60}}, {"1280x720@60Hz"}, "1280x720@60Hz"},
        {{{0, 1920, 1080, 60}, {0, 800, 600, 60}, {0, 1024, 768, 60}},
         {"1024x768@60Hz", "1920x1080@60Hz", "800x600@60Hz"},
         "800x600@60Hz"},
        {{{0, 1920, 1080, 60}, {0, 1024, 768, 60}}, {"1024x768@60Hz", "1920x1080@60Hz"}, "1024x768@60Hz"},
        // Too narrow, or too low, is left out.
        {{{0, 799, 1000, 60}, {0, 1000, 599, 60}, {0, 800, 600, 75}}, {"800x600@75Hz"}, "800x600@75Hz"},
    };
    for (const auto& c : cases)
    {
        const auto modes = usable_display_modes(c.modes);
        std::vector<std::string> names;
        for (const auto& [name, mode] : modes)
            names.push_back(name);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(default_display_mode_name(modes), c.default_name);
    }
}

TEST(DisplayModes, FirstOfSeveralFormatsWinsAndEmptyIsAnError)
{
    // The name leaves out the pixel format, so both modes map to "1024x768@60Hz" and the one
    // listed first is kept.
    const auto modes = usable_display_modes({{1, 1024, 768, 60}, {2, 1024, 768, 60}});
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes.begin()->second.format, 1u);

    const auto none = usable_display_modes({{0, 640, 480, 60}});
    EXPECT_TRUE(none.empty());
    try
    {
        default_display_mode_name(none);
        FAIL() << "no error";
    }
    catch (const snail::detail::SDLError& error)
    {
        EXPECT_STREQ(error.what(), "No display modes available");
    }
}

TEST(Application, AFrameWaitSleepsWhatIsLeftOfItSinceThePreviousWaitBegan)
{
    // The waits the game makes, one after another, on the pacer it calls:
    // the first wait(16) sleeps 16; one 5 ms after the previous began
    // sleeps 11, one 20 ms after not at all; wait(0) never sleeps. The
    // previous wait began when its time was read, before it slept.
    struct Wait
    {
        std::uint32_t now;
        int ms;
        std::uint32_t sleeps;
    };
    // The rows depend on each other, since each wait is measured from the one before. At 1036 the
    // previous wait began 31 ms earlier, so nothing is left of 16. The wait of -3 at 1038 sleeps
    // nothing but still counts as the previous one: at 1040, 16 - 2 = 14 remain. Across the wrap,
    // 1 - 0xFFFFFFF5 is 12, which leaves 4.
    const std::vector<Wait> waits{
        {1000, 16, 16}, {1005, 16, 11}, {1036, 16, 0}, {1036, 0, 0}, {1038, -3, 0}, {1040, 16, 14},
        // The tick counter wraps in unsigned 32-bit arithmetic.
        {0xFFFFFFF5u, 16, 0}, {1u, 16, 4},
    };
    snail::FramePacer pacer;
    for (const auto& w : waits)
        EXPECT_EQ(pacer.sleep_time(w.now, w.ms), w.sleeps) << "wait(" << w.ms << ") at " << w.now;
}

TEST(Application, ALoopThatWaitsOnceAPassRunsTwoPassesPerWaitPlusItsWork)
{
    // A loop that waits 30 and then works `work` ms: a wait that follows
    // one that slept finds 30 ms gone and does not sleep, so the passes
    // come in pairs of 30 + work ms; work of 30 or more sets the pace alone.
    struct Case
    {
        std::uint32_t work;
        std::uint32_t pair;
    };
    for (const auto& c : std::vector<Case>{{0, 30}, {3, 33}, {20, 50}, {29, 59}, {30, 60}, {45, 90}})
    {
        snail::FramePacer pacer;
        std::uint32_t now = 1000;
        std::vector<std::uint32_t> starts;
        for (int pass = 0; pass < 9; ++pass)
        {
            // With 3 ms of work, the first wait runs from 1000 to 1030. The second begins at 1033,
            // finds 33 ms gone and does not sleep. The third begins at 1036, 3 ms after the
            // second, and sleeps 27 to 1063, which is 33 after 1030.
            now += pacer.sleep_time(now, 30);
            starts.push_back(now);
            now += c.work;
        }
        EXPECT_EQ(starts.front(), 1030u) << c.work;
        // Passes are compared two apart because the two gaps within a pair differ: 3 and 30 ms in
        // the case of 3 ms of work.
        for (std::size_t i = 2; i < starts.size(); i += 2)
            EXPECT_EQ(starts[i] - starts[i - 2], c.pair) << c.work << " pass " << i;
    }
}

TEST(Application, FirstUseBringsTheLibrariesUpAndInitializeOpensTheWindow)
{
    auto& app = snail::Application::instance();
    // The checks below describe the state before initialize(), which cannot be seen again once
    // some test has opened the window.
    if (app.get_window())
        GTEST_SKIP() << "another test of this process opened the window already";
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_TIMER), 0u);
    EXPECT_EQ(TTF_WasInit(), 1);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // SDL_mixer returns how many times the device has been opened, so 1 means open exactly once
    // and 0 would mean closed.
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
    EXPECT_EQ(app.get_window(), nullptr);

    app.initialize("Quarn vantor test");
    ASSERT_NE(app.get_window(), nullptr);
    ASSERT_NE(app.get_renderer(), nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(app.get_window()->ptr()), "Quarn vantor test");
    EXPECT_TRUE(SDL_IsTextInputActive());

    const auto modes = app.get_display_modes();
    ASSERT_FALSE(modes.empty());
    const auto& default_mode = modes.at(app.get_default_display_mode());
    EXPECT_EQ(app.width(), default_mode.w);
    EXPECT_EQ(app.height(), default_mode.h);

    app.set_title("renamed");
    EXPECT_STREQ(SDL_GetWindowTitle(app.get_window()->ptr()), "renamed");

    // A name the display does not offer applies the default mode; in
    // windowed mode only the window size changes.
    app.set_window_size(900, 700);
    app.set_display_mode("12x34@5Hz");
    EXPECT_EQ(app.get_window()->get_size(), std::make_pair(default_mode.w, default_mode.h));
}

TEST(Application, SizeChangedEventUpdatesTheSizeButNoBuffer)
{
    quarn_test::open_test_window();
    auto& app = snail::Application::instance();
    // Taken before the event, to show afterwards that buffer 0 kept its width while the
    // application took its new size from the event's two data fields.
    const int buffer_width = snail::hsp::detail::tex_buffers.at(0).width;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.data1 = 1000;
    event.window.data2 = 700;
    app.handle_event(event);
    EXPECT_EQ(app.width(), 1000);
    EXPECT_EQ(app.height(), 700);
    EXPECT_EQ(snail::hsp::detail::tex_buffers.at(0).width, buffer_width);
}

TEST(Application, PumpHandlesEveryPendingEventAndTicksInput)
{
    quarn_test::open_test_window();
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_b;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    // The same event object is reused, so the release carries the key set for the press. Both wait
    // in the queue for one pump, and a tap that short must still count as just pressed after it;
    // by the second pump the key is up.
    event.type = SDL_KEYUP;
    event.key.type = SDL_KEYUP;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    snail::Application::instance().proc_event();
    EXPECT_TRUE(snail::Input::instance().was_pressed_just_now(snail::Key::key_b));
    snail::Application::instance().proc_event();
    EXPECT_FALSE(snail::Input::instance().is_pressed(snail::Key::key_b));
}

namespace
{
// One pixel of the window's own back buffer, not of an off-screen buffer.
std::uint32_t window_pixel(int x, int y)
{
    auto& renderer = quarn_test::renderer();
    SDL_Texture* previous = renderer.render_target();
    // A null target selects the window itself, and SDL reads pixels from the current target. The
    // previous target is put back afterwards so that later drawing goes where it went before.
    renderer.set_render_target(nullptr);
    const SDL_Rect rect{x, y, 1, 1};
    std::uint32_t pixel = 0;
    SDL_RenderReadPixels(renderer.ptr(), &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    renderer.set_render_target(previous);
    return pixel;
}
} // namespace

TEST(Application, ExposeEventsShowBufferZeroAgainOnlyWhileTheSwitchIsOn)
{
    quarn_test::open_test_window();
    auto& app = snail::Application::instance();
    EXPECT_TRUE(app.redraw_on_expose());
    snail::hsp::gsel(0);
    snail::hsp::boxf({255, 0, 0, 255});

    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    // Off comes first and on last, so the shared application is left with the switch in the state
    // this test found it in.
    for (const bool on : {false, true})
    {
        // The window holds green of its own; only a redraw brings buffer
        // 0's red.
        auto& renderer = quarn_test::renderer();
        SDL_Texture* previous = renderer.render_target();
        renderer.set_render_target(nullptr);
        renderer.set_draw_color({0, 255, 0, 255});
        renderer.clear();
        renderer.set_render_target(previous);

        app.set_redraw_on_expose(on);
        app.handle_event(exposed);
        EXPECT_EQ(window_pixel(5, 5), on ? 0xFFFF0000u : 0xFF00FF00u) << "switch " << on;
    }
}

namespace
{
// Each finalizer prints its letter, and adds "(after quit)" if SDL's video has already been shut
// down. The captured names point to string literals, which are still valid while the process
// exits.
void register_and_exit()
{
    auto& app = snail::Application::instance();
    for (const char* name : {"A", "B", "C"})
    {
        app.register_finalizer([name] {
            std::fprintf(stderr, "%s%s", name, SDL_WasInit(SDL_INIT_VIDEO) ? "" : "(after quit)");
        });
    }
    std::exit(0);
}

// An audio driver that cannot start stands for a machine with no sound
// device: the libraries still come up, on the silent driver.
void start_without_a_sound_device()
{
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // The first use of the instance brings the libraries up, so the driver has to be set before
    // this call.
    snail::Application::instance();
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    const bool open = Mix_QuerySpec(&frequency, &format, &channels) != 0;
    std::fprintf(stderr, "mixer open: %d, driver: %s", open ? 1 : 0, SDL_GetCurrentAudioDriver());
    std::exit(0);
}

// The quit event is queued ahead of the key press. The finalizer can see the key only if the pump
// goes on through the queue before it exits, and "still running" is printed only if the pump
// returns.
void close_window_then_press_a_key()
{
    quarn_test::open_test_window();
    auto& app = snail::Application::instance();
    app.register_finalizer([] {
        std::fprintf(stderr, "key seen: %d", snail::Input::instance().was_pressed_just_now(snail::Key::key_q) ? 1 : 0);
    });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_q;
    SDL_PushEvent(&key);
    app.proc_event();
    std::fprintf(stderr, "still running");
}
} // namespace

TEST(ApplicationDeathTest, FinalizersRunInReverseOrderBeforeTheLibrariesShutDown)
{
    // The threadsafe style starts the test program afresh for the child, so finalizers and SDL
    // state from earlier tests are not carried into it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(register_and_exit(), testing::ExitedWithCode(0), "^CBA$");
}

TEST(ApplicationDeathTest, NoSoundDeviceFallsBackToSilence)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern is not tied to the start of the output, so text printed before the report does
    // not fail the test.
    EXPECT_EXIT(start_without_a_sound_device(), testing::ExitedWithCode(0), "mixer open: 1, driver: dummy$");
}

TEST(ApplicationDeathTest, ClosingTheWindowExitsAfterThePump)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Anchored at both ends, the pattern also fails if "still running" follows the finalizer's
    // text or comes before it.
    EXPECT_EXIT(close_window_then_press_a_key(), testing::ExitedWithCode(0), "^key seen: 1$");
}
