/*
 * Exercises PicLoader, which packs pictures into shared texture pages and finds them again by key.
 * The first tests drive a page's skyline directly: find proposes a place and insert_extent raises
 * the outline over it. The others go through the loader, adding single files with load or
 * rectangles of a sheet with add_predefined_extents, then checking both the recorded extents and
 * the pixels of the page. Pages belong to one picture type and are numbered from buffer 20 in the
 * order they are opened. Sheet pictures get their place at once but their pixels only when the
 * page is first used, so reading a page is itself a step in some tests.
 */
#include <gtest/gtest.h>

#include "draw_support.hpp"
#include "ui/draw_pic_loader.hpp"
#include "media/hsp.hpp"
#include "media/image.hpp"

using quarn::Extent;
using quarn::PicLoader;
using PageType = quarn::PicLoader::PageType;
using Skyline = quarn::PicLoader::Skyline;
using quarn::snail::Color;
namespace hsp = quarn::snail::hsp;

namespace
{
constexpr Color red{255, 0, 0, 255};
constexpr Color green{0, 255, 0, 255};

// The window is opened first because pages are textures of its renderer. The loader is cleared
// after each test so that the next one starts again at buffer 20.
class PicLoaderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        quarn_test::open_test_window();
    }
    void TearDown() override
    {
        loader.clear();
        hsp::gsel(0);
    }

    PicLoader loader;
    quarn_test::TempDir dir;
};
} // namespace

TEST(PicLoaderSkyline, PacksRowsLeftToRightThenUpwards)
{
    PicLoader::BufferInfo page{PageType::item, 20, 1024, 1024};
    std::vector<Extent> placed;
    for (int i = 0; i < 3; ++i)
    {
        // find only proposes: it returns the index of the skyline segment and the extent, and the
        // page is unchanged until insert_extent is called with both.
        const auto found = page.find(400, 300);
        ASSERT_TRUE(found);
        page.insert_extent(found->first, found->second);
        placed.push_back(found->second);
    }
    // An extent lists x, y, width, height, frame width and buffer. The buffer is still 0 here
    // although the page is number 20, as find on a page does not fill it in.
    EXPECT_EQ(placed[0], (Extent{0, 0, 400, 300, 400, 0}));
    EXPECT_EQ(placed[1], (Extent{400, 0, 400, 300, 400, 0}));
    // After two pictures 1024 - 800 = 224 columns are left, too few for 400, so the third starts a
    // new row at y 300.
    EXPECT_EQ(placed[2], (Extent{0, 300, 400, 300, 400, 0}));
    // The two equal segments merged into one; the rest of the width stays.
    EXPECT_EQ(page.skyline, (std::vector<Skyline>{{0, 600, 400}, {400, 300, 400}, {800, 0, 224}}));
    // 1025 is wider than the page. For a width of 400 the lowest place is on the segment with top
    // 300, and 300 + 725 = 1025 is one row too many; 724 would still fit.
    EXPECT_FALSE(page.find(1025, 1));
    EXPECT_FALSE(page.find(400, 725));
}

TEST(PicLoaderSkyline, EqualTopsPreferTheNarrowerSegmentThenTheLeftmost)
{
    PicLoader::BufferInfo page{PageType::map, 20, 100, 100};
    page.skyline = {{0, 10, 50}, {50, 0, 10}, {60, 10, 20}, {80, 0, 20}};
    // Width 10 fits at 50 (top 5) and 80 (top 5): equal tops, the narrower
    // segment (50, width 10) wins.
    auto found = page.find(10, 5);
    ASSERT_TRUE(found);
    // The first member is the index into the skyline, here the second segment.
    EXPECT_EQ(found->first, 1u);
    EXPECT_EQ(found->second.x, 50);

    // A picture of 20 by 5 reaches top 5 at x 0 and at x 40, and both segments are 20 wide, so
    // only the position is left to decide.
    page.skyline = {{0, 0, 20}, {20, 5, 20}, {40, 0, 20}, {60, 5, 40}};
    found = page.find(20, 5);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->second.x, 0);
}

