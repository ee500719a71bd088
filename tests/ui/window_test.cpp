/*
 * Checks the drawing of windows, frames, scrolls, title bar, backgrounds and loading screen by the
 * calls it leaves behind. The headless screen writes down each call as text with its arguments,
 * and the tests look for exact strings, count matching ones or compare the whole list. Calls pile
 * up during a test, so the list is cleared between scenarios. The drawing code also takes requests
 * from globals such as windowshadow, nowindowanime and pagesize; these outlast a test, which is
 * why SetUp puts them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "config/config.hpp"
#include "game/draw/draw_seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/store_fixture.hpp"
#include "ui/ui_support.hpp"
#include "ui/window.hpp"

using namespace quarn;

namespace
{

class WindowTest : public ::testing::Test
{
protected:
    quarn_test::ScreenFixture screen;
    quarn::ui::HeadlessPlatform& canvas = screen;

    void SetUp() override
    {
        windowshadow(0) = 0;
        nowindowanime = 0;
        pagesize = 0;
        page = 0;
        pagemax = 0;
        en = 0;
        sizefix = 0;
        vfix = 0;
        g_config.window_anime = true;
        g_config.anime_wait = 20;
    }
};

TEST_F(WindowTest, SmallBoxIsDrawnAtLeast32By24AndZeroWidthRemaindersDrawNothing)
{
    window2(100, 50, 10, 5, 0, 0);
    // The corners of a 32 x 24 box; no edge tile fits between them.
    EXPECT_TRUE(canvas.has("region window_frame 100 50 0 0 16 16"));
    // The far corner shows the enlarged size: 100 + 32 - 16 = 116 and 50 + 24 - 16 = 58.
    EXPECT_TRUE(canvas.has("region window_frame 116 58 32 32 16 16"));
    // The fill starts 4 pixels inside the box and measures 32 - 6 = 26 by 24 - 8 = 16; the four
    // numbers before that are the source area.
    EXPECT_TRUE(canvas.has("stretch window 104 54 24 24 228 144 26 16"));

    canvas.calls.clear();
    window2(0, 0, 64, 48, 1, 9);
    // 64 wide: two top tiles, no horizontal remainder; 48 high: one side
    // tile each and no vertical remainder.
    EXPECT_EQ(canvas.with("region window_frame 16 0 64 0").size() + canvas.with("region window_frame 32 0 64 0").size(), 2u);
    for (const auto& call : canvas.with("region window_frame"))
    {
        // No piece of zero width or height.
        const auto tail = call.substr(call.size() - 5);
        // A call ends with the piece's width and height, so a leftover strip of zero size would
        // show up here.
        EXPECT_TRUE(tail == "16 16") << call;
    }
    EXPECT_TRUE(canvas.with("stretch").empty()) << "unknown fill styles draw no fill";
}

TEST_F(WindowTest, FillStylesBoxAndBlendAsTheirNumberSays)
{
    window2(0, 0, 100, 40, 0, 2);
    // Styles 2 and 5 both fill 96 x 36, 4 less than the box each way, but style 2 starts at 4, 4
    // and style 5 at 2, 2.
    EXPECT_TRUE(canvas.has("boxf 4 4 96 36 0,0,0,210"));
    canvas.calls.clear();
    window2(0, 0, 100, 40, 0, 5);
    // Style 5 fills after the frame.
    ASSERT_FALSE(canvas.calls.empty());
    EXPECT_EQ(canvas.calls.back(), "boxf 2 2 96 36 0,0,0,195");
    canvas.calls.clear();
    window2(0, 0, 100, 40, 0, 6);
    EXPECT_EQ(canvas.calls[0], "gmode 2 180");
    // This style is placed by its centre, 100 / 2 and 40 / 2, instead of its corner. The blend
    // mode has to be set before it.
    EXPECT_EQ(canvas.calls[1], "centered window 50 20 24 24 228 144 96 36");
}

TEST_F(WindowTest, ShadowPassDrawsOnlyTheRightColumnAndBottomRowDimmed)
{
    window(0, 0, 200, 160, true);
    EXPECT_EQ(canvas.calls[0], "gmode 2 127");
    EXPECT_EQ(canvas.calls[1], "color_mod 31 31 31 3");
    // The dimming has to be undone after the last piece, or later drawing from the same buffer
    // would stay dark.
    EXPECT_EQ(canvas.calls.back(), "color_mod 255 255 255 3");
    // Pieces are placed 64 back from the far edges: 200 - 64 = 136 and 160 - 64 = 96.
    for (const auto& call : canvas.with("region window"))
    {
        // Every piece lies in the right column (x 136) or the bottom row
        // (y 96).
        std::istringstream in{call};
        std::string word, id;
        int x, y;
        in >> word >> id >> x >> y;
        EXPECT_TRUE(x == 136 || y == 96) << call;
    }
    EXPECT_FALSE(canvas.has("region window 0 0 0 0 64 48"));
}

TEST_F(WindowTest, MenuWindowPlacesItsPartsAgainstTheRoundedHeight)
{
    ui_display_window("", "Hint", 10, 20, 400, 300);
    // No tab for an empty title, but the title text is still written.
    EXPECT_TRUE(canvas.with("region window_frame").empty());
    EXPECT_EQ(canvas.with("bmes").size(), 1u);
    // 300 is drawn 296 high.
    EXPECT_TRUE(canvas.has("draw tip_icon 40 269"));
    EXPECT_TRUE(canvas.has("mes 68 273 [Hint] 0,0,0,255"));
    EXPECT_EQ(wh, 300);
    EXPECT_EQ(s(1), "Hint");
}

TEST_F(WindowTest, TheHintIsWrittenInTheMenuFontWhateverItsLength)
{
    // A hint far wider than the line under it keeps the menu font.
    ui_display_window("", std::string(200, 'h'), 0, 0, 300, 200);
    const auto hint = canvas.with("mes 58 ");
    ASSERT_EQ(hint.size(), 1u);
    const auto at = std::find(canvas.calls.begin(), canvas.calls.end(), hint.front());
    // Searches backwards from the hint, so it finds the last font set before the text, which is
    // the one in force when it is written.
    const auto font = std::find_if(std::make_reverse_iterator(at), canvas.calls.rend(),
        [](const std::string& call) { return call.rfind("font ", 0) == 0; });
    ASSERT_NE(font, canvas.calls.rend());
    EXPECT_EQ(*font, "font 12 0");
}

TEST_F(WindowTest, TheTitleBarPutsItsIconAndTextAtTheBarsOwnRows)
{
    // At the bottom (mode 1) the icon stands on the bar's row however tall
    // it is; the text is lifted by the font's offset, at the top too.
    struct Case
    {
        int mode;
        int vfix;
        int jp;
        int icon_y;
        int text_y;
    };
    // SetUp does not reset these two, so the test has to put them back itself.
    const int saved_mode = mode;
    const int saved_jp = jp;
    // In both cases the text row is the icon row + 1 + vfix: windowh - 16 + 1 + 0 gives windowh -
    // 15, and 1 + 1 - 3 gives -1.
    for (const auto& c : {Case{1, 0, 0, windowh - 16, windowh - 15}, Case{0, -3, 1, 1, -1}})
    {
        mode = c.mode;
        vfix = c.vfix;
        jp = c.jp;
        canvas.calls.clear();
        show_title("Title");
        const int x0 = c.mode == 1 ? 240 : 226;
        EXPECT_TRUE(canvas.has("draw tip_icon " + std::to_string(x0) + " " + std::to_string(c.icon_y)))
            << c.mode;
        EXPECT_FALSE(canvas.with("bmes " + std::to_string(x0 + 32) + " " + std::to_string(c.text_y) + " ").empty())
            << c.mode;
    }
    mode = saved_mode;
    jp = saved_jp;
    vfix = 0;
}

TEST_F(WindowTest, TitleTabWidensWithTheTitleUpToTwoHundred)
{
    struct Case
    {
        std::string title;
        int tab_width;
    };
    // The tab is 180 wide and grows by at most 200, so titles of 40 and 60 characters both end at
    // 380. Its right column then moves from x 198 to x 398.
    for (const auto& c : std::vector<Case>{{"ab", 180}, {std::string(40, 'x'), 380}, {std::string(60, 'x'), 380}})
    {
        canvas.calls.clear();
        ui_display_window(c.title, "", 0, 100, 400, 200);
        // The tab's top-left corner, then its right column at x + 34 + width - 16.
        EXPECT_TRUE(canvas.has("region window_frame 34 96 48 0 16 16")) << c.title;
        EXPECT_TRUE(canvas.has("region window_frame " + std::to_string(34 + c.tab_width - 16) + " 96 80 0 16 16"))
            << c.title;
    }
}

class WindowLanguageTest : public quarn::testing::StoreTest
{
protected:
    quarn_test::ScreenFixture screen;
};

TEST_F(WindowLanguageTest, ThePageLabelReadsTheSameInEveryLanguage)
{
    for (const char* language : {"en", "jp"})
    {
        load_core_in(language);
        en = std::string{language} == "en" ? 1 : 0;
        // A page size above zero puts the page label where the hint would be. Pages count from 0,
        // so page 1 of a last page 3 reads 2/4.
        pagesize = 10;
        page = 1;
        pagemax = 3;
        screen.calls.clear();
        ui_display_window("Title", "Hint", 0, 0, 400, 200);
        EXPECT_EQ(s(1), "Page.2/4") << language;
        ui_display_window2("", 0, 0, 400, 200);
        // The second kind of window keeps its label in s(0), where the first keeps its title.
        EXPECT_EQ(s(0), "Page.2/4") << language;
    }
    // This fixture lacks WindowTest's SetUp, so the globals are put back here; a page size left at
    // 10 would give later windows a page label.
    en = 1;
    pagesize = 0;
}

TEST_F(WindowTest, PageLabelAndShadowRequests)
{
    pagesize = 10;
    page = 1;
    pagemax = 3;
    // A window acts on the value 1 alone and then clears it; with 2 it draws no shadow and leaves
    // the request standing. The scroll below does take the 2 and clears it.
    windowshadow(0) = 2;
    ui_display_window("Title", "Hint", 0, 0, 400, 200);
    EXPECT_EQ(s(0), "Title");
    EXPECT_EQ(s(1), "Page.2/4");
    EXPECT_EQ(canvas.with("color_mod").size(), 0u) << "a shadow only for exactly 1";
    EXPECT_EQ(windowshadow(0), 2);

    showscroll("", 0, 0, 200, 200);
    EXPECT_EQ(windowshadow(0), 0);
    EXPECT_TRUE(canvas.has("gmode 2 80"));

    windowshadow(0) = 1;
    canvas.calls.clear();
    ui_display_window("Title", "Hint", 0, 0, 400, 200);
    EXPECT_EQ(windowshadow(0), 0);
    EXPECT_TRUE(canvas.has("color_mod 31 31 31 3"));
}

TEST_F(WindowTest, NarrowScrollDrawsOnlyItsLeftCorners)
{
    // The corners are 64 wide, and up to 71 there is no room for another 8 pixel step, so both
    // widths draw alike. The height of 100 counts as 96, which puts the lower corner at 96 - 64 =
    // 32.
    for (int width : {64, 71})
    {
        canvas.calls.clear();
        draw_scroll(0, 0, width, 100);
        EXPECT_EQ(canvas.calls, (std::vector<std::string>{
                                    "region ie_scroll 0 0 0 0 64 48",
                                    "region ie_scroll 0 32 0 144 64 48",
                                }))
            << width;
    }
}

TEST_F(WindowTest, OpeningAnimationHonoursItsRequestsAndWaitsBetweenFrames)
{
    g_config.window_anime = false;
    // The request to skip is used up even when animations are switched off, so it cannot carry
    // over to a later window.
    nowindowanime = 1;
    window_animation(0, 0, 100, 100, 5, 4);
    EXPECT_EQ(nowindowanime, 0);
    EXPECT_TRUE(canvas.calls.empty());

    g_config.window_anime = true;
    window_animation(0, 0, 100, 100, 1, 4);
    EXPECT_EQ(canvas.with("redraw").size(), 1u);
    EXPECT_TRUE(canvas.with("await").empty());

    canvas.calls.clear();
    window_animation(0, 0, 100, 100, 3, 4);
    EXPECT_EQ(canvas.with("redraw").size(), 3u);
    // Waits fall between frames, so three frames have two. Each lasts three quarters of
    // anime_wait: 20 * 3 / 4 = 15.
    EXPECT_EQ(canvas.with("await 15").size(), 2u);
    EXPECT_EQ(canvas.with("gcopy 4 0 0 100 100 0 0").size(), 3u) << "the last frame is erased too";

    canvas.calls.clear();
    window_animation(0, 0, 100, 100, 0, 4);
    window_animation_corner(0, 0, 100, 100, 0, 4);
    EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(WindowTest, WindowIsCentredOnTheMapView)
{
    inf_screenh = 17;
    inf_tiles = 48;
    windowh = 600;
    // Half the space left in the map view is (17 * 48 - 448) / 2 = 184, and the expected position
    // lies 32 below that.
    EXPECT_EQ(winposy(448, 0), 216);
    // The second kind is centred in the window itself: (600 - 400) / 2 = 100.
    EXPECT_EQ(winposy(400, 1), 100);
}

TEST_F(WindowTest, BackgroundsTileFromTheBottomRightOfTheMapArea)
{
    windoww = 100;
    inf_ver = 50;
    fillbg(7, 1, 2, 40, 30);
    // Columns start at x 100 - 40 = 60 and go on at 20 and -20, rows at y 50 - 30 = 20 and -10.
    // Tiles may begin off the screen so that no gap stays at the left or top.
    EXPECT_EQ(canvas.with("gcopy").size(), 2u * 3u);
    EXPECT_TRUE(canvas.has("gcopy 7 1 2 40 30 60 20"));
    EXPECT_TRUE(canvas.has("gcopy 7 1 2 40 30 -20 -10"));

    canvas.calls.clear();
    // A tile without width could never fill the area, so nothing is drawn.
    fillbg(7, 0, 0, 0, 30);
    EXPECT_TRUE(canvas.calls.empty());

    load_background_variants(4);
    EXPECT_TRUE(canvas.has("picload g1.bmp 0 0"));
    EXPECT_TRUE(canvas.has("picload g8.bmp 540 300"));
    // Loading must end with buffer 0 selected, or what is drawn next would land on the pictures.
    EXPECT_EQ(canvas.calls.back(), "gsel 0");
}

TEST_F(WindowTest, LoadingScreenRunsItsFramesWithTheBarAndPercentage)
{
    windoww = 800;
    windowh = 600;
    show_loading_screen();
    const auto bars = canvas.with("boxf 232 302 ");
    // One bar for each percentage from 0 to 100, both ends included. The assertion also guards the
    // indexing below.
    ASSERT_EQ(bars.size(), 101u);
    EXPECT_EQ(bars[0], "boxf 232 302 0 8 71,64,55,255");
    // Widths are cut to whole pixels: 336 * 1 / 100 = 3.36 gives 3. At full width the bar is
    // centred, as 232 + 336 / 2 = 400.
    EXPECT_EQ(bars[1], "boxf 232 302 3 8 71,64,55,255");
    EXPECT_EQ(bars[100], "boxf 232 302 336 8 71,64,55,255");
    EXPECT_TRUE(canvas.has("mes 400 316 [100%] 71,64,55,255"));
    EXPECT_TRUE(canvas.has("mes 400 316 [0%] 71,64,55,255"));
    EXPECT_EQ(canvas.with("await 30").size(), 101u);
    // Alignment is put back once a frame, so the setting for the percentage text does not reach
    // other text.
    EXPECT_EQ(canvas.with("align 0 0").size(), 101u);
}

} // namespace
