#include <gtest/gtest.h>
#include <algorithm>
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/chip_data.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/state/variables.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <regex>
#include <set>

#include <boost/filesystem/operations.hpp>

#include "database_helpers.hpp"
#include "draw/core_mod_support.hpp"
#include "app/filesystem.hpp"
#include "game/audio/audio.hpp"
#include "ui/draw_asset.hpp"
#include "media/hsp.hpp"
#include "media/media_support.hpp"
#include "game/screen/map_view.hpp"
#include "game/mef/mef.hpp"

// The core mod's chip, portrait, asset, sound and music records through the
// real data initialisation: everything converts, every picture is filed
// within the ten picture pages, assets resolve by their ids without the
// "core." prefix, and every sound, track and asset that the code names
// exists.

using namespace quarn;
namespace hsp = quarn::snail::hsp;
using PageType = PicLoader::PageType;

namespace
{
struct CorePicturesTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        quarn_test::open_test_window();
        quarn_test::load_core_mod_data();
    }

    static void TearDownTestSuite()
    {
        quarn_test::forget_core_mod_pictures();
        lua::lua.reset();
        hsp::gsel(0);
    }
};

// The string literals "core.<name>" that the lines of `file` hold where
// `context` matches them.
std::set<std::string> literals_in(const std::filesystem::path& file, const std::regex& context)
{
    std::set<std::string> found;
    quarn::testing::for_each_code_line(file, [&](const std::string& line) {
        for (std::sregex_iterator it{line.begin(), line.end(), context}, end; it != end; ++it)
            found.insert((*it)[1]);
    });
    return found;
}

std::filesystem::path source(const char* relative)
{
    return std::filesystem::path{QUARN_SOURCE_DIR} / relative;
}
} // namespace

TEST_F(CorePicturesTest, EveryRecordConverts)
{
    EXPECT_TRUE(the_sound_db.errors.empty()) << the_sound_db.errors.begin()->second;
    EXPECT_TRUE(the_music_db.errors.empty()) << the_music_db.errors.begin()->second;
    EXPECT_TRUE(the_portrait_db.errors.empty()) << the_portrait_db.errors.begin()->second;
    EXPECT_TRUE(the_asset_db.errors.empty()) << the_asset_db.errors.begin()->second;
    EXPECT_GE(the_sound_db.storage.size(), 100u);
    EXPECT_GE(the_music_db.storage.size(), 20u);
    EXPECT_EQ(the_portrait_db.sorted_portrait_table.size(), 128u);
    for (const auto& [id, sound] : the_sound_db.storage)
        EXPECT_TRUE(boost::filesystem::exists(sound.file)) << id;
    for (const auto& [id, music] : the_music_db.storage)
        EXPECT_TRUE(boost::filesystem::exists(music.file)) << id;

    // The fixed channels and the ambience channels have their sounds.
    for (int legacy_id : {0, 1, 2, 3, 4, 5, 6})
        EXPECT_TRUE(the_sound_db[legacy_id]) << legacy_id;
    EXPECT_EQ(the_sound_db.ensure(78).id, data::InstanceId{"core.bg_sea"});
    EXPECT_EQ(the_sound_db.ensure(79).id, data::InstanceId{"core.bg_town"});
    EXPECT_EQ(the_sound_db.ensure(80).id, data::InstanceId{"core.bg_fire"});
}