TEST(PicLoaderSkyline, RaisingCutsAndMergesSegments)
{
    PicLoader::BufferInfo page{PageType::map, 20, 100, 100};
    page.skyline = {{0, 0, 30}, {30, 10, 20}, {50, 0, 50}};
    // The picture spans columns 0 to 59 and rests at 10, the highest top below it, so the new top
    // is 10 + 5 = 15. It swallows the first two segments and cuts 10 columns off the third, which
    // goes on from 60 with width 40.
    page.insert_extent(0, Extent{0, 10, 60, 5, 60, 20});
    EXPECT_EQ(page.skyline, (std::vector<Skyline>{{0, 15, 60}, {60, 0, 40}}));
}

TEST_F(PicLoaderTest, FilesGoIntoPagesOfTheirTypeAndReusedKeysKeepTheirPlace)
{
    quarn_test::write_bmp(dir / "a.bmp", 40, 30, red);
    quarn_test::write_bmp(dir / "b.bmp", 40, 30, green);
    quarn_test::write_bmp(dir / "big.bmp", 80, 60, green);

    ASSERT_TRUE(loader.load(dir / "a.bmp", "k.a", PageType::item));
    ASSERT_TRUE(loader.load(dir / "b.bmp", "k.b", PageType::item));
    // The same file under another key and type is a picture of its own and opens page 21, although
    // page 20 has room.
    ASSERT_TRUE(loader.load(dir / "a.bmp", "k.c", PageType::chara));
    EXPECT_EQ(loader.find("k.a"), (Extent{0, 0, 40, 30, 40, 20}));
    EXPECT_EQ(loader.find("k.b"), (Extent{40, 0, 40, 30, 40, 20}));
    EXPECT_EQ(loader.find("k.c"), (Extent{0, 0, 40, 30, 40, 21}));
    EXPECT_EQ(loader.get_buffers_of_type(PageType::item), std::vector<int>{20});
    EXPECT_EQ(loader.get_buffers_of_type(PageType::chara), std::vector<int>{21});
    EXPECT_TRUE(loader.get_buffers_of_type(PageType::portrait).empty());

    // The bigger picture goes into the old rectangle, scaled down; the
    // skyline is not raised.
    const auto skyline_before = loader.buffers()[0].skyline;
    // The key exists already, so the picture of 80 by 60 is halved to fit the 40 by 30 it was
    // given before. Extents handed out earlier stay valid this way.
    ASSERT_TRUE(loader.load(dir / "big.bmp", "k.a", PageType::item));
    EXPECT_EQ(loader.find("k.a"), (Extent{0, 0, 40, 30, 40, 20}));
    EXPECT_EQ(loader.buffers()[0].skyline, skyline_before);
    const auto pixels = quarn_test::read_buffer(20);
    EXPECT_TRUE(quarn_test::same_colour(pixels.at(5, 5), green));
    EXPECT_TRUE(quarn_test::same_colour(pixels.at(39, 29), green));
    // Columns 0 to 79 belong to the two pictures, so column 80 is the first that must still be
    // clear.
    EXPECT_EQ(pixels.at(80, 5).a, 0);
    EXPECT_FALSE(loader.find("k.none"));
}

