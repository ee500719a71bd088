/*
 * Builds town and quest floor maps and checks who and what ends up on them. The fixture registers
 * a plain kind for each fixed inhabitant plus one passerby kind for the random filter, so a test
 * can tell placed people from drawn ones by legacy id alone. Tests set story values in game_data
 * first, then call build(), then read people(), cell_data, map_data and the arrival globals; these
 * are shared, so a later build() replaces what an earlier one left. The last test needs no fixture
 * and reads the map files directly.
 */
#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/filesystem.hpp"
#include "chara/chara_fixture.hpp"
#include "draw/core_mod_support.hpp"
#include "game/map/cell_data.hpp"
#include "game/mapgen/mapgen.hpp"
#include "media/media_support.hpp"
#include "game/quest/quest.hpp"
#include "game/town/town_maps.hpp"
#include "saves/custom_map.hpp"

namespace quarn::testing
{

namespace
{

// The kind the maps' creature filter draws in these tests; every fixed
// kind is kept out of the random draw.
constexpr int passerby = 600;

// Every legacy id the towns, halls and floors create, and the creatures of
// the quest floors' map files.
const int town_kinds[] = {1, 3, 5, 16, 28, 29, 30, 31, 32, 35, 38, 39, 40, 41, 69, 70, 71,
    72, 73, 74, 76, 77, 79, 80, 142, 179, 202, 203, 204, 206, 213, 221, 222, 223, 224, 225,
    226, 227, 231, 233, 235, 243, 246, 247, 252, 253, 259, 267, 268, 279, 280, 288, 289, 290,
    291, 292, 293, 294, 295, 297, 301, 320, 323, 326};

// The people are kinds of the test's own; what they carry is the core mod's
// items, loaded once for the suite.
class TownMapTest : public CoreModMapTest
{
protected:
    void SetUp() override
    {
        // Names CharaTest and not the direct base, so a SetUp in CoreModMapTest would not run from
        // here.
        CharaTest::SetUp();
        initialize_cell_object_data();
        qdata.allocate_and_clear(20, 500);
        allocate_and_clear_vector(qname, 500);
        list.allocate_and_clear(3, 500);
        allocate_and_clear_vector(mdatan, 2);
        allocate_and_clear_vector(p, 10);
        for (const int id : town_kinds)
            add_kind("core.kind" + std::to_string(id), id, 1).fltselect = 1;
        // Its fltselect keeps the default, unlike the kinds above. fixed_and_filtered() depends on
        // that split: a fixed kind that the filter could draw would be counted on the wrong side.
        add_kind("test.passerby", passerby, 1);
        map_data.clear();
    }

    // The level travels through game_data, since build_town_map takes just the instance. The
    // ASSERT at the end returns from this helper only, so after a failed build the calling test
    // still goes on to its own checks.
    void build(int instance, int level)
    {
        for (int i = CData::first_map_local; i < CData::max_chara; ++i)
            cdata[i] = Character{};
        // The reset above also wiped each index. It has to match the slot again, because tests
        // compare it with stored references such as enemy_id and zorav_event_chara.
        for (int i = CData::first_map_local; i < CData::max_chara; ++i)
            cdata[i].index = i;
        // Quests refer to their client by character index, and those characters were just wiped;
        // an index kept from the previous build would point at someone else.
        for (int i = 0; i < QuestData::max_quests; ++i)
            quest_data[i].client_index = 0;
        game_data.current_map = instance;
        game_data.current_dungeon_level = level;
        map_data.clear();
        ASSERT_TRUE(build_town_map(instance)) << instance << " " << level;
    }

    // The conditional yields one of the two counters itself, not a copy, so the increment lands on
    // it. Instance 12 at level 1 gives {24, 15}.
    static std::pair<int, int> fixed_and_filtered()
    {
        int fixed = 0;
        int filtered = 0;
        for (const auto* c : people())
            ++(c->legacy_id == passerby ? filtered : fixed);
        return {fixed, filtered};
    }

    static int count_of(int legacy_id)
    {
        int n = 0;
        for (const auto* c : people())
            n += c->legacy_id == legacy_id;
        return n;
    }

