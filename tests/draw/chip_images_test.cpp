/*
 * Checks how chip numbers and image values become pixels: which rectangle is returned, what is
 * prepared in the scratch buffers and what lands in buffer 0. The fixture files small
 * flat-coloured sheets with the loader and links chip numbers to them by key, so a single pixel
 * tells which chip was used and how it was tinted. The loader, chip tables and buffers are global,
 * so each test sets them up and the pictures and tables are cleared afterwards.
 */
#include <gtest/gtest.h>

#include "draw_support.hpp"
#include "game/draw/draw.hpp"
#include "ui/draw_pic_loader.hpp"
#include "game/state/variables.hpp"
#include "media/hsp.hpp"

using quarn::Extent;
using quarn::snail::Color;
namespace hsp = quarn::snail::hsp;

namespace
{
constexpr Color white{255, 255, 255, 255};
constexpr Color green{0, 255, 0, 255};
constexpr Color blue{0, 0, 255, 255};
constexpr Color yellow{255, 255, 0, 255};

// Item chips 7, 528, 531 and 564 (tall) and character chips 5, 12 and 20
// (tall), each a flat colour, cut from small sheets as the chip loaders do.
class ChipImagesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        quarn_test::open_test_window();
        quarn::inf_tiles = 48;
        quarn::c_col.allocate_and_clear(3, 10);
        // Colour amounts are subtracted from each channel: colour 2 turns white into (205, 205,
        // 205), colour 3 turns it into (255, 155, 55).
        quarn::c_col(0, 2) = 50;
        quarn::c_col(1, 2) = 50;
        quarn::c_col(2, 2) = 50;
        quarn::c_col(0, 3) = 0;
        quarn::c_col(1, 3) = 100;
        quarn::c_col(2, 3) = 200;
        hsp::buffer(1, 1584, 1200);

        quarn_test::write_bmp(dir / "item.bmp", 192, 96, [](int x, int) {
            if (x < 48)
                return white;
            if (x < 96)
                return blue;
            if (x < 144)
                return yellow;
            return white;
        });
        // Chips 5 and 12 fill only the upper 48 rows of their columns, with black below; chip 20
        // uses all 96 rows.
        quarn_test::write_bmp(dir / "chara.bmp", 144, 96, [](int x, int y) {
            if (x < 48)
                return y < 48 ? white : Color{0, 0, 0, 255};
            if (x < 96)
                return y < 48 ? green : Color{0, 0, 0, 255};
            return white;
        });
        quarn::PicLoader::Sources items;
        items["i.7"] = Extent{0, 0, 48, 48, 48, 0};
        items["i.528"] = Extent{48, 0, 48, 48, 48, 0};
        items["i.531"] = Extent{96, 0, 48, 48, 48, 0};
        items["i.564"] = Extent{144, 0, 48, 96, 48, 0};
        quarn::loader.add_predefined_extents(dir / "item.bmp", items, quarn::PicLoader::PageType::item);
        quarn::PicLoader::Sources charas;
        charas["c.5"] = Extent{0, 0, 48, 48, 48, 0};
        charas["c.12"] = Extent{48, 0, 48, 48, 48, 0};
        charas["c.20"] = Extent{96, 0, 48, 96, 48, 0};
        quarn::loader.add_predefined_extents(dir / "chara.bmp", charas, quarn::PicLoader::PageType::chara);
        // The key is the only link between a number and its picture, so it must match the name
        // filed with the loader above.
        quarn::item_chips[7].key = "i.7";
        quarn::item_chips[528].key = "i.528";
        quarn::item_chips[531].key = "i.531";
        quarn::item_chips[564].key = "i.564";
        quarn::chara_chips[5].key = "c.5";
        quarn::chara_chips[12].key = "c.12";
        quarn::chara_chips[20].key = "c.20";
        // Several tests measure the opaque bounds of buffer 0, so it is made anew at its own size
        // before each one.
        quarn_test::fresh_buffer(0, hsp::detail::tex_buffers.at(0).width, hsp::detail::tex_buffers.at(0).height);
    }

    void TearDown() override
    {
        quarn::loader.clear();
        // Back to 825 and 925 empty entries, the sizes that the out-of-range checks count on.
        quarn::item_chips.assign(825, {});
        quarn::chara_chips.assign(925, {});
        hsp::gsel(0);
    }

    // Reading a buffer also selects it, so tests select buffer 0 again before they clear it or
    // draw more.
    static Color at(int buffer, int x, int y)
    {
        return quarn_test::read_buffer(buffer).at(x, y);
    }

    quarn_test::TempDir dir;
};
} // namespace

TEST_F(ChipImagesTest, ImageValueGivesChipAndColour)
{
    // An image value is colour * 1000 + chip: 3005 is chip 5 in colour 3. The returned rectangle
    // is still the chip's own, while the tinted copy lies in the scratch buffer.
    const auto e = quarn::chara_preparepic(3005);
    ASSERT_TRUE(e);
    EXPECT_EQ(*e, *quarn::draw_get_rect_chara(5));
    const int scratch = quarn::chara_chip_scratch_buffer();
    EXPECT_GE(scratch, quarn::pcpic_buffer(245));
    EXPECT_TRUE(quarn_test::same_colour(at(scratch, 10, 10), {255, 155, 55, 255}));
    // The chip's own page is left as it was.
    const auto page = quarn_test::read_buffer(e->buffer);
    EXPECT_TRUE(quarn_test::same_colour(page.at(e->x + 10, e->y + 10), white));

    // Below 1000: colour 0, untinted.
    ASSERT_TRUE(quarn::chara_preparepic(5));
    // The same pixel was tinted a moment ago, so white shows that the scratch buffer was filled
    // again.
    EXPECT_TRUE(quarn_test::same_colour(at(scratch, 10, 10), white));
}

