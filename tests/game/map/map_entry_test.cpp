/*
 * Checks what happens to characters, areas and quests when a map is entered, and which map and
 * floor follow when it is left. A cell names its occupant in chara_plus_one as the slot plus one,
 * with 0 for nobody, and the tests compare this mark with the position each character keeps for
 * itself. Entry ends in finish_map_entry, which acts on the map, quests and characters that a test
 * has put into the globals beforehand. Leaving goes through exit_map, which reads levelexitby and
 * the feat under the player and writes the destination into game_data.
 */
#include <limits>
#include <optional>
#include <tuple>

#include "app/random.hpp"
#include "game/map/map_entry.hpp"
#include "game/map/map_fixture.hpp"
#include "game/quest/quest.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/turn/turn_result.hpp"
#include "draw/core_mod_support.hpp"
#include "media/media_support.hpp"
#include "support/default_options.hpp"

namespace quarn::testing
{

// Entering a map runs its arrival work for real: the messages, the map's
// pictures and the screen go to the test window with the core mod's data,
// the options are the defaults.
class MapEntryTest : public MapTest
{
protected:
    void SetUp() override
    {
        // The core mod first: its chips give way to the test map's.
        quarn_test::open_test_window();
        quarn_test::load_core_mod_data();
        MapTest::SetUp();
        options.emplace();
        g_config.font_file = "VL-Gothic-Regular.ttf";
    }

    // The options end before the core mod's data is unloaded, and the base fixture is taken down
    // last.
    void TearDown() override
    {
        options.reset();
        quarn_test::unload_core_mod_item_data();
        MapTest::TearDown();
    }

