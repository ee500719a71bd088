#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../../bench/map_view_scene.hpp"
#include "support/default_options.hpp"
#include "config/config.hpp"
#include "game/map/fov.hpp"
#include "game/state/variables.hpp"
#include "media/hsp.hpp"
#include "media/media_support.hpp"
#include "game/screen/animation.hpp"
#include "support/forwarding_platform.hpp"
#include "ui/platform.hpp"
#include "support/display_lock.hpp"

// Plays every kind of effect animation over the map view of a small room on
// a real window of the virtual X server and checks that a frame of each
// shows on screen: the window during the frame differs from the map view
// before it. The frames are kept as screenshots in QUARN_SCREENSHOT_DIR
// when that is set. Runs in a child process: SDL picks its video driver
// once.

namespace hsp = quarn::snail::hsp;

namespace
{

// The screen's platform with a look at the window right after one chosen
// presentation: every call goes on to the screen.
class FrameGrab : public quarn_test::ForwardingPlatform
{
public:
    using ForwardingPlatform::ForwardingPlatform;

    int grab_at = 0;
    int frames = 0;
    std::function<void()> grab;

    void redraw() override
    {
        inner().redraw();
        if (++frames == grab_at && grab)
            grab();
    }

private:
    quarn::ui::ScopedPlatform _in_use{*this};
};

struct Kind
{
    const char* name;
    int frame; // the presentation after which the window is looked at
    std::function<void()> play;
};

void play_every_kind()
{
    using namespace quarn;
    setenv("DISPLAY", std::getenv("QUARN_XVFB_DISPLAY"), 1);
    quarn::testing::hold_display_for_this_process(std::getenv("QUARN_XVFB_DISPLAY"));
    unsetenv("SDL_VIDEODRIVER");
    hsp::title("Quarn vantor animations", "", snail::Window::FullscreenMode::windowed);
    inf_tiles = 48;
    hsp::buffer(1, 1584, 1200);
    quarn_scene::load_core_mod();
    quarn::testing::load_core_option_schema();
    const int width = hsp::detail::tex_buffers.at(0).width;
    const int height = hsp::detail::tex_buffers.at(0).height;
    quarn_scene::layout(width, height);
    // The saved background and the effect sheets.
    hsp::buffer(4, width, height);
    hsp::buffer(7, 100, 100);
    hsp::gsel(0);
    quarn_scene::build();
    g_config.anime_wait = 20;
    g_config.attack_anime = true;
    // The HUD over the view writes its numbers in this font.
    g_config.font_file = "VL-PGothic-Regular.ttf";
    mode = 0;

    const auto& pc = cdata.player();
    const Position from = pc.position;
    const Position to{11, 10};
    const Position near{9, 9};
    ele = 50;
    std::vector<Kind> kinds{
        {"failure_to_cast", 4, [&] { FailureToCastAnimation{from}.play(); }},
        {"bright_aura", 6, [&] { BrightAuraAnimation{near, 2}.play(); }},
        {"breath", 4, [&] {
             efid = 602; // a breath of fire reaching three cells
             get_route(from.x, from.y, to.x, to.y);
             breath_list(from);
             BreathAnimation{from, to, 50}.play();
         }},
        {"ball", 3, [&] { BallAnimation{from, 2, 0, 51}.play(); }},
        {"bolt", 3, [&] {
             get_route(from.x, from.y, to.x, to.y);
             BoltAnimation{from, to, 52, 6}.play();
         }},
        {"throw", 2, [&] { ThrowingObjectAnimation{from, to, 120, 0}.play(); }},
        {"swarm", 2, [&] { SwarmAnimation{near}.play(); }},
        {"ranged_magic", 2, [&] { RangedAttackAnimation{from, to, 0, 0, 0, 0}.play(); }},
        {"ranged_arrow", 2, [&] { RangedAttackAnimation{from, to, 108, 24001, 1, 0}.play(); }},
        {"melee", 2, [&] { MeleeAttackAnimation{near, false, 100, 60, true}.play(); }},
        {"gene_engineering", 4, [&] { GeneEngineeringAnimation{near}.play(); }},
        {"miracle", 6, [&] { MiracleAnimation{0, cdata[60]}.play(); }},
        {"meteor", 4, [&] { MeteorAnimation{}.play(); }},
        {"ragnarok", 4, [&] { RagnarokAnimation{}.play(); }},
        {"breaking", 2, [&] { BreakingAnimation{near}.play(); }},
        {"animeload", 3, [&] { animeload(10, cdata[60]); }},
        {"animeblood", 3, [&] { animeblood(cdata[60], 0, 56); }},
    };

    auto& screen = ui::platform();
    std::string failure;
    for (const auto& kind : kinds)
    {
        update_screen();
        const auto before = quarn_test::read_buffer(0);
        FrameGrab grab{screen};
        grab.grab_at = kind.frame;
        int changed = -1;
        grab.grab = [&] {
            quarn_test::keep_screenshot(std::string{"animation_"} + kind.name);
            const auto during = quarn_test::read_buffer(0);
            changed = quarn_test::changed_pixels(before, during, 0, 0, before.width, before.height);
        };
        kind.play();
        if (changed < 0)
            failure += std::string{kind.name} + ": only " + std::to_string(grab.frames) + " frames\n";
        else if (changed < 30)
            failure += std::string{kind.name} + ": the frame shows " + std::to_string(changed) + " changed pixels\n";
    }
    quarn_test::finish_child("animations ok", failure);
}

} // namespace

TEST(AnimationXvfbDeathTest, AFrameOfEveryKindShowsOverTheMapView)
{
    if (!std::getenv("QUARN_XVFB_DISPLAY"))
        GTEST_SKIP() << "QUARN_XVFB_DISPLAY is not set: no virtual X server for the real-window test";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(play_every_kind(), ::testing::ExitedWithCode(0), "animations ok");
}