TEST_F(PicLoaderTest, SheetRectanglesAreCutUnscaledAndPortraitsBecome80By112OnBlack)
{
    // Left half red, right half green; black is transparent.
    quarn_test::write_bmp(dir / "sheet.bmp", 200, 120, [](int x, int y) {
        if (y >= 100)
            return Color{0, 0, 0, 255};
        return x < 100 ? red : green;
    });
    PicLoader::Sources sources;
    // The extent gives the rectangle on the sheet; its buffer is left 0, and the extent found
    // later carries the real page and the new position.
    sources["chip.a"] = Extent{100, 0, 48, 96, 48, 0};
    sources["chip.b"] = Extent{0, 0, 96, 48, 48, 0};
    loader.add_predefined_extents(dir / "sheet.bmp", sources, PageType::map);
    // New pages take the sheet's size.
    ASSERT_EQ(loader.buffers().size(), 1u);
    EXPECT_EQ(loader.buffers()[0].width, 200);
    EXPECT_EQ(loader.buffers()[0].height, 120);
    EXPECT_EQ(loader.find("chip.a"), (Extent{0, 0, 48, 96, 48, 20}));
    // Placed right of the first picture, since 48 + 96 = 144 fits into the width of 200. The frame
    // width of 48 is kept although the picture is 96 wide.
    EXPECT_EQ(loader.find("chip.b"), (Extent{48, 0, 96, 48, 48, 20}));
    auto pixels = quarn_test::read_buffer(20);
    EXPECT_TRUE(quarn_test::same_colour(pixels.at(10, 10), green));
    EXPECT_TRUE(quarn_test::same_colour(pixels.at(60, 10), red));

    PicLoader::Sources faces;
    // Spans columns 90 to 109, half red and half green, and rows 60 to 119, of which the last 20
    // are black. Stretching 20 by 60 to 80 by 112 makes each column 4 wide, so the colours meet at
    // x 40.
    faces["face.small"] = Extent{90, 60, 20, 60, 20, 0};
    loader.add_predefined_extents(dir / "sheet.bmp", faces, PageType::portrait);
    const auto face = loader.find("face.small");
    ASSERT_TRUE(face);
    EXPECT_EQ(face->width, 80);
    EXPECT_EQ(face->height, 112);
    EXPECT_EQ(face->buffer, 21);
    pixels = quarn_test::read_buffer(21);
    // Red left, green right, the transparent bottom of the source opaque
    // black.
    EXPECT_TRUE(quarn_test::same_colour(pixels.at(face->x + 10, face->y + 10), red));
    EXPECT_TRUE(quarn_test::same_colour(pixels.at(face->x + 70, face->y + 10), green));
    // Row 110 of 112 comes from about sheet row 118, in the black part. The map pictures keep such
    // pixels transparent, a portrait does not.
    EXPECT_TRUE(quarn_test::same_colour(pixels.at(face->x + 40, face->y + 110), {0, 0, 0, 255}));
}

TEST_F(PicLoaderTest, SheetPixelsWrittenIntoPagesEqualACopyFromTheSheetTexture)
{
    // Varied colours with scattered key-black pixels, which turn
    // transparent; one rectangle runs off the sheet's corner.
    quarn_test::write_bmp(dir / "sheet.bmp", 64, 40, [](int x, int y) {
        if ((x + y) % 7 == 0)
            return Color{0, 0, 0, 255};
        // No pixel made here equals the black key: red and green are both 0 only at (0, 0), which
        // the test above has already made black. Blue wraps around at 256, which adds variety.
        return Color{
            static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 6), static_cast<std::uint8_t>(x * y), 255};
    });
    PicLoader::Sources sources;
    sources["chip.a"] = Extent{3, 5, 20, 17, 20, 0};
    sources["chip.b"] = Extent{0, 0, 64, 8, 32, 0};
    // Reaches 10 columns past the width of 64 and 6 rows past the height of 40.
    sources["chip.off"] = Extent{50, 30, 24, 16, 24, 0};
    for (const auto type : {PageType::item, PageType::map})
    {
        loader.add_predefined_extents(dir / "sheet.bmp", sources, type);
        const auto written = quarn_test::read_buffer(20);
        const auto a = loader.find("chip.a");
        ASSERT_TRUE(a);
        // Sheet pixel (9, 5) is key black, (3, 5) is not.
        EXPECT_EQ(written.at(a->x + 6, a->y).a, 0);
        EXPECT_EQ(written.at(a->x, a->y).a, 255);
        // Clearing in between makes the second loading start at page 20 as well, so that the same
        // places are compared.
        loader.clear();
        // The path was passed before; passing a loaded image takes the other way, a copy from its
        // texture. It needs the black key stated so that the same pixels turn transparent.
        loader.add_predefined_extents(quarn::snail::Image{dir / "sheet.bmp", Color{0, 0, 0, 255}}, sources, type);
        const auto copied = quarn_test::read_buffer(20);
        loader.clear();
        ASSERT_EQ(written.width, copied.width);
        ASSERT_EQ(written.height, copied.height);
        EXPECT_EQ(written.data, copied.data);
    }
}