TEST_F(CorePicturesTest, EveryPictureIsFiledWithinTheTenPages)
{
    int item_chips_found = 0;
    for (std::size_t n = 0; n < item_chips.size(); ++n)
    {
        if (item_chips[n].key.empty())
            continue;
        const auto e = draw_get_rect_item(static_cast<int>(n));
        ASSERT_TRUE(e) << "item chip " << n;
        EXPECT_GT(e->width, 0);
        ++item_chips_found;
    }
    EXPECT_GT(item_chips_found, 700);
    EXPECT_EQ(draw_get_rect_item(561)->height, 96) << "a tall tree";

    int chara_chips_found = 0;
    for (std::size_t n = 0; n < chara_chips.size(); ++n)
    {
        if (chara_chips[n].key.empty())
            continue;
        ASSERT_TRUE(draw_get_rect_chara(static_cast<int>(n))) << "character chip " << n;
        ++chara_chips_found;
    }
    EXPECT_GT(chara_chips_found, 800);

    for (const auto& id : the_portrait_db.sorted_portrait_table)
    {
        const auto e = draw_get_rect_portrait(id);
        ASSERT_TRUE(e) << id;
        EXPECT_EQ(e->width, 80);
        EXPECT_EQ(e->height, 112);
    }
    EXPECT_TRUE(draw_get_rect_portrait("core.man1"));
    EXPECT_TRUE(draw_get_rect_portrait("core.woman32"));

    for (int atlas = 0; atlas <= 2; ++atlas)
        for (const auto& [number, chip] : chip_data.at(atlas))
        {
            ASSERT_FALSE(chip.key.empty()) << "atlas " << atlas << " chip " << number;
            ASSERT_TRUE(draw_get_rect(chip.key)) << chip.key;
        }

    const auto& pages = loader.buffers();
    EXPECT_LE(pages.size(), 10u);
    for (const auto& page : pages)
        EXPECT_LT(page.buffer, TintedBuffers::first_buffer);
    for (const auto type : {PageType::map, PageType::feat})
        for (const int page : loader.get_buffers_of_type(type))
        {
            ASSERT_TRUE(tinted_buffers.tinted_buffer_of(page));
            EXPECT_LT(*tinted_buffers.tinted_buffer_of(page), pcpic_buffer(0));
        }
}

TEST_F(CorePicturesTest, AssetsLoadAtStartAndResolveByTheirIds)
{
    EXPECT_EQ(hsp::detail::tex_buffers.at(3).width, 1024);
    EXPECT_EQ(hsp::detail::tex_buffers.at(3).height, 1296);
    EXPECT_EQ(hsp::detail::tex_buffers.at(5).height, 1392);
    const auto& window = get_image_info("window");
    EXPECT_EQ(window.window_id, 3);
    EXPECT_GT(quarn_test::read_buffer(3).at(window.x + 4, window.y + 4).a, 0) << "the picture is drawn";

    for (const auto& [id, asset] : the_asset_db.storage)
    {
        EXPECT_EQ(&get_image_info(id.get().substr(5)), &asset) << id;
        EXPECT_GE(asset.window_id, 1) << id;
        EXPECT_LE(asset.window_id, 7) << id;
        if (asset.file)
        {
            EXPECT_TRUE(boost::filesystem::exists(*asset.file)) << id;
        }
    }
}

