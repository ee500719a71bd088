/*
 * Walks the player between the floors of one dungeon area and checks what entering and leaving do
 * to the game state, the save files, the log and the Lua events. The fixture sets the global state
 * to level 1 of area 460; a test then calls initialize_map for the first entry, and take_stairs
 * pairs exit_map with the next initialize_map. These calls talk through globals such as mode,
 * levelexitby and map_data, so a floor has to be entered before its stairs can be read.
 */
#include <optional>
#include <string>

#include "app/log.hpp"
#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_entry.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/turn/deferred_event.hpp"
#include "saves/ctrl_file.hpp"
#include "saves/save_fs.hpp"
#include "saves/save_game.hpp"
#include "lua_env/event_manager.hpp"
#include "lua_env/binding/binding.hpp"
#include "lua_env/lua_env.hpp"
#include "support/default_options.hpp"
#include "dungeon_floor_setup.hpp"
#include "save_fixture.hpp"

namespace quarn::testing
{

// Lua text run in the event manager's environment; the test fails on an
// error.
lua::Object run_in(const lua::Table& env, const std::string& code)
{
    // script_pass_on_error hands a Lua error back in the result instead of throwing, so its text
    // can be reported as a test failure.
    auto result = lua::lua->get_state()->safe_script(code, env, lua::script_pass_on_error);
    EXPECT_TRUE(result.valid()) << result.error();
    return result.valid() ? result.get<lua::Object>(0) : lua::Object{};
}

class MapEntryRoundTripTest : public SaveTest
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        set_up_dungeon_floor(folder.path(), folder.path() / "log");
        // Arrival reads the options (the walk and the wizard's flags).
        options.emplace();
    }

    void TearDown() override
    {
        event_clear();
        // The logger is a shared instance that outlives the fixture, so it is pointed away from
        // the log folder the tests read.
        log::Logger::instance().init(folder.path() / "log2");
        options.reset();
        quarn_test::unload_core_mod_item_data();
        SaveTest::TearDown();
    }

    // Stands the player on the stairs whose packed position is given and
    // walks them.
    void take_stairs(int packed)
    {
        auto& pc = cdata.player();
        // A cell records its occupant as index plus one: 1 is the player, 0 is nobody. Without
        // this reset the old cell would still claim the player after the jump to the stairs.
        cell_data.at(pc.position.x, pc.position.y).chara_plus_one = 0;
        // Packed as y * 1000 + x: 12007 gives x 7 and y 12.
        pc.position = {packed % 1000, packed / 1000};
        levelexitby = 4;
        EXPECT_EQ(exit_map(), TurnResult::initialize_map);
        EXPECT_EQ(mode, 2);
        EXPECT_EQ(initialize_map(), TurnResult::turn_begin);
    }

    std::optional<DefaultOptions> options;
};

