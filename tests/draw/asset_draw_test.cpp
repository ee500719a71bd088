/*
 * Draws coloured test frames into buffer 0 through the asset functions and reads the pixels back
 * to check lookup, frame choice, stretching, rotation and loading. The fixture paints a sheet,
 * registers two assets on it in the global asset database and clears the screen; afterwards it
 * empties that database. Tests that draw several times clear the screen in between, because the
 * measured bounds cover everything opaque in the buffer.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "database/asset_db.hpp"
#include "draw_support.hpp"
#include "ui/draw_asset.hpp"
#include "game/state/variables.hpp"
#include "ui/ui_support.hpp"
#include "media/hsp.hpp"

using quarn::AssetData;
using quarn::AssetLoadType;
using quarn::data::InstanceId;
using quarn::snail::Color;
namespace hsp = quarn::snail::hsp;

namespace
{
constexpr Color red{255, 0, 0, 255};
constexpr Color green{0, 255, 0, 255};
constexpr Color blue{0, 0, 255, 255};
constexpr Color white{255, 255, 255, 255};
constexpr int sheet = 12;

// Buffer 12 holds a strip of four 30 x 40 frames: red, green, blue, white
// (each frame's left half darker).
class AssetDrawTest : public testing::Test
{
protected:
    void SetUp() override
    {
        quarn_test::fresh_buffer(sheet, 120, 80);
        const Color frames[] = {red, green, blue, white};
        for (int i = 0; i < 4; ++i)
        {
            hsp::boxf(i * 30, 0, 30, 40, frames[i]);
            // Paints over the left 15 pixels of the frame at half brightness, so 255 becomes 127.
            // The two halves let a test tell which part of a frame was copied and which way round
            // it lies.
            hsp::boxf(i * 30, 0, 15, 40, {frames[i].r / 2, frames[i].g / 2, frames[i].b / 2, 255});
        }
        // The grid is 4 by 2 frames of 30 x 40, which fills the 120 x 80 sheet, but frames are
        // painted in the upper row alone.
        add({InstanceId{"core.strip"}, sheet, 0, 0, 30, 40, 4, 2});
        // Starts at x = 30, so this asset is the green frame of the same sheet.
        add({InstanceId{"mod.other"}, sheet, 30, 0, 30, 40});
        // Has to come last: the painting above needs the sheet selected, and this call switches to
        // buffer 0.
        clear_screen();
    }

    void TearDown() override
    {
        // The database is global, and assets left in it would carry over into the next test.
        quarn::the_asset_db.storage.clear();
        hsp::gsel(0);
    }

    static void add(const AssetData& asset)
    {
        quarn::the_asset_db.storage.emplace(asset.id, asset);
    }

    static void clear_screen()
    {
        // boxf fills the selected buffer, so buffer 0 must be selected first. Filling with zero
        // alpha makes opaque_bounds see later drawing alone, and gmode sets the copy mode afresh.
        hsp::gsel(0);
        hsp::boxf({0, 0, 0, 0});
        hsp::gmode(2, 255);
    }

    static Color at(int x, int y)
    {
        return quarn_test::read_buffer(0).at(x, y);
    }

    quarn_test::TempDir dir;
};
} // namespace

TEST_F(AssetDrawTest, IdsAreFoundWithOrWithoutTheCorePrefix)
{
    EXPECT_EQ(quarn::get_image_info("strip").id, InstanceId{"core.strip"});
    // Comparing addresses shows that both spellings reach the same stored record and not copies of
    // it.
    EXPECT_EQ(&quarn::get_image_info("core.strip"), &quarn::get_image_info("strip"));
    EXPECT_EQ(quarn::get_image_info("mod.other").x, 30);
    try
    {
        // A bare id gets the core prefix, so "other" does not find "mod.other". The message quotes
        // the id as it was passed.
        quarn::draw("other", 0, 0);
        FAIL() << "an unknown id must throw";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Unknown asset ID: other");
    }
}

TEST_F(AssetDrawTest, IndexedFramesWrapAroundTheirCounts)
{
    // Index 5 wraps over four columns to 5 % 4 = 1, the green frame. The sample at x = 120 lies 20
    // pixels into it, in the bright half.
    quarn::draw_indexed("strip", 100, 100, 5);
    EXPECT_TRUE(quarn_test::same_colour(at(120, 110), green));
    EXPECT_EQ(quarn_test::opaque_bounds(quarn_test::read_buffer(0)), (quarn::snail::Rect{100, 100, 30, 40}));

    clear_screen();
    quarn::draw_indexed("strip", 100, 100, 6, 2);
    EXPECT_TRUE(quarn_test::same_colour(at(120, 110), blue)) << "row 2 wraps to row 0";

    clear_screen();
    // Takes two frames in a row from column 1, green and blue, as one 60 x 40 piece. At x = 50 the
    // sample is 20 pixels into the blue one.
    quarn::draw_indexed_region("strip", 0, 0, 1, 0, 2, 1);
    EXPECT_EQ(quarn_test::opaque_bounds(quarn_test::read_buffer(0)), (quarn::snail::Rect{0, 0, 60, 40}));
    EXPECT_TRUE(quarn_test::same_colour(at(50, 10), blue));
}

TEST_F(AssetDrawTest, BarsShowTheirRightmostOrLowestPixels)
{
    // The rightmost 10 pixels of the red frame (its bright half) stretched
    // to 30 x 9.
    quarn::draw_bar("strip", 200, 200, 30, 9, 10);
    EXPECT_EQ(quarn_test::opaque_bounds(quarn_test::read_buffer(0)), (quarn::snail::Rect{200, 200, 30, 9}));
    // Taken from the left of the frame instead, this pixel would be the dark 127.
    EXPECT_TRUE(quarn_test::same_colour(at(201, 204), red));

    clear_screen();
    quarn::draw_bar("strip", 200, 200, 30, 9, 30);
    EXPECT_EQ(quarn_test::opaque_bounds(quarn_test::read_buffer(0)).width, 0) << "a full-size gauge is empty";

    clear_screen();
    quarn::draw_bar_vert("strip", 200, 200, 8, 8, 5);
    EXPECT_EQ(quarn_test::opaque_bounds(quarn_test::read_buffer(0)), (quarn::snail::Rect{200, 200, 8, 8}));
}

TEST_F(AssetDrawTest, RotationTakesDegreesOrRadians)
{
    // Turned half round about its centre, the dark half of the red frame is
    // on the right.
    quarn::draw_rotated("strip", 100, 100, 180.0);
    // The frame is centred on 100, 100, so the samples lie 10 pixels to either side of the middle.
    // A tolerance of 2 allows for small differences from the rotation.
    EXPECT_TRUE(quarn_test::same_colour(at(110, 100), {127, 0, 0, 255}, 2));
    EXPECT_TRUE(quarn_test::same_colour(at(90, 100), red, 2));

    clear_screen();
    // This variant takes radians, so pi gives the same half turn as 180.0 degrees above.
    quarn::draw_indexed_rotated("strip", 100, 100, 0, 0, std::numbers::pi);
    EXPECT_TRUE(quarn_test::same_colour(at(110, 100), {127, 0, 0, 255}, 2));

    clear_screen();
    // The stretched frame is centred on the point: 100 - 30 = 70 and 100 - 40 = 60 give its
    // corner.
    quarn::draw_rotated("strip", 100, 100, 60, 80, 0.0);
    EXPECT_EQ(quarn_test::opaque_bounds(quarn_test::read_buffer(0)), (quarn::snail::Rect{70, 60, 60, 80}));
}

TEST_F(AssetDrawTest, RegionsAndCentredCopies)
{
    quarn::draw_region("strip", 0, 0, 10);
    EXPECT_EQ(quarn_test::opaque_bounds(quarn_test::read_buffer(0)), (quarn::snail::Rect{0, 0, 10, 40}));
    clear_screen();
    // The source is 10 x 5 pixels starting 30 to the right, inside the dark half of the green
    // frame, and is stretched to 20 x 10.
    quarn::draw_region("strip", 0, 0, 30, 0, 10, 5, 20, 10);
    EXPECT_EQ(quarn_test::opaque_bounds(quarn_test::read_buffer(0)), (quarn::snail::Rect{0, 0, 20, 10}));
    EXPECT_TRUE(quarn_test::same_colour(at(5, 5), {0, 127, 0, 255}, 2));
    clear_screen();
    quarn::draw_centered("strip", 100, 100, 60, 20);
    EXPECT_EQ(quarn_test::opaque_bounds(quarn_test::read_buffer(0)), (quarn::snail::Rect{70, 90, 60, 20}));

    // A background tiles its picture over the window, from the bottom right
    // of the map area.
    quarn::ui::HeadlessPlatform canvas;
    const int saved_width = quarn::windoww;
    const int saved_ver = quarn::inf_ver;
    // The window size is global state, shrunk here to one frame so that few copies are needed. It
    // is put back straight after the drawing, ahead of the checks.
    quarn::windoww = 30;
    quarn::inf_ver = 40;
    quarn::draw_bg("mod.other");
    quarn::windoww = saved_width;
    quarn::inf_ver = saved_ver;
    EXPECT_EQ(canvas.with("gcopy").size(), 4u);
    EXPECT_TRUE(canvas.has("gcopy " + std::to_string(sheet) + " 30 0 30 40 0 0"));
}

TEST_F(AssetDrawTest, LoadingByLoadType)
{
    quarn_test::write_bmp(dir / "pic.bmp", 20, 10, blue);
    add({InstanceId{"core.own"}, 13, 5, 5, 0, 0, 1, 1, std::nullopt, AssetLoadType::buffer});
    add({InstanceId{"core.own_file"}, 14, 4, 2, 40, 30, 1, 1, dir / "pic.bmp", AssetLoadType::buffer});
    add({InstanceId{"core.deferred"}, 15, 0, 0, 20, 10, 1, 1, dir / "pic.bmp", AssetLoadType::buffer_deferred});
    add({InstanceId{"core.late"}, 16, 1, 1, 20, 10, 1, 1, dir / "pic.bmp", AssetLoadType::startup});
    add({InstanceId{"core.idle"}, 17, 0, 0, 20, 10, 1, 1, dir / "pic.bmp", AssetLoadType::none});
    // These buffers get sizes unlike those of their assets, so the checks can tell a buffer that
    // was kept from one that was made anew.
    quarn_test::fresh_buffer(16, 64, 64);
    quarn_test::fresh_buffer(15, 300, 300);

    quarn::init_assets();
    // Held by reference, so the checks after asset_load below see the changed buffer without
    // fetching the list again.
    const auto& buffers = hsp::detail::tex_buffers;
    EXPECT_EQ(buffers.at(13).width, 1) << "a buffer asset of width 0 makes a 1 x 1 buffer";
    EXPECT_EQ(buffers.at(14).width, 40);
    // The picture is placed at the asset's own position 4, 2 and is 20 x 10, so 10, 5 falls inside
    // it.
    EXPECT_TRUE(quarn_test::same_colour(quarn_test::read_buffer(14).at(10, 5), blue));
    EXPECT_EQ(buffers.at(16).width, 64) << "startup keeps the buffer";
    EXPECT_TRUE(quarn_test::same_colour(quarn_test::read_buffer(16).at(1, 1), blue));
    EXPECT_EQ(buffers.at(15).width, 300) << "deferred assets wait";
    EXPECT_TRUE(buffers.size() <= 17 || !buffers.at(17).texture) << "none waits too";

    // Loading by name does the work that init_assets put off: the buffer shrinks from 300 to the
    // asset's 20 x 10 and stays selected.
    const auto& deferred = quarn::asset_load("deferred");
    EXPECT_EQ(deferred.id, InstanceId{"core.deferred"});
    EXPECT_EQ(hsp::ginfo(3), 15);
    EXPECT_EQ(buffers.at(15).width, 20);
    EXPECT_EQ(buffers.at(15).height, 10);

    quarn_test::fresh_buffer(18, 40, 40);
    quarn_test::write_bmp(dir / "gone.bmp", 1, 1, blue);
    // A load type of none keeps init_assets away, but asset_load still goes to the file, and a
    // missing one throws.
    add({InstanceId{"core.gone"}, 18, 0, 0, 20, 10, 1, 1, dir / "missing.bmp", AssetLoadType::none});
    EXPECT_THROW(quarn::asset_load("gone"), std::exception);
}

TEST_F(AssetDrawTest, CopyingIntoAnAsset)
{
    quarn_test::fresh_buffer(19, 30, 40);
    hsp::boxf({255, 255, 0, 255});
    // The copy lands in the rectangle of "mod.other", x from 30 to 59 of the sheet. The pixel at
    // 40 turns yellow, while the blue frame starting at 60 must stay as it was.
    quarn::asset_copy_from(19, 0, 0, "mod.other");
    EXPECT_EQ(hsp::ginfo(3), sheet);
    EXPECT_TRUE(quarn_test::same_colour(quarn_test::read_buffer(sheet).at(40, 10), {255, 255, 0, 255}));
    EXPECT_TRUE(quarn_test::same_colour(quarn_test::read_buffer(sheet).at(80, 10), blue));
}