    // Optional, so that the options are made in SetUp after the base fixture is ready; a plain
    // member would already be built with the fixture object.
    std::optional<DefaultOptions> options;
};

TEST_F(MapEntryTest, ACharacterOnATakenOrBlockedCellMovesToAFreeOne)
{
    // A fixed seed makes the random draws the same on every run.
    randomize(5);
    draw({
        "#####",
        "#...#",
        "#...#",
        "#####",
    });
    auto& first = cdata[57];
    auto& second = cdata[58];
    first.position = {1, 1};
    // Slot 57 is written as 58, so the cell counts as the first character's own and it may stay.
    cell_data.at(1, 1).chara_plus_one = 58;
    second.position = {1, 1};
    EXPECT_TRUE(map_entry::place_on_free_cell(first)) << "its own cell";
    EXPECT_EQ(first.position, (Position{1, 1}));

    // The second character has slot 58 and would be marked 59, so the 58 on the cell belongs to
    // somebody else and it has to move.
    ASSERT_TRUE(map_entry::place_on_free_cell(second));
    EXPECT_NE(second.position, (Position{1, 1}));
    EXPECT_EQ(cell_data.at(second.position.x, second.position.y).chip, floor_chip);

    auto& walled = cdata[59];
    walled.position = {0, 0};
    ASSERT_TRUE(map_entry::place_on_free_cell(walled));
    EXPECT_EQ(cell_data.at(walled.position.x, walled.position.y).chip, floor_chip);
}

TEST_F(MapEntryTest, TheLastFreeCellIsFoundAndAFullMapKeepsThePosition)
{
    randomize(5);
    draw({
        "##########",
        "#........#",
        "##########",
    });
    // The marks 101 to 108 differ from slot 60's own 61, so each marked cell counts as taken. Only
    // x = 6 is free, which makes the result independent of the random draws.
    for (int x = 1; x < 9; ++x)
        cell_data.at(x, 1).chara_plus_one = x == 6 ? 0 : 100 + x;
    auto& c = cdata[60];
    c.position = {0, 0};
    ASSERT_TRUE(map_entry::place_on_free_cell(c));
    EXPECT_EQ(c.position, (Position{6, 1}));

    // With no free cell the call returns false and leaves the character inside the wall, so a
    // caller has to look at the result.
    cell_data.at(6, 1).chara_plus_one = 200;
    c.position = {0, 0};
    EXPECT_FALSE(map_entry::place_on_free_cell(c));
    EXPECT_EQ(c.position, (Position{0, 0}));
}

TEST_F(MapEntryTest, AreasOnFixedPlacesMoveAndAnAreaWithNoRoomStays)
{
    randomize(7);
    open(20, 20);
    // Area 10 holds its place, and area 300, which shares (5, 5) with it, is the one to give way.
    // Areas 301 and 302 overlap only each other.
    area_data[10].id = 3;
    area_data[10].position = {5, 5};
    area_data[300].id = 8;
    area_data[300].position = {5, 5};
    area_data[301].id = 8;
    area_data[301].position = {9, 9};
    area_data[302].id = 8;
    area_data[302].position = {9, 9};
    map_entry::move_colliding_areas();
    EXPECT_NE(area_data[300].position, (Position{5, 5}));
    EXPECT_EQ(area_data[301].position, (Position{9, 9})) << "two made areas may share";

    // Covering the whole map with this chip leaves no cell for an area, so the overlap with area
    // 10 remains after the call.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            cell_data.at(x, y).chip = 30;
    area_data[300].position = {5, 5};
    map_entry::move_colliding_areas();
    EXPECT_EQ(area_data[300].position, (Position{5, 5}));
}

TEST_F(MapEntryTest, AnEscortArrivingInItsTownIsHandedOverAndSightIsForgotten)
{
    randomize(3);
    open(10, 10);
    map_data.type = 3;
    game_data.current_map = 12;
    area_data[12].type = 3;
    event_clear();
    auto& pc = cdata.player();
    pc.set_state(Character::State::alive);
    pc.position = {2, 2};
    pc.fov_stamp = 5;
    quest_data.clear();
    // Counts indices 0 to 2, which takes in the two quests filled in below.
    game_data.number_of_existing_quests = 3;
    struct Ally
    {
        int slot, legacy_id;
        bool escorted_after;
    };
    // Quest 2 escorts legacy id 77 to this town; quest 1 goes elsewhere.
    for (const auto& [quest, destination, escorted] : {std::tuple{1, 13, 78}, {2, 12, 77}})
    {
        // For this quest type target_value holds the destination map and current_value the legacy
        // id of the escorted character.
        auto& q = quest_data[quest];
        q.type = 1007;
        q.progress = 1;
        q.target_value = destination;
        q.current_value = escorted;
    }
    // Slots 4 and 5 both match quest 2, but one quest hands over one character, so the flag is
    // cleared on slot 4 and kept on slot 5. Slot 3 belongs to the quest bound for map 13 and keeps
    // its flag too.
    for (const auto& ally : {Ally{3, 78, true}, Ally{4, 77, false}, Ally{5, 77, true}})
    {
        auto& c = cdata[ally.slot];
        c.set_state(Character::State::alive);
        c.position = {ally.slot, 5};
        c.legacy_id = ally.legacy_id;
        c.set_flag(CharaFlag::is_escorted);
    }
    mode = 2;
    EXPECT_EQ(map_entry::finish_map_entry(1, false), TurnResult::turn_begin);
    for (const auto& ally : {Ally{3, 78, true}, Ally{4, 77, false}, Ally{5, 77, true}})
        EXPECT_EQ(cdata[ally.slot].flag(CharaFlag::is_escorted), ally.escorted_after) << ally.slot;
    EXPECT_TRUE(event_find(16));
    // The stamp of 5 given above is wiped on arrival, so what was seen on the previous map does
    // not count on this one.
    EXPECT_EQ(pc.fov_stamp, 0);

    // The same arrival off a town leaves every escort waiting.
    event_clear();
    map_data.type = 2;
    // Slot 5 still matches quest 2, so the map type is what holds the handover back this time.
    cdata[5].set_flag(CharaFlag::is_escorted);
    mode = 2;
    map_entry::finish_map_entry(1, false);
    EXPECT_FALSE(event_find(16));
    EXPECT_TRUE(cdata[5].flag(CharaFlag::is_escorted));
    // The tables and the event queue are global and would otherwise carry over into the next test.
    qdata.allocate_and_clear(20, 500);
    event_clear();
}

TEST_F(MapEntryTest, ALoadedMapKeepsNoStaleCharacterOnItsCells)
{
    // The saved cells may still name a character where it no longer
    // stands: after loading, only the cells the characters stand on name
    // them, and nobody is drawn twice.
    randomize(3);
    open(10, 10);
    map_data.type = 2;
    game_data.current_map = 12;
    event_clear();
    auto& pc = cdata.player();
    pc.set_state(Character::State::alive);
    pc.position = {2, 2};
    auto& resident = cdata[57];
    resident.set_state(Character::State::alive);
    resident.position = {6, 6};
    cell_data.at(6, 6).chara_plus_one = 58;
    // Slot 57 is now named on two cells and the player on (7, 1), where it does not stand, while
    // the player's real cell (2, 2) has no mark. Loading has to remove the wrong marks and also
    // add the one that is absent.
    cell_data.at(4, 3).chara_plus_one = 58;
    cell_data.at(7, 1).chara_plus_one = 1;
    // The map was regenerated and restocked lately: nothing is due.
    map_data.next_regenerate_date = std::numeric_limits<int>::max();
    map_data.next_restock_date = std::numeric_limits<int>::max();
    mode = 3;
    map_entry::finish_map_entry(2, false);
    EXPECT_EQ(resident.position, (Position{6, 6}));
    EXPECT_EQ(cell_data.at(6, 6).chara_plus_one, 58);
    EXPECT_EQ(cell_data.at(2, 2).chara_plus_one, 1);
    EXPECT_EQ(cell_data.at(4, 3).chara_plus_one, 0);
    EXPECT_EQ(cell_data.at(7, 1).chara_plus_one, 0);
    resident = Character{};
    // Assigning a fresh Character overwrites the index as well, so the slot number is put back.
    resident.index = 57;
    event_clear();
}

} // namespace quarn::testing

