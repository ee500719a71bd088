// The asset tool's reviewed picture table (tools/assetgen/data/pictures.txt)
// names, for every kind of the core mod, the cell its picture is drawn in
// and the tile of the tile package that shows it; map chips take lines that
// cover a range of chips. These tests load the real core mod and check that
// no kind, class figure or map chip is left out (one without an entry would
// show whatever the sheet's spare cell holds) and that every entry points
// inside its sheet and its tile atlas.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/character_db.hpp"
#include "database/class_db.hpp"
#include "database/item_db.hpp"
#include "database/portrait_db.hpp"
#include "database/race_db.hpp"
#include "draw/core_mod_support.hpp"
#include "game/map/chip_data.hpp"
#include "media/media_support.hpp"
#include "support/picture_table.hpp"

using namespace quarn;

namespace
{

namespace fs = std::filesystem;
using quarn_test::picture_table::Entry;
using quarn_test::picture_table::read_table;
using quarn_test::picture_table::Table;
using quarn_test::picture_table::table_path;

// The record's id without the mod's prefix ("core.dagger" -> "dagger").
// The category of the map chips of an atlas: atlas 1 the normal tile set,
// 0 and 2 both the world map.
std::string map_category(int atlas)
{
    return atlas == 1 ? "map1" : "world";
}

std::string bare(const data::InstanceId& id)
{
    const std::string& s = id.get();
    return s.rfind("core.", 0) == 0 ? s.substr(5) : s;
}

struct PictureTableTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        quarn_test::open_test_window();
        quarn_test::load_core_mod_data();
    }
    static void TearDownTestSuite()
    {
        quarn_test::forget_database(the_character_db);
        quarn_test::forget_database(the_race_db);
        quarn_test::forget_database(the_class_db);
        quarn_test::unload_core_mod_item_data();
    }

    // Checks that `category` has an entry for `id` drawn in `cell`.
    static void expect_entry(const Table& table, const std::string& category, const std::string& id, int cell)
    {
        auto cat = table.find(category);
        if (cat == table.end() || !cat->second.count(id))
        {
            ADD_FAILURE() << category << " " << id << " has no entry in " << table_path();
            return;
        }
        auto it = cat->second.find(id);
        EXPECT_EQ(it->second.cell, cell) << category << " " << id << " (line " << it->second.line << ") is drawn in another cell than the one its kind shows";
    }
};

TEST_F(PictureTableTest, EveryKindOfTheCoreModHasAnEntry)
{
    std::vector<std::string> faults;
    const Table table = read_table(table_path(), faults);
    EXPECT_EQ(faults, std::vector<std::string>{});

    ASSERT_FALSE(the_item_db.storage.empty());
    for (const auto& [id, kind] : the_item_db.storage)
        expect_entry(table, "item", bare(id), kind.image);

    ASSERT_FALSE(the_character_db.storage.empty());
    for (const auto& [id, chara] : the_character_db.storage)
    {
        // A kind without a chip of its own shows its male picture.
        expect_entry(table, "chara", bare(id), chara.image != 0 ? chara.image : chara.male_image);
    }

    ASSERT_FALSE(the_race_db.storage.empty());
    for (const auto& [id, race] : the_race_db.storage)
    {
        expect_entry(table, "race", bare(id) + ".male", race.male_image);
        expect_entry(table, "race", bare(id) + ".female", race.female_image);
    }

    ASSERT_FALSE(the_portrait_db.storage.empty());
    for (const auto& [id, portrait] : the_portrait_db.storage)
        expect_entry(table, "portrait", bare(id), portrait.rect.x / 80 + 16 * (portrait.rect.y / 112));

    // Every class has figures of its own.
    ASSERT_FALSE(the_class_db.storage.empty());
    for (const auto& [id, klass] : the_class_db.storage)
    {
        EXPECT_NE(klass.male_image, 0) << id.get() << " has no male figure";
        EXPECT_NE(klass.female_image, 0) << id.get() << " has no female figure";
        expect_entry(table, "class", bare(id) + ".male", klass.male_image);
        expect_entry(table, "class", bare(id) + ".female", klass.female_image);
    }
}

// An adventurer is drawn as figure 2k + 1 (a man) or 2k + 2 (a woman) of
// the first 66: only people stand there. A creature kind (one that does
// not talk) or a creature race drawn there would give an adventurer its
// figure, a flame or a slime.
TEST_F(PictureTableTest, TheFiguresOfAdventurersArePeople)
{
    const auto among_adventurers = [](int cell) { return cell >= 1 && cell <= 66; };
    const auto& human = the_race_db.ensure(data::InstanceId{"core.human"});
    const auto of_people = [&](const data::InstanceId& race_id) {
        const auto& race = the_race_db.ensure(race_id);
        return !race.is_extra || (race.male_image == human.male_image && race.female_image == human.female_image);
    };
    for (const auto& [id, race] : the_race_db.storage)
    {
        if (among_adventurers(race.male_image) || among_adventurers(race.female_image))
        {
            EXPECT_TRUE(of_people(id)) << id.get() << " is a creature race drawn as adventurers are";
        }
    }
    for (const auto& [id, chara] : the_character_db.storage)
    {
        if (among_adventurers(chara.image))
        {
            EXPECT_TRUE(of_people(chara.race_id)) << id.get() << " of " << chara.race_id.get() << " is drawn as adventurers are, in cell " << chara.image;
        }
    }
    std::vector<std::string> faults;
    const Table table = read_table(table_path(), faults);
    std::set<int> claimed;
    for (const char* category : {"chara", "race"})
        for (const auto& [id, e] : table.at(category))
            claimed.insert(e.cell);
    for (int cell = 1; cell <= 66; ++cell)
        EXPECT_TRUE(claimed.count(cell)) << "cell " << cell << " shows whatever the sheet's range puts there";
}

