#include <algorithm>

#include <gtest/gtest.h>

#include "config/config.hpp"
#include "game/activity/activity.hpp"
#include "game/item/item.hpp"
#include "game/item/item_name.hpp"
#include "game/game_state_fixture.hpp"
#include "support/default_options.hpp"
#include "game/state/variables.hpp"
#include "media/frame_count.hpp"
#include "media/hsp.hpp"
#include "ui/list_draw.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

class ListDrawTest : public ::testing::Test
{
protected:
    quarn_test::ScreenFixture screen;
    quarn::ui::HeadlessPlatform& canvas = screen;
    // The screen update reads the player's options.
    quarn::testing::DefaultOptions options;

    void SetUp() override
    {
        vfix = 0;
        cs_bk = 0;
        // The auto turn composes the real screen: the map view and the HUD.
        quarn::testing::prepare_screen_update();
    }
};

TEST_F(ListDrawTest, HighlightWidthIsClampedAndRestoredOnlyWhenAsked)
{
    cs_list(true, "", 10, 20);
    EXPECT_TRUE(canvas.has("boxf 10 20 32 19 127,191,255,63"));
    EXPECT_TRUE(canvas.has("gcopy 0 10 20 32 19 264 96"));
    EXPECT_TRUE(canvas.has("asset_copy 0 10 20 32 19 list_scratch"));
    cs_list(true, std::string(100, 'n'), 10, 40, 4);
    EXPECT_TRUE(canvas.has("boxf 10 40 480 19 127,191,255,63"));
    EXPECT_TRUE(canvas.has("mes 18 43 [" + std::string(100, 'n') + "] 0,0,0,255"));

    canvas.calls.clear();
    cs_bk = -1;
    cs_listbk();
    EXPECT_TRUE(canvas.calls.empty());
    cs_bk = 0;
    cs_listbk();
    EXPECT_EQ(canvas.calls, std::vector<std::string>{"region list_scratch 10 40 0 0 480 19"});
}

// Page 1 of five rows three to a page holds rows 3 and 4: two keys bound,
// a stripe behind the even row only, each row drawn with its list entry and
// the cursor kept for the next restore.
TEST_F(ListDrawTest, PageRowsBindKeysStripeEvenRowsAndKeepTheCursor)
{
    for (int i = 0; i < 3; ++i)
    {
        key_select(i) = std::string(1, static_cast<char>('a' + i));
        key_list(i) = "";
    }
    listmax = 5;
    pagesize = 3;
    page = 1;
    cs = 1;
    cs_bk = -1;
    list_page_keys({.key_x = 8, .key_y = 60, .stripe_x = 20, .stripe_y = 62, .stripe_width = 300});
    EXPECT_EQ(keyrange, 2);
    EXPECT_EQ(key_list(1), "b");
    EXPECT_EQ(key_list(2), "") << "only the page's rows get keys";
    EXPECT_EQ(canvas.calls,
        (std::vector<std::string>{"boxf 20 62 300 18 12,14,16,16",
            "gcopy 3 72 30 24 18 8 60",
            "gcopy 3 96 30 24 18 8 79"}));

    std::vector<std::pair<int, int>> drawn;
    draw_list_page_rows([&](int row, int index) { drawn.emplace_back(row, index); });
    EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{0, 3}, {1, 4}}));
    EXPECT_EQ(cs_bk, 1);

    // An own page size, stripes behind every row and no key labels.
    canvas.calls.clear();
    page = 0;
    list_page_keys({.stripe_x = 0, .stripe_y = 10, .stripe_width = 50, .keys = false, .stripe_every_row = true,
                       .row_height = 30},
        2);
    EXPECT_EQ(keyrange, 2);
    EXPECT_EQ(canvas.calls,
        (std::vector<std::string>{"boxf 0 10 50 18 12,14,16,16", "boxf 0 40 50 18 12,14,16,16"}));

    // A page past the end binds nothing, draws nothing and leaves the
    // cursor memory alone.
    page = 2;
    cs_bk = -1;
    list_page_keys({.keys = false});
    EXPECT_EQ(keyrange, 0);
    draw_list_page_rows([&](int, int) { ADD_FAILURE() << "no rows on an empty page"; });
    EXPECT_EQ(cs_bk, -1);
}