TEST_F(PicLoaderTest, SheetPagesAreOnlyAsLargeAsTheirPicturesAndGrowForMore)
{
    quarn_test::write_bmp(dir / "sheet.bmp", 300, 200, red);
    PicLoader::Sources sources;
    sources["chip.a"] = Extent{0, 0, 48, 48, 48, 0};
    sources["chip.b"] = Extent{48, 0, 48, 96, 48, 0};
    loader.add_predefined_extents(dir / "sheet.bmp", sources, PageType::chara);
    ASSERT_EQ(loader.buffers().size(), 1u);
    EXPECT_EQ(loader.buffers()[0].width, 300);
    // The page may grow to the sheet's 300 by 200, but the texture only covers the two pictures
    // side by side: 48 + 48 wide and 96 high.
    EXPECT_EQ(hsp::detail::tex_buffers.at(20).width, 96);
    EXPECT_EQ(hsp::detail::tex_buffers.at(20).height, 96);
    EXPECT_TRUE(quarn_test::same_colour(quarn_test::read_buffer(20).at(95, 95), red));

    // A file picture placed in the page's free room widens the page and
    // leaves the sheet's pictures as they were.
    quarn_test::write_bmp(dir / "wide.bmp", 150, 20, green);
    ASSERT_TRUE(loader.load(dir / "wide.bmp", "file.wide", PageType::chara));
    const auto wide = loader.find("file.wide");
    ASSERT_TRUE(wide);
    ASSERT_EQ(wide->buffer, 20);
    const auto pixels = quarn_test::read_buffer(20);
    // The lowest free place starts right of the sheet's pictures at x 96, so the texture has to
    // reach at least 96 + 150 = 246 columns.
    EXPECT_GE(pixels.width, wide->x + 150);
    EXPECT_TRUE(quarn_test::same_colour(pixels.at(wide->x + 149, wide->y + 19), green));
    // One point in each of the older pictures shows that widening the texture carried their pixels
    // over.
    EXPECT_TRUE(quarn_test::same_colour(pixels.at(10, 10), red));
    EXPECT_TRUE(quarn_test::same_colour(pixels.at(60, 90), red));
}

TEST_F(PicLoaderTest, SheetPicturesWaitForTheFirstUseOfTheirPage)
{
    quarn_test::write_bmp(dir / "sheet.bmp", 200, 120, red);
    PicLoader::Sources sources;
    sources["chip.a"] = Extent{0, 0, 48, 48, 48, 0};
    loader.add_predefined_extents(dir / "sheet.bmp", sources, PageType::item);
    PicLoader::Sources face;
    face["face.a"] = Extent{0, 0, 48, 48, 48, 0};
    loader.add_predefined_extents(dir / "sheet.bmp", face, PageType::portrait);
    PicLoader::Sources more;
    more["chip.b"] = Extent{48, 0, 48, 48, 48, 0};
    // Joins page 20 while its first picture is still waiting, so one page can have several batches
    // to make at its first use.
    loader.add_predefined_extents(dir / "sheet.bmp", more, PageType::item);
    ASSERT_EQ(loader.buffers().size(), 2u);
    // Places and sizes are known; no pixels are made and the sheet is read
    // only when a page is first used.
    EXPECT_EQ(loader.find("chip.b"), (Extent{48, 0, 48, 48, 48, 20}));
    EXPECT_EQ(hsp::buffer_size(20), std::pair(96, 48));
    EXPECT_EQ(hsp::detail::tex_buffers.at(20).texture, nullptr);
    EXPECT_EQ(hsp::detail::tex_buffers.at(21).texture, nullptr);
    // Reading is the first use of page 20 and makes both of its pictures. Page 21 must stay
    // without a texture, as each page waits for its own use.
    const auto items = quarn_test::read_buffer(20);
    EXPECT_TRUE(quarn_test::same_colour(items.at(10, 10), red));
    EXPECT_TRUE(quarn_test::same_colour(items.at(90, 40), red));
    EXPECT_EQ(hsp::detail::tex_buffers.at(21).texture, nullptr);

    // A sheet gone by then leaves the page's pictures clear; drawing goes
    // on. A sheet missing at once is an error at once.
    boost::filesystem::remove(dir / "sheet.bmp");
    const auto faces = quarn_test::read_buffer(21);
    EXPECT_EQ(faces.at(10, 10).a, 0);
    EXPECT_ANY_THROW(loader.add_predefined_extents(dir / "sheet.bmp", more, PageType::map));
}