TEST_F(PictureTableTest, EveryMapChipOfTheCoreModHasAnEntry)
{
    std::vector<std::string> faults;
    const Table table = read_table(table_path(), faults);
    EXPECT_EQ(faults, std::vector<std::string>{});

    // The lines of each map category by the chips they cover.
    std::map<std::string, std::map<int, std::string>> by_chip;
    for (const char* category : {"map1", "world"})
    {
        auto cat = table.find(category);
        ASSERT_NE(cat, table.end()) << "no " << category << " lines";
        for (const auto& [id, e] : cat->second)
            for (int n = e.cell; n <= e.last; ++n)
                EXPECT_TRUE(by_chip[category].emplace(n, id).second) << category << " chip " << n << " has a second line (" << id << ")";
    }

    int chips = 0;
    for (int atlas = 0; atlas <= 2; ++atlas)
        for (const auto& [number, chip] : chip_data.at(atlas))
        {
            if (chip.key.empty())
                continue; // no record of the core mod fills it
            ++chips;
            SCOPED_TRACE(chip.id.get());
            // The record's picture lies in the cell of its number.
            EXPECT_EQ(chip.rect.x / 48 + 33 * (chip.rect.y / 48), number);
            EXPECT_TRUE(by_chip[map_category(atlas)].count(number)) << "chip " << number << " of atlas " << atlas << " has no entry in " << table_path();
        }
    EXPECT_EQ(chips, 3 * 825);
}

TEST_F(PictureTableTest, EveryEntryLiesInsideItsSheetAndItsAtlas)
{
    std::vector<std::string> faults;
    const Table table = read_table(table_path(), faults);
    ASSERT_FALSE(table.empty());

    // Cells of the sheets the tool draws into: item.bmp and character.bmp
    // hold 33 cells a row (25 and 29 rows), face1.bmp 16 x 8 portraits.
    const std::map<std::string, int> cells{{"item", 33 * 25}, {"effect", 33 * 25}, {"chara", 33 * 29}, {"race", 33 * 29},
                                           {"class", 33 * 29}, {"portrait", 128},  {"map1", 825},       {"world", 825}};
    const fs::path tiles = "/usr/share/crawl/dat/tiles";
    std::map<std::string, std::pair<int, int>> atlas_size;
    for (const char* atlas : {"main", "player", "feat", "floor", "wall", "gui", "icons"})
    {
        SDL_Surface* s = IMG_Load((tiles / (std::string(atlas) + ".png")).string().c_str());
        if (!s)
            GTEST_SKIP() << "the tile package is not installed: " << IMG_GetError();
        atlas_size[atlas] = {s->w, s->h};
        SDL_FreeSurface(s);
    }

    for (const auto& [category, entries] : table)
    {
        ASSERT_TRUE(cells.count(category)) << "unknown category " << category;
        for (const auto& [id, e] : entries)
        {
            SCOPED_TRACE(category + " " + id + " (line " + std::to_string(e.line) + ")");
            EXPECT_LT(e.last, cells.at(category)) << "the cell lies outside its sheet";
            ASSERT_FALSE(e.source.empty());
            const std::string& kind = e.source[0];
            if (kind == "draw" || kind == "doll")
                continue;
            ASSERT_TRUE(atlas_size.count(kind)) << "unknown atlas " << kind;
            ASSERT_EQ(e.source.size(), 3u) << "an atlas source is: atlas column row";
            const int col = std::stoi(e.source[1]), row = std::stoi(e.source[2]);
            auto opt = [&](const char* key) {
                auto it = e.options.find(key);
                return it == e.options.end() ? 0 : std::stoi(it->second);
            };
            // The point the tool takes the tile at, and the tile itself.
            const int x = col * 32 + 16 + opt("dx"), y = row * 32 + 16 + opt("dy");
            const auto [w, h] = atlas_size.at(kind);
            EXPECT_TRUE(col >= 0 && row >= 0 && col * 32 < w && row * 32 < h) << kind << " " << col << "," << row << " is no tile of " << kind << ".png";
            EXPECT_TRUE(x >= 0 && y >= 0 && x < w && y < h) << "the point " << x << "," << y << " lies outside " << kind << ".png";
            // A map line's variants are the tiles that follow in reading
            // order; the last of them must be a tile of the atlas too.
            const int last_tile = row * (w / 32) + col + std::max(1, opt("variants")) - 1;
            EXPECT_LT(last_tile / (w / 32), h / 32) << "the variants of " << kind << " " << col << "," << row << " run past the end of " << kind << ".png";
        }
    }
}

// Kinds that look alike may share a cell, but then only with one picture.
TEST_F(PictureTableTest, KindsSharingACellShareItsPicture)
{
    std::vector<std::string> faults;
    const Table table = read_table(table_path(), faults);
    std::map<std::pair<std::string, int>, std::pair<std::string, std::string>> first;
    for (const auto& [category, entries] : table)
    {
        const std::string sheet = category == "item" || category == "effect" ? "item"
            : category == "portrait"                                  ? "face"
            : category == "map1" || category == "world"               ? category
                                                                      : "character";
        for (const auto& [id, e] : entries)
        {
            std::string picture;
            for (const auto& w : e.source)
                picture += w + " ";
            for (const auto& [k, v] : e.options)
                picture += k + "=" + v + " ";
            for (int cell = e.cell; cell <= e.last; ++cell)
            {
                auto [it, fresh] = first.emplace(std::make_pair(sheet, cell), std::make_pair(id, picture));
                EXPECT_TRUE(fresh || it->second.second == picture)
                    << id << " and " << it->second.first << " share cell " << cell << " of the " << sheet << " sheet with different pictures";
            }
        }
    }
}

} // namespace
