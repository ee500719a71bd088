#include <gtest/gtest.h>

#include "database/asset_db.hpp"
#include "database/chip_db.hpp"
#include "draw_support.hpp"
#include "game/map/chip_data.hpp"
#include "game/draw/draw.hpp"
#include "ui/draw_pic_loader.hpp"
#include "game/map/map_data.hpp"
#include "game/draw/draw_tinted_buffers.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "media/hsp.hpp"

using quarn::Extent;
using quarn::MapChip;
using quarn::snail::Color;
namespace hsp = quarn::snail::hsp;

namespace
{
constexpr Color white{255, 255, 255, 255};

struct Darkness
{
    bool outdoors;
    int hour;
    int weather;
    int area;
    int darkness;
};

// Map chips of atlas 1 with pictures of their own: 5 a white floor, 6 a
// white feature, 7 four frames (red, green, blue, yellow).
class MapChipsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        quarn_test::open_test_window();
        quarn::inf_tiles = 48;
        quarn_test::write_bmp(dir / "white.bmp", 48, 48, white);
        quarn_test::write_bmp(dir / "frames.bmp", 192, 48, [](int x, int) {
            const Color colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
            return colours[x / 48];
        });
        add(5, dir / "white.bmp", false, 0);
        add(6, dir / "white.bmp", true, 0);
        add(7, dir / "frames.bmp", false, 4);
        quarn::the_asset_db.storage.emplace(
            quarn::data::InstanceId{"core.map"}, quarn::AssetData{quarn::data::InstanceId{"core.map"}, 2});
        quarn::map_data.clear();
        header.atlas_number = 1;
        quarn::game_data = quarn::GameData{};
        quarn::draw_clear_loaded_chips();
        quarn::initialize_map_chips(db);
    }

    void TearDown() override
    {
        quarn::draw_clear_loaded_chips();
        quarn::tinted_buffers.clear();
        quarn::the_asset_db.storage.clear();
        quarn::map_data.clear();
        quarn::chip_data = quarn::ChipData{};
        quarn::game_data = quarn::GameData{};
        hsp::gsel(0);
    }

    void add(int legacy_id, const boost::filesystem::path& file, bool feat, int frames)
    {
        const quarn::data::InstanceId id{"core.chip" + std::to_string(legacy_id)};
        MapChip chip;
        chip.id = id;
        chip.legacy_id = legacy_id;
        chip.atlas = 1;
        chip.key = quarn::PictureKey{"core.map_chip#" + id.get()};
        chip.rect = Extent{0, 0, frames > 0 ? 48 * frames : 48, 48, 48, 0};
        chip.filepath = file;
        chip.is_feat = feat;
        chip.anime_frame = frames;
        db.storage.emplace(id, chip);
    }

    Color tile_colour(int chip, int frame = 0)
    {
        hsp::gsel(0);
        hsp::boxf({0, 0, 0, 0});
        hsp::gmode(0, 255);
        quarn::draw_map_tile(chip, 100, 100, frame);
        hsp::gmode(2, 255);
        return quarn_test::read_buffer(0).at(124, 124);
    }

    quarn_test::TempDir dir;
    quarn::MapChipDB db;
    // The current map's header, which the chips and the light read.
    quarn::MapData& header = quarn::map_data;
};
} // namespace

TEST(MapDarkness, ByHourWeatherAndArea)
{
    const Darkness table[] = {
        {true, 17, 0, 0, 0},   {true, 2, 0, 0, 110}, {false, 2, 4, 33, 5}, {true, 12, 4, 0, 65},
        {true, 20, 0, 33, 95}, {true, 21, 0, 0, 80}, {true, 23, 3, 0, 100}, {true, 4, 3, 0, 40},
        {true, 13, 0, 0, 1},   {true, 6, 0, 33, 45}, {true, 16, 0, 33, 1},
        // The hour the hourly tick reads while a new day begins: midnight.
        // It was lit as by day (5) for the first hour of every night.
        {true, 24, 0, 0, 110}, {true, 24, 0, 33, 145},
    };
    for (const auto& row : table)
        EXPECT_EQ(quarn::map_darkness(row.outdoors, row.hour, row.weather, row.area), row.darkness)
            << row.outdoors << " " << row.hour << " " << row.weather << " " << row.area;
}