// The map view's darkness takes its pieces from three sheets by column and
// row; a piece outside its sheet's grid copies whatever lies beside the
// sheet on the interface picture (the enchantment marks once showed on the
// walls). Every piece that a pattern, a cell in view or a cell out of view
// names lies inside its sheet, and the sheets of the interface picture lie
// inside it without covering one another.
TEST_F(CorePicturesTest, EveryShadowPieceLiesInsideItsSheet)
{
    const auto& shadow = get_image_info("shadow");
    const auto& deco = get_image_info("shadow_deco");
    const auto& edges = get_image_info("shadow_edges");
    const auto piece_fits = [&](const shadow_pieces::Piece& p) {
        return p.column >= 0 && p.row >= 0 && p.column + p.columns <= shadow.count_x &&
            p.row + p.rows <= shadow.count_y && p.dx + p.columns * 24 <= 48 && p.dy + p.rows * 24 <= 48;
    };
    const auto check_pattern = [&](int number, int value) {
        const auto& pieces = shadow_pieces::pattern(number);
        EXPECT_FALSE(pieces.empty()) << "value " << value << " names pattern " << number << ", which draws nothing";
        for (const auto& p : pieces)
            EXPECT_TRUE(piece_fits(p)) << "pattern " << number << " piece (" << p.column << ", " << p.row << ", "
                                       << p.columns << ", " << p.rows << ") of the " << shadow.count_x << " x "
                                       << shadow.count_y << " sheet";
    };
    EXPECT_EQ(shadow.width, 24);
    for (int value = 1; value < 256; ++value)
    {
        const auto d = shadow_pieces::deco(value);
        if (d.column >= 0)
        {
            EXPECT_LT(d.column, deco.count_x) << value;
            EXPECT_LT(d.second, deco.count_y) << value;
        }
        else if (d.second != -1)
        {
            check_pattern(d.second, value);
        }
        if (d.extra != 0)
            check_pattern(d.extra, value);
    }
    // Each shape of a cell out of view is a frame of its own.
    std::set<int> shapes;
    for (int value = 1000; value < 1256; ++value)
        shapes.insert(shadow_pieces::edge_piece(value));
    EXPECT_EQ(*shapes.rbegin() + 1, edges.count_x);
    EXPECT_EQ(edges.count_y, 1);

    // The marks over cells: a footprint takes its kind's first frame and
    // its variant (0 or 1), a ripple or splash its first frame and the
    // turns it has left (3 at most); a frame past the strip showed a round
    // glow on every cell the player walked over on the world map.
    initialize_mef();
    const auto& marks = get_image_info("mef_subref");
    for (std::size_t kind = 1; kind <= 5; ++kind)
    {
        const int last = mefsubref(0, kind) + (mefsubref(2, kind) == 1 ? 1 : 3);
        EXPECT_LT(last, marks.count_x) << "map effect mark " << kind;
    }

    const auto& sheet = get_image_info("interface");
    struct Area
    {
        std::string id;
        int x, y, w, h;
    };
    std::vector<Area> areas;
    for (const auto& [id, a] : the_asset_db.storage)
        if (a.window_id == 3 && &a != &sheet)
            areas.push_back({id.get(), a.x, a.y, a.width * a.count_x, a.height * a.count_y});
    for (std::size_t i = 0; i < areas.size(); ++i)
    {
        const auto& a = areas[i];
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= sheet.width && a.y + a.h <= sheet.height)
            << a.id << " leaves the " << sheet.width << " x " << sheet.height << " interface picture";
        for (std::size_t j = i + 1; j < areas.size(); ++j)
        {
            const auto& b = areas[j];
            EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
                << a.id << " and " << b.id << " cover one another";
        }
    }
}

// The asset tool draws each picture where its data file says; the mod's
// records must name the same rectangles and grids.
TEST_F(CorePicturesTest, TheAssetToolDrawsEveryAssetWhereItsRecordLies)
{
    std::ifstream in{source("tools/assetgen/data/assets.txt")};
    ASSERT_TRUE(in) << "tools/assetgen/data/assets.txt";
    int compared = 0;
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream words{line};
        std::string kind, id, style;
        int x = 0, y = 0, w = 0, h = 0;
        if (!(words >> kind >> id >> x >> y >> w >> h >> style) || kind != "asset")
            continue;
        int count_x = 1, count_y = 1;
        for (std::string option; words >> option;)
        {
            if (option.rfind("count_x=", 0) == 0)
                count_x = std::stoi(option.substr(8));
            if (option.rfind("count_y=", 0) == 0)
                count_y = std::stoi(option.substr(8));
        }
        const auto* record = the_asset_db[data::InstanceId{"core." + id}];
        if (!record)
            continue;
        ++compared;
        EXPECT_EQ((std::vector{record->x, record->y, record->width, record->height, record->count_x, record->count_y}),
                  (std::vector{x, y, w, h, count_x, count_y}))
            << id;
    }
    EXPECT_GT(compared, 50);
}

