/*
 * Drives the menu loop with small menus and scripted input, checking the order of steps, the
 * results and the drawing. show() runs init() and update(), then repeats passes of drawing,
 * reading an action and calling on_key() until a result comes back; requests raised in a pass are
 * served after it. The highlighted row is the global cs, which the input moves, while a menu's own
 * cursor stays at -1 until an action chooses a row. Each test queues enough actions to end its
 * menu, since an empty queue throws.
 */
#include <gtest/gtest.h>

#include "game/state/variables.hpp"
#include "ui/key_labels.hpp"
#include "ui/list_draw.hpp"
#include "ui/ui_menu.hpp"
#include "ui/ui_support.hpp"
#include "ui/window.hpp"

using namespace quarn;

namespace
{

// Records which steps ran; `init` fails on the calls listed in `failing`.
class TracingMenu : public ui::UIMenu<int>
{
public:
    std::vector<std::string> trace;
    // Counted from 1, as init() raises the count before it looks: {1} fails the opening, {2} the
    // first re-initialisation.
    std::vector<int> failing;
    int inits = 0;
    // Must be set before an action is read, because calling an empty std::function throws. A menu
    // whose opening init() fails never gets that far.
    std::function<std::optional<Result>(TracingMenu&, const std::string&)> react;

    bool init() override
    {
        ++inits;
        trace.push_back("init");
        // Shows whether the loop clears requests made during init(): one left standing would add
        // an "update" to the trace after the first pass.
        update_requested = true;
        return std::find(failing.begin(), failing.end(), inits) == failing.end();
    }
    void update() override
    {
        trace.push_back("update");
    }
    void draw() override
    {
        trace.push_back("draw");
    }
    std::optional<Result> on_key(const std::string& action) override
    {
        trace.push_back("key " + action + " " + std::to_string(cursor));
        return react(*this, action);
    }
};

class MenuTest : public ::testing::Test
{
protected:
    quarn_test::ScreenFixture screen;

    void SetUp() override
    {
        // Both are globals that outlast a test, and TracingMenu does not set them itself.
        cs = 0;
        keyrange = 5;
    }
};

TEST_F(MenuTest, FailedInitCancelsWithoutDrawing)
{
    TracingMenu menu;
    menu.failing = {1};
    const auto result = menu.show();
    EXPECT_TRUE(result.canceled);
    EXPECT_FALSE(result.value);
    EXPECT_EQ(menu.trace, (std::vector<std::string>{"init"}));
    EXPECT_TRUE(screen.calls.empty());
}

TEST_F(MenuTest, PassesRunInOrderAndRequestsAreHonouredAfterThePass)
{
    // Only "select_3" chooses a row, 3 - 1 = 2; the other actions leave the cursor at -1 and the
    // menu open. "y" raises both flags, and the update is served before the re-initialisation,
    // which brings an update of its own.
    screen.push({"", "x", "y", "select_3"});
    TracingMenu menu;
    menu.react = [](TracingMenu& m, const std::string& action) -> std::optional<TracingMenu::Result> {
        if (action == "x")
            m.update_requested = true;
        if (action == "y")
            m.reinit_requested = m.update_requested = true;
        if (m.cursor >= 0)
            return TracingMenu::Result::finish(m.cursor);
        return std::nullopt;
    };
    const auto result = menu.show();
    EXPECT_FALSE(result.canceled);
    EXPECT_EQ(result.value, 2);
    // The update request made inside init() is dropped.
    EXPECT_EQ(menu.trace, (std::vector<std::string>{
                              "init", "update",
                              "draw", "key  -1",
                              "draw", "key x -1", "update",
                              "draw", "key y -1", "update", "init", "update",
                              "draw", "key select_3 2",
                          }));
    EXPECT_EQ(screen.with("redraw").size(), 4u);
}

TEST_F(MenuTest, FailedReinitCancels)
{
    // With a single action queued, a menu that went on after the failed second init() would throw
    // at its next read instead of running on.
    screen.push({"again"});
    TracingMenu menu;
    menu.failing = {2};
    menu.react = [](TracingMenu& m, const std::string&) -> std::optional<TracingMenu::Result> {
        m.reinit_requested = true;
        return std::nullopt;
    };
    EXPECT_TRUE(menu.show().canceled);
    EXPECT_EQ(menu.inits, 2);
}

TEST_F(MenuTest, EnterChoosesTheHighlightedRowAndAValuelessFinishIsNoCancel)
{
    // The first menu takes three of these: cs goes from 0 to 2 and "enter" chooses it. "cancel"
    // stays queued for the second menu.
    screen.push({"south", "south", "enter", "cancel"});
    TracingMenu menu;
    menu.react = [](TracingMenu& m, const std::string& action) -> std::optional<TracingMenu::Result> {
        if (action == "enter")
            return TracingMenu::Result::finish(m.cursor);
        return std::nullopt;
    };
    EXPECT_EQ(menu.show().value, 2);

    TracingMenu empty;
    empty.react = [](TracingMenu&, const std::string& action) -> std::optional<TracingMenu::Result> {
        if (action == "cancel")
            return TracingMenu::Result::finish();
        return std::nullopt;
    };
    // A finish without a value sets neither field, so callers can tell it from a cancel only by
    // looking at canceled.
    const auto result = empty.show();
    EXPECT_FALSE(result.canceled);
    EXPECT_FALSE(result.value);
}

// A title menu that remembers its cursor row as the title screen does.
class TitleMenu : public ui::UIMenu<int>
{
public:
    int first_cs = -1;