namespace quarn::testing
{

// Places the player at (3, 3) on an open map, with area 4 as the world map to return to. Its
// entrance value 3 is what the cases that end there expect as entrance_type.
class MapExitTest : public MapTest
{
protected:
    const DefaultOptions options;

    void SetUp() override
    {
        MapTest::SetUp();
        quarn_test::open_test_window();
        open(10, 10);
        cdata.player().set_state(Character::State::alive);
        cdata.player().position = {3, 3};
        area_data[4].type = 1;
        area_data[4].entrance = 3;
        game_data.destination_outer_map = 4;
        // The mountain pass is entered one floor above its deepest: 20 - 1 gives the 19 expected
        // below.
        area_data[26].deepest_level = 20;
    }
};

TEST_F(MapExitTest, TheDestinationFollowsHowTheMapIsLeft)
{
    // The first five fields describe how the map is left, the last three where the player ends up.
    struct Case
    {
        int from, map_type, level, exit_by, feat_id, to, to_level, entrance;
    };
    const Case cases[] = {
        {12, 3, 1, 4, 0, 4, 1, 3}, // off a town: the world map
        {460, 20, 1, 4, 11, 460, 2, 1}, // down stairs
        {460, 20, 1, 4, 10, 4, 0, 3}, // up from the first floor: home
        {12, 3, 1, 2, 0, 26, 19, 1}, // transported to the mountain pass
        // The cellar, a building with floors: up from its first floor is
        // the world map, not a floor 0 of the cellar.
        {300, 5, 1, 4, 10, 4, 0, 3},
        {300, 5, 3, 4, 10, 300, 2, 2},
        {300, 5, 1, 4, 11, 300, 2, 1},
    };
    for (const auto& c : cases)
    {
        // exit_map changes the current map and level, so each case sets all its inputs again and
        // does not depend on the one before.
        area_data[460].danger_level = 1;
        area_data[460].type = 20;
        area_data[300].id = 39;
        area_data[300].danger_level = 1;
        area_data[300].type = 5;
        game_data.current_map = c.from;
        game_data.current_dungeon_level = c.level;
        game_data.destination_map = 25;
        game_data.destination_dungeon_level = 2;
        map_data.type = c.map_type;
        map_data.is_persistent = 0;
        // The feat id sits in the thousands of the word: stairs down, id 11, are stored as 11000.
        // Going down from floor 1 gives floor 2 by entrance 1, and going up from floor 3 gives
        // floor 2 by entrance 2.
        cell_data.at(3, 3).feat_word = c.feat_id * 1000;
        levelexitby = c.exit_by;
        EXPECT_EQ(exit_map(), TurnResult::initialize_map);
        EXPECT_EQ(game_data.current_map, c.to) << c.from << " by " << c.exit_by;
        EXPECT_EQ(game_data.current_dungeon_level, c.to_level) << c.from;
        EXPECT_EQ(game_data.entrance_type, c.entrance) << c.from;
        // The map that was left is remembered here, and its cell no longer names the player.
        EXPECT_EQ(game_data.map_state_19, c.from);
        EXPECT_EQ(cell_data.at(3, 3).chara_plus_one, 0);
    }
}

} // namespace quarn::testing