TEST_F(PicLoaderTest, KeptPicturesAreReadOnceUntilKeepingEnds)
{
    quarn_test::write_bmp(dir / "kept.bmp", 6, 4, red);
    const Color key{0, 0, 0, 255};
    namespace snail = quarn::snail;

    // Without keeping, two readings of one file give separate images. This is the baseline for the
    // checks that follow.
    EXPECT_NE(snail::read_image(dir / "kept.bmp", key).ptr(), snail::read_image(dir / "kept.bmp", key).ptr());
    snail::keep_read_images(true);
    const auto first = snail::read_image(dir / "kept.bmp", key);
    EXPECT_EQ(snail::read_image(dir / "kept.bmp", key).ptr(), first.ptr());
    EXPECT_EQ(first.width(), 6);
    // Another colour key is another reading.
    EXPECT_NE(snail::read_image(dir / "kept.bmp").ptr(), first.ptr());
    // Keeping is a global switch, so ending it also leaves the later tests with fresh readings.
    snail::keep_read_images(false);
    EXPECT_NE(snail::read_image(dir / "kept.bmp", key).ptr(), first.ptr());
}

TEST_F(PicLoaderTest, ClearStartsNumberingAgain)
{
    quarn_test::write_bmp(dir / "a.bmp", 10, 10, red);
    ASSERT_TRUE(loader.load(dir / "a.bmp", "k.a", PageType::item));
    ASSERT_TRUE(loader.load(dir / "a.bmp", "k.b", PageType::portrait));
    loader.clear();
    EXPECT_TRUE(loader.buffers().empty());
    EXPECT_FALSE(loader.find("k.a"));
    // clear shrinks the buffer of a dropped page to a width of 1, so the old texture does not stay
    // at its full size.
    EXPECT_EQ(hsp::detail::tex_buffers.at(21).width, 1);
    ASSERT_TRUE(loader.load(dir / "a.bmp", "k.c", PageType::feat));
    // A type not used before still gets buffer 20: numbering follows the order of opening, not the
    // type.
    EXPECT_EQ(loader.find("k.c")->buffer, 20);
}

TEST_F(PicLoaderTest, PicturesLargerThanAPageOrBeyondTheTenthPageAreRefused)
{
    quarn_test::write_bmp(dir / "wide.bmp", 1100, 10, red);
    EXPECT_FALSE(loader.load(dir / "wide.bmp", "k.wide", PageType::item));
    EXPECT_FALSE(loader.find("k.wide"));
    // A refused picture must not leave an empty page behind, which would use up one of the ten.
    EXPECT_TRUE(loader.buffers().empty());

    // A sheet rectangle larger than the sheet, and a portrait sheet smaller
    // than a portrait.
    quarn_test::write_bmp(dir / "sheet.bmp", 60, 60, red);
    PicLoader::Sources sources;
    // One column wider than the sheet, and so than the page made for it, while the next one fills
    // that page exactly. One refusal does not stop the rest of the batch.
    sources["k.huge"] = Extent{0, 0, 61, 10, 61, 0};
    sources["k.fits"] = Extent{0, 0, 60, 60, 60, 0};
    loader.add_predefined_extents(dir / "sheet.bmp", sources, PageType::chara);
    EXPECT_FALSE(loader.find("k.huge"));
    EXPECT_TRUE(loader.find("k.fits"));
    PicLoader::Sources faces;
    // The rectangle itself would fit, but a portrait becomes 80 by 112 and the page only takes the
    // sheet's 60 by 60.
    faces["k.face"] = Extent{0, 0, 60, 60, 60, 0};
    loader.add_predefined_extents(dir / "sheet.bmp", faces, PageType::portrait);
    EXPECT_FALSE(loader.find("k.face"));

    // Each full-page picture takes a page of its own: pages 20 to 29, and
    // the eleventh is refused.
    quarn_test::write_bmp(dir / "page.bmp", 1024, 1024, red);
    // Drops the page opened above, so that the ten pages start at 20 and the last one is 29.
    loader.clear();
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(loader.load(dir / "page.bmp", "k.page" + std::to_string(i), PageType::item));
    EXPECT_EQ(loader.find("k.page9")->buffer, 29);
    EXPECT_FALSE(loader.load(dir / "page.bmp", "k.page10", PageType::item));
    EXPECT_EQ(loader.buffers().size(), 10u);
    // A small picture still finds no room: every page is full.
    quarn_test::write_bmp(dir / "small.bmp", 4, 4, red);
    // The limit is shared by the types: ten item pages leave none to open for a chara picture
    // either.
    EXPECT_FALSE(loader.load(dir / "small.bmp", "k.small", PageType::chara));
}
