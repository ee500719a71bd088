#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "../../bench/map_view_scene.hpp"
#include "support/default_options.hpp"
#include "media/hsp.hpp"
#include "media/media_support.hpp"
#include "media/surface.hpp"
#include "support/display_lock.hpp"

// Composes the map view of a small dungeon room on a real window of the
// virtual X server and checks what a player would see: the room lit around
// the player, the cells out of sight darker, the figures standing out from
// the floor, and the view following the player. The frames are kept as
// screenshots in QUARN_SCREENSHOT_DIR when that is set. Runs in a child
// process: SDL picks its video driver once.

namespace hsp = quarn::snail::hsp;
using quarn::snail::Color;

namespace
{
int brightness(const Color& c)
{
    return c.r + c.g + c.b;
}

// The mean brightness of one cell on screen.
int cell_brightness(const quarn_test::Pixels& pixels, int cx, int cy)
{
    const int x0 = quarn::inf_screenx + (cx - quarn::scx) * quarn::inf_tiles;
    const int y0 = quarn::inf_screeny + (cy - quarn::scy) * quarn::inf_tiles;
    long sum = 0;
    int n = 0;
    for (int y = std::max(y0, 0); y < y0 + 48 && y < pixels.height; ++y)
        for (int x = std::max(x0, 0); x < x0 + 48 && x < pixels.width; ++x)
        {
            sum += brightness(pixels.at(x, y));
            ++n;
        }
    return n == 0 ? 0 : static_cast<int>(sum / n);
}

void compose_room()
{
    setenv("DISPLAY", std::getenv("QUARN_XVFB_DISPLAY"), 1);
    quarn::testing::hold_display_for_this_process(std::getenv("QUARN_XVFB_DISPLAY"));
    unsetenv("SDL_VIDEODRIVER");
    hsp::title("Quarn vantor map view", "", quarn::snail::Window::FullscreenMode::windowed);
    quarn::inf_tiles = 48;
    hsp::buffer(1, 1584, 1200);
    quarn_scene::load_core_mod();
    quarn::testing::load_core_option_schema();
    quarn_scene::layout(hsp::detail::tex_buffers.at(0).width, hsp::detail::tex_buffers.at(0).height);
    quarn::g_config.high_quality_shadows = true;
    quarn::g_config.object_shadows = true;
    quarn::g_config.pcc_graphic_scale = "fullscale";
    // The HUD over the view writes its numbers in this font.
    quarn::g_config.font_file = "VL-PGothic-Regular.ttf";
    quarn_scene::build();

    std::string failure;
    hsp::gsel(0);
    hsp::boxf({0, 0, 0, 255});
    quarn::update_screen();
    quarn_test::keep_screenshot("map_view_room");
    auto pixels = quarn_test::read_buffer(0);

    // The floor beside the player is lit; the room behind the wall, out of
    // sight, is darker; a monster stands out from the floor it stands on.
    const int near = cell_brightness(pixels, 7, 10);
    const int hidden = cell_brightness(pixels, 25, 5);
    if (near == 0)
        failure += "the floor beside the player is black\n";
    if (!(hidden < near))
        failure += "the cells out of sight are not darker (" + std::to_string(hidden) + " vs " + std::to_string(near) + ")\n";
    if (cell_brightness(pixels, 3, 10) == cell_brightness(pixels, 4, 10))
        failure += "the monster at (3, 10) does not show\n";
    if (quarn::msync < 1 || quarn::mapsync(7, 10) != quarn::msync)
        failure += "the view pass did not see the player's neighbour\n";

    // The view follows the player to the far end of the corridor.
    quarn::cell_data.at(6, 10).chara_plus_one = 0;
    quarn::cdata.player().position = {27, 10};
    quarn::cell_data.at(27, 10).chara_plus_one = 1;
    quarn::update_screen();
    quarn_test::keep_screenshot("map_view_followed");
    if (quarn::scx == 0 && quarn::inf_screenw < 30)
        failure += "the view did not follow the player\n";

    // A frame composed for a caller that draws on top is not presented, and
    // the request is used up.
    quarn::screenupdate = -1;
    quarn::update_screen();
    if (quarn::screenupdate != 0)
        failure += "screenupdate is not reset\n";

    // Outdoors it rains.
    quarn::map_data.indoors_flag = 2;
    quarn::g_config.weather_effect = true;
    quarn::game_data.weather = 3;
    quarn::update_screen();
    quarn::update_screen();
    quarn_test::keep_screenshot("map_view_rain");

    quarn_test::finish_child("view ok", failure);
}
} // namespace

TEST(MapViewXvfbDeathTest, ShowsTheRoomAroundThePlayer)
{
    if (!std::getenv("QUARN_XVFB_DISPLAY"))
        GTEST_SKIP() << "QUARN_XVFB_DISPLAY is not set: no virtual X server for the real-window test";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(compose_room(), ::testing::ExitedWithCode(0), "view ok");
}
