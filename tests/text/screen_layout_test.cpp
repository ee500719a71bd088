/*
 * Runs initialize_ui_constants over several window sizes and compares the global layout values it
 * leaves behind with figures worked out beforehand. The function takes its input from globals as
 * well, so each run first sets windoww, windowh, inf_tiles and, where the clock matters,
 * inf_clocky. Since it also writes to windowh and inf_clocky, no run may rely on what an earlier
 * one left.
 */
#include <gtest/gtest.h>

#include "game/state/variables.hpp"
#include "ui/screen_layout.hpp"

using namespace quarn;

namespace
{

struct LayoutCase
{
    int width, height;
    int screenw, screenh, screeny, ver, bary, radary, scposy_, hpx, mpx, hpy,
        maxmsglen, maxlog, promptx_, prompty_, windowh_;
};

} // namespace

TEST(ScreenLayout, ConstantsFollowTheWindowSize)
{
    // With 48-pixel tiles, a height of 600 puts the HUD at 600 - 88 = 512; eleven rows cover that
    // with 528 pixels, and the surplus shifts the map up by 16, hence a screeny of -16.
    const LayoutCase cases[] = {
        {800, 600, 17, 11, -16, 512, 584, 514, 4, 258, 398, 500, 89, 30, 398, 237, 600},
        {1024, 768, 22, 15, -40, 680, 752, 682, 6, 370, 510, 668, 121, 41, 510, 321, 768},
        // A tall window is capped to 1200 pixels.
        {800, 1300, 17, 24, -40, 1112, 1184, 1114, 11, 258, 398, 1100, 89, 70, 398, 537, 1200},
        // The map view's rows end exactly at the HUD band: no cut row.
        {800, 568, 17, 10, 0, 480, 552, 482, 4, 258, 398, 468, 89, 28, 398, 221, 568},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        windoww = c.width;
        windowh = c.height;
        inf_tiles = 48;
        inf_clocky = 5;
        initialize_ui_constants();
        EXPECT_EQ(windowh, c.windowh_);
        EXPECT_EQ(inf_screenw, c.screenw);
        EXPECT_EQ(inf_screenh, c.screenh);
        EXPECT_EQ(inf_screeny, c.screeny);
        EXPECT_EQ(inf_screenx, 0);
        EXPECT_EQ(inf_ver, c.ver);
        EXPECT_EQ(inf_very, c.ver);
        EXPECT_EQ(inf_msgy, c.ver);
        EXPECT_EQ(inf_bary, c.bary);
        EXPECT_EQ(inf_radary, c.radary);
        EXPECT_EQ(scposy, c.scposy_);
        EXPECT_EQ(inf_hpx, c.hpx);
        EXPECT_EQ(inf_mpx, c.mpx);
        EXPECT_EQ(inf_hpy, c.hpy);
        EXPECT_EQ(inf_mpy, c.hpy);
        EXPECT_EQ(inf_maxmsglen, c.maxmsglen);
        EXPECT_EQ(inf_maxlog, c.maxlog);
        EXPECT_EQ(promptx, c.promptx_);
        EXPECT_EQ(prompty, c.prompty_);
        EXPECT_EQ(inf_msgx, 136);
        EXPECT_EQ(inf_msgspace, 15);
        EXPECT_EQ(inf_msgh, 72);
        EXPECT_EQ(inf_verh, 88);
        // The clock's pivot is placed before its row is reset.
        EXPECT_EQ(inf_clockarrowy, 53);
        EXPECT_EQ(inf_clocky, 0);
    }
}

TEST(ScreenLayout, NarrowWindowHasNoNegativeLineWidth)
{
    // The message text starts at 136, beyond this window's right edge at 100, so the length has to
    // stop at zero.
    windoww = 100;
    windowh = 600;
    inf_tiles = 48;
    initialize_ui_constants();
    EXPECT_EQ(inf_maxmsglen, 0);
}
