#include <gtest/gtest.h>

#include "config/config.hpp"
#include "support/default_options.hpp"
#include "database/asset_db.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_entry.hpp"
#include "game/map/map_fixture.hpp"
#include "game/turn/turn_sequence.hpp"
#include "media/media_support.hpp"
#include "ui/screen_layout.hpp"
#include "ui/screen_update.hpp"

using namespace quarn;

namespace
{

// An 800 x 600 view over a map of open floor, the player in slot 0.
class ViewPassTest : public quarn::testing::MapTest
{
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        quarn_test::fresh_buffer(3, 1024, 800);
        the_asset_db.storage.emplace(
            data::InstanceId{"core.minimap_scratch"},
            AssetData{data::InstanceId{"core.minimap_scratch"}, 3, 688, 528, 336, 172});
        quarn_test::open_test_window();
        snail::hsp::gsel(0);
        windoww = 800;
        windowh = 600;
        inf_tiles = 48;
        initialize_ui_constants();
        slight.allocate_and_clear(
            static_cast<std::size_t>(inf_screenw + 4),
            static_cast<std::size_t>(inf_screenh + 4));
        init_fovlist();
        g_config.always_center = false;
        g_config.anime_scroll = false;
        cdata.player().set_state(Character::State::alive);
    }

    void TearDown() override
    {
        cdata.player().blinded = 0;
        the_asset_db.storage.clear();
        MapTest::TearDown();
    }

    static void put_player(int x, int y)
    {
        cdata.player().position = {x, y};
        cell_data.at(x, y).chara_plus_one = 1;
    }

    static int grid(int x, int y)
    {
        return slight(
            static_cast<std::size_t>(x - scx + 2),
            static_cast<std::size_t>(y - scy + 2));
    }
};

} // namespace

TEST_F(ViewPassTest, ViewFollowsThePlayerWithMarginsAndStaysOnTheMap)
{
    struct Case
    {
        int width, height, px, py, from_x, from_y;
        bool centre;
        int scx_, scy_;
    };
    const Case cases[] = {
        {100, 100, 3, 5, 0, 0, false, 0, 0},
        {100, 100, 50, 50, 0, 0, false, 40, 44},
        {100, 100, 50, 50, 45, 45, false, 44, 45},
        // A map smaller than the view is shown from its corner.
        {10, 8, 8, 6, 0, 0, false, 0, 0},
        {100, 100, 50, 50, 0, 0, true, 42, 45},
        {100, 100, 98, 98, 0, 0, true, 83, 89},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.px) + "," + std::to_string(c.py));
        open(c.width, c.height);
        put_player(c.px, c.py);
        g_config.always_center = c.centre;
        scx = c.from_x;
        scy = c.from_y;
        update_scrolling_info();
        EXPECT_EQ(scx, c.scx_);
        EXPECT_EQ(scy, c.scy_);
    }
}

TEST_F(ViewPassTest, SightedPlayerSeesTheDiscAndRemembersWhatItSaw)
{
    open(30, 30);
    put_player(8, 5);
    cdata[5].position = {10, 5};
    cell_data.at(10, 5).chara_plus_one = 6;
    cell_data.at(9, 5).shown_items = 7;
    cell_data.at(9, 6).remembered_chip = wall_chip;
    scx = 0;
    scy = 0;
    const int before = msync;
    update_slight();
    EXPECT_EQ(msync, before + 1);
    EXPECT_EQ(grid(8, 5), 0);
    EXPECT_EQ(mapsync(9, 5), msync);
    EXPECT_EQ(cdata[5].fov_stamp, msync);
    EXPECT_EQ(cell_data.at(9, 5).remembered_items, 7u);
    EXPECT_EQ(cell_data.at(9, 6).remembered_chip, floor_chip);
    // Eight columns to the left is past the disc.
    EXPECT_GE(grid(0, 5), 1000);
}

// The last frame shows the view from where the player stood before its
// step; the others act next, and what they do is told as the player sees
// it from where it stands now. A cat that came into sight with the step
// bit "something" while it stood drawn in plain view.
TEST_F(ViewPassTest, ThePlayersStepIsSeenBeforeTheOthersAct)
{
    // The end of the player's action reads its options.
    const quarn::testing::DefaultOptions options;
    open(30, 30);
    put_player(3, 5);
    auto& player = cdata.player();
    player.hp = player.max_hp = 100;
    player.nutrition = 10000;
    auto& cat = cdata[5];
    cat.set_state(Character::State::alive);
    cat.position = {14, 5};
    cell_data.at(14, 5).chara_plus_one = 6;
    scx = 0;
    scy = 0;
    update_slight();
    ASSERT_FALSE(is_in_fov(cat)) << "eleven cells off, past the disc";

    cell_data.at(3, 5).chara_plus_one = 0;
    put_player(9, 5);
    ct = 0;
    turn_end();
    EXPECT_TRUE(is_in_fov(cat));

    // Where the player stays, the others act in the view of the frame.
    const int pass = msync;
    turn_end();
    EXPECT_EQ(msync, pass);
}

TEST_F(ViewPassTest, BlindPlayerSeesOnlyItsOwnCell)
{
    open(30, 30);
    put_player(8, 5);
    cdata.player().blinded = 3;
    scx = 0;
    scy = 0;
    update_slight();
    // Every neighbour is dark.
    EXPECT_EQ(grid(8, 5), 255);
    // Out of view, with every neighbour dark but the player on its left.
    EXPECT_EQ(grid(9, 5), 1000 + 255 - 1);

    // In the pet arena every cell on the map is in view.
    area_data[game_data.current_map].id = 40;
    cdata[camera].position = {8, 5};
    update_slight();
    EXPECT_EQ(grid(8, 5), 0);
    EXPECT_EQ(grid(0, 0), 0);
}

TEST_F(ViewPassTest, CellsOffTheMapDarkenTheirNeighboursOnly)
{
    open(30, 30);
    put_player(3, 5);
    g_config.anime_scroll = true;
    scx = 0;
    scy = 0;
    update_slight();
    // Column -1 lies off the map: it marks column 0 (left, upper left and
    // lower left dark) but gets no +1000 itself.
    EXPECT_EQ(grid(0, 5), 1 + 16 + 64);
    EXPECT_LT(grid(-1, 5), 1000);
    EXPECT_EQ(repw(1), -1);
    EXPECT_EQ(repw(0), inf_screenw + 2);
}

TEST_F(ViewPassTest, EnteringAMapBuildsItsMinimapAndScrollsToThePlayer)
{
    // Without the minimap picture the screen keeps every mark of the
    // player's past positions and shows none of the cells seen.
    open(100, 100);
    put_player(50, 50);
    scx = 0;
    scy = 0;
    map_entry::show_view_of_new_map();
    EXPECT_EQ(scx, 40);
    EXPECT_EQ(scy, 44);
    const auto scratch = quarn_test::read_buffer(3);
    EXPECT_NE(scratch.at(688 + 60, 528 + 42).a, 0);
}
