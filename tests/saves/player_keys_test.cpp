// The player's turn played with real keys: key events of the scripted
// input driver through the game input context and the default bindings
// into the dispatcher, on a generated dungeon floor whose stairs lead to
// the next one and which is saved and loaded again with the quick keys.

#include <optional>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/log.hpp"
#include "app/random.hpp"
#include "config/config.hpp"
#include "game/chara/character.hpp"
#include "game/core/eobject.hpp"
#include "game/item/item_create.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_entry.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/turn/turn_sequence.hpp"
#include "support/default_options.hpp"
#include "game/seams.hpp"
#include "i18n/i18n.hpp"
#include "input/input_context.hpp"
#include "input/keybind.hpp"
#include "input/keybind_manager.hpp"
#include "input/scripted_input.hpp"
#include "saves/save_game.hpp"
#include "database/asset_db.hpp"
#include "media/media_support.hpp"
#include "support/timed_keys.hpp"
#include "dungeon_floor_setup.hpp"
#include "save_fixture.hpp"

namespace quarn::testing
{

using snail::Key;

class PlayerKeysTest : public SaveTest
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        initialize_keybind_actions(keybind::actions);
        KeybindManager::instance().clear();
        KeybindManager::instance().load_default_bindings(keybind::actions);
        g_config.general_wait = 16;
        g_config.walk_wait = 1;
        g_config.run_wait = 1;
        g_config.start_run_wait = 2;
        g_config.attack_wait = 1;
        g_config.initial_key_repeat_wait = 10;
        g_config.key_repeat_wait = 3;
        g_config.auto_target = false;
        keybind::macro_action_queue.clear();
        InputContext::instance().reset();
        InputContext::instance().check_for_command();
        keywait = keybd_wait = 0;
        keylog(0).clear();
        key(0).clear();

        set_up_dungeon_floor(folder.path(), folder.path() / "log");
        // The option store at a new profile's defaults (wizard mode is off),
        // in the core mod's Lua environment.
        default_options.emplace();
        area_data[460].is_generated_every_time = false;
        ASSERT_EQ(initialize_map(), TurnResult::turn_begin);
        // Rested: the stairs are climbed without a fall.
        cdata.player().sp = cdata.player().max_sp = 100;
    }

    void TearDown() override
    {
        default_options.reset();
        event_clear();
        InputContext::instance().reset();
        snail::Input::instance().pressed_keys().clear();
        log::Logger::instance().init(folder.path() / "log2");
        quarn_test::unload_core_mod_item_data();
        SaveTest::TearDown();
    }

    // A key held over the two awaits of one pass of the player's input
    // (its wait, then the input frame), then released.
    static ScriptedInput& tap(ScriptedInput& input, std::set<Key> keys)
    {
        return input.hold(std::move(keys), 2).idle(2);
    }

    static void stand_at(int x, int y)
    {
        cell_movechara(cdata.player(), x, y);
    }

    // A free cell whose east neighbour is free too.
    static Position free_cell_with_room_east()
    {
        for (int y = 1; y + 1 < map_data.height; ++y)
            for (int x = 1; x + 2 < map_data.width; ++x)
            {
                const bool free_here = !cell_blocks_movement(x, y) &&
                    cell_data.at(x, y).chara_plus_one == 0;
                const bool free_east = !cell_blocks_movement(x + 1, y) &&
                    cell_data.at(x + 1, y).chara_plus_one == 0;
                if (free_here && free_east)
                    return {x, y};
            }
        return {-1, -1};
    }

    std::string log_text() const
    {
        return slurp(folder.path() / "log" / "0.log");
    }

    // The texts the message window printed.
    std::vector<std::string> said;
    quarn_test::PrintedMessages told{said};
    std::optional<quarn::testing::DefaultOptions> default_options;
};

TEST_F(PlayerKeysTest, ADirectionKeyWalksAndTheStairsKeyTakesThePlayerDown)
{
    const auto start = free_cell_with_room_east();
    ASSERT_GE(start.x, 0);
    stand_at(start.x, start.y);
    {
        ScriptedInput input{20};
        input.hold({Key::right}, 2).idle();
        EXPECT_EQ(pc_turn(false), TurnResult::turn_end);
    }
    EXPECT_EQ(cdata.player().position, (Position{start.x + 1, start.y}));

    const int down = map_data.stair_down_pos;
    ASSERT_GT(down, 0);
    stand_at(down % 1000, down / 1000);
    {
        ScriptedInput input{20};
        tap(input, {Key::period, Key::shift});
        EXPECT_EQ(pc_turn(false), TurnResult::exit_map);
    }
    EXPECT_EQ(levelexitby, 4);
    const auto next = run_turn_step(TurnResult::exit_map);
    EXPECT_EQ(next, TurnResult::initialize_map);
    EXPECT_EQ(run_turn_step(next), TurnResult::turn_begin);
    EXPECT_EQ(game_data.current_dungeon_level, 2);
    EXPECT_EQ(mid, "460_102");
    const auto& pc = cdata.player();
    EXPECT_EQ(cell_data.at(pc.position.x, pc.position.y).chara_plus_one, 1);
    EXPECT_NE(log_text().find("exit_map levelexitby begin 4 cur 460 cur_level 1"), std::string::npos);
}

