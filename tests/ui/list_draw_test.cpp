#include <gtest/gtest.h>

#include "config/config.hpp"
#include "game/item.hpp"
#include "game/seams.hpp"
#include "game/variables.hpp"
#include "ui/list_draw.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

class ListDrawTest : public ::testing::Test
{
protected:
    quarn_test::ScreenFixture screen;
    quarn_test::RecordingCanvas& canvas = screen.canvas;

    void SetUp() override
    {
        vfix = 0;
        cs_bk = 0;
        // The map view itself is tested with a map; here the screen update
        // only honours its request.
        seams::update_screen() = [] { screenupdate = 0; };
    }

    void TearDown() override
    {
        seams::update_screen() = nullptr;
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
    g_config.auto_turn_speed = "normal";
    auto_turn(40);
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"await 40", "redraw"}));
    EXPECT_EQ(scrturn, 1);
    EXPECT_EQ(autoturn, 1);
    EXPECT_EQ(screenupdate, 0) << "the screen update honoured its request";

    canvas.calls.clear();
    g_config.auto_turn_speed = "highest";
    firstautoturn = 0;
    screenupdate = 5;
    auto_turn(40);
    EXPECT_TRUE(canvas.calls.empty());
    EXPECT_EQ(screenupdate, 5) << "no screen update";
}

} // namespace
