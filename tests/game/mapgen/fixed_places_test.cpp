/*
 * Builds the fixed places one by one and checks who lives there, which items lie about and which
 * events are queued. The fixture registers the character and item kinds that the places ask for by
 * legacy id, and build() then plays the part of map entry: it clears the last map's people and
 * items, sets the current area and level and runs the builder. Settings such as quest data, arena
 * options or counters must be in place before build() is called. The last test reads the map files
 * alone and checks the cells and people in them.
 */
#include <set>
#include <string>
#include <vector>

#include "support/test_item_kinds.hpp"
#include "app/filesystem.hpp"
#include "chara/chara_fixture.hpp"
#include "database/item_db.hpp"
#include "database/item_material_db.hpp"
#include "game/item/inventory.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/mapgen/fixed_places.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/quest/quest.hpp"
#include "game/turn/deferred_event.hpp"
#include "i18n/i18n.hpp"
#include "saves/custom_map.hpp"
#include "ui/english_core_mod.hpp"

namespace quarn::testing
{

namespace
{

// The kind the creature filter draws here; every fixed kind is kept out of
// the random draw.
constexpr int drawn_kind = 600;

// Legacy ids of the kinds that the places create by number. A place that starts to create another
// kind needs its id added here.
const int place_kinds[] = {1, 2, 8, 9, 16, 23, 35, 36, 39, 41, 70, 77, 159, 160, 161, 164,
    171, 172, 173, 175, 177, 178, 185, 208, 209, 211, 237, 238, 239, 240, 242, 246, 249, 269,
    271, 272, 274, 300, 302, 303, 304, 305, 322, 326, 351, 352, 353, 780, 781, 782, 783};

// 25 stands for "nothing matched" and is never drawn itself.
const int place_items[] = {25, 171, 560, 668, 80, 81};

} // namespace

// The fixed places built on a fresh grid, with the map files of the map
// folder, a kind for every legacy id the places create and one more kind
// that the creature filter draws.
class FixedPlaceTest : public CharaTest
{
protected:
    void SetUp() override
    {
        CharaTest::SetUp();
        initialize_cell_object_data();
        // Every tile of the floor generator's tilesets reads as open floor.
        saved_atlas = chip_data.at(1);
        // Looking up a chip id that an atlas lacks throws, so every id the builders may lay needs
        // an entry. try_emplace leaves existing chips as they are.
        for (int chip = 0; chip < 2000; ++chip)
        {
            chip_data.at(0).try_emplace(chip);
            chip_data.at(1).try_emplace(chip);
        }
        // The builders read and write these globals by index, so they need their full size before
        // the first build.
        qdata.allocate_and_clear(20, 500);
        allocate_and_clear_vector(mdatan, 2);
        allocate_and_clear_vector(p, 10);
        allocate_and_clear_vector(fixeditemenc, 20);
        allocate_and_clear_vector(arenaop, 3);
        allocate_and_clear_vector(followerin, 16);
        // A nonzero fltselect keeps these kinds out of the random draw. That leaves drawn_kind, so
        // counting it tells random creatures from placed ones.
        for (const int id : place_kinds)
            add_kind("core.kind" + std::to_string(id), id, 1).fltselect = 1;
        add_kind("test.drawn", drawn_kind, 1);
        quarn_test::add_test_material();
        for (const int id : place_items)
        {
            // Item 171 is the altar and gets a category of its own. Only 80 and 81 have a rarity
            // above zero.
            auto& k = quarn_test::add_test_item_kind(id, id == 171 ? 60002 : 60000);
            k.rarity = id >= 80 && id <= 81 ? 10000 : 0;
            k.fltselect = id == 25 ? 9 : 0;
        }
        event_clear();
        area_data.clear();
    }

    void TearDown() override
    {
        chip_data.at(1) = saved_atlas;
        event_clear();
        the_item_db.storage.clear();
        the_item_db.legacy_id_table.clear();
        the_item_material_db.storage.clear();
        the_item_material_db.legacy_id_table.clear();
        g_inv.ground().clear();
        CharaTest::TearDown();
    }