    bool init() override
    {
        cs = 0;
        cs_bk = -1;
        pagesize = 0;
        keyrange = 6;
        // Comes after cs = 0, so that row 0 is the start only when no row is stored.
        if (auto row = ui::MenuCursorHistory::instance().get("core.main_title_menu"))
            cs = *row;
        first_cs = cs;
        return true;
    }
    void update() override
    {
    }
    void draw() override
    {
    }
    std::optional<Result> on_key(const std::string&) override
    {
        // Without a chosen row the action is passed over, "cancel" included, and nothing is
        // stored.
        if (cursor == -1)
            return std::nullopt;
        ui::MenuCursorHistory::instance().save("core.main_title_menu", cs);
        return Result::finish(cursor);
    }
};

// The three menus share one history, which has to be empty for this row at the start. The first
// menu saves 2; the second starts there, moves up to 0, chooses row 3 and saves 0; the third
// starts at 0.
TEST_F(MenuTest, TitleMenuCursorIsRememberedForTheRun)
{
    TitleMenu first;
    screen.push({"south", "south", "enter"});
    EXPECT_EQ(first.show().value, 2);
    EXPECT_EQ(first.first_cs, 0);

    TitleMenu second;
    screen.push({"north", "north", "select_4"});
    EXPECT_EQ(second.show().value, 3);
    EXPECT_EQ(second.first_cs, 2);

    // A selection key stores the highlighted row, not the chosen one.
    TitleMenu third;
    screen.push({"cancel", "enter"});
    EXPECT_EQ(third.show().value, 0);
    EXPECT_EQ(third.first_cs, 0);
}

// The demo menu: a titled window listing fruit with key labels.
class FruitMenu : public ui::UIMenu<std::string>
{
public:
    std::vector<std::string> fruit{"apple", "pear", "plum"};

    bool init() override
    {
        cs = 0;
        cs_bk = -1;
        page = 0;
        pagesize = 0;
        keyrange = static_cast<int>(fruit.size());
        // The labels have to be set before the buffer is drawn, since drawing it writes them into
        // the sheet the rows copy from.
        key_select(0) = "a";
        key_select(1) = "b";
        key_select(2) = "c";
        draw_init_key_select_buffer();
        return true;
    }
    void update() override
    {
        // No row has index -1, so the next draw starts with no earlier highlight on record.
        cs_bk = -1;
    }
    void draw() override
    {
        ui_display_window("Fruit", "Pick one", 100, 80, 360, 240);
        cs_listbk();
        for (int i = 0; i < keyrange; ++i)
        {
            // Rows are 19 pixels apart, with the label one pixel above the text. With the window
            // at 100, 80, row 1 has its label at 158, 163 and its text at 184, 164.
            display_key(wx + 58, wy + 66 + 19 * i - 2, i);
            cs_list(i == cs, fruit[static_cast<std::size_t>(i)], wx + 84, wy + 66 + 19 * i - 1);
        }
        // Set last, so that during a draw cs_bk still names the row highlighted in the frame
        // before.
        cs_bk = cs;
    }
    std::optional<Result> on_key(const std::string& action) override
    {
        // The upper bound is needed because a selection action can name a row beyond the list;
        // such a choice is ignored rather than used as an index.
        if (cursor >= 0 && cursor < keyrange)
            return Result::finish(fruit[static_cast<std::size_t>(cursor)]);
        if (action == "cancel")
            return Result::cancel();
        return std::nullopt;
    }
};

TEST_F(MenuTest, DemoMenuShowsAFramedTitledWindowWithKeyLabelsAndMovesTheCursor)
{
    screen.push({"", "south", "enter"});
    FruitMenu menu;
    const auto result = menu.show();
    EXPECT_EQ(result.value, "pear");

    auto& canvas = screen;
    // The labels were drawn into the interface sheet.
    EXPECT_TRUE(canvas.has("bmes 102 32 [b] 250,240,230,255 50,60,80,255"));
    // Framed window, title tab and title.
    EXPECT_TRUE(canvas.has("region window 100 80 0 0 64 48"));
    EXPECT_TRUE(canvas.has("region window_frame 134 76 48 0 16 16"));
    EXPECT_EQ(canvas.with("bmes 195 84 [Fruit]").size(), 3u);
    // Each frame copies the three labels beside the rows.
    EXPECT_EQ(canvas.with("gcopy 3 96 30 24 18 158 163").size(), 3u);
    // First the highlight is on apple, after "south" on pear.
    const auto highlights = canvas.with("boxf 184 ");
    ASSERT_EQ(highlights.size(), 3u);
    // The width is 7 a character plus 32: 67 for "apple", 60 for "pear". The second highlight is
    // still on apple, because "south" is read only after that frame is drawn.
    EXPECT_EQ(highlights[0], "boxf 184 145 67 19 127,191,255,63");
    EXPECT_EQ(highlights[2], "boxf 184 164 60 19 127,191,255,63");
    // The old highlight is put back before the next one is drawn.
    EXPECT_TRUE(canvas.has("region list_scratch 184 145 0 0 67 19"));
}

TEST_F(MenuTest, ExceptionOfAMenuStepReachesTheCaller)
{
    TracingMenu menu;
    menu.react = [](TracingMenu&, const std::string&) -> std::optional<TracingMenu::Result> {
        throw std::runtime_error("broken");
    };
    // The queued action is what lets react run. With an empty queue the screen would throw
    // ScriptExhausted, itself a std::runtime_error, and the check would pass without the menu step
    // having thrown.
    screen.push({""});
    EXPECT_THROW(menu.show(), std::runtime_error);
}

} // namespace