    // Several people share a legacy id (kind 1 keeps more than one shop), so the exact cell is
    // part of the key. Returns null if nobody matches. Use the result before the next build(),
    // which resets the characters.
    static const Character* at(int legacy_id, int x, int y)
    {
        for (const auto* c : people())
        {
            if (c->legacy_id == legacy_id && c->position.x == x && c->position.y == y)
                return c;
        }
        return nullptr;
    }
};

// The program folder with a battle field of the test's own: the shipped
// map's header and tiles, and the people `rows` lists (legacy id, x, y;
// none: the map has no objects file). Every other file is the program's,
// read through links. The game reads its maps from here while this lives.
class BattleFieldFolder
{
public:
    // The program folder is looked up before the override is set, and the override comes last,
    // once the tree is complete.
    explicit BattleFieldFolder(const std::vector<std::array<int, 3>>& rows)
    {
        namespace fs = boost::filesystem;
        const auto program = filesystem::dirs::mod().parent_path();
        for (const auto& entry : fs::directory_iterator{program})
        {
            // "map" must be a real folder here. Through a link to it, the objects file written
            // below would land in the program's own folder.
            if (entry.path().filename() != "map")
                fs::create_symlink(entry.path(), folder.path() / entry.path().filename());
        }
        const auto maps = folder.path() / "map";
        fs::create_directories(maps);
        for (const auto& entry : fs::directory_iterator{program / "map"})
        {
            // Leaving this file unlinked matters twice: opening a link for writing would overwrite
            // the shipped file, and with no rows the map has to be without objects.
            if (entry.path().filename() != "sqwar.obj")
                fs::create_symlink(entry.path(), maps / entry.path().filename());
        }
        if (!rows.empty())
        {
            // 400 rows of five 32-bit numbers: id, x, y, parameter, and
            // the object type (1: a character).
            std::vector<std::int32_t> objects(400 * 5, 0);
            // The row {323, 14, 3} becomes 323, 14, 3, 0, 1; rows not filled stay zero, which
            // readers take as empty. The buffer holds 400 rows, so `rows` may not be longer.
            for (std::size_t i = 0; i < rows.size(); ++i)
            {
                objects[i * 5] = rows[i][0];
                objects[i * 5 + 1] = rows[i][1];
                objects[i * 5 + 2] = rows[i][2];
                objects[i * 5 + 4] = 1;
            }
            // Writes 2000 numbers of 4 bytes, 8000 bytes in all, in the machine's byte order. The
            // stream closes at the end of this block, before a build can read the file.
            std::ofstream out{(maps / "sqwar.obj").string(), std::ios::binary};
            out.write(reinterpret_cast<const char*>(objects.data()),
                static_cast<std::streamsize>(objects.size() * sizeof(std::int32_t)));
        }
        filesystem::testing::override_program_folder(folder.path());
    }

    // The body runs before the member `folder` is destroyed, so the game stops looking there while
    // the folder still exists.
    ~BattleFieldFolder()
    {
        filesystem::testing::override_program_folder(std::nullopt);
    }