    // Enters the area and builds it. The player and the allies have slots below first_map_local
    // and keep their state between builds. The area's id is set to its index, and its type becomes
    // 20 unless the test chose one. A failed assertion leaves only this method, so the calling
    // test goes on.
    void build(int instance, int level)
    {
        for (int i = CData::first_map_local; i < CData::max_chara; ++i)
        {
            cdata[i] = Character{};
            cdata[i].index = i;
        }
        g_inv.ground().clear();
        game_data.current_map = instance;
        game_data.current_dungeon_level = level;
        area_data[instance].id = instance;
        if (area_data[instance].type == 0)
            area_data[instance].type = 20;
        map_data.clear();
        // As map entry leaves the header for the builder.
        map_data.is_persistent = area_data[instance].is_generated_every_time ? 0 : 1;
        ASSERT_TRUE(build_fixed_place(instance)) << instance << " " << level;
    }


    static int count_of(int legacy_id)
    {
        // Each comparison adds 0 or 1, so the sum is the number of matching people.
        int n = 0;
        for (const auto* c : people())
            n += c->legacy_id == legacy_id;
        return n;
    }

    ChipData::Table saved_atlas;

    // Lists the god number of each altar on the ground, in the order the items are stored there.
    static std::vector<int> altar_gods()
    {
        std::vector<int> gods;
        for (const auto& item : g_inv.ground())
        {
            if (static_cast<int>(item->id) == 171)
                gods.push_back(item->param1);
        }
        return gods;
    }
};

TEST_F(FixedPlaceTest, BossFloorsComeFromTheirFilesOnTheDeepestFloorOnly)
{
    area_data[16].deepest_level = 20;
    // One floor above and one below the deepest: neither may load the boss map, so the builder has
    // to test for equality and not for reaching the depth.
    for (const int level : {19, 21})
    {
        build(16, level);
        EXPECT_NE(map_data.bgm, 66) << level;
        EXPECT_EQ(count_of(780), 0) << level;
    }
    build(16, 20);
    EXPECT_EQ(map_data.bgm, 66);
    EXPECT_EQ(map_data.max_crowd_density, 0);
    EXPECT_EQ(count_of(780), 1);
    EXPECT_EQ(count_of(drawn_kind), 0);
}

TEST_F(FixedPlaceTest, SubQuestBossesStayWhileTheirCounterIsLow)
{
    area_data[28].deepest_level = 5;
    area_data[38].deepest_level = 5;
    // Counters 0 and 1 keep the boss and 2 removes it, which puts the limit between 1 and 2 for
    // both quests.
    for (const int counter : {0, 1, 2})
    {
        game_data.novice_knight = counter;
        build(28, 5);
        const int group = count_of(242) + count_of(240) + count_of(238) + count_of(237);
        EXPECT_EQ(group, counter <= 1 ? 26 : 0) << counter;
        game_data.minotaur_king = counter;
        build(38, 5);
        EXPECT_EQ(count_of(300), counter <= 1 ? 1 : 0) << counter;
    }
    // The counter is low again, but level 4 is not the deepest floor, so the boss group must stay
    // away.
    game_data.novice_knight = 0;
    build(28, 4);
    EXPECT_EQ(count_of(242), 0);
}

TEST_F(FixedPlaceTest, TheEndlessDungeonChoosesItsGuardianFloorOnce)
{
    area_data[42].danger_level = 10;
    for (int level = 1; level <= 15; ++level)
    {
        // The value 77 is a marker: it turns to 0 only if the builder writes the field, which it
        // must do above floor 14 and must not do from there on.
        area_data[42].has_been_conquered = 77;
        event_clear();
        build(42, level);
        // The floor is fixed by the first build and must stay 14 on every later one, however deep
        // the player goes.
        EXPECT_EQ(game_data.void_sealed_level, 14) << level;
        EXPECT_EQ(area_data[42].has_been_conquered, level < 14 ? 0 : 77) << level;
        EXPECT_EQ(event_find(29), level >= 14) << level;
    }
}

TEST_F(FixedPlaceTest, ThePyramidsUpperFloorIsCrowded)
{
    build(37, 20);
    EXPECT_EQ(count_of(drawn_kind), 41);
    EXPECT_EQ(map_data.bgm, 61);
    build(37, 21);
    EXPECT_EQ(count_of(drawn_kind), 0);
    EXPECT_EQ(map_data.max_crowd_density, 0);
}

TEST_F(FixedPlaceTest, PetArenaKeepsQualifiedOpponentsAndBenchesTheRest)
{
    cdata[1].set_state(Character::State::alive);
    cdata[1].position = {3, 3};
    cdata[2].set_state(Character::State::alive);
    cdata[2].position = {4, 4};
    // Marks ally 1 as taking part. Ally 2 keeps the cleared value 0 and is benched.
    followerin(1) = 1;
    the_character_db.storage.at(data::InstanceId{"test.drawn"}).original_relationship = -3;
    // A group match of three: the level of the drawn is not checked.
    arenaop(0) = 1;
    arenaop(1) = 3;
    arenaop(2) = 200;
    build(40, 1);
    EXPECT_EQ(cdata[1].state(), Character::State::alive);
    EXPECT_EQ(cdata[2].state(), Character::State::pet_dead);
    EXPECT_EQ(cdata[2].position, (Position{0, 0}));
    // An empty ally slot is not brought to life.
    EXPECT_EQ(cdata[3].state(), Character::State::empty);
    ASSERT_EQ(people().size(), 3u);
    // The opponents' team is known by the character index of its first member.
    EXPECT_EQ(enemyteam, people()[0]->index);
    EXPECT_EQ(petarenawin, 0);
    for (const auto* c : people())
    {
        EXPECT_TRUE(c->flag(CharaFlag::has_been_used_stethoscope));
        EXPECT_GE(c->position.x, 5);
        EXPECT_LE(c->position.x, 11);
    }
    // A single match of level 200: everyone drawn is too weak and is
    // removed; with the draws used up the match is won at once.
    arenaop(0) = 0;
    arenaop(1) = 1;
    build(40, 1);
    EXPECT_EQ(people().size(), 0u);
    EXPECT_EQ(petarenawin, 1);
}

TEST_F(FixedPlaceTest, TheShrineHoldsAnAltarForEveryGodAndOneForNone)
{
    build(20, 1);
    const auto gods = altar_gods();
    // ASSERT is needed here because the iterator range below reaches seven entries into the list.
    ASSERT_EQ(gods.size(), 8u);
    // The first seven altars are compared as a set, so their order does not matter but each god
    // has to appear once. The eighth is the altar without a god.
    EXPECT_EQ(std::set<int>(gods.begin(), gods.begin() + 7),
              (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(count_of(drawn_kind), 5);
    build(21, 1);
    EXPECT_EQ(altar_gods(), std::vector<int>{1});
    EXPECT_EQ(count_of(173), 2);
    EXPECT_EQ(count_of(171) + count_of(172), 8);
    EXPECT_EQ(count_of(drawn_kind), 5);
}

TEST_F(FixedPlaceTest, HallsCreateTheirPeople)
{
    // Expected counts for one place: how many of the keeper kind there are, and how many people in
    // all without the randomly drawn ones. A keeper of 0 means there is none to count.
    struct Case
    {
        int instance;
        int keeper;
        int keepers;
        int everyone;
    };
    for (const auto& c : {Case{22, 175, 1, 1}, Case{24, 178, 1, 1}, Case{25, 239, 6 + 6 + 16, 46},
             Case{29, 246, 8, 15}, Case{32, 77, 4, 14}, Case{34, 164, 5, 7}, Case{41, 0, 0, 0},
             Case{43, 159, 2, 15}, Case{45, 159, 2, 15}, Case{48, 159, 2, 15},
             Case{46, 239, 4, 27}})
    {
        // Events outlast a build, so without this the event of area 48 would still be found in
        // area 46.
        event_clear();
        build(c.instance, 1);
        if (c.keeper != 0)
        {
            EXPECT_EQ(count_of(c.keeper), c.keepers) << c.instance;
        }
        EXPECT_EQ(people().size() - count_of(drawn_kind), static_cast<std::size_t>(c.everyone))
            << c.instance;
        EXPECT_EQ(event_find(30), c.instance == 48) << c.instance;
    }
    // Updating the sister's house makes no second keepsake.
    mapupdate = 1;
    // The ground was emptied at the start of this build, so an item 668 found below could only
    // have been made during the update.
    build(29, 1);
    mapupdate = 0;
    for (const auto& item : g_inv.ground())
        EXPECT_NE(static_cast<int>(item->id), 668);
}

TEST_F(FixedPlaceTest, QuestMapsHuntExTargetsAndHarvestCropWeights)
{
    area_data[13].id = 13;
    game_data.executing_immediate_quest = 3;
    auto& q = quest_data[3];
    // The builder takes the hunt from this quest record, and the type is set both here and in game
    // data because the two are stored separately.
    q.difficulty = 4;
    q.target_value = 302;
    q.type = 1010;
    game_data.executing_immediate_quest_type = 1010;
    for (int seed = 0; seed < 4; ++seed)
    {
        // A fixed seed makes each round repeatable. Several seeds are tried because the number of
        // targets is random between 6 and 9.
        randomize(seed);
        build(13, 1);
        const int targets = count_of(302);
        EXPECT_GE(targets, 6) << seed;
        EXPECT_LE(targets, 9) << seed;
        for (const auto* c : people())
        {
            EXPECT_EQ(c->relationship, -3);
        }
        for (const auto& cell : cell_data.cells())
            ASSERT_EQ(cell.feat_word, 0) << seed;
    }

    // Crops weigh their base weight times (100 L squared + 80) / 100 for
    // their size L: 50 at size 9 is 4090.
    allocate_and_clear_vector(isetcrop, 1);
    // The harvest list has the single item kind 81, so all crops share one base weight.
    isetcrop(0) = 81;
    q.type = 1006;
    game_data.executing_immediate_quest_type = 1006;
    std::set<int> sizes;
    for (int seed = 0; seed < 3; ++seed)
    {
        randomize(seed);
        build(13, 1);
        for (const auto& item : g_inv.ground())
        {
            // Own state 4 marks the crops of the quest; other items on the ground do not follow
            // the weight rule.
            if (item->own_state != 4)
                continue;
            const int size = item->subname;
            sizes.insert(size);
            EXPECT_EQ(item->weight, 50 * (100 * size * size + 80) / 100) << size;
        }
    }
    // Also guards the loop above: without any crops the weight check would never run and the test
    // would pass on nothing.
    EXPECT_GT(sizes.size(), 3u);
    EXPECT_EQ(game_data.left_minutes_of_executing_quest, 120);
}

TEST_F(FixedPlaceTest, FieldEncountersAndTheDepthsGuardians)
{
    // A sea field has no items; without an encounter the field's five
    // wanderers come; encounter 1 at player level 5 brings 2 to 4.
    game_data.stood_world_map_tile = 300;
    encounter = 0;
    build(2, 1);
    EXPECT_EQ(g_inv.ground().begin(), g_inv.ground().end());
    EXPECT_EQ(count_of(drawn_kind), 5);
    // The player is outside the slots that build() clears, so this level holds for all six rounds.
    cdata.player().level = 5;
    for (int seed = 0; seed < 6; ++seed)
    {
        randomize(seed);
        // The builder sets the encounter back to 0 once it is used, so it has to be set again
        // before every build.
        encounter = 1;
        encounterlv = 3;
        build(2, 1);
        EXPECT_GE(people().size(), 2u) << seed;
        EXPECT_LE(people().size(), 4u) << seed;
        EXPECT_EQ(encounter, 0);
    }

    // The old depths' last floor: its guardian, then the one after it,
    // then nobody.
    area_data[3].deepest_level = 45;
    build(3, 45);
    // Packed as y * 1000 + x, this is x 16 and y 13.
    EXPECT_EQ(map_data.stair_up_pos, 13016);
    EXPECT_EQ(map_data.is_persistent, 0) << "built anew on every visit";
    ASSERT_EQ(count_of(2), 1);
    EXPECT_EQ(people()[0]->position, (Position{16, 6}));
    // A nonzero entry for kind 2 makes the builder pass over that guardian and place kind 23. With
    // both entries set, no guardian is left.
    npcmemory(0, 2) = 1;
    build(3, 45);
    EXPECT_EQ(count_of(23), 1);
    npcmemory(0, 23) = 1;
    build(3, 45);
    EXPECT_EQ(people().size(), 0u);
}

TEST_F(FixedPlaceTest, TheHomeKeepsTheNameThePlayerGaveIt)
{
    quarn_test::EnglishCoreMod english;
    english.set_up();
    i18n::s.load_from_string(
        "QUARN.i18n.add { map = { unique = { _4 = { name = 'Highlands' }, "
        "_7 = { name = 'Your Home' } } } }",
        "core");
    game_data.home_scale = 0;
    // An empty name and the name of another map, here area 4, both give way to the home's own
    // name. Anything else counts as the player's choice and stays.
    for (const auto& [before, after] : {std::pair<std::string, std::string>{"", "Your Home"},
             {"Highlands", "Your Home"}, {"Kestrel Lodge", "Kestrel Lodge"}})
    {
        // Makes area 7 the current one. The name is written afterwards and the initialization run
        // by itself, so the result depends on that name alone.
        build(7, 1);
        mdatan(0) = before;
        // Clears the header only; the name lives in mdatan and is still there when the map is
        // initialized.
        map_data.clear();
        initialize_map_from_map_type();
        EXPECT_EQ(mdatan(0), after) << before;
    }
}

TEST_F(FixedPlaceTest, ArenaGroupsKeepThreeToSixWithinTheLimit)
{
    cdata[1].relationship = 10;
    arenaop(0) = 1;
    // In this arena the second option is the highest level allowed, while the pet arena test uses
    // it as the number of opponents.
    arenaop(1) = 30;
    for (int seed = 0; seed < 4; ++seed)
    {
        randomize(seed);
        // Each build sends the ally away to another map, as checked at the end of the round, so it
        // must be made alive again for the next seed.
        cdata[1].set_state(Character::State::alive);
        // The player arrives in the middle of the arena.
        cdata.player().set_state(Character::State::alive);
        game_data.entrance_type = 4;
        build(6, 1);
        EXPECT_GE(people().size(), 3u) << seed;
        EXPECT_LE(people().size(), 6u) << seed;
        for (const auto* c : people())
        {
            EXPECT_LE(c->level, 30);
            EXPECT_EQ(c->relationship, -3);
        }
        EXPECT_EQ(cdata[1].state(), Character::State::pet_in_other_map);
    }
}

TEST_F(FixedPlaceTest, PlaceFilesHoldEveryNamedCell)
{
    // A map file with the smallest size it may have and the cells that must be usable. Where cells
    // are listed, the size is one more than their largest x and y: shrine_1 reaches (23, 13) and
    // needs 24 by 14.
    struct File
    {
        std::string name;
        int min_width;
        int min_height;
        std::vector<std::pair<int, int>> cells;
    };
    const std::vector<File> files{
        {"shrine_1", 24, 14, {{10, 8}, {13, 8}, {10, 13}, {13, 13}, {20, 8}, {23, 8}, {23, 13}}},
        {"cyberdome", 29, 17, {{9, 16}, {9, 8}, {28, 7}, {19, 5}}},
        {"god", 13, 15, {{12, 14}}},
        {"highmountain", 25, 49, {{21, 23}, {9, 44}, {13, 37}, {24, 48}, {3, 33}, {1, 14}}},
        {"sister", 13, 9, {{12, 6}, {12, 8}}},
        {"office_1", 22, 10, {{3, 2}, {21, 2}, {21, 9}}},
        {"smith0", 18, 17, {{17, 11}, {8, 16}}},
        {"station-nt1", 18, 24, {{7, 23}, {5, 17}, {16, 19}, {17, 13}, {7, 3}, {8, 7}}},
        {"test2", 18, 24, {{7, 23}, {5, 17}, {16, 19}, {17, 13}, {7, 3}, {8, 7}}},
        {"inn1", 28, 19, {{19, 10}, {27, 18}, {4, 2}, {3, 3}, {26, 4}, {12, 9}}},
        {"arena_2", 20, 12, {{5, 6}, {11, 11}, {13, 6}, {19, 11}}},
        {"jail1", 5, 5, {}},
        {"firet1", 5, 5, {}},
        {"undeadt1", 5, 5, {}},
        {"roguet1", 5, 5, {}},
        {"d_1", 5, 5, {}},
        {"sqPyramid", 5, 5, {}},
        {"sqPyramid2", 5, 5, {}},
        {"svaziro", 20, 20, {}},
        {"test", 20, 20, {}},
        {"home5", 32, 21, {}},
    };
    const std::set<std::string> with_bosses{"firet1", "undeadt1", "roguet1", "d_1"};
    for (const auto& file : files)
    {
        const auto map = read_custom_map_files(
            lib::filesystem::to_u8string(filesystem::dirs::map() / file.name));
        // Both sizes are checked before any cell, so the tile index below stays inside the map.
        ASSERT_GE(map.width(), file.min_width) << file.name;
        ASSERT_GE(map.height(), file.min_height) << file.name;
        for (const auto& [x, y] : file.cells)
        {
            // Tiles are stored row by row: in a map 24 wide, (13, 8) is entry 8 * 24 + 13 = 205.
            const int chip = map.tiles[static_cast<std::size_t>(y * map.width() + x)];
            EXPECT_TRUE(chip != 462 && chip != 396) << file.name << " (" << x << ", " << y << ")";
        }
        int people = 0;
        for (std::size_t row = 0; row < 400; ++row)
            people += map.objects[row * 5 + 4] == 1 && map.objects[row * 5] != 0;
        // Works in both directions: the four boss files must hold people and every other file must
        // hold none.
        EXPECT_EQ(people > 0, with_bosses.count(file.name) == 1) << file.name;
    }
}

} // namespace quarn::testing
