/*
 * Turns small Lua tables into map chip, item chip, character chip, portrait, asset, sound and
 * music records and compares their fields, or the failure text, with what is expected. A snippet
 * goes through definition and then a database's static convert; the portrait order test instead
 * fills a PortraitDB by hand and asks it for neighbours. Two fixtures share that path: the first
 * works with a Lua state alone, the second also sets up the global Lua environment before file
 * references are resolved. An expected rectangle lists x, y, full width, height and the width of
 * one frame before its last value.
 */
#include <gtest/gtest.h>

#include "database/asset_db.hpp"
#include "database/chip_db.hpp"
#include "database/music_db.hpp"
#include "database/portrait_db.hpp"
#include "database/sound_db.hpp"
#include "database_helpers.hpp"
#include "app/filesystem.hpp"
#include "game/state/variables.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_api/game_host.hpp"

using namespace quarn;
using quarn::testing::failure_of;

namespace
{

struct PictureRecordsTest : quarn::testing::LuaStateTest
{
    PictureRecordsTest()
    {
        // GoogleTest builds a new fixture for each test, so the tile size is 48 before any
        // conversion runs. The chip sizes expected below are multiples of it.
        inf_tiles = 48;
    }

    // The same id goes to definition and to convert, so a failure text that starts with an id
    // shows the one the test passed.
    template <class DB>
    auto convert(const std::string& code, const std::string& id)
    {
        return DB::convert(definition(code, id), id);
    }
};
} // namespace

TEST_F(PictureRecordsTest, MapChips)
{
    const auto plain = convert<MapChipDB>("{ atlas = 1, source = { x = 96, y = 48 } }", "core.floor");
    EXPECT_EQ(plain.id, data::InstanceId{"core.floor"});
    EXPECT_EQ(plain.legacy_id, -1);
    EXPECT_EQ(plain.atlas, 1);
    EXPECT_EQ(plain.key, PictureKey{"core.map_chip#core.floor"});
    EXPECT_EQ(plain.rect, (Extent{96, 48, 48, 48, 48, 0}));
    EXPECT_EQ(plain.anime_frame, 0);
    EXPECT_FALSE(plain.is_feat);
    EXPECT_FALSE(plain.filepath);

    // Four frames make the rectangle 4 * 48 = 192 wide, and offset_bottom makes it 48 + 24 = 72
    // high. Coordinates follow a looser rule than the other numbers: the string "10" is read as 10
    // in source, while the string in kind2 leaves the default 0. Fractions round, so y = 2.5 gives
    // 3 and kind = 2.6 gives 3.
    const auto water = convert<MapChipDB>(R"({ legacy_id = 7, atlas = 2, source = { x = "10", y = 2.5 }, anime_frame = 4,
                        offset_bottom = 24, kind = 2.6, kind2 = "5", wall_kind = 2, is_feat = 1,
                        offset_top = 3, effect = 5 })", "core.water");
    EXPECT_EQ(water.legacy_id, 7);
    EXPECT_EQ(water.rect, (Extent{10, 3, 192, 72, 48, 0}));
    EXPECT_EQ(water.kind, 3);
    EXPECT_EQ(water.kind2, 0) << "a string counts as absent";
    EXPECT_EQ(water.wall_kind, 2);
    EXPECT_FALSE(water.is_feat) << "only true counts";
    EXPECT_EQ(water.offset_top, 3);
    EXPECT_EQ(water.effect, 5);

    // A negative frame count is kept in anime_frame, but the rectangle falls back to the width of
    // one frame, 48 and not -96. The y missing from source becomes 0.
    const auto backwards = convert<MapChipDB>("{ atlas = 0, source = { x = 1 }, anime_frame = -2 }", "core.b");
    EXPECT_EQ(backwards.anime_frame, -2);
    EXPECT_EQ(backwards.rect, (Extent{1, 0, 48, 48, 48, 0}));

    // An empty source table counts as present, so the failure here is about atlas.
    EXPECT_EQ(
        failure_of([&] { convert<MapChipDB>("{ source = {} }", "core.m"); }),
        "core.m: Expected required field \"atlas\"");
    EXPECT_EQ(
        failure_of([&] { convert<MapChipDB>("{ atlas = 1 }", "core.m"); }),
        "core.m: Expected required field \"source\"");
}