    // A copy's destructor would end the override while the other object still counts on it.
    BattleFieldFolder(const BattleFieldFolder&) = delete;
    BattleFieldFolder& operator=(const BattleFieldFolder&) = delete;

private:
    quarn_test::TempDir folder;
};

TEST_F(TownMapTest, TownsCreateTheirPeopleThenTheirFilteredPopulation)
{
    struct Case
    {
        int instance;
        int level;
        int fixed;
        int filtered;
    };
    // Instance 15 appears at two levels with the same numbers: both are expected to hold the same
    // population.
    for (const auto& c : {Case{12, 1, 24, 15}, Case{14, 1, 24, 20}, Case{15, 1, 45, 25},
             Case{15, 2, 45, 25}, Case{5, 1, 32, 25}, Case{11, 1, 38, 20}, Case{36, 1, 41, 25}})
    {
        build(c.instance, c.level);
        const auto [fixed, filtered] = fixed_and_filtered();
        EXPECT_EQ(fixed, c.fixed) << c.instance;
        EXPECT_EQ(filtered, c.filtered) << c.instance;
        EXPECT_EQ(map_data.is_user_map, 0) << c.instance;
    }
}

TEST_F(TownMapTest, StoryValuesDecideWhoLivesInTown)
{
    // The first pair is spelled out to give the list its element type. The values sit on both
    // sides of 1000, since this person is present at exactly 1000 and gone again at 1001.
    for (const auto& [value, expected] : {std::pair{999, 0}, {1000, 1}, {1001, 0}})
    {
        game_data.mivas_dream = value;
        build(15, 1);
        EXPECT_EQ(count_of(246), expected) << value;
        // Checking the total as well, 45 or 46, shows that the person is added to the others and
        // does not take someone's place.
        EXPECT_EQ(fixed_and_filtered().first, 45 + expected) << value;
        if (expected)
        {
            EXPECT_NE(at(246, 42, 11), nullptr);
        }
    }
    // Here the limit works the other way: kind 222 is there at 0 and at 1000, and leaves at 1001.
    for (const auto& [value, expected] : {std::pair{1000, 1}, {1001, 0}, {0, 1}})
    {
        game_data.pevira_and_her_mom = value;
        build(33, 1);
        EXPECT_EQ(count_of(222), expected) << value;
    }
    for (const auto& [value, expected] : {std::pair{1000, 1}, {999, 0}})
    {
        game_data.puppys_cave = value;
        build(5, 1);
        EXPECT_EQ(count_of(225), expected) << value;
    }
}

TEST_F(TownMapTest, ZoravRemembersItsLordAndScattersItsPeople)
{
    // At 1001 kind 222 is absent, as the test above shows, which keeps the fixed count below at 20
    // before the street folk and children.
    game_data.pevira_and_her_mom = 1001;
    build(33, 1);
    const auto* lord = at(202, 46, 18);
    ASSERT_NE(lord, nullptr);
    EXPECT_EQ(game_data.zorav_event_chara, lord->index);
    EXPECT_EQ(lord->role, 3);
    // 20 fixed, 3 + 3 + 3 street folk, 8 children of the square, and the
    // twenty of the filter.
    EXPECT_EQ(fixed_and_filtered().first, 20 + 9 + 8);
    EXPECT_EQ(fixed_and_filtered().second, 20);
    // Kind 35 turns up in two groups, three in the streets and eight on the square, hence 11.
    EXPECT_EQ(count_of(35), 3 + 8);
    int on_the_square = 0;
    for (const auto* c : people())
    {
        // Kind alone cannot separate the two groups, so role and the box from (24, 14) to (36,
        // 20), edges included, pick out the children. The sum must be exactly 8, so a child placed
        // outside the box fails the test.
        on_the_square += c->legacy_id == 35 && c->role == 3 && c->position.x >= 24 &&
            c->position.x <= 36 && c->position.y >= 14 && c->position.y <= 20;
    }
    EXPECT_EQ(on_the_square, 8);
}

TEST_F(TownMapTest, ShopkeepersGetTheirRolesAndTitles)
{
    build(12, 1);
    const auto* general = at(1, 11, 5);
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->role, 1006);
    EXPECT_EQ(general->shop_rank, 10);
    // The same legacy id as the general shop above, at another cell: the role belongs to the place
    // in town, not to the kind.
    const auto* horses = at(1, 35, 18);
    ASSERT_NE(horses, nullptr);
    EXPECT_EQ(horses->role, 22);
    const auto* elder = at(38, 3, 4);
    ASSERT_NE(elder, nullptr);
    EXPECT_EQ(elder->role, 6);