TEST_F(MapChipsTest, TilesAreDrawnUnderTheLightOfTheHour)
{
    header.indoors_flag = 2;
    quarn::game_data.date.hour = 2;
    quarn::draw_prepare_map_chips();
    EXPECT_TRUE(quarn_test::same_colour(tile_colour(5), {145, 145, 145, 255}));
    // Features stay a little brighter: the untinted page at alpha 30 over
    // the dark copy.
    const auto feat = tile_colour(6);
    EXPECT_NEAR(feat.r, 145 + (255 - 145) * 30 / 255, 2);

    // The hourly tick tints the map while the hour reads 24, before the new
    // day carries it: the light of midnight.
    quarn::game_data.date.hour = 24;
    quarn::draw_prepare_map_chips();
    EXPECT_TRUE(quarn_test::same_colour(tile_colour(5), {145, 145, 145, 255}));

    // The light changes with the hour; a second darkening replaces the
    // first instead of blending over it.
    quarn::game_data.date.hour = 17;
    quarn::draw_prepare_map_chips();
    EXPECT_TRUE(quarn_test::same_colour(tile_colour(5), white));
    EXPECT_TRUE(quarn_test::same_colour(tile_colour(6), white));

    quarn::game_data.date.hour = 12;
    quarn::game_data.weather = 4;
    quarn::draw_prepare_map_chips();
    EXPECT_TRUE(quarn_test::same_colour(tile_colour(5), {190, 190, 190, 255}));

    header.indoors_flag = 1;
    quarn::draw_prepare_map_chips();
    EXPECT_TRUE(quarn_test::same_colour(tile_colour(5), {250, 250, 250, 255}));
    EXPECT_EQ(hsp::ginfo(3), 0);
}

TEST_F(MapChipsTest, ACopyIsLitAgainOnlyWhenTheLightOrThePixelsChanged)
{
    header.indoors_flag = 2;
    quarn::game_data.date.hour = 2;
    quarn::draw_prepare_map_chips();
    const auto floor_page = quarn::loader.find(quarn::PictureKey{"core.map_chip#core.chip5"})->buffer;
    const auto feat_page = quarn::loader.find(quarn::PictureKey{"core.map_chip#core.chip6"})->buffer;
    const auto floor_copy = *quarn::tinted_buffers.tinted_buffer_of(floor_page);
    const auto feat_copy = *quarn::tinted_buffers.tinted_buffer_of(feat_page);
    const auto floor_stamp = hsp::write_stamp(floor_copy);
    const auto feat_stamp = hsp::write_stamp(feat_copy);
    const auto feat = tile_colour(6);

    // The same light again (another map entered at the same hour): the
    // copies are not drawn again, and the tiles look the same.
    quarn::draw_prepare_map_chips();
    EXPECT_EQ(hsp::write_stamp(floor_copy), floor_stamp);
    EXPECT_EQ(hsp::write_stamp(feat_copy), feat_stamp);
    EXPECT_TRUE(quarn_test::same_colour(tile_colour(5), {145, 145, 145, 255}));
    EXPECT_TRUE(quarn_test::same_colour(tile_colour(6), feat));

    // A page drawn into since: its copy follows the new pixels.
    const Extent chip = *quarn::loader.find(quarn::PictureKey{"core.map_chip#core.chip5"});
    hsp::gsel(floor_page);
    hsp::boxf(chip.x, chip.y, 48, 48, {255, 0, 0, 255});
    hsp::gsel(0);
    quarn::draw_prepare_map_chips();
    EXPECT_TRUE(quarn_test::same_colour(tile_colour(5), {145, 0, 0, 255}));

    // A copy drawn over by something else is lit again from its page.
    hsp::gsel(feat_copy);
    hsp::gmode(0, 255);
    hsp::boxf({0, 0, 255, 255});
    hsp::gsel(0);
    quarn::draw_prepare_map_chips();
    EXPECT_TRUE(quarn_test::same_colour(tile_colour(6), feat));
    EXPECT_EQ(hsp::ginfo(3), 0);
}

