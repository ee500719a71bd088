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
#include "ui/animation.hpp"
#include "ui/canvas.hpp"

// Plays every kind of effect animation over the map view of a small room on
// a real window of the virtual X server and checks that a frame of each
// shows on screen: the window during the frame differs from the map view
// before it. The frames are kept as screenshots in QUARN_SCREENSHOT_DIR
// when that is set. Runs in a child process: SDL picks its video driver
// once.

namespace hsp = quarn::snail::hsp;

namespace
{

// The screen's canvas with a look at the window right after one chosen
// presentation: every call goes on to the screen.
class FrameGrabCanvas : public quarn::ui::Canvas
{
public:
    explicit FrameGrabCanvas(quarn::ui::Canvas& screen) : s(screen) {}

    int grab_at = 0;
    int frames = 0;
    std::function<void()> grab;

    void gsel(int id) override { s.gsel(id); }
    int current_buffer() override { return s.current_buffer(); }
    void gmode(int mode, int alpha) override { s.gmode(mode, alpha); }
    void gcopy(int source, int sx, int sy, int w, int h, int x, int y) override { s.gcopy(source, sx, sy, w, h, x, y); }
    void gcopy_stretched(int source, int sx, int sy, int w, int h, int x, int y, int dw, int dh) override
    {
        s.gcopy_stretched(source, sx, sy, w, h, x, y, dw, dh);
    }
    void gcopy_c(int source, int sx, int sy, int w, int h, int cx, int cy) override
    {
        s.gcopy_c(source, sx, sy, w, h, cx, cy);
    }
    void grotate(int source, int sx, int sy, int w, int h, int cx, int cy, double radians) override
    {
        s.grotate(source, sx, sy, w, h, cx, cy, radians);
    }
    void set_color_mod(int r, int g, int b, int id) override { s.set_color_mod(r, g, b, id); }
    void boxf(int x, int y, int w, int h, const quarn::snail::Color& c) override { s.boxf(x, y, w, h, c); }
    void boxl(int x, int y, int w, int h, const quarn::snail::Color& c) override { s.boxl(x, y, w, h, c); }
    void line(int x1, int y1, int x2, int y2, const quarn::snail::Color& c) override { s.line(x1, y1, x2, y2, c); }
    void font(int size, int style) override { s.font(size, style); }
    void mes(int x, int y, const std::string& text, const quarn::snail::Color& c) override { s.mes(x, y, text, c); }
    void text_with_outline(
        const std::string& text, int x, int y, const quarn::snail::Color& c, const quarn::snail::Color& shadow) override
    {
        s.text_with_outline(text, x, y, c, shadow);
    }
    std::pair<int, int> text_size(const std::string& text) override { return s.text_size(text); }
    void set_text_alignment(int h, int v) override { s.set_text_alignment(h, v); }
    void draw(const std::string& id, int x, int y) override { s.draw(id, x, y); }
    void draw_region(const std::string& id, int x, int y, int sx, int sy, int w, int h) override
    {
        s.draw_region(id, x, y, sx, sy, w, h);
    }
    void draw_region(const std::string& id, int x, int y, int sx, int sy, int w, int h, int dw, int dh) override
    {
        s.draw_region(id, x, y, sx, sy, w, h, dw, dh);
    }
    void draw_region_centered(const std::string& id, int x, int y, int sx, int sy, int w, int h, int dw, int dh)
        override
    {
        s.draw_region_centered(id, x, y, sx, sy, w, h, dw, dh);
    }
    void draw_indexed(const std::string& id, int x, int y, int index) override { s.draw_indexed(id, x, y, index); }
    void draw_bar(const std::string& id, int x, int y, int w, int h, int n) override { s.draw_bar(id, x, y, w, h, n); }
    void draw_rotated(const std::string& id, int x, int y, int w, int h, double degrees) override
    {
        s.draw_rotated(id, x, y, w, h, degrees);
    }
    std::pair<int, int> asset_size(const std::string& id) override { return s.asset_size(id); }
    void asset_load(const std::string& id) override { s.asset_load(id); }
    void asset_copy_from(int source, int x, int y, int w, int h, const std::string& id) override
    {
        s.asset_copy_from(source, x, y, w, h, id);
    }
    void picload(const std::string& file, int x, int y) override { s.picload(file, x, y); }
    void picload_resized(const std::string& file) override { s.picload_resized(file); }
    void redraw() override
    {
        s.redraw();
        if (++frames == grab_at && grab)
            grab();
    }
    void await(int ms) override { s.await(ms); }
    void sound(const std::string& id) override { s.sound(id); }
    void grotate_stretched(int source, int sx, int sy, int w, int h, int cx, int cy, int dw, int dh, double radians)
        override
    {
        s.grotate_stretched(source, sx, sy, w, h, cx, cy, dw, dh, radians);
    }
    void sound_at(const std::string& id, const quarn::Position& at, bool allow_duplicate) override
    {
        s.sound_at(id, at, allow_duplicate);
    }
    void prepare_item_image(int chip, int color) override { s.prepare_item_image(chip, color); }

private:
    quarn::ui::Canvas& s;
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

    auto& screen = ui::canvas();
    std::string failure;
    for (const auto& kind : kinds)
    {
        update_screen();
        const auto before = quarn_test::read_buffer(0);
        FrameGrabCanvas grab{screen};
        grab.grab_at = kind.frame;
        int changed = -1;
        grab.grab = [&] {
            quarn_test::keep_screenshot(std::string{"animation_"} + kind.name);
            const auto during = quarn_test::read_buffer(0);
            changed = quarn_test::changed_pixels(before, during, 0, 0, before.width, before.height);
        };
        ui::set_canvas(&grab);
        kind.play();
        ui::set_canvas(nullptr);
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