    build(15, 1);
    const auto* baker = at(1, 11, 14);
    ASSERT_NE(baker, nullptr);
    EXPECT_EQ(baker->image, 138);
    EXPECT_EQ(baker->role, 1003);
    const auto* performer = at(79, 7, 2);
    ASSERT_NE(performer, nullptr);
    EXPECT_EQ(performer->ai_calm, 3);
}

TEST_F(TownMapTest, StoryStairsAppearOnceTheirQuestBegan)
{
    struct Case
    {
        int instance;
        int x;
        int y;
        int level;
        int* progress;
    };
    // Each case points at its own story value, so one loop can switch it off, build, switch it on
    // and build again. With progress 1, level 3 gives the word 231 + 11000 + 300000 = 311231, and
    // level 20 gives 2011231; the level is the part above the last five digits.
    for (const auto& c : {Case{12, 23, 22, 3, &game_data.cat_house},
             Case{36, 18, 45, 20, &game_data.sewer_sweeping},
             Case{5, 48, 5, 4, &game_data.thieves_hideout}})
    {
        *c.progress = 0;
        build(c.instance, 1);
        EXPECT_EQ(cell_data.at(c.x, c.y).feat_word, 0) << "the file has no object there";
        *c.progress = 1;
        build(c.instance, 1);
        EXPECT_EQ(cell_data.at(c.x, c.y).feat_word, 231 + 1000 * 11 + 100000 * c.level)
            << c.instance;
        *c.progress = 0;
    }
}

TEST_F(TownMapTest, GuildHallsHaveSixteenMembersAndNoFilteredPopulation)
{
    // The halls share the instance number of their town and differ from it by level 3 only; each
    // pair gives the town and the kind its members have.
    for (const auto& [instance, member] : {std::pair{11, 295}, {14, 293}, {36, 289}})
    {
        build(instance, 3);
        EXPECT_EQ(count_of(member), 16) << instance;
        EXPECT_EQ(fixed_and_filtered().second, 0) << instance;
        EXPECT_EQ(map_data.type, 2) << instance;
        EXPECT_EQ(map_data.bgm, 79) << instance;
        for (const auto* c : people())
        {
            if (c->legacy_id == member)
            {
                EXPECT_EQ(c->role, 0);
            }
        }
    }
}

// Builds the field three times: with the shipped objects, with a single target, and with none. The
// soldiers come from the builder and the targets from the objects file, so swapping that file
// changes the targets alone.
TEST_F(TownMapTest, BattleFieldPairsSoldiersWithTargets)
{
    build(12, 4);
    EXPECT_EQ(count_of(233), 23);
    EXPECT_EQ(count_of(235), 7);
    EXPECT_EQ(noaggrorefresh, 1);
    for (const auto* c : people())
    {
        if (c->legacy_id == 233 || c->legacy_id == 235)
        {
            EXPECT_EQ(c->relationship, 10);
            // enemy_id is an index into cdata, so this follows the link from soldier to foe and
            // checks what stands there.
            EXPECT_TRUE(cdata[c->enemy_id].flag(CharaFlag::is_quest_target));
        }
    }

    // With one target every soldier picks it; it ends aimed at the last.
    {
        // The inner block keeps the test's folder in place for this build only; the checks after
        // it run with the program folder restored.
        const BattleFieldFolder one_target{{{323, 14, 3}}};
        build(12, 4);
    }
    std::vector<const Character*> soldiers;
    const Character* target = nullptr;
    for (const auto* c : people())
    {
        if (c->legacy_id == 233 || c->legacy_id == 235)
            soldiers.push_back(c);
        else if (c->flag(CharaFlag::is_quest_target))
            target = c;
    }
    ASSERT_NE(target, nullptr);
    // Has to stop the test on a mismatch, because front() and back() below are undefined on an
    // empty vector.
    ASSERT_EQ(soldiers.size(), 30u);
    EXPECT_EQ(soldiers.front()->legacy_id, 233);
    // Each pairing also turns the target towards its soldier, overwriting the one before. After 30
    // pairings the last soldier's index remains.
    EXPECT_EQ(target->enemy_id, soldiers.back()->index);
    EXPECT_EQ(target->hate, 100);

    // Without targets the soldiers have no foe; an old list is never read.
    list(0, 0) = 100;
    {
        // An empty row list means no objects file, so no targets. The 100 planted in the list
        // above would show up as an enemy_id if the builder used entries it had not written
        // itself.
        const BattleFieldFolder no_target{{}};
        build(12, 4);
    }
    EXPECT_EQ(count_of(233), 23);
    for (const auto* c : people())
        EXPECT_EQ(c->enemy_id, 0);
    // The battle field sets this global to 1, and build() does not reset it, so it is put back for
    // the tests that follow.
    noaggrorefresh = 0;
}

TEST_F(TownMapTest, QuestFloorsMarkTheirTargetsAndPlaceThePlayer)
{
    for (const auto& [instance, level] :
        {std::pair{5, 3}, {5, 4}, {5, 5}, {12, 3}, {36, 20}, {12, 4}})
    {
        build(instance, level);
        int targets = 0;
        // Being flagged is not enough: a target counts only if it is hostile too, with
        // relationship -3.
        for (const auto* c : people())
            targets += c->flag(CharaFlag::is_quest_target) && c->relationship == -3;
        EXPECT_GT(targets, 0) << instance << " " << level;
        EXPECT_EQ(map_data.type, 20);
        EXPECT_FALSE(mdatan(0).empty());
    }
    build(5, 5);
    EXPECT_EQ(game_data.entrance_type, 7);
    // The arrival cell (6, 27) is also listed under sqNightmare in the map file test, which checks
    // that it can be walked on.
    EXPECT_EQ(mapstartx, 6);
    EXPECT_EQ(mapstarty, 27);
    build(36, 20);
    EXPECT_EQ(game_data.entrance_type, 1);
    build(12, 4);
    EXPECT_EQ(game_data.entrance_type, 8);

    // Kept out of the loop above because this floor is checked for the opposite: everyone on it,
    // not just the ten of kind 204, starts with relationship 10.
    build(11, 25);
    EXPECT_EQ(count_of(204), 10);
    EXPECT_EQ(game_data.entrance_type, 4);
    for (const auto* c : people())
        EXPECT_EQ(c->original_relationship, 10);
    noaggrorefresh = 0;
}

TEST_F(TownMapTest, LevelsWithoutAStepAreLeftAlone)
{
    // Calls build_town_map directly, since build() asserts success and these pairs must return
    // false.
    for (const auto& [instance, level] : {std::pair{12, 2}, {5, 2}, {14, 4}, {36, 2}, {40, 1}})
    {
        game_data.current_map = instance;
        game_data.current_dungeon_level = level;
        EXPECT_FALSE(build_town_map(instance)) << instance << " " << level;
    }
}

// The map files: big enough for every cell the builders and the arrivals
// name, those cells free to walk on, the floors' stairs and targets there.
TEST(TownMapFiles, EveryNamedCellIsWalkable)
{
    // Both ends of each range block: 527 does, 528 to 535 do not, 536 does again.
    auto blocks = [](int chip) {
        return (chip >= 396 && chip <= 527) || (chip >= 536 && chip <= 539) ||
            (chip >= 561 && chip <= 626) || (chip >= 693 && chip <= 725) || chip == 733 ||
            (chip >= 759 && chip <= 791);
    };
    // The minimum sizes exceed the largest coordinates among the cells: rozare names x 48 and y
    // 27, so it needs at least 49 by 28. An empty cell list leaves just the size and the objects
    // to check.
    struct File
    {
        const char* name;
        int min_width;
        int min_height;
        std::vector<std::pair<int, int>> cells;
    };
    const std::vector<File> files{
        {"rozare", 49, 28, {{39, 3}, {42, 23}, {24, 5}, {47, 9}, {39, 27}, {48, 5}, {28, 16}}},
        {"viror", 37, 29, {{15, 18}, {36, 27}, {17, 28}, {35, 3}, {7, 6}, {27, 11}}},
        {"dovav", 39, 23, {{3, 17}, {11, 5}, {35, 18}, {38, 16}, {23, 22}, {14, 12}}},
        {"rogueden", 31, 29, {{23, 14}, {30, 4}, {29, 4}, {3, 28}, {13, 18}}},
        {"zizive", 50, 32, {{42, 27}, {49, 11}, {48, 18}, {15, 22}, {48, 22}, {30, 30}}},
        {"zorav", 57, 36, {{46, 18}, {56, 5}, {39, 35}, {5, 1}, {1, 3}, {28, 34}, {55, 18}}},
        {"zorav_fest", 57, 36, {{46, 18}, {56, 5}, {39, 35}, {5, 1}, {1, 3}, {28, 34}}},
        {"zudevaz", 59, 48, {{24, 47}, {47, 12}, {18, 45}, {25, 1}, {58, 21}, {16, 45}}},
        {"fighterguild", 30, 19, {{27, 4}, {28, 10}, {15, 10}, {14, 18}, {29, 15}}},
        {"thiefguild", 28, 20, {{21, 9}, {3, 6}, {3, 12}, {5, 18}, {27, 13}, {21, 19}}},
        {"mageguild", 28, 10, {{24, 3}, {27, 8}, {22, 8}, {3, 9}, {12, 6}, {3, 3}}},
        {"puti", 10, 10, {}},
        {"sqRogue", 10, 10, {}},
        {"sqNightmare", 7, 28, {{6, 27}}},
        {"sqcat", 10, 10, {}},
        {"sqwar", 12, 17, {{11, 16}}},
        {"sqkamikaze", 10, 10, {}},
        {"sqSewer", 10, 10, {}},
    };
    // These sets are compared in both directions below, so a file missing from a set must not have
    // the thing. sqkamikaze is in none of them: it may hold neither characters nor up stairs nor a
    // board.
    const std::set<std::string> with_targets{"puti", "sqRogue", "sqNightmare", "sqcat", "sqwar",
        "sqSewer"};
    const std::set<std::string> with_up_stairs{"fighterguild", "thiefguild", "mageguild",
        "puti", "sqRogue", "sqNightmare", "sqcat", "sqSewer"};
    // The town above each guild hall has a way down to level 3.
    const std::set<std::string> with_guild_stairs{"viror", "rogueden", "zudevaz"};
    // Every town has its quest board (cell object 8) in its file.
    const std::set<std::string> towns{"rozare", "viror", "dovav", "rogueden", "zizive", "zorav",
        "zorav_fest", "zudevaz"};
    constexpr int quest_board_object = 8;
    for (const auto& file : files)
    {
        const auto map = read_custom_map_files(
            lib::filesystem::to_u8string(filesystem::dirs::map() / file.name));
        ASSERT_GE(map.width(), file.min_width) << file.name;
        ASSERT_GE(map.height(), file.min_height) << file.name;
        for (const auto& [x, y] : file.cells)
        {
            // Checked before the tile lookup because tiles are stored row by row: an x past the
            // width would silently read a cell of the next row. At width 49, (39, 3) is tile 3 *
            // 49 + 39 = 186.
            ASSERT_LT(x, map.width()) << file.name;
            ASSERT_LT(y, map.height()) << file.name;
            EXPECT_FALSE(blocks(map.tiles[static_cast<std::size_t>(y * map.width() + x)]))
                << file.name << " (" << x << ", " << y << ")";
        }
        int people = 0;
        int boards = 0;
        bool up = false;
        bool down_to_guild = false;
        for (std::size_t row = 0; row < 400; ++row)
        {
            // The five numbers are id, x, y, parameter and type. A row counts as empty when both
            // id and type are 0.
            const int* o = &map.objects[row * 5];
            if (o[0] == 0 && o[4] == 0)
                continue;
            people += o[4] == 1;
            up |= o[4] == 2 && o[0] == 5;
            boards += o[4] == 2 && o[0] == quest_board_object;
            // Only the last three digits of the parameter are compared, so 3 and 11003 both count
            // as leading to level 3.
            down_to_guild |= o[4] == 2 && o[0] == 6 && o[3] % 1000 == 3;
            if (o[4] != 0)
            {
                EXPECT_FALSE(blocks(map.tiles[static_cast<std::size_t>(o[2] * map.width() + o[1])]))
                    << file.name << " object at (" << o[1] << ", " << o[2] << ")";
            }
        }
        EXPECT_EQ(people > 0, with_targets.count(file.name) == 1) << file.name;
        EXPECT_EQ(up, with_up_stairs.count(file.name) == 1) << file.name;
        EXPECT_EQ(boards, towns.count(file.name) == 1 ? 1 : 0) << file.name;
        // Checked one way only: other files may have such stairs without failing.
        if (with_guild_stairs.count(file.name))
        {
            EXPECT_TRUE(down_to_guild) << file.name;
        }
    }
}

} // namespace

} // namespace quarn::testing
