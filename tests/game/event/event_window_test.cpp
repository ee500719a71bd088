/*
 * Opens the random event popup on a recording screen and checks its layout, the choice it returns
 * and the option that prints it as text instead. The fixture wraps the screen in a platform that
 * reports one fixed picture size. Keys are queued before a window opens, and the tests then
 * compare the returned index, the recorded drawing calls or the printed lines.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "event_fixture.hpp"
#include "game/event/event_window.hpp"

namespace quarn::testing
{
namespace
{

// Event pictures of 300 x 200, drawn on the event tests' screen.
class PictureSizes : public quarn_test::ForwardingPlatform
{
public:
    using ForwardingPlatform::ForwardingPlatform;

    std::pair<int, int> asset_size(const std::string&) override
    {
        return {300, 200};
    }

private:
    quarn::ui::ScopedPlatform _in_use{*this};
};

class EventWindowTest : public EventTest
{
protected:
    void SetUp() override
    {
        EventTest::SetUp();
        pictures.emplace(screen);
        // The base set-up turns popups off, so this must come after it for a one-choice window to
        // open at all.
        g_config.skip_random_event_popups = false;
    }
    void TearDown() override
    {
        // The wrapper forwards to the base fixture's screen, so it goes before that fixture is
        // taken down.
        pictures.reset();
        EventTest::TearDown();
    }
    std::optional<PictureSizes> pictures;
};

TEST_F(EventWindowTest, APictureSetsTheWindowAndTheWrapWidth)
{
    std::string text = "One.\nTwo.\nThree.";
    const auto layout = event_window_layout(300, 200, text, 1);
    EXPECT_EQ(layout.width, 336);
    EXPECT_EQ(layout.wrap, 38);
    EXPECT_EQ(layout.height, 345);
    en = 0;
    EXPECT_EQ(event_window_layout(300, 200, text, 1).wrap, (300 - 44) / 7);

    en = 1;
    screen.push({"cancel"});
    EXPECT_EQ(show_random_event_window("Title", "One.\nTwo.\nThree.", {"Fine."}, "bg_re1"), 0);
    EXPECT_EQ(dx(0), 336);
    EXPECT_EQ(dy, 345);
    EXPECT_TRUE(screen.has("asset_load bg_re1"));
    EXPECT_TRUE(screen.has("gcopy 7 0 0 300 200 " + std::to_string(wx + 12) + " " + std::to_string(wy + 6)));
    EXPECT_EQ(screen.with("mes " + std::to_string(wx + 24) + " ").size(), 3u);
}

TEST_F(EventWindowTest, CancelPicksTheOnlyChoiceButNeverOneOfTwo)
{
    // With two choices both cancels are read and ignored, then south moves from choice 0 to 1 and
    // enter returns 1.
    screen.push({"cancel", "cancel", "south", "enter"});
    EXPECT_EQ(show_random_event_window("T", "Text", {"Search.", "Leave."}, "bg_re3"), 1);
    EXPECT_TRUE(screen.script.empty());
    screen.push({"select_1"});
    EXPECT_EQ(show_random_event_window("T", "Text", {"Search.", "Leave."}, "bg_re3"), 0);
}

TEST_F(EventWindowTest, TheSkipOptionPrintsAOneChoicePopup)
{
    g_config.skip_random_event_popups = true;
    EXPECT_EQ(show_random_event_window("T", "It happened.", {"Oh."}, "bg_re1"), -1);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0], "It happened.");
    EXPECT_NE(printed[1].find("core.event.popup.skip"), std::string::npos);
    EXPECT_FALSE(screen.has("redraw"));

    // A popup with a real choice still opens under the option, as its answer is needed. The
    // recorded calls add up, so the check for no redraw has to come before this.
    screen.push({"enter"});
    EXPECT_EQ(show_random_event_window("T", "Text", {"Search.", "Leave."}, "bg_re3"), 0);
    EXPECT_TRUE(screen.has("redraw"));
}

} // namespace
} // namespace quarn::testing