TEST_F(MapEntryRoundTripTest, StairsKeepAPersistentFloorAndLoadingResumesAtOnce)
{
    area_data[460].is_generated_every_time = false;
    ASSERT_EQ(initialize_map(), TurnResult::turn_begin);
    // The map id joins the area and 100 plus the level, so level 2 is 460_102.
    EXPECT_EQ(mid, "460_101");
    EXPECT_EQ(map_data.is_persistent, 1);
    const int down = map_data.stair_down_pos;
    // The position is split into coordinates below, so a floor without stairs down ends the test
    // here.
    ASSERT_GT(down, 0);
    const auto first_floor = cell_data.at(down % 1000, down / 1000).chip;

    take_stairs(down);
    EXPECT_EQ(game_data.current_dungeon_level, 2);
    EXPECT_EQ(game_data.map_state_19, 460);
    EXPECT_TRUE(save_fs_exists("mdata_460_101.s2"));
    EXPECT_EQ(mid, "460_102");

    take_stairs(map_data.stair_up_pos);
    EXPECT_EQ(game_data.current_dungeon_level, 1);
    EXPECT_EQ(cell_data.at(down % 1000, down / 1000).chip, first_floor);
    EXPECT_EQ(map_data.stair_down_pos, down) << "the kept floor";
    const auto& pc = cdata.player();
    EXPECT_EQ(cell_data.at(pc.position.x, pc.position.y).chara_plus_one, 1);

    const auto log_text = slurp(folder.path() / "log" / "0.log");
    EXPECT_NE(log_text.find("exit_map levelexitby begin 4 cur 460 cur_level 1"), std::string::npos);
    EXPECT_NE(
        log_text.find("exit_map levelexitby end 4 cur 460 cur_level 2 prev 460 prev_level 1"),
        std::string::npos);
    EXPECT_NE(log_text.find("exit_map save local"), std::string::npos);

    save_map_local_data();
    // Resuming in mode 3 goes straight to the player's turn and resets mode to 0; with an event
    // queued, the same entry begins a turn instead.
    mode = 3;
    EXPECT_EQ(initialize_map(), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(mode, 0);
    event_add(17, 0, 0);
    mode = 3;
    EXPECT_EQ(initialize_map(), TurnResult::turn_begin) << "an event is queued";
}

TEST_F(MapEntryRoundTripTest, ATemporaryFloorLeavesNoFileBehind)
{
    area_data[460].is_generated_every_time = true;
    ASSERT_EQ(initialize_map(), TurnResult::turn_begin);
    EXPECT_EQ(map_data.is_persistent, 0);
    // Saving while standing on the temporary floor puts its files in the save folder, which gives
    // the later save something to drop.
    ASSERT_TRUE(save_game(true, true));
    ASSERT_TRUE(boost::filesystem::exists(save_dir() / "mdata_460_101.s2"));

    take_stairs(map_data.stair_down_pos);
    EXPECT_FALSE(save_fs_exists("mdata_460_101.s2"));
    // The save folder still holds the floor until the next save drops it.
    EXPECT_TRUE(boost::filesystem::exists(save_dir() / "mdata_460_101.s2"));
    ASSERT_TRUE(save_game(true, true));
    EXPECT_FALSE(boost::filesystem::exists(save_dir() / "mdata_460_101.s2"));
    EXPECT_FALSE(boost::filesystem::exists(save_dir() / "map_460_101.s2"));
    EXPECT_TRUE(boost::filesystem::exists(save_dir() / "mdata_460_102.s2"));
    const auto log_text = slurp(folder.path() / "log" / "0.log");
    EXPECT_NE(log_text.find("exit_map clear temporary"), std::string::npos);
}

TEST_F(MapEntryRoundTripTest, LeavingFiresTheUnloadBeforeTheNextMapIsInitialized)
{
    // The events of the core mod's environment, which the floor set up.
    const auto env = lua::lua->get_event_manager().env();
    run_in(env, R"(
        order = {}
        Event.register('core.before_map_unload', function() order[#order + 1] = 'unload' end)
        Event.register('core.map_initialized', function(e)
            order[#order + 1] = ('entered %s %q %d'):format(tostring(e.regenerated), e.id, e.index)
        end)
    )");
    const auto order = [&] {
        return run_in(env, "return table.concat(order, ', ')").as<std::string>();
    };

    area_data[460].is_generated_every_time = false;
    // Non-zero, so that the check after entry can tell a reset from a field that was 0 all along.
    cdata.player().fov_stamp = 7;
    ASSERT_EQ(initialize_map(), TurnResult::turn_begin);
    EXPECT_EQ(cdata.player().fov_stamp, 0) << "a new map forgets the old sight";
    const int down = map_data.stair_down_pos;
    take_stairs(down);
    take_stairs(map_data.stair_up_pos);
    // Level 1 is built, level 2 is built, then level 1 is read back from its file, hence false in
    // the last entry.
    EXPECT_EQ(order(),
        "entered true \"core.random_dungeon\" 460, unload, entered true \"core.random_dungeon\" 460, "
        "unload, entered false \"core.random_dungeon\" 460")
        << "the core mod's definition names the dungeon";
}

TEST_F(MapEntryRoundTripTest, TheLevelIsKeptInsideTheArea)
{
    area_data[460].is_generated_every_time = true;
    // Pairs of requested and entered level: with five levels, 0 is raised to 1, 9 is lowered to 5
    // and 3 stays.
    for (const auto& [asked, entered] : {std::pair{0, 1}, {9, 5}, {3, 3}})
    {
        game_data.current_dungeon_level = asked;
        initialize_map();
        EXPECT_EQ(game_data.current_dungeon_level, entered) << asked;
    }
    // Still 5 after the last entry at level 3: both records keep the maximum, taken from the
    // clamped level and not from the 9 asked for.
    EXPECT_EQ(game_data.deepest_dungeon_level, 5);
    EXPECT_EQ(area_data[460].visited_deepest_level, 5);
}

} // namespace quarn::testing