TEST_F(PlayerKeysTest, QuickSaveThenQuickLoadRestoresTheGame)
{
    auto& pc = cdata.player();
    pc.gold = 777;
    const auto saved_at = pc.position;
    const auto saved_chip = cell_data.at(saved_at.x, saved_at.y).chip;
    {
        ScriptedInput input{20};
        tap(input, {Key::f1})
            .call([&] {
                // What happens after the save is forgotten by the load.
                pc.gold = 5;
                game_data.current_dungeon_level = 4;
                cell_data.at(saved_at.x, saved_at.y).chip = saved_chip + 1;
            });
        tap(input, {Key::f2});
        EXPECT_EQ(pc_turn(false), TurnResult::initialize_map);
    }
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(run_turn_step(TurnResult::initialize_map), TurnResult::pc_turn_no_advance)
        << "no event is queued";
    EXPECT_EQ(cdata.player().gold, 777);
    EXPECT_EQ(game_data.current_dungeon_level, 1);
    EXPECT_EQ(cdata.player().position, saved_at);
    EXPECT_EQ(cell_data.at(saved_at.x, saved_at.y).chip, saved_chip);
    EXPECT_EQ(cell_data.at(saved_at.x, saved_at.y).chara_plus_one, 1);

    const auto text = log_text();
    const auto save = text.find("Save: sav_test");
    const auto save_end = text.find("Save end:sav_test");
    const auto load = text.find("Load: sav_test");
    const auto load_end = text.find("Load end: sav_test");
    ASSERT_NE(save, std::string::npos);
    ASSERT_NE(save_end, std::string::npos);
    ASSERT_NE(load, std::string::npos);
    ASSERT_NE(load_end, std::string::npos);
    EXPECT_LT(save, save_end);
    EXPECT_LT(save_end, load);
    EXPECT_LT(load, load_end);
    EXPECT_EQ(std::count(said.begin(), said.end(), i18n::s.get("core.action.quicksave")), 1);

    // In the user map the quick save is refused and says nothing of a save.
    game_data.current_map = 35;
    said.clear();
    {
        ScriptedInput input{20};
        // "get" on a cell with nothing to take costs no time.
        tap(tap(input, {Key::f1}), {Key::key_g});
        EXPECT_EQ(pc_turn(false), TurnResult::pc_turn_no_advance);
    }
    EXPECT_EQ(std::count(said.begin(), said.end(), i18n::s.get("core.action.quicksave")), 0);
}

// The player's references to an item lying on the floor (what the AI of an
// ally would use, the item an activity works on) are read with the player,
// before the floor's items: they find the item once the floor is read.
TEST_F(PlayerKeysTest, ThePlayersReferencesToAnItemOnTheFloorSurviveAQuickSaveAndLoad)
{
    auto& pc = cdata.player();
    const auto on_floor = itemcreate_map_inv(54, pc.position, 3);
    ASSERT_TRUE(on_floor);
    const auto id = on_floor->object_id;
    pc.ai_item = on_floor;
    pc.activity.item = on_floor;
    {
        ScriptedInput input{20};
        tap(input, {Key::f1}).call([&] {
            pc.ai_item = OptionalItemRef{};
            pc.activity.item = OptionalItemRef{};
        });
        tap(input, {Key::f2});
        EXPECT_EQ(pc_turn(false), TurnResult::initialize_map);
    }
    run_turn_step(TurnResult::initialize_map);
    ASSERT_TRUE(cdata.player().ai_item);
    EXPECT_EQ(cdata.player().ai_item->object_id, id);
    ASSERT_TRUE(cdata.player().activity.item);
    EXPECT_EQ(cdata.player().activity.item->object_id, id);
    EXPECT_EQ(cdata.player().ai_item->pos, cdata.player().position);
    EXPECT_TRUE(eobject::internal::_pending_ids<Item>().empty());
}

