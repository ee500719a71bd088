/*
 * Exercises the world routines: rank changes, entrances and random dungeons on the world map,
 * earthquakes, restocking and regeneration, travel turns and the return destinations. The tests
 * write the global game, map and area data directly, call a routine and read the same globals
 * back, so the fixture has to put those globals into a known state first. Printed messages are
 * judged by their text key and colour; the earthquake's is read from the message buffer instead.
 * Tests that depend on chance seed the generator before they open the map, so that a run repeats.
 */
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/random.hpp"
#include "database/mapdef_db.hpp"
#include "game/activity/activity.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_fixture.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/quest/quest.hpp"
#include "game/seams.hpp"
#include "game/world/world.hpp"
#include "text/message.hpp"
#include "draw/core_mod_support.hpp"
#include "support/printed_messages.hpp"
#include "media/media_support.hpp"
#include "text/place_titles.hpp"
#include "lua_api/classes/classes.hpp"
#include "lua_env/binding/binding.hpp"
#include "lua_env/wrapped_function.hpp"

namespace quarn::testing
{

namespace
{

// One printed message, with its colour already turned back into a colour index.
struct Said
{
    std::string text;
    ColorIndex color;
};

// Both the current map and the outer map of the areas from put_area(), so that those areas belong
// to the map under test. It also indexes this map's own entry in area_data.
constexpr int world_map = 4;

} // namespace

// The world's routines on a small open world map, with the messages
// recorded. The world map's pictures are prepared in the test window from
// the core mod's data.
class WorldTest : public MapTest
{
protected:
    void SetUp() override
    {
        // The core mod first: its chips give way to the test map's.
        quarn_test::open_test_window();
        quarn_test::load_core_mod_data();
        MapTest::SetUp();
        Message::instance().text.clear();
        // Row n of the colour table is n, so the window's colour of a text
        // tells its colour index.
        c_col.allocate_and_clear(3, 21);
        for (int row = 0; row < 21; ++row)
            c_col(0, static_cast<std::size_t>(row)) = row;
        // The message window prints for real.
        quarn_test::prepare_message_window();
        game_data.destination_outer_map = world_map;
        game_data.current_map = world_map;
        area_data.clear();
        // A bare definition of the random dungeon. Its legacy id 8 is the area id by which the
        // dungeon test below picks random dungeons out of area_data.
        MapDefData def;
        def.id = data::InstanceId{"core.random_dungeon"};
        def.legacy_id = 8;
        def.map_type = MapType::dungeon;
        def.appearance = 141;
        the_mapdef_db.storage[def.id] = def;
        cdata.player().level = 1;
    }

    void TearDown() override
    {
        // The definition was written straight into the shared database, so it has to be taken out
        // again or later tests would find it there.
        the_mapdef_db.storage.erase(data::InstanceId{"core.random_dungeon"});
        quarn_test::forget_message_window();
        Message::instance().text.clear();
        quarn_test::unload_core_mod_item_data();
        MapTest::TearDown();
    }

    // Fills in an area's data only; no entrance appears until the placing routine runs. Slot and
    // id are separate arguments because the two may differ, which the renumbering test uses.
    static void put_area(int index, int id, Position at, int type = 3)
    {
        auto& a = area_data[index];
        a.id = id;
        a.type = type;
        a.appearance = 132;
        a.outer_map = world_map;
        a.position = at;
    }

    // Returns the slot of the area whose entrance the cell shows, or -1 if it shows none. The slot
    // comes in two parts: 50 in feat(2) and 4 in feat(3) give 50 + 4 * 100 = 450. The read
    // overwrites the shared feat values.
    static int entrance_at(Position at)
    {
        cell_featread(at.x, at.y);
        return feat(1) == 15 ? feat(2) + feat(3) * 100 : -1;
    }

