/*
 * Exercises the screen effects through what they draw: the fixture records drawing, sound and wait
 * calls as lines of text, and the tests compare those lines, their order or their number. The
 * effects take their input from global state, so SetUp gives every test the same window, cell size
 * and idle player. Clearing screen.calls starts a new record; without it the counts of successive
 * runs add up.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/config.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "game/screen/screen_effects.hpp"
#include "ui/screen_layout.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

class ScreenEffectsTest : public ::testing::Test
{
protected:
    quarn_test::ScreenFixture screen;

    void SetUp() override
    {
        en = 1;
        vfix = 0;
        windoww = 800;
        windowh = 600;
        inf_tiles = 48;
        initialize_ui_constants();
        inf_screenx = inf_screeny = 0;
        scx = scy = 0;
        cdata.player() = Character{};
        // Set after the assignment above, which would overwrite it.
        cdata.player().index = 0;
        rowactre(0) = 0;
        fishanime(0) = 0;
        fishanime(1) = 0;
        racount = 0;
        firstautoturn = 0;
        screenupdate = 0;
    }

    int count(const std::string& prefix)
    {
        return static_cast<int>(screen.with(prefix).size());
    }
};

TEST_F(ScreenEffectsTest, CaptionBarGrowsWithTheTextUpToItsLimit)
{
    struct Case
    {
        std::string text;
        std::vector<int> segments;
    };
    // The width is 45 plus 8 for each half-width unit: 4 units give 45 + 32 = 77, the multibyte
    // character counting as two. A hundred units would need 845, but the bar stops at 5 * 128 +
    // 120 = 760.
    for (const auto& c : {
             Case{std::string(100, 'a'), {128, 128, 128, 128, 128, 120}},
             Case{"", {45}},
             Case{std::string(2, 'a') + "\xe6\x97\xa5", {77}}, // 4 half-width units
         })
    {
        screen.calls.clear();
        ui_draw_caption(c.text);
        const auto bodies = screen.with("region caption");
        // Each segment makes three region calls, and the middle one, at 3 * i + 1, carries the
        // segment's width. Segments start 128 apart from x 20, so the third is at 276.
        ASSERT_EQ(bodies.size(), 3 * c.segments.size()) << c.text;
        for (std::size_t i = 0; i < c.segments.size(); ++i)
        {
            const auto x = std::to_string(20 + 128 * static_cast<int>(i));
            EXPECT_EQ(bodies[3 * i + 1], "region caption " + x + " 32 0 3 " + std::to_string(c.segments[i]) + " 22");
        }
        EXPECT_EQ(s(0), c.text);
        EXPECT_EQ(msgy, 30);
        EXPECT_EQ(screen.calls.back(), "gmode 2 255");
    }
}

TEST_F(ScreenEffectsTest, FadesPresentTheirFrames)
{
    fade_out();
    EXPECT_EQ(count("redraw"), 80);
    EXPECT_EQ(count("boxf 0 0 800 600 0,0,0,5"), 50);
    EXPECT_EQ(screen.calls.front(), "gsel 4");
    EXPECT_TRUE(screen.has("gmode 2 155"));
    // The fade has to end at full opacity, or whatever is drawn next would still use the 155 set
    // during it.
    EXPECT_EQ(screen.calls.back(), "gmode 2 255");

    screen.calls.clear();
    ui_win_screen_fade();
    EXPECT_EQ(count("redraw"), 50);
    EXPECT_EQ(count("gmode"), 0);

    screen.calls.clear();
    animation_fade_in();
    EXPECT_EQ(count("redraw"), 30);
    EXPECT_EQ(count("gcopy 4 0 0 800 600 0 0"), 30);
}

TEST_F(ScreenEffectsTest, ActivitySheetsByKind)
{
    struct Case
    {
        int kind;
        int spot;
        const char* sheet; // empty: nothing loaded
    };
    // Kind 7 depends on the spot as well: 1 loads a sheet and 0 loads none.
    for (const auto& c : {Case{5, 0, "anime1.bmp"}, Case{7, 1, "anime2.bmp"}, Case{7, 0, ""}, Case{8, 0, "anime3.bmp"},
                          Case{9, 0, "anime4.bmp"}, Case{3, 0, ""}})
    {
        screen.calls.clear();
        cdata.player().activity.type = c.kind;
        rowactre(0) = c.spot;
        load_activity_animation();
        std::vector<std::string> expected{"gsel 9"};
        if (*c.sheet)
            expected.push_back(std::string{"picload_resized "} + c.sheet);
        expected.push_back("gsel 0");
        // The whole record is compared, so buffer 0 must be selected again even when no sheet was
        // loaded.
        EXPECT_EQ(screen.calls, expected) << c.kind;
    }
}

TEST_F(ScreenEffectsTest, FishingFloatDipsByPhase)
{
    auto& pc = cdata.player();
    pc.position = {5, 5};
    pc.direction = 0; // fishing below the player
    for (const auto& [phase, dip] : std::vector<std::pair<int, int>>{{1, 4}, {2, 10}, {3, 10}})
    {
        screen.calls.clear();
        fishanime(0) = phase;
        fishanime(1) = 4;
        render_fishing_animation();
        const auto floats = screen.with("gcopy 9 116 18 14");
        ASSERT_EQ(floats.size(), 1u);
        // Cell 5 at 48 pixels a cell starts at 240, and the added 48 reaches the cell below. The
        // dip shortens the float and lowers it by the same amount: a dip of 4 leaves 6 rows at y
        // 307, a dip of 10 leaves none at y 313.
        EXPECT_EQ(floats[0],
                  "gcopy 9 116 18 14 " + std::to_string(10 - dip) + " 260 " + std::to_string(240 + 20 + 48 + dip - 5));
        EXPECT_EQ(count("grotate 9 0 0 48 48"), 1);
    }

    // The catch flies to the player and draws nothing else.
    screen.calls.clear();
    fishanime(0) = 4;
    fishanime(1) = 20;
    fishx = 5;
    fishy = 6;
    render_fishing_animation();
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"gmode 2 255", "gcopy 9 144 0 48 48 240 224"}));
}

TEST_F(ScreenEffectsTest, SleepFrameComposesWithoutPresentingOnRequest)
{
    // A value of -1 holds back the redraw for one frame only: the call resets it to 0, so the
    // second call presents.
    screenupdate = -1;
    draw_sleep_background_frame();
    EXPECT_EQ(screen.calls.front(), "gcopy 4 0 0 800 " + std::to_string(600 - inf_verh) + " 0 0");
    EXPECT_EQ(count("redraw"), 0);
    EXPECT_EQ(screenupdate, 0);
    draw_sleep_background_frame();
    EXPECT_EQ(count("redraw"), 1);
}

TEST_F(ScreenEffectsTest, AutoTurnPlaysTheActivityEveryFifteenthFrame)
{
    g_config.anime_wait = 20;
    cdata.player().activity.type = 5;
    // With racount at 0 the activity is due, so this call loads the sheet and plays it through,
    // with ten waits of twice anime_wait. The copy from x 576 is the fifth 144-pixel picture, 4 *
    // 144.
    render_auto_turn_overlay();
    EXPECT_TRUE(screen.has("picload_resized anime1.bmp"));
    EXPECT_EQ(count("sound core.dig1"), 1);
    EXPECT_EQ(count("await 40"), 10);
    EXPECT_TRUE(screen.has("gcopy 9 576 0 144 96 646 " + std::to_string(inf_ver - 30 - 102)));
    EXPECT_EQ(racount, 1);

    screen.calls.clear();
    // At racount 1 nothing is due: the sheet's first picture is drawn still, with no loading and
    // no waiting.
    render_auto_turn_overlay();
    EXPECT_EQ(count("picload"), 0);
    EXPECT_EQ(count("await"), 0);
    EXPECT_EQ(count("gcopy 9 0 0 144 96"), 1);
    EXPECT_TRUE(screen.has("bmes 687 " + std::to_string(inf_ver - 24) + " [AUTO TURN] 235,235,235,255 0,0,0,255"));

    // Without animation waits: the label only, yet the frames still count.
    screen.calls.clear();
    g_config.anime_wait = 0;
    // 15 is a multiple of fifteen, so the activity would play here if the zero wait did not turn
    // it off.
    racount = 15;
    render_auto_turn_overlay();
    EXPECT_EQ(count("gcopy 9"), 0);
    EXPECT_EQ(racount, 16);
}

} // namespace
