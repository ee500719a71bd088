// Every screen of the tour, in English and in Japanese, in a window of
// 800 x 600 and of 1280 x 1024: no text or picture that a screen draws
// leaves the window, and no two texts lie on one another (save those that a
// screen draws over each other on purpose, listed in the tour). Each run
// starts the real program in a child process of its own: the start-up
// sequence sets up global state once a process.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "layout/layout_tour.hpp"

namespace
{

struct TourCase
{
    const char* language;
    int width;
    int height;
};

[[noreturn]] void tour_child(const TourCase& c)
{
    const auto result = quarn_layout::run_tour({c.language, c.width, c.height});
    std::string report;
    for (const auto& p : result.problems)
        report += p + "\n";
    for (const auto& f : result.failed_stops)
        report += "stop failed: " + f + "\n";
    if (std::getenv("QUARN_TOUR_LIST"))
    {
        for (const auto& name : result.looked_at)
            std::fprintf(stderr, "looked at %s\n", name.c_str());
    }
    std::fprintf(stderr, "%s%s", report.c_str(), report.empty() ? "tour ok" : "");
    std::fflush(stderr);
    // A dump of one stop's marks is only seen when the run fails.
    std::_Exit(report.empty() && !std::getenv("QUARN_TOUR_MARKS") ? 0 : 1);
}

class LayoutTour : public ::testing::TestWithParam<TourCase>
{
};

TEST_P(LayoutTour, EveryScreenStaysInsideTheWindowWithoutOverlappingTexts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(tour_child(GetParam()), ::testing::ExitedWithCode(0), "tour ok");
}

INSTANTIATE_TEST_SUITE_P(
    Screens,
    LayoutTour,
    ::testing::Values(
        TourCase{"en", 800, 600},
        TourCase{"jp", 800, 600},
        TourCase{"en", 1280, 1024},
        TourCase{"jp", 1280, 1024}),
    [](const ::testing::TestParamInfo<TourCase>& info) {
        return std::string{info.param.language} + "_" + std::to_string(info.param.width) + "x" +
            std::to_string(info.param.height);
    });

} // namespace
