#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/filesystem.hpp"
#include "support/default_options.hpp"
#include "app/random.hpp"
#include "config/config.hpp"
#include "game/game_state_fixture.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "database/asset_db.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "media/media_support.hpp"
#include "game/seams.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/turn/turn_sequence.hpp"
#include "game/state/variables.hpp"
#include "input/input_context.hpp"
#include "input/keybind.hpp"
#include "input/keybind_manager.hpp"
#include "ui/scripted_input.hpp"
#include "lua_env/event_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/lua_env_test_support.hpp"
#include "text/message.hpp"
#include "lua_api/game_host.hpp"

namespace quarn::testing
{

// The game's input path: the default key bindings, and the actions queued
// as macro actions.
inline void use_game_input()
{
    initialize_keybind_actions(keybind::actions);
    KeybindManager::instance().clear();
    KeybindManager::instance().load_default_bindings(keybind::actions);
    InputContext::instance().reset();
}

// The message window's "more" prompt (msg_halt) on a real screen: its
// label's pictures, and Enter pressed in `input` to go on.
inline void answer_more_prompt(ScriptedInput& input)
{
    use_game_input();
    prepare_more_label();
    input.idle(20).press(snail::Key::enter);
}

// A test map of turn cost 100 with the player alone on it. The scan hands
// the NPCs and the player to the fixture's own turns, which record the
// slot numbers in `acted`: the player waits through `waits` turns and then
// the game ends. A Lua environment counts the turn events the loop fires
// (`count_events`); the message window's texts land in `messages`, with
// the colour index each was printed in (0 for none) in `colors`.
class TurnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reset_all();
        // The hourly tick keeps the income box in the working folder: a
        // folder of this test process's own.
        use_own_working_folder();
        current = this;
        // Row n of the colour table is n, so the colour a text was printed
        // in tells its colour index.
        c_col.allocate_and_clear(3, 21);
        for (int row = 0; row < 21; ++row)
            c_col(0, static_cast<std::size_t>(row)) = row;
        // The message window prints for real.
        quarn_test::prepare_message_window();
        lua::lua = std::make_unique<lua::LuaEnv>(
            quarn::lua::api::game_host(),
            lib::filesystem::get_executable_path()->parent_path() / "data");
        // The option store at a new profile's defaults: wizard mode is off.
        default_options.emplace();
        // The turn updates the real screen.
        prepare_screen_update();
        run_in(lua::lua->get_event_manager().env(), R"(
            fired = {}
            for _, id in ipairs({'core.player_turn_started', 'core.all_turns_finished'}) do
                Event.register(id, function() fired[id] = (fired[id] or 0) + 1 end)
            end
        )");
        map_data.turn_cost = 100;
        map_data.type = 2;
        map_data.indoors_flag = 1;
        map_data.width = map_data.height = 20;
        cell_data.init(20, 20);
        add_chara(0, 100);
        game_data.date = DateTime{517, 8, 12, 16, 10, 0};
    }

    void TearDown() override
    {
        save_fs_clear();
        filesystem::testing::override_program_folder(std::nullopt);
        reset_all();
        lua::lua.reset();
        cell_data.init(0, 0);
        quarn_test::forget_message_window();
        default_options.reset();
        current = nullptr;
    }

    static void reset_all()
    {
        for (int i = 0; i < CData::max_chara; ++i)
        {
            cdata[i] = Character{};
            cdata[i].index = i;
        }
        game_data = GameData{};
        map_data.clear();
        event_clear();
        ct = 0;
        gspd = 0;
        chatteleport = 0;
        key(0).clear();
        levelexitby = 0;
        firstturn = 0;
        t = 0;
        keybind::macro_action_queue.clear();
        randomize(1234);
    }

    static Character& add_chara(int slot, int speed)
    {
        auto& chara = cdata[slot];
        chara.set_state(Character::State::alive);
        chara.current_speed = speed;
        chara.nutrition = 10000;
        chara.hp = chara.max_hp = 20000;
        chara.sp = chara.max_sp = 100;
        set_speed(chara, speed);
        return chara;
    }

    // The speed the characters' rules give the character on refresh.
    static void set_speed(Character& chara, int speed)
    {
        chara.current_speed = speed;
        chara.skills[18].level = chara.skills[18].base_level = speed;
    }

    int count_events(const std::string& id) const
    {
        return run_in(lua::lua->get_event_manager().env(), "return fired['" + id + "'] or 0")
            .as<int>();
    }

    // The NPC's turn of the scan: recorded, and over at once.
    static TurnResult recorded_npc_turn(Character& chara)
    {
        current->acted.push_back(chara.index);
        return TurnResult::turn_end;
    }

    // The player's turn of the scan: the real start of turn, then a wait,
    // recorded; once `waits` have run out, the game ends.
    static TurnResult waiting_pc_turn(bool advance_time)
    {
        if (advance_time)
        {
            if (const auto result = pc_turn_advance_time())
                return *result;
        }
        current->acted.push_back(0);
        if (--current->waits < 0)
            return TurnResult::finish_game;
        return TurnResult::turn_end;
    }

    // The dispatcher handed to pc_turn: the test's `dispatcher`.
    static std::optional<TurnResult> dispatch(std::string& action)
    {
        return current->dispatcher(action);
    }

    // Runs the loop from turn_begin until the game ends, at most `limit`
    // steps, the NPCs' turns going to `npc`.
    void run(NpcTurn npc = recorded_npc_turn, int limit = 100000)
    {
        auto result = turn_begin();
        for (int i = 0; i < limit && result != TurnResult::finish_game; ++i)
            result = run_turn_step(result, npc, waiting_pc_turn);
        ASSERT_EQ(result, TurnResult::finish_game) << "the loop did not end";
    }

    static inline TurnTest* current = nullptr;
    int waits = 0;
    std::vector<int> acted;
    std::vector<std::string> messages;
    std::vector<int> colors;
    quarn_test::ReadEachMessage read_messages{[this](const std::string& text) {
        messages.push_back(text);
        colors.push_back(255 - Message::instance().color.r);
    }};
    std::function<std::optional<TurnResult>(std::string&)> dispatcher;
    std::optional<quarn::testing::DefaultOptions> default_options;
};

} // namespace quarn::testing