TEST_F(ListDrawTest, SortsKeepEqualKeysInOrder)
{
    listmax = 4;
    const int keys[] = {3, 1, 3, 2};
    const char* names[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i)
    {
        list(0, i) = 100 + i;
        list(1, i) = keys[i];
        listn(0, i) = names[i];
        listn(1, i) = std::string(names[i]) + "!";
    }
    sort_list_and_listn_by_column1();
    std::string order;
    for (int i = 0; i < 4; ++i)
        order += listn(0, i) + listn(1, i);
    EXPECT_EQ(order, "bb!dd!aa!cc!");
    EXPECT_EQ(list(0, 0), 101);
    EXPECT_EQ(p(0), 0);

    list(1, 0) = 9;
    sort_list_by_column1();
    EXPECT_EQ(list(0, 3), 101);
    EXPECT_EQ(listn(0, 3), "c") << "the plain sort leaves the texts";
}

TEST_F(ListDrawTest, PageIsRestoredOnceAfterASave)
{
    page = 2;
    cs = 5;
    page_load();
    EXPECT_EQ(page, 2);
    page_save();
    page = 0;
    cs = 0;
    page_load();
    EXPECT_EQ(page, 2);
    EXPECT_EQ(cs, 5);
    page = 7;
    page_load();
    EXPECT_EQ(page, 7);
}

TEST_F(ListDrawTest, ItemColourPrecedence)
{
    Item item;
    item.identify_state = IdentifyState::completely;
    item.curse_state = CurseState::cursed;
    EXPECT_EQ(cs_list_get_item_color(item), (snail::Color{150, 10, 10, 255}));
    item.set_flag(ItemFlag::is_marked_as_no_drop);
    EXPECT_EQ(cs_list_get_item_color(item), (snail::Color{120, 80, 0, 255}));
    item.set_flag(ItemFlag::is_marked_as_no_drop, false);
    item.identify_state = IdentifyState::almost;
    EXPECT_EQ(cs_list_get_item_color(item), (snail::Color{0, 0, 0, 255}));
}

TEST_F(ListDrawTest, AutoTurnWaitsAndPresentsOnlyAtNormalSpeed)
{
    scrturn = 0;
    // An auto turn after the first: its label is drawn, not presented anew.
    firstautoturn = 0;
    g_config.auto_turn_speed = "normal";
    // The window's own events (its first showing) are taken first: the
    // media layer presents the screen as it stands for them.
    snail::hsp::pump_events();
    const auto presented = snail::frames_presented();
    auto_turn(40);
    // The wait, then the screen with its AUTO TURN label, presented once.
    ASSERT_FALSE(canvas.calls.empty());
    EXPECT_EQ(canvas.calls.front(), "await 40");
    EXPECT_EQ(std::count_if(canvas.calls.begin(), canvas.calls.end(),
                  [](const std::string& call) { return call.find(" [AUTO TURN] ") != std::string::npos; }),
        1);
    EXPECT_EQ(canvas.calls.back(), "redraw");
    EXPECT_EQ(canvas.with("redraw").size(), 1u);
    EXPECT_EQ(snail::frames_presented(), presented) << "the screen update itself does not present";
    EXPECT_EQ(scrturn, 1);
    EXPECT_EQ(autoturn, 1);
    EXPECT_EQ(screenupdate, 0) << "the screen update honoured its request";

    canvas.calls.clear();
    g_config.auto_turn_speed = "highest";
    firstautoturn = 0;
    screenupdate = 5;
    auto_turn(40);
    EXPECT_TRUE(canvas.calls.empty()) << "no screen update";
    EXPECT_EQ(screenupdate, 5);
}

} // namespace