TEST_F(PictureRecordsTest, ItemAndCharacterChips)
{
    const auto item = convert<ItemChipDB>("{ legacy_id = 561, source = { x = 0, y = 816 } }", "core.tree");
    EXPECT_EQ(item.legacy_id, 561);
    EXPECT_EQ(item.rect, (Extent{0, 816, 48, 48, 48, 0}));
    EXPECT_EQ(item.chip.key, PictureKey{"core.item_chip#core.tree"});
    EXPECT_EQ(item.chip.offset_y, 0);
    EXPECT_EQ(item.chip.stack_height, 8);
    EXPECT_EQ(item.chip.shadow, 40);
    EXPECT_EQ(item.chip.animation, 0);

    // A tall chip is two tiles high, 2 * 48 = 96, and gets one tile added to its offset: 10 + 48 =
    // 58. Three animation frames give a width of 3 * 48 = 144. The explicit shadow of 0 must win
    // over the default of 40 seen above.
    const auto tall = convert<ItemChipDB>("{ tall = true, offset_y = 10, animation = 3, stack_height = 2, shadow = 0, source = {} }", "core.t");
    EXPECT_EQ(tall.legacy_id, -1);
    EXPECT_EQ(tall.rect, (Extent{0, 0, 144, 96, 48, 0}));
    EXPECT_EQ(tall.chip.offset_y, 58);
    EXPECT_EQ(tall.chip.stack_height, 2);
    EXPECT_EQ(tall.chip.shadow, 0);
    EXPECT_EQ(tall.chip.animation, 3);

    // Character chips default to an offset of 16, where item chips use 0. An explicit offset
    // replaces the 16 before the tall tile is added, so the giant below gets 4 + 48 = 52 and not
    // 68.
    const auto chara = convert<CharaChipDB>("{ legacy_id = 3, source = { x = 144 } }", "core.c");
    EXPECT_EQ(chara.rect, (Extent{144, 0, 48, 48, 48, 0}));
    EXPECT_EQ(chara.chip.key, PictureKey{"core.chara_chip#core.c"});
    EXPECT_EQ(chara.chip.offset_y, 16);
    const auto giant = convert<CharaChipDB>("{ tall = true, offset_y = 4, source = {} }", "core.g");
    EXPECT_EQ(giant.rect.height, 96);
    EXPECT_EQ(giant.chip.offset_y, 52);
}

TEST_F(PictureRecordsTest, PortraitsAndTheirOrder)
{
    const auto face = convert<_PortraitDBBase>("{ source = { x = 80, y = 112 } }", "core.man2");
    EXPECT_EQ(face.key, PictureKey{"core.portrait#core.man2"});
    EXPECT_EQ(face.rect, (Extent{80, 112, 80, 112, 80, 0}));
    // The size can be given in source, and the frame width follows the full width of 96. A string
    // height counts as absent, even if it holds digits, and leaves the default 112.
    const auto wide = convert<_PortraitDBBase>("{ source = { width = 96, height = \"7\" } }", "core.w");
    EXPECT_EQ(wide.rect, (Extent{0, 0, 96, 112, 96, 0}));

    PortraitDB db;
    // With no portraits there is no neighbour to give, so even a non-empty id yields an empty
    // string. Once the table is filled, an unknown id comes back unchanged instead.
    EXPECT_EQ(db.get_next_portrait("core.a"), "");
    EXPECT_EQ(db.get_previous_portrait(""), "");
    for (const char* id : {"core.man10", "core.man2", "core.man1"})
        db.storage.emplace(data::InstanceId{id}, PortraitData{});
    // The sorted table has to be built after the storage is filled, since the neighbours are
    // looked up in it. Digits sort by value: man1, man2, man10, where a plain text order would put
    // man10 before man2. Both directions wrap round at the ends.
    db.cache_sorted_portrait_table();
    EXPECT_EQ(db.get_next_portrait("core.man1"), "core.man2");
    EXPECT_EQ(db.get_next_portrait("core.man2"), "core.man10");
    EXPECT_EQ(db.get_next_portrait("core.man10"), "core.man1");
    EXPECT_EQ(db.get_previous_portrait("core.man1"), "core.man10");
    EXPECT_EQ(db.get_previous_portrait("core.man10"), "core.man2");
    EXPECT_EQ(db.get_next_portrait("core.nobody"), "core.nobody");
    EXPECT_EQ(db.get_next_portrait(""), "");

    // With one portrait the wrap leads back to the same id in both directions.
    PortraitDB single;
    single.storage.emplace(data::InstanceId{"core.only"}, PortraitData{});
    single.cache_sorted_portrait_table();
    EXPECT_EQ(single.get_next_portrait("core.only"), "core.only");
    EXPECT_EQ(single.get_previous_portrait("core.only"), "core.only");
}

