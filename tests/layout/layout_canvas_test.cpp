#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "layout/layout_canvas.hpp"
#include "ui/headless_platform.hpp"

// The record of what a frame drew, as the robot player reads it: two texts
// that overlap are a fault only where both show.

namespace
{

bool has(const std::vector<std::string>& problems, const std::string& part)
{
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
        return p.find(part) != std::string::npos;
    });
}

} // namespace

TEST(LayoutCanvas, TextsMeetingUnderAWindowDrawnBetweenThemDoNotOverlap)
{
    struct Case
    {
        const char* name;
        bool window;
        bool overlap;
    };
    // A damage number on the map, then a prompt's window over part of it,
    // then the prompt's text on the window where the number's hidden part
    // lies (a fight's prompt, found by the robot): the window shows, the
    // number's end sticks out beside it, the texts do not meet on the screen.
    for (const Case c : {Case{"under a window", true, false}, Case{"in the open", false, true}})
    {
        SCOPED_TRACE(c.name);
        quarn::ui::HeadlessPlatform platform;
        quarn_layout::LayoutCanvas canvas{platform};
        canvas.gsel(0);
        canvas.mes(494, 300, "22", {255, 255, 255, 255});
        if (c.window)
            canvas.boxf(440, 306, 140, 60, {200, 190, 170, 255});
        canvas.mes(490, 306, "Yes", {10, 10, 10, 255});

        const auto problems = canvas.problems(800, 600, {});
        EXPECT_EQ(has(problems, "overlap"), c.overlap);
        EXPECT_EQ(has(problems, "text [22] at (494, 300, 14 x 14) is partly covered by [box]"), c.window);
    }
}

TEST(LayoutCanvas, ATextThatRunsPastItsWindowsPanelIsNamed)
{
    // A window's panel, then texts that start on it: one fits, one runs on
    // past its right edge (the journal's salary line ran into the book's
    // fold; a text past a panel's edge is the same fault seen from outside).
    quarn::ui::HeadlessPlatform platform;
    quarn_layout::LayoutCanvas canvas{platform};
    canvas.gsel(0);
    canvas.gmode(2, 255);
    canvas.draw_region("window", 100, 100, 24, 24, 228, 144, 200, 80);
    canvas.mes(110, 110, "Fits", {10, 10, 10, 255});
    canvas.mes(110, 130, "A line far too long for the panel it starts on", {10, 10, 10, 255});
    const auto problems = canvas.problems(800, 600, {});
    EXPECT_TRUE(has(problems, "text [A line far too long for the panel it starts on]")) << problems.size();
    EXPECT_TRUE(has(problems, "runs out of its panel [window]"));
    EXPECT_FALSE(has(problems, "[Fits]"));
}

TEST(LayoutCanvas, ANumberBrokenBetweenTheLinesOfAJapaneseTextIsNamed)
{
    // A quest board's reward read 「金貨4」 over 「40枚」. Numbers that
    // stand in rows of their own (a sheet's column of attributes) are
    // separate texts and pass.
    quarn::ui::HeadlessPlatform platform;
    quarn_layout::LayoutCanvas canvas{platform};
    canvas.gsel(0);
    canvas.mes(100, 100, "扇子に目をつけているのだが、町の女が持っている。手に入れてくれたら金貨4\n40枚と補給品だ。",
               {10, 10, 10, 255});
    canvas.mes(100, 200, "手に入れてくれたら金貨440枚と補給品だ。手に入れてくれたら\n金貨440枚と補給品だ。",
               {10, 10, 10, 255});
    canvas.mes(100, 300, "16", {10, 10, 10, 255});
    canvas.mes(100, 314, "16", {10, 10, 10, 255});
    const auto problems = canvas.problems(800, 600, {});
    ASSERT_EQ(std::count_if(problems.begin(), problems.end(),
                            [](const std::string& p) { return p.find("a number is broken") != std::string::npos; }),
              1)
        << problems.size();
    EXPECT_TRUE(has(problems, "a number is broken between the lines [扇子"));
}
