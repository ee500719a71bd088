#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/config.hpp"
#include "../../bench/hud_scene.hpp"
#include "../../bench/map_view_scene.hpp"
#include "support/default_options.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/language.hpp"
#include "media/hsp.hpp"
#include "media/media_support.hpp"
#include "media/surface.hpp"
#include "game/map/area_data.hpp"
#include "ui/hud.hpp"
#include "ui/screen_layout.hpp"
#include "ui/ui_menu_composite.hpp"
#include "support/display_lock.hpp"

// Draws the HUD of a player with everything on over the map view of a
// small room on a real window of the virtual X server, with the analogue
// and the digital clock and with a tab strip over it, and checks that its
// parts reached the screen. The frames are kept as screenshots in
// QUARN_SCREENSHOT_DIR when that is set. Runs in a child process: SDL picks
// its video driver once.

namespace hsp = quarn::snail::hsp;
using quarn::snail::Color;

namespace
{
// The pixels that differ between two frames in the part of a rectangle that
// lies on the screen: on a small screen the HUD's taller columns (the buffs
// stacked up from the bottom) run past its top edge.
int changed_on_screen(const quarn_test::Pixels& a, const quarn_test::Pixels& b, int x, int y, int w, int h)
{
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + w, a.width);
    const int bottom = std::min(y + h, a.height);
    if (right <= left || bottom <= top)
        return 0;
    return quarn_test::changed_pixels(a, b, left, top, right - left, bottom - top);
}

void compose_hud()
{
    setenv("DISPLAY", std::getenv("QUARN_XVFB_DISPLAY"), 1);
    quarn::testing::hold_display_for_this_process(std::getenv("QUARN_XVFB_DISPLAY"));
    unsetenv("SDL_VIDEODRIVER");
    hsp::title("Quarn vantor HUD", "", quarn::snail::Window::FullscreenMode::windowed);
    quarn::inf_tiles = 48;
    hsp::buffer(1, 1584, 1200);
    quarn::g_config.language = "en";
    quarn_scene::load_core_mod();
    quarn::testing::load_core_option_schema();
    quarn_scene::layout(hsp::detail::tex_buffers.at(0).width, hsp::detail::tex_buffers.at(0).height);
    quarn::g_config.font_file = "VL-PGothic-Regular.ttf";
    quarn::g_config.high_quality_shadows = true;
    quarn::g_config.object_shadows = true;
    quarn::g_config.pcc_graphic_scale = "fullscale";
    quarn::en = 1;
    quarn::vfix = 0;
    quarn::sizefix = 0;
    quarn_scene::build();

    std::string failure;
    hsp::gsel(0);
    hsp::boxf({0, 0, 0, 255});
    quarn::update_screen();
    const auto bare = quarn_test::read_buffer(0);

    quarn_scene::fill_hud(false);
    quarn_scene::hud_popups();
    quarn::update_entire_screen();
    quarn::update_screen();
    quarn_test::keep_screenshot("hud_analogue");
    const auto analogue = quarn_test::read_buffer(0);

    const int w = quarn::windoww;
    if (changed_on_screen(analogue, bare, quarn::inf_hpx, quarn::inf_hpy - 8, 120, 20) < 100)
        failure += "the HP gauge is missing\n";
    if (changed_on_screen(analogue, bare, 8, quarn::inf_ver - 50 - 20 * 18, 80, 20 * 19) < 2000)
        failure += "the status labels are missing\n";
    if (changed_on_screen(analogue, bare, w - 40, quarn::inf_ver - 40 - 32 * 15, 32, 32 * 16) < 2000)
        failure += "the buffs are missing\n";
    if (changed_on_screen(analogue, bare, 0, 0, 72, 72) < 1000)
        failure += "the clock is missing\n";
    if (changed_on_screen(analogue, bare, 16, 107, 140, 160) < 500)
        failure += "the tracked skills are missing\n";

    // A dungeon's floor label sits between the map name and the first
    // attribute icon, and a label of two digits leaves the icon untouched:
    // the same pixels as with no label at all. A longer one starts at the
    // same place and may reach the icon.
    const int icon_x = quarn::inf_radarw + 148;
    const int label_x = quarn::inf_radarw + 114;
    quarn::mdatan(0) = "Shallow Tower";
    quarn::update_entire_screen();
    const auto unlabelled = quarn_test::read_buffer(0);
    // A random dungeon's floor counts from its danger level.
    quarn::area_data[3].id = 8;
    quarn::area_data[3].type = 20;
    quarn::area_data[3].danger_level = 1;
    quarn::game_data.current_map = 3;
    for (const int level : {48})
    {
        quarn::game_data.current_dungeon_level = level;
        quarn::update_entire_screen();
        const auto name = "floor " + std::to_string(level);
        quarn_test::keep_screenshot("hud_floor_" + std::to_string(level));
        const auto floor = quarn_test::read_buffer(0);
        if (quarn_test::changed_pixels(floor, unlabelled, label_x, quarn::inf_bary, icon_x - label_x, 16) < 20)
            failure += "the label of " + name + " is missing\n";
        if (quarn_test::changed_pixels(floor, unlabelled, icon_x, quarn::inf_bary, 20, 16) != 0)
            failure += "the label of " + name + " runs into the first attribute icon\n";
    }
    quarn::area_data[3].id = 0;
    quarn::area_data[3].type = 0;

    quarn::g_config.digital_clock = true;
    quarn::update_entire_screen();
    quarn::update_screen();
    quarn_test::keep_screenshot("hud_digital");
    const auto digital = quarn_test::read_buffer(0);
    if (changed_on_screen(digital, analogue, 0, 0, 72, 72) < 500)
        failure += "the digital clock looks like the analogue one\n";

    // The tab strip of a composite menu over the HUD.
    quarn::ui::composite_detail::draw_menu_icons(
        {{9, "Sheet"}, {10, "Equip"}, {11, "Feats"}, {12, "Stuff"}}, 1);
    hsp::redraw();
    quarn_test::keep_screenshot("hud_tabs");
    const auto tabs = quarn_test::read_buffer(0);
    if (changed_on_screen(tabs, digital, w - 60 - 200, 10, 240, 60) < 1000)
        failure += "the tab strip is missing\n";

    quarn_test::finish_child("hud ok", failure);
}
} // namespace

TEST(HudXvfbDeathTest, ShowsTheHudAroundTheMap)
{
    if (!std::getenv("QUARN_XVFB_DISPLAY"))
        GTEST_SKIP() << "QUARN_XVFB_DISPLAY is not set: no virtual X server for the real-window test";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(compose_hud(), ::testing::ExitedWithCode(0), "hud ok");
}
