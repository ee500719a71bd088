/*
 * Runs a menu of several tabs from scripted keys and checks who handles what: tab keys stay with
 * the composite and switch tabs, other actions go to the open tab, and a tab's result ends the
 * whole menu. The composite is filled with tabs that write their steps into the fixture's log,
 * while the scripted screen records the drawing calls. A test queues its actions first, runs
 * show() and then looks at both records. The queue has to hold an action that ends the menu, since
 * reading past its end throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game_state_fixture.hpp"
#include "support/default_options.hpp"
#include "game/state/variables.hpp"
#include "media/frame_count.hpp"
#include "game/menu/ui_menu_composite.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

using Log = std::vector<std::string>;

// A tab that logs its steps; "pick" ends with its name, "cancel" cancels,
// "refresh" and "again" ask for an update and a re-initialisation.
class LoggingTab : public ui::UIMenu<std::string>
{
public:
    LoggingTab(std::string name, Log& log)
        : _name(std::move(name))
        , _log(log)
    {
    }

    bool init() override
    {
        _log.push_back(_name + " init");
        return true;
    }
    void update() override
    {
        _log.push_back(_name + " update");
    }
    void draw() override
    {
    }
    std::optional<Result> on_key(const std::string& action) override
    {
        // The number is the cursor as the action arrives: -1 unless the action chose a row.
        _log.push_back(_name + " key " + action + " " + std::to_string(cursor));
        if (action == "pick")
            return Result::finish(_name);
        if (action == "cancel")
            return Result::cancel();
        // Both requests only raise a flag and fall through to the empty result, so the menu stays
        // open and acts on them once this call has returned.
        if (action == "refresh")
            update_requested = true;
        if (action == "again")
            reinit_requested = true;
        return std::nullopt;
    }

private:
    std::string _name;
    // Held by reference, so the log must outlive the menu that owns the tab.
    Log& _log;
};

class ThreeTabs : public ui::UIMenuComposite<std::string>
{
public:
    ThreeTabs(std::size_t first, Log& log, int count = 3)
        : UIMenuComposite(first)
        , _log(log)
        , _count(count)
    {
    }

protected:
    // Needs a fully built object, as _log and _count are set only after the base constructor has
    // run. The tabs get icons 9, 10 and 11 in order, and _count must not exceed the three names.
    void add_menus() override
    {
        const char* names[] = {"sheet", "wear", "feat"};
        for (int i = 0; i < _count; ++i)
            push_back(std::make_unique<LoggingTab>(names[i], _log), 9 + i, "core.ui.menu.chara.x");
    }

private:
    Log& _log;
    int _count;
};

class CompositeMenuTest : public ::testing::Test
{
protected:
    quarn_test::ScreenFixture screen;
    // The screen update under the menu reads the player's options.
    quarn::testing::DefaultOptions options;
    Log log;

    void SetUp() override
    {
        windoww = 800;
        windowh = 600;
        quarn::testing::prepare_screen_update();
    }

    // The game screen composed under the menu: each update draws the HUD's
    // clock once.
    int screen_updates() const
    {
        // The space at the end keeps out names that merely begin with "clock".
        return static_cast<int>(screen.with("draw clock ").size());
    }

    int inits(const std::string& tab)
    {
        return static_cast<int>(std::count(log.begin(), log.end(), tab + " init"));
    }
};

TEST_F(CompositeMenuTest, TabKeysWrapAroundAndEnteringATabInitialisesIt)
{
    // From tab 0 the keys lead to 2, 0 and 1. With the opening that makes four entries, two of
    // them into "sheet", and each entry composes the screen once.
    screen.push({"previous_menu", "next_menu", "next_menu", "pick"});
    const auto presented = snail::frames_presented();
    const auto result = ThreeTabs{0, log}.show();
    ASSERT_TRUE(result.value);
    EXPECT_EQ(*result.value, "wear");
    EXPECT_EQ(inits("sheet"), 2);
    EXPECT_EQ(inits("feat"), 1);
    EXPECT_EQ(inits("wear"), 1);
    EXPECT_EQ(screen_updates(), 4);
    EXPECT_EQ(snail::frames_presented(), presented) << "composed under the menu, not presented by itself";
    // The tab keys never reach a tab.
    for (const auto& line : log)
        EXPECT_EQ(line.find("_menu"), std::string::npos) << line;
}

TEST_F(CompositeMenuTest, OtherActionsGoToTheTabAndItsResultEndsTheComposite)
{
    screen.push({"north", "cancel"});
    const auto result = ThreeTabs{7, log}.show();
    EXPECT_TRUE(result.canceled);
    // A first tab beyond the last opens the last.
    EXPECT_EQ(log.front(), "feat init");
    EXPECT_EQ(log.back(), "feat key cancel -1");
}

TEST_F(CompositeMenuTest, SingleTabSwitchesToNothing)
{
    // With one tab both tab keys lead back to tab 0, which is not entered anew: the one init and
    // the one screen update come from the opening.
    screen.push({"next_menu", "previous_menu", "pick"});
    ThreeTabs{0, log, 1}.show();
    EXPECT_EQ(inits("sheet"), 1);
    EXPECT_EQ(screen_updates(), 1);
}

TEST_F(CompositeMenuTest, TabRequestsReachTheComposite)
{
    // The opening, "refresh" and "again" each update the tab, which makes three. Only the opening
    // and "again" also initialise it and compose the screen, which makes two.
    screen.push({"refresh", "again", "pick"});
    ThreeTabs{1, log}.show();
    EXPECT_EQ(inits("wear"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "wear update"), 3);
    EXPECT_EQ(screen_updates(), 2);
    // The strip is drawn after the tab's own update.
    EXPECT_EQ(screen.with("draw radar_deco").size(), 3u);
}

TEST_F(CompositeMenuTest, StripOfThreeTabsOnAnEightHundredPixelWindow)
{
    screen.push({"pick"});
    ThreeTabs{1, log}.show();
    const auto& calls = screen.calls;
    EXPECT_TRUE(screen.has("draw radar_deco 562 26"));
    // The window's frame starts at x 590 and is 190 wide.
    bool framed = false;
    for (const auto& call : calls)
        framed = framed || call.rfind("region window_frame 590 34", 0) == 0 || call.find(" 590 34 ") != std::string::npos;
    EXPECT_TRUE(framed);
    EXPECT_TRUE(screen.has("indexed inventory_icon 660 10 10"));
    EXPECT_TRUE(screen.has("gmode 5 70"));
    // The open tab's icon is drawn twice, the others once. Icons stand 50 pixels apart: tab 0 at
    // 610, tab 1 at 660.
    EXPECT_EQ(screen.with("indexed inventory_icon 660 10 10").size(), 2u);
    EXPECT_EQ(screen.with("indexed inventory_icon 610 10 9").size(), 1u);
}

} // namespace