TEST_F(CorePicturesTest, TheFloorsOfTheTilesetsAreNotDryGround)
{
    // A step onto dry ground is told in the message window: on the room
    // and tunnel floors of a dungeon it would be told at every step.
    const auto& atlas = chip_data.at(1);
    for (const int tileset : {0, 1, 2, 3, 6, 8, 9, 10, 12})
    {
        map_tileset(tileset);
        for (auto* family : {&tile_room, &tile_tunnel})
            for (int k = 0; k < std::max((*family)(1), 1); ++k)
            {
                const auto chip = atlas.find((*family)(0) + k);
                if (chip != atlas.end())
                    EXPECT_NE(chip->second.kind, 1) << "tileset " << tileset << " chip " << chip->first;
            }
    }
    EXPECT_EQ(atlas.at(39).kind, 1);
}

TEST_F(CorePicturesTest, AClosedDoorStopsSightUntilItIsOpened)
{
    // Seen in play: a room behind a closed door lay open to view. The door
    // of every tileset, in a row of three cells on a dungeon's atlas.
    map_data.clear();
    map_data.atlas_number = 1;
    map_data.width = 3;
    map_data.height = 1;
    cell_data.init(3, 1);
    for (const int tileset : {0, 1, 2, 3, 6, 8, 9, 10, 12})
    {
        SCOPED_TRACE(tileset);
        map_tileset(tileset);
        for (int x = 0; x < 3; ++x)
            cell_data.at(x, 0).chip = tile_room(0);
        cell_featset(1, 0, tile_doorclosed, 21, 0, 0);
        EXPECT_FALSE(fov_los({0, 0}, {2, 0}));
        cell_check(1, 0);
        EXPECT_EQ(cellaccess, 0);
        EXPECT_EQ(cellfeat, 21) << "a step into it opens it";
        cell_featset(1, 0, tile_dooropen, 20, 0, 0);
        EXPECT_TRUE(fov_los({0, 0}, {2, 0}));
        cell_check(1, 0);
        EXPECT_EQ(cellaccess, 1);
    }
    cell_data.init(0, 0);
    map_data.clear();
}

TEST_F(CorePicturesTest, TheHudBarHasTheRowsTheHudCopiesFromItsBottom)
{
    // The HUD copies the lowest 16 rows of its bar, counted modulo the
    // picture's height: a bar 16 rows high would leave the strip black
    // under the map's name.
    const auto& bar = get_image_info("hud_bar");
    EXPECT_GT(bar.height, 16);
    const auto pixel = quarn_test::read_buffer(3).at(bar.x + 8, bar.y + bar.height - 8);
    EXPECT_GT(pixel.a, 0);
    EXPECT_GT(pixel.r + pixel.g + pixel.b, 3 * 128) << "black text is drawn on the bar";
}

TEST_F(CorePicturesTest, EverySoundTrackAndAssetTheCodeNamesExists)
{
    // Every "core." text of the sound choice is a sound or, beginning with
    // "core.mc", a track; elsewhere sounds and tracks are named in the calls
    // that play them.
    const std::regex any_id{R"re("(core\.[A-Za-z0-9_]+)")re"};
    const std::regex played{R"re(\b(?:snd|snd_at|play_music)\(\s*"(core\.[A-Za-z0-9_]+)")re"};
    std::set<std::string> ids = literals_in(source("src/game/audio/audio.cpp"), any_id);
    std::set<std::string> assets;
    const std::regex drawn{
        R"re(\b(?:asset_load|get_image_info|draw|draw_centered|draw_indexed(?:_rotated|_region)?|draw_region(?:_centered|_rotated)?|draw_bar(?:_vert)?|draw_rotated|draw_bg|asset_copy_from)\((?:[^"()]*,\s*)?"([a-z][a-z0-9_]*)")re"};
    for (const auto& file : quarn::testing::source_files())
    {
        ids.merge(literals_in(file, played));
        assets.merge(literals_in(file, drawn));
    }
    EXPECT_GT(ids.size(), 40u);
    for (const auto& id : ids)
    {
        if (id.rfind("core.mc", 0) == 0)
            EXPECT_TRUE(the_music_db[data::InstanceId{id}]) << id;
        else
            EXPECT_TRUE(the_sound_db[data::InstanceId{id}]) << id;
    }
    EXPECT_TRUE(assets.count("map"));
    for (const auto& id : assets)
        EXPECT_NO_THROW(get_image_info(id)) << id;
}