TEST_F(ChipImagesTest, CharactersAreDrawnCentredAndScaled)
{
    quarn::draw_chara(5, 200, 200, 2, 0);
    // 48 pixels at scale 2 make 96, and the centre 200 less half of that gives 152.
    EXPECT_EQ(quarn_test::opaque_bounds(quarn_test::read_buffer(0)), (quarn::snail::Rect{152, 152, 96, 96}));
    EXPECT_TRUE(quarn_test::same_colour(at(0, 200, 200), white));

    hsp::gsel(0);
    hsp::boxf({0, 0, 0, 0});
    quarn::draw_chara_scale_height(20, 300, 300);
    // Chip 20 is 48 x 96 and is halved to one tile high, 24 x 48, so its corner is (300 - 12, 300
    // - 24).
    EXPECT_EQ(quarn_test::opaque_bounds(quarn_test::read_buffer(0)), (quarn::snail::Rect{288, 276, 24, 48}));

    hsp::gsel(0);
    hsp::boxf({0, 0, 0, 0});
    // The last argument is the opacity, but 0, as passed above, draws fully opaque.
    quarn::draw_chara(5, 100, 100, 1, 128);
    EXPECT_NEAR(at(0, 100, 100).a, 128, 2);
}

TEST_F(ChipImagesTest, ItemWithACreatureOnIt)
{
    // Chip 528 with the image value 2012: creature chip 12 in colour 2,
    // shrunk to 22 x 20 at (6, 974) of buffer 1.
    const auto e = quarn::prepare_item_image(528, 0, 2012);
    ASSERT_TRUE(e);
    EXPECT_EQ(*e, *quarn::draw_get_rect_item(528));
    // The middle of the shrunken creature: green 255 - 50 = 205, while red and blue stay at 0
    // instead of going negative.
    EXPECT_TRUE(quarn_test::same_colour(at(1, 6 + 11, 974 + 10), {0, 205, 0, 255}));
    // This point and the next lie outside the creature's 22 x 20 area, so the item chip must still
    // show there.
    EXPECT_TRUE(quarn_test::same_colour(at(1, 40, 1000), blue));
    EXPECT_TRUE(quarn_test::same_colour(at(1, 2, 962), blue));
}

TEST_F(ChipImagesTest, CaseOverACreatureTakesItsPlaceByTheCreaturesHeight)
{
    // A one-tile creature: chip 531, prepared from y 1008.
    auto e = quarn::prepare_item_image(531, 0, 5);
    ASSERT_TRUE(e);
    EXPECT_EQ(*e, *quarn::draw_get_rect_item(531));
    // Row 961 tells the two cases apart: it stays transparent when preparation starts at y 1008
    // and is covered when it starts at y 960.
    EXPECT_EQ(at(1, 1, 961).a, 0);
    const auto item = at(1, 1, 1009);
    // The case is laid on at an alpha of about 192; strong red with almost no blue marks it as
    // yellow chip 531.
    EXPECT_NEAR(item.a, 192, 2);
    EXPECT_GT(item.r, 150);
    EXPECT_LT(item.b, 10);

    // A two-tile creature: chip 564, prepared from y 960.
    e = quarn::prepare_item_image(531, 0, 20);
    ASSERT_TRUE(e);
    EXPECT_EQ(*e, *quarn::draw_get_rect_item(564));
    EXPECT_GT(at(1, 1, 961).a, 0);

    // Any other chip ignores the creature.
    e = quarn::prepare_item_image(7, 0, 20);
    ASSERT_TRUE(e);
    EXPECT_EQ(*e, *quarn::draw_get_rect_item(7));
}

TEST_F(ChipImagesTest, ChipsOutsideTheTablesDrawNothing)
{
    EXPECT_FALSE(quarn::prepare_item_image(-1, 0));
    // The table holds 825 entries, 0 to 824, so 825 is the first number past its end.
    EXPECT_FALSE(quarn::prepare_item_image(825, 0));
    EXPECT_FALSE(quarn::chara_preparepic(-5));
    // 2999 splits into colour 2 and chip 999, which is past the 925 character entries.
    EXPECT_FALSE(quarn::chara_preparepic(2999));
    // A table entry without a picture finds nothing either.
    EXPECT_FALSE(quarn::prepare_item_image(8, 0));
    quarn::draw_chara(-5, 100, 100);
    quarn::draw_item_material(9999, 100, 100);
    quarn::draw_item_with_portrait(-3, 0, std::nullopt, 100, 100);
    // A width of 0 means that no opaque pixel was found after the three calls.
    EXPECT_EQ(quarn_test::opaque_bounds(quarn_test::read_buffer(0)).width, 0);
}

TEST_F(ChipImagesTest, ItemsAreDrawnTintedAndScaledToOneTileHigh)
{
    quarn::draw_item_with_portrait(7, 3, std::nullopt, 100, 100);
    EXPECT_TRUE(quarn_test::same_colour(at(0, 100, 100), {255, 155, 55, 255}));
    EXPECT_EQ(quarn_test::opaque_bounds(quarn_test::read_buffer(0)), (quarn::snail::Rect{76, 76, 48, 48}));

    hsp::gsel(0);
    hsp::boxf({0, 0, 0, 0});
    quarn::draw_item_with_portrait_scale_height(564, 0, std::nullopt, 200, 200);
    // 48 x 96 shrinks to 24 x 48 around (200, 200), which puts the corner at (188, 176).
    EXPECT_EQ(quarn_test::opaque_bounds(quarn_test::read_buffer(0)), (quarn::snail::Rect{188, 176, 24, 48}));
}