TEST_F(PictureRecordsTest, Assets)
{
    const auto plain = convert<AssetDB>(R"({ source = "interface", x = 0, y = 0, width = 32, height = 16 })", "core.a");
    EXPECT_EQ(plain.window_id, 3);
    EXPECT_EQ(plain.count_x, 1);
    EXPECT_EQ(plain.count_y, 1);
    EXPECT_FALSE(plain.file);
    EXPECT_EQ(plain.load_type, AssetLoadType::none);

    // An unknown source name is no failure: "somewhere" falls back to window 3, the same as
    // "interface".
    const std::pair<const char*, int> sources[] = {
        {"item", 1}, {"map", 2}, {"interface", 3}, {"atx_background", 4}, {"character", 5}, {"book", 6}, {"background", 7},
        {"somewhere", 3}};
    for (const auto& [source, window] : sources)
    {
        const auto a = AssetDB::convert(
            definition(std::string{"{ source = \""} + source + "\", x = 1, y = 2, width = 3, height = 4 }"), "core.a");
        EXPECT_EQ(a.window_id, window) << source;
    }

    // Counts round to the nearest whole number, so 4.4 gives 4, and the string "2" leaves the
    // default of 1.
    const auto frames = convert<AssetDB>(R"({ source = "map", x = 1, y = 2, width = 3, height = 4, count_x = 4.4, count_y = "2",
                        load_type = "startup" })", "core.f");
    EXPECT_EQ(frames.count_x, 4);
    EXPECT_EQ(frames.count_y, 1);
    EXPECT_EQ(frames.load_type, AssetLoadType::startup);

    // Load types match by exact case. The enum failure names the value and the type but not the
    // record's id, unlike the failure for a missing field.
    EXPECT_EQ(
        failure_of([&] {
            convert<AssetDB>(R"({ source = "map", x = 1, y = 2, width = 3, height = 4, load_type = "Startup" })", "core.f");
        }),
        "Enum value Startup for AssetLoadType not found.");
    EXPECT_EQ(
        failure_of([&] { convert<AssetDB>(R"({ source = "map", x = 1, y = 2, width = 3 })", "core.f"); }),
        "core.f: Expected required field \"height\"");
}

TEST_F(PictureRecordsTest, SoundsAndMusicNeedTheirFile)
{
    EXPECT_EQ(
        failure_of([&] { convert<SoundDB>("{ volume = 3 }", "core.s"); }),
        "core.s: Expected required field \"file\"");
    // A number does not pass as a file name here; it is reported as a missing field. Picture
    // sources treat numbers differently, as the file tests below show.
    EXPECT_EQ(
        failure_of([&] { convert<MusicDB>("{ file = 12 }", "core.m"); }),
        "core.m: Expected required field \"file\"");
}

namespace
{
// File references need the mod manager of a Lua environment; "<_builtin_>"
// names the program folder.
struct PictureFilesTest : PictureRecordsTest
{
    // Runs once for the whole suite, so its tests share one environment. It must exist before a
    // conversion resolves a path.
    static void SetUpTestSuite()
    {
        lua::lua = std::make_unique<lua::LuaEnv>(quarn::lua::api::game_host());
    }
    static void TearDownTestSuite()
    {
        // The environment is a global, so it is released here and does not outlive the suite.
        lua::lua.reset();
    }
};
} // namespace