// With the shipped pacing (smooth scroll on), a short press walks one cell
// and a held key keeps walking: the scroll of each step takes its frames
// before the next input check. Without the scroll every frame of a press
// would walk a cell.
TEST_F(PlayerKeysTest, AShortPressWalksOneCellAndAHeldKeyKeepsWalking)
{
    g_config.anime_scroll = true;
    g_config.scroll_when_run = true;
    g_config.general_wait = 30;
    g_config.walk_wait = 5;
    g_config.run_wait = 2;
    g_config.start_run_wait = 2;
    // The step's smooth scroll draws its frames (walk_wait - 1 waits of
    // 40 ms) into the window, the minimap's mark of the player with them.
    quarn_test::fresh_buffer(4, 64, 64);
    quarn_test::fresh_buffer(3, 64, 64);
    for (const auto& asset : {AssetData{data::InstanceId{"core.minimap_position"}, 3, 0, 0, 6, 6},
             AssetData{data::InstanceId{"core.minimap_scratch"}, 3, 8, 0, 6, 6}})
        the_asset_db.storage.emplace(asset.id, asset);
    snail::hsp::gsel(0);

    struct Case
    {
        int frames_held;
        int fewest_cells;
        int most_cells;
    };
    // 0.12 s and 0.25 s of keydown, then a held key.
    for (const auto& c : {Case{4, 1, 1}, Case{8, 1, 2}, Case{60, 4, 60}})
    {
        SCOPED_TRACE(c.frames_held);
        // A row of free cells to the east, long enough for the held key.
        Position start{-1, -1};
        for (int y = 1; y + 1 < map_data.height && start.x < 0; ++y)
            for (int x = 1; x + 20 < map_data.width && start.x < 0; ++x)
            {
                bool free = true;
                for (int i = 0; i <= 6 && free; ++i)
                    free = !cell_blocks_movement(x + i, y) && cell_data.at(x + i, y).chara_plus_one == 0;
                if (free)
                    start = {x, y};
            }
        ASSERT_GE(start.x, 0);
        stand_at(start.x, start.y);
        keybd_wait = 0;
        InputContext::instance().reset();
        {
            ScriptedInput input{30};
            input.hold({Key::right}, c.frames_held).idle();
            for (int turn = 0; turn < 200 && !input.finished(); ++turn)
            {
                try
                {
                    pc_turn(false);
                }
                catch (const ScriptedInput::Exhausted&)
                {
                    break;
                }
            }
        }
        const int walked = cdata.player().position.x - start.x;
        EXPECT_EQ(cdata.player().position.y, start.y);
        EXPECT_GE(walked, c.fewest_cells);
        EXPECT_LE(walked, c.most_cells);
    }
}

// A direction key held down through the real input layer, on a clock that
// the game's own frame pacing moves: a wait that follows one that slept
// hardly sleeps, so each pass of the player's input (two waits) takes about
// one general wait. With smooth scrolling off a step comes every walk_wait
// passes, then, from start_run_wait x walk_wait passes on, every run_wait.
TEST_F(PlayerKeysTest, AHeldDirectionKeyWalksAtTheKeyRepeatPace)
{
    g_config.anime_scroll = false;
    g_config.general_wait = 30;
    g_config.walk_wait = 5;
    g_config.run_wait = 2;
    g_config.start_run_wait = 2;
    g_config.alert_wait = 0;
    // An empty corridor of 40 cells to the east of the player.
    for (int slot = CData::first_map_local; slot < CData::max_chara; ++slot)
    {
        auto& c = cdata[slot];
        if (c.state() != Character::State::empty)
            cell_removechara(c.position);
        c.set_state(Character::State::empty);
    }
    const auto start = free_cell_with_room_east();
    ASSERT_GE(start.x, 0);
    const int y = start.y;
    const int floor = cell_data.at(start.x, y).chip;
    const int width = std::min(map_data.width - 1, start.x + 40);
    for (int x = start.x; x < width; ++x)
    {
        cell_data.at(x, y).chip = floor;
        cell_data.at(x, y).feat_word = 0;
    }
    stand_at(start.x, y);
    keybd_wait = 0;
    InputContext::instance().reset();

    struct Case
    {
        std::uint32_t hold;
        int fewest;
        int most;
    };
    // 1 s held, 3 ms of work a wait: about 30 passes, that is steps at
    // passes 0 and 5, then at 10, 12 ... 28.
    for (const auto& c : {Case{1000, 10, 13}, Case{100, 1, 1}})
    {
        SCOPED_TRACE(c.hold);
        stand_at(start.x, y);
        keybd_wait = 0;
        {
            quarn_test::TimedKeys keys{3};
            keys.hold(SDLK_RIGHT, 40, c.hold);
            keys.end_at(40 + c.hold + 300);
            try
            {
                for (int turn = 0; turn < 200; ++turn)
                    pc_turn(false);
            }
            catch (const quarn_test::TimedKeys::Over&)
            {
            }
        }
        const int walked = cdata.player().position.x - start.x;
        EXPECT_EQ(cdata.player().position.y, y);
        EXPECT_GE(walked, c.fewest);
        EXPECT_LE(walked, c.most);
    }
}

} // namespace quarn::testing