TEST_F(CorePicturesTest, TheEffectAnimationsFindTheirPicturesAndSounds)
{
    for (const char* id : {"failure_to_cast_effect", "swarm_effect", "breaking_effect", "anim_slash",
                           "anim_bash"})
        EXPECT_NO_THROW(get_image_info(id)) << id;
    for (const char* id :
         {"core.fizzle", "core.heal1", "core.curse1", "core.atk1", "core.atk_elec", "core.breath1",
          "core.ball1", "core.bolt1", "core.arrow1", "core.bow1", "core.laser1", "core.gun1",
          "core.throw1", "core.atk_fire", "core.offer1", "core.enc2", "core.enc"})
        EXPECT_TRUE(the_sound_db[data::InstanceId{id}]) << id;
    // The element sounds that close bolts, balls, breaths and element shots.
    for (int element = 50; element <= 63; ++element)
        if (const auto sound = sound_id_for_element(element))
        {
            EXPECT_TRUE(the_sound_db[data::InstanceId{*sound}]) << element;
        }
    // The sheets of the kinds, of the character effects the game plays
    // and of the element bursts of deaths.
    std::vector<int> sheets = {5, 6, 7, 12, 13, 16, 17, 28, 8, 10, 11, 14, 15};
    for (int n = 18; n <= 27; ++n)
        sheets.push_back(n);
    for (const int n : sheets)
    {
        const auto file = filesystem::dirs::graphic() / ("anime" + std::to_string(n) + ".bmp");
        EXPECT_TRUE(boost::filesystem::exists(file)) << file.string();
    }
}

// Start-up prepares no map: the map chip table and its picture pages are
// made when the table is first read, from the definitions of the last data
// initialisation, and made again after the next one.
TEST(CoreMapChipTable, IsBuiltAtItsFirstReadAndAgainAfterTheNextInitialisation)
{
    quarn_test::open_test_window();
    quarn_test::load_core_mod_data();
    EXPECT_TRUE(chip_data.has_pending_build());
    EXPECT_TRUE(loader.get_buffers_of_type(PageType::map).empty());
    EXPECT_TRUE(loader.get_buffers_of_type(PageType::feat).empty());
    // The item and character chips are filed at once.
    EXPECT_TRUE(draw_get_rect_item(561));

    // Any reader builds it: here the current map's atlas through a chip.
    map_data.atlas_number = 1;
    EXPECT_EQ(chip_data[39].kind, 1);
    EXPECT_FALSE(chip_data.has_pending_build());
    const auto map_pages = loader.get_buffers_of_type(PageType::map);
    ASSERT_FALSE(map_pages.empty());
    const auto key = chip_data.at(1).at(39).key;
    const auto rect = draw_get_rect(key);
    ASSERT_TRUE(rect) << key;
    EXPECT_TRUE(tinted_buffers.tinted_buffer_of(map_pages.front()));

    // A new initialisation (a change of mods) waits for the next read, and
    // files the pictures where they were.
    draw_clear_loaded_chips();
    quarn::data::initialize(lua::lua->get_data_manager().get_data_table());
    EXPECT_TRUE(chip_data.has_pending_build());
    EXPECT_TRUE(chip_data.has_atlas(1));
    EXPECT_FALSE(chip_data.has_pending_build());
    EXPECT_EQ(loader.get_buffers_of_type(PageType::map), map_pages);
    EXPECT_EQ(draw_get_rect(key)->buffer, rect->buffer);
    EXPECT_EQ(draw_get_rect(key)->x, rect->x);
    EXPECT_EQ(draw_get_rect(key)->y, rect->y);

    quarn_test::forget_core_mod_pictures();
    map_data.clear();
    lua::lua.reset();
    hsp::gsel(0);
}
