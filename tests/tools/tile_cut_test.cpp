// The asset tool cuts the pictures of kinds out of the packed sheets of the
// tile package, whose trimmed tiles lie side by side in shelves and touch
// their neighbours. A small packed sheet holds the cases that went wrong on
// the 32 px grid: a tile touched from the shelf above, two tiles whose edges
// meet, two narrow tiles packed within one tile's width, a thin blade that
// must stay whole, and a loose shadow. Each tile is painted in its own
// colour; a cut must hold all of its tile's pixels and none of another's.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tiles.hpp"

namespace
{

namespace fs = std::filesystem;
using assetgen::Image;
using assetgen::Rect;
using assetgen::Rgba;

constexpr Rgba kAbove{200, 40, 40, 255}, kLeft{40, 200, 40, 255}, kRight{40, 40, 200, 255}, kNarrow1{200, 200, 40, 255},
    kNarrow2{40, 200, 200, 255}, kBlade{200, 40, 200, 255}, kJoint{128, 128, 128, 255};

bool same(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

void block(Image& img, int x0, int y0, int x1, int y1, Rgba c)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            img.set(x, y, c);
}

// Two shelves of 32 rows. Top shelf: a tile whose foot touches the tile
// below it, and a blade. Bottom shelf: two tiles joined by a grey stub,
// then two narrow ones joined the same way, the second with a shadow.
Image packed_sheet()
{
    Image img(96, 64);
    block(img, 2, 2, 27, 30, kAbove);
    block(img, 10, 31, 12, 31, kAbove);
    for (int i = 0; i < 28; ++i)
        block(img, 40 + i, 2 + i, 41 + i, 2 + i, kBlade);
    block(img, 0, 32, 28, 63, kLeft);
    block(img, 29, 40, 29, 41, kJoint);
    block(img, 30, 32, 61, 60, kRight);
    block(img, 64, 34, 77, 59, kNarrow1);
    block(img, 78, 45, 78, 46, kJoint);
    block(img, 79, 34, 92, 59, kNarrow2);
    block(img, 82, 61, 84, 62, kNarrow2); // its shadow
    return img;
}

std::map<std::string, int> colours(const Image& img)
{
    const std::map<std::string, Rgba> names{{"above", kAbove}, {"left", kLeft},     {"right", kRight}, {"narrow1", kNarrow1},
                                            {"narrow2", kNarrow2}, {"blade", kBlade}, {"joint", kJoint}};
    std::map<std::string, int> out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            for (const auto& [name, c] : names)
                if (img.get(x, y).a > 0 && same(img.get(x, y), c))
                    ++out[name];
    return out;
}

class TileCutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("tile_cut_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        sheet_ = packed_sheet();
        assetgen::save_png(sheet_, (dir_ / "packed.png").string());
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The pixels of each colour in the whole sheet.
    std::map<std::string, int> all() const { return colours(sheet_); }

    fs::path dir_;
    Image sheet_;
};

TEST_F(TileCutTest, FindsTheShelvesOfThePackedSheet)
{
    assetgen::TileLibrary tiles(dir_.string());
    EXPECT_EQ(tiles.shelves("packed"), (std::vector<int>{0, 32}));
}

TEST_F(TileCutTest, EachTileComesOutWholeAndAlone)
{
    assetgen::TileLibrary tiles(dir_.string());
    const auto total = all();
    struct Case
    {
        const char* what;
        int x, y;
        std::string own;
    };
    for (const Case& c : {Case{"tile under the shelf above", 14, 47, "left"}, Case{"tile touching it on the right", 46, 47, "right"},
                          Case{"tile touched from below", 14, 16, "above"}, Case{"first narrow tile", 70, 47, "narrow1"},
                          Case{"second narrow tile with its shadow", 85, 47, "narrow2"}, Case{"thin blade", 55, 16, "blade"}})
    {
        SCOPED_TRACE(c.what);
        Rect where{};
        const Image cut = tiles.tile_at("packed", c.x, c.y, &where);
        const auto got = colours(cut);
        EXPECT_EQ(got.count(c.own) ? got.at(c.own) : 0, total.at(c.own));
        for (const auto& [name, n] : got)
            if (name != c.own && name != "joint")
                ADD_FAILURE() << n << " pixels of the " << name << " tile";
        EXPECT_LE(where.w, 32);
    }
}

TEST_F(TileCutTest, NothingNearThePointGivesAnEmptyPicture)
{
    assetgen::TileLibrary tiles(dir_.string());
    EXPECT_EQ(tiles.tile_at("packed", 84, 14).width(), 0);
}

} // namespace