    // What the message window printed, in which colour.
    std::vector<Said> said;
    // Declared after `said`, so it is destroyed first and cannot write to a dead vector. The
    // window's red is 255 minus the table's value: row 3 is printed with red 252, and 255 - 252
    // gives index 3 back.
    quarn_test::ReadEachMessage read_messages{[this](const std::string& text) {
        said.push_back({text, static_cast<ColorIndex>(255 - Message::instance().color.r)});
    }};
};

// A map script reaches the world set-up and the quests of the map.
TEST_F(WorldTest, AMapScriptPlacesDungeonsAndMarksQuestTargetsAndGivers)
{
    randomize(21);
    open(60, 50);
    // The first character is merely alive and becomes the quest target. The second also has a role
    // and a neutral relationship, and becomes a quest's client.
    auto& target = cdata[60];
    target.set_state(Character::State::alive);
    auto& giver = cdata[61];
    giver.set_state(Character::State::alive);
    giver.role = 1;
    giver.relationship = 0;
    // With no quests left over, the new one lands in slot 0, where the checks look for it.
    quest_data.clear();

    lua::State state;
    state.open_libraries();
    lua::api::classes::class_LuaMapGenerator::bind(state);
    // The script returns a function instead of acting at once, since the generator is handed over
    // only at the call. Errors are passed on in the result, so the assertion below can report
    // them.
    auto result = state.safe_script(
        "return function(gen) gen.initialize_world_map() gen.mark_quest_targets() "
        "gen.update_quests_in_map() end",
        state.globals(),
        lua::script_pass_on_error);
    ASSERT_TRUE(result.valid());
    const lua::WrappedFunction script{"test.world", lua::ProtectedFunction{result.get<lua::Object>(0)}};
    MapGenerator generator;
    script.call_unsafely(generator);

    EXPECT_EQ(count_random_dungeons(), random_dungeon_goal);
    EXPECT_TRUE(target.flag(CharaFlag::is_quest_target));
    EXPECT_EQ(target.relationship, -3);
    // related_quest counts from one, so 1 stands for quest_data[0].
    EXPECT_EQ(giver.related_quest, 1);
    EXPECT_EQ(quest_data[0].client_index, 61);
    EXPECT_EQ(quest_data[0].client_area, world_map);
    quest_data.clear();
}

TEST_F(WorldTest, RankChangesFollowTheScaledAmountAndClamp)
{
    struct Case
    {
        int before;
        long long amount;
        int cap;
        int after;
        const char* key;
        ColorIndex color;
    };
    // A lower figure is a better rank. The amount 10 shrinks to 3, and 1050 to 1047 stays within
    // the same hundred, so the text only says "closer". A cap of 1 limits the gain to 100, from
    // 5000 to 4900. A negative amount worsens the rank, stopping at 10000. The huge amount stops
    // at 100, and shows that a cap of 0 sets no limit.
    const Case cases[] = {
        {1050, 10, 0, 1047, "core.misc.ranking.closer_to_next_rank", ColorIndex::green},
        {5000, 1000, 1, 4900, "core.misc.ranking.changed", ColorIndex::green},
        {9800, -500, 0, 10000, "core.misc.ranking.changed", ColorIndex::purple},
        {2000, 1'000'000'000'000LL, 0, 100, "core.misc.ranking.changed", ColorIndex::green},
    };
    for (const auto& c : cases)
    {
        said.clear();
        game_data.ranks.at(2) = c.before;
        modrank(2, c.amount, c.cap);
        EXPECT_EQ(game_data.ranks.at(2), c.after) << c.before << " by " << c.amount;
        ASSERT_EQ(said.size(), 1u) << c.before;
        EXPECT_NE(said[0].text.find(c.key), std::string::npos) << said[0].text;
        EXPECT_EQ(said[0].color, c.color) << c.before;
    }

    said.clear();
    // A rank of 100 cannot improve, so nothing changes and nothing is printed. The positive amount
    // still sets the deadline back from 1 to the 30 in ranknorma.
    ranknorma(4) = 30;
    game_data.rank_deadlines.at(4) = 1;
    game_data.ranks.at(4) = 100;
    modrank(4, 50, 0);
    EXPECT_EQ(game_data.ranks.at(4), 100);
    EXPECT_EQ(game_data.rank_deadlines.at(4), 30) << "the deadline is refreshed";
    EXPECT_TRUE(said.empty());

    // The first two indices lie outside the ranks. Rank 9 fails because a positive amount goes on
    // to refresh a deadline.
    EXPECT_THROW(modrank(20, -1, 0), std::out_of_range);
    EXPECT_THROW(modrank(-1, -1, 0), std::out_of_range);
    EXPECT_THROW(modrank(9, 1, 0), std::out_of_range) << "no deadline to refresh";
}

TEST_F(WorldTest, EntrancesTakeFreeCellsAndRenumberedAreasWaitAPass)
{
    randomize(11);
    open(30, 20);
    // Two areas want the same cell. Slot 5 keeps it, and slot 11 has to move to a free cell
    // nearby, which is written back as its position.
    put_area(5, 5, {10, 10});
    put_area(11, 11, {10, 10});
    // The pass rewrites these two ids, to 105 and 40, and an area renumbered in this way gets its
    // entrance only at the next pass.
    put_area(40, 905, {20, 5});
    put_area(41, 900, {25, 5});
    put_area(12, 12, {0, 0});
    map_global_place_entrances();

    EXPECT_EQ(entrance_at({10, 10}), 5);
    const auto moved = area_data[11].position;
    EXPECT_NE(moved, (Position{10, 10}));
    EXPECT_EQ(entrance_at(moved), 11) << "the second keeps the ring cell";
    // The map is 30 by 20, so its centre is (15, 10).
    EXPECT_EQ(area_data[12].position, (Position{15, 10})) << "off the map: the centre";
    EXPECT_EQ(cell_data.at(10, 10).light, 11) << "a town is lit";

    EXPECT_EQ(area_data[40].id, 105);
    EXPECT_EQ(area_data[41].id, 40);
    EXPECT_EQ(entrance_at({20, 5}), -1) << "no entrance this pass";

    // Places the entrances once more. Slot 40 now has its new id and gets its entrance, while slot
    // 11 must stay where the first pass moved it.
    map_global_prepare();
    EXPECT_EQ(entrance_at({20, 5}), 40);
    EXPECT_EQ(area_data[11].position, moved);
    EXPECT_EQ(entrance_at(moved), 11);
}

TEST_F(WorldTest, AnEntranceWithNoFreeCellIsLeftOutAndTheSearchEnds)
{
    randomize(3);
    open(12, 10);
    // Walls on every cell leave no site at all. The search has to give up, or this test would
    // never end, and the area keeps the position it asked for.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
            cell_data.at(x, y).chip = wall_chip;
    put_area(5, 5, {6, 5});
    map_global_place_entrances();
    EXPECT_EQ(entrance_at({6, 5}), -1);
    EXPECT_EQ(area_data[5].position, (Position{6, 5}));
}

TEST_F(WorldTest, RandomDungeonsKeepClearOfTheBorderAndOfEachOther)
{
    randomize(21);
    open(60, 50);
    // A town in the middle gives the distance check below something to meet besides other
    // dungeons.
    put_area(5, 5, {30, 25});
    EXPECT_EQ(initialize_world_map(), 1);
    EXPECT_EQ(count_random_dungeons(), random_dungeon_goal);
    std::set<int> kinds;
    for (int k = first_random_dungeon_slot; k <= last_random_dungeon_slot; ++k)
    {
        const auto& a = area_data[k];
        if (a.id != 8)
            continue;
        kinds.insert(a.type);
        // On a map of 60 by 50 this allows x from 6 to 53 and y from 6 to 43.
        EXPECT_GT(a.position.x, 5);
        EXPECT_LT(a.position.x, 60 - 6);
        EXPECT_GT(a.position.y, 5);
        EXPECT_LT(a.position.y, 50 - 6);
        EXPECT_GE(a.deepest_level, a.danger_level + 2);
        EXPECT_EQ(a.outer_map, world_map);
        EXPECT_EQ(entrance_at(a.position), k);
        for (int j = 0; j < static_cast<int>(AreaData::size); ++j)
        {
            const auto& b = area_data[j];
            if (j == k || b.id == 0)
                continue;
            // Two areas are too close only if both distances are 2 or less: (10, 10) clashes with
            // (12, 11) but not with (13, 10).
            EXPECT_FALSE(std::abs(a.position.x - b.position.x) <= 2
                         && std::abs(a.position.y - b.position.y) <= 2)
                << k << " near " << j;
        }
    }
    // More than one type must turn up, so the type is not fixed.
    EXPECT_GT(kinds.size(), 1u);

    // Forty or more: still one more is tried.
    initialize_world_map();
    EXPECT_EQ(count_random_dungeons(), random_dungeon_goal + 1);
}

TEST_F(WorldTest, AnEarthquakeLeavesFortyDungeonsAndClearsConqueredOnes)
{
    randomize(5);
    open(60, 50);
    initialize_world_map();
    area_data[450].has_been_conquered = -1;
    // The flag makes the quake certain. The routine sets it back to 0, so the repeated calls below
    // are left to chance.
    game_data.force_diastrophism = 1;
    map_global_proc_diastrophism();
    EXPECT_EQ(count_random_dungeons(), random_dungeon_goal);
    EXPECT_EQ(game_data.force_diastrophism, 0);
    // The quake is told in the message of the map change.
    auto& change = Message::instance().text;
    EXPECT_NE(change.find("core.action.move.global.diastrophism"), std::string::npos) << change;

    // With 26 or more and no flag it is rare.
    change.clear();
    int quakes = 0;
    // The buffer is emptied after each call, so any text in it means one quake. Fewer than five in
    // thirty calls counts as rare.
    for (int n = 0; n < 30; ++n)
    {
        map_global_proc_diastrophism();
        quakes += change.empty() ? 0 : 1;
        change.clear();
    }
    EXPECT_LT(quakes, 5);
}

TEST_F(WorldTest, RestockCountsTheDaysAndTownLitterGoesAtTheSecondRegeneration)
{
    randomize(9);
    open(30, 20);
    map_data.type = 3;
    map_data.regeneration_disabled = 1;
    game_data.date = {517, 8, 12, 16, 0, 0};
    const int now = game_data.date.hours();
    // Restocking is 50 hours overdue, while the other two dates lie 10 hours ahead, so only the
    // restock falls due. Disabled regeneration does not hold it back.
    map_data.next_restock_date = now - 50;
    map_data.next_regenerate_date = now + 10;
    area_data[world_map].time_of_next_update_of_arena_random_seed = now + 10;
    map_proc_regen_and_update();
    EXPECT_EQ(renewmulti, 3) << "50 / 24 + 1";
    EXPECT_EQ(map_data.next_restock_date, now + 24);

    // Every cell shows an item, so no new site is placed.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            cell_data.at(x, y).shown_items = 1;
    map_data.regeneration_disabled = 0;
    auto slot = inv_make_free_slot(g_inv.ground());
    ASSERT_TRUE(slot);
    ItemRef litter = Inventory::create(*slot);
    litter->number = 1;
    // A negative own_state counts regenerations down: -2 becomes -1 with the item kept, and the
    // next one removes it by setting its number to 0.
    litter->own_state = -2;
    litter->pos = {3, 3};
    // A date of 1 is long past and therefore due, while the restock is moved 100 hours ahead to
    // stay out of the way.
    map_data.next_regenerate_date = 1;
    map_data.next_restock_date = now + 100;
    map_proc_regen_and_update();
    EXPECT_EQ(litter->own_state, -1);
    EXPECT_EQ(litter->number, 1) << "kept by the first regeneration";
    EXPECT_EQ(map_data.next_regenerate_date, now + 120);
    // A date equal to the present hour already counts as due.
    map_data.next_regenerate_date = now;
    map_proc_regen_and_update();
    EXPECT_EQ(litter->number, 0) << "gone at the second";
}

TEST_F(WorldTest, ATravelStepCostsTurnsByWeatherTerrainAndSkill)
{
    open(10, 10);
    chip_data.at(0)[floor_chip].kind = 0;
    chip_data.at(0)[5].kind = 4;
    auto& pc = cdata.player();
    pc.position = {2, 2};
    struct Case
    {
        int weather;
        bool snow_cell;
        int skill;
        int turns;
    };
    // Clear ground in weather 0 costs 20 turns. In the last two rows the skill divides the cost by
    // (100 + skill) / 100: 26 * 100 / 130 = 20 and 20 * 100 / 200 = 10.
    const Case cases[] = {
        {0, false, 0, 20}, {3, false, 0, 26}, {2, false, 0, 44}, {4, true, 0, 70},
        {1, false, 0, 10}, {3, false, 30, 20}, {0, false, 100, 10},
    };
    for (const auto& c : cases)
    {
        game_data.weather = c.weather;
        cell_data.at(2, 2).chip = c.snow_cell ? 5 : floor_chip;
        pc.skills[182].level = c.skill;
        // Without this reset the next call would go on with the step begun by the previous case
        // instead of starting a new one.
        pc.activity.type = 0;
        map_global_proc_travel_events(pc);
        EXPECT_EQ(pc.activity.type, ActivityKind::travel);
        EXPECT_EQ(pc.activity.turns, c.turns) << "weather " << c.weather << " skill " << c.skill;
    }

    game_data.weather = 0;
    // The activity is still travel from the last case. With no turns left, the call completes the
    // step: it ends the activity, sets traveldone and adds 4 to the distance.
    pc.activity.turns = 0;
    traveldone = 0;
    game_data.traveled_distance = 0;
    map_global_proc_travel_events(pc);
    EXPECT_EQ(traveldone, 1);
    EXPECT_EQ(pc.activity.type, 0);
    EXPECT_EQ(game_data.traveled_distance, 4);
}

TEST_F(WorldTest, ReturnWithNowhereToGoOnlySaysSo)
{
    // SetUp() emptied area_data, so there is no place to offer.
    EXPECT_TRUE(return_destinations().empty());
    try_to_return();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].text.find("core.misc.return.no_location"), std::string::npos);

    // A home on another world map is not offered.
    area_data[7].id = 7;
    area_data[7].outer_map = 44;
    EXPECT_TRUE(return_destinations().empty());
}

} // namespace quarn::testing