TEST_F(MapChipsTest, TheMapSheetIsPutIntoItsBufferAgainOnlyWhenItsPixelsMayHaveChanged)
{
    const auto sheet_file = dir / "sheet.bmp";
    quarn_test::write_bmp(sheet_file, 16, 16, Color{0, 200, 0, 255});
    auto& sheet = quarn::the_asset_db.storage.at(quarn::data::InstanceId{"core.map"});
    sheet.width = 16;
    sheet.height = 16;
    sheet.file = sheet_file;
    hsp::buffer(2, 32, 32);
    hsp::gsel(0);
    const auto sheet_pixel = [] { return quarn_test::read_buffer(2).at(8, 8); };

    // Reading the buffer selects it, which counts as drawing into it: the
    // pixels are read once the stamps are compared.
    quarn::draw_prepare_map_chips();
    const auto stamp = hsp::write_stamp(2);
    // Another map entered: the sheet is still there, nothing is put.
    quarn::draw_prepare_map_chips();
    EXPECT_EQ(hsp::write_stamp(2), stamp);
    EXPECT_EQ(hsp::ginfo(3), 0);
    EXPECT_EQ(sheet_pixel(), (Color{0, 200, 0, 255}));

    // Drawn over (the title's backgrounds use the buffer): put again.
    hsp::gsel(2);
    hsp::boxf(0, 0, 32, 32, {255, 0, 0, 255});
    hsp::gsel(0);
    quarn::draw_prepare_map_chips();
    EXPECT_EQ(sheet_pixel(), (Color{0, 200, 0, 255}));

    // The file written anew (same size): read and put again.
    const auto written = boost::filesystem::last_write_time(sheet_file);
    quarn_test::write_bmp(sheet_file, 16, 16, Color{0, 0, 200, 255});
    boost::filesystem::last_write_time(sheet_file, written + 2);
    quarn::draw_prepare_map_chips();
    EXPECT_EQ(sheet_pixel(), (Color{0, 0, 200, 255}));
    EXPECT_EQ(hsp::ginfo(3), 0);
}

TEST_F(MapChipsTest, AnimatedChipsDrawTheirFrame)
{
    quarn::draw_prepare_map_chips();
    EXPECT_TRUE(quarn_test::same_colour(tile_colour(7, 0), {250, 0, 0, 255}));
    EXPECT_TRUE(quarn_test::same_colour(tile_colour(7, 3), {250, 250, 0, 255}));
}

TEST_F(MapChipsTest, RecordsFillTheTableOfTheirAtlas)
{
    EXPECT_EQ(quarn::chip_data.at(1).at(5).key, quarn::PictureKey{"core.map_chip#core.chip5"});
    EXPECT_EQ(quarn::chip_data[7].anime_frame, 4);
    // Unfilled entries have no picture and draw nothing.
    EXPECT_TRUE(quarn::chip_data.at(0).at(5).key.empty());
    EXPECT_FALSE(quarn::draw_get_rect(quarn::PictureKey{}));
    header.atlas_number = 0;
    hsp::gsel(0);
    hsp::boxf({0, 0, 0, 0});
    quarn::draw_map_tile(5, 100, 100);
    EXPECT_EQ(quarn_test::opaque_bounds(quarn_test::read_buffer(0)).width, 0);
    header.atlas_number = 1;
    EXPECT_THROW(quarn::chip_data[825], std::out_of_range);
    header.atlas_number = 9;
    EXPECT_THROW(quarn::chip_data[5], std::out_of_range);

    // A copy is reserved for every map page, then every feature page.
    const auto map_pages = quarn::loader.get_buffers_of_type(quarn::PicLoader::PageType::map);
    const auto feat_pages = quarn::loader.get_buffers_of_type(quarn::PicLoader::PageType::feat);
    ASSERT_FALSE(map_pages.empty());
    ASSERT_FALSE(feat_pages.empty());
    EXPECT_EQ(quarn::tinted_buffers.tinted_buffer_of(map_pages[0]), 30);
    EXPECT_EQ(
        quarn::tinted_buffers.tinted_buffer_of(feat_pages[0]), 30 + static_cast<int>(map_pages.size()));
}

TEST_F(MapChipsTest, ChipsWithoutANumberOrATableAreLeftOutOfTheTables)
{
    quarn::MapChipDB odd;
    MapChip unnumbered;
    unnumbered.id = quarn::data::InstanceId{"core.unnumbered"};
    unnumbered.legacy_id = -1;
    unnumbered.atlas = 1;
    unnumbered.key = quarn::PictureKey{"core.map_chip#core.unnumbered"};
    unnumbered.rect = Extent{0, 0, 48, 48, 48, 0};
    unnumbered.filepath = dir / "white.bmp";
    odd.storage.emplace(unnumbered.id, unnumbered);
    MapChip elsewhere = unnumbered;
    elsewhere.id = quarn::data::InstanceId{"core.elsewhere"};
    elsewhere.key = quarn::PictureKey{"core.map_chip#core.elsewhere"};
    elsewhere.legacy_id = 3;
    elsewhere.atlas = 9;
    odd.storage.emplace(elsewhere.id, elsewhere);

    quarn::draw_clear_loaded_chips();
    EXPECT_NO_THROW(quarn::initialize_map_chips(odd));
    EXPECT_TRUE(quarn::draw_get_rect(unnumbered.key)) << "its picture is still loaded";
    EXPECT_FALSE(quarn::draw_get_rect(elsewhere.key));
    EXPECT_FALSE(quarn::chip_data.has_atlas(9));
}