TEST_F(PictureFilesTest, PicturesFromFilesOfTheMod)
{
    // A picture with a file of its own starts at 0, 0. The tall flag still applies, giving 48 by
    // 96.
    const auto item = convert<ItemChipDB>(R"({ source = "<_builtin_>/graphic/item.bmp", tall = true })", "core.i");
    ASSERT_TRUE(item.filepath);
    EXPECT_EQ(*item.filepath, filesystem::dirs::exe() / "graphic" / "item.bmp");
    EXPECT_EQ(item.rect, (Extent{0, 0, 48, 96, 48, 0}));

    const auto face = convert<_PortraitDBBase>(R"({ source = "<_builtin_>/graphic/face1.bmp" })", "core.f");
    ASSERT_TRUE(face.filepath);
    EXPECT_EQ(face.rect, (Extent{0, 0, 80, 112, 80, 0})) << "a file keeps the portrait size";

    // Conversion itself checks that the picture exists, and the message carries the full resolved
    // path.
    const auto missing = filesystem::dirs::exe() / "graphic" / "missing.bmp";
    EXPECT_EQ(
        failure_of([&] { convert<MapChipDB>(R"({ atlas = 1, source = "<_builtin_>/graphic/missing.bmp" })", "core.m"); }),
        "core.m: Image file doesn't exist: " + lib::filesystem::to_u8string(missing));
    // A path that does not begin with a mod name in angle brackets is refused before any check for
    // the file, and the message has no id.
    EXPECT_EQ(
        failure_of([&] { convert<CharaChipDB>(R"({ source = "graphic/item.bmp" })", "core.c"); }),
        "Invalid filepath syntax: graphic/item.bmp");
    // A number is taken as the text Lua writes for it, not as a missing field.
    EXPECT_EQ(failure_of([&] { convert<_PortraitDBBase>("{ source = 5 }", "core.f"); }),
              "Invalid filepath syntax: 5");
    EXPECT_EQ(failure_of([&] { convert<MapChipDB>("{ atlas = 1, source = 2.5 }", "core.m"); }),
              "Invalid filepath syntax: 2.5");
}

TEST_F(PictureFilesTest, SoundsAndMusicFromFilesOfTheMod)
{
    const auto sound = convert<SoundDB>(R"({ file = "<_builtin_>/sound/get1.wav" })", "core.get1");
    EXPECT_EQ(sound.legacy_id, -1);
    EXPECT_EQ(sound.volume, 128);
    EXPECT_EQ(sound.file, filesystem::dirs::exe() / "sound" / "get1.wav");
    // A volume of 64.5 rounds up to 65, while the string "9" is ignored and leaves the default of
    // 128.
    EXPECT_EQ(convert<SoundDB>(R"({ file = "<_builtin_>/sound/get1.wav", volume = 64.5 })", "core.s").volume, 65);
    EXPECT_EQ(convert<SoundDB>(R"({ file = "<_builtin_>/sound/get1.wav", volume = "9" })", "core.s").volume, 128);
    EXPECT_EQ(
        convert<MusicDB>(R"({ file = "<_builtin_>/sound/mcTown1.ogg", legacy_id = 51 })", "core.mcTown1").legacy_id,
        51);

    const auto gone = lib::filesystem::to_u8string(filesystem::dirs::exe() / "sound" / "gone.ogg");
    EXPECT_EQ(
        failure_of([&] { convert<MusicDB>(R"({ file = "<_builtin_>/sound/gone.ogg" })", "core.m"); }),
        "core.m: Music file doesn't exist: " + gone);
    EXPECT_EQ(
        failure_of([&] { convert<SoundDB>(R"({ file = "<_builtin_>/sound/gone.ogg" })", "core.s"); }),
        "core.s: Sound file doesn't exist: " + gone);
}

TEST_F(PictureFilesTest, AnAssetFileNeedNotExistYet)
{
    // Unlike pictures, sounds and music, an asset stores its resolved path without asking whether
    // the file is there.
    const auto asset = convert<AssetDB>(
        R"({ source = "background", x = 0, y = 0, width = 1, height = 1, file = "<_builtin_>/graphic/later.bmp" })",
        "core.later");
    ASSERT_TRUE(asset.file);
    EXPECT_EQ(*asset.file, filesystem::dirs::exe() / "graphic" / "later.bmp");
    EXPECT_EQ(asset.window_id, 7);
}
