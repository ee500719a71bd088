#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/random.hpp"
#include "game/character.hpp"
#include "game/game_data.hpp"
#include "game/seams.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/turn/turn_sequence.hpp"
#include "game/turn/turn_steps.hpp"
#include "game/variables.hpp"

namespace quarn::testing
{

// A test map of turn cost 100 with the player alone on it, no waits, the
// NPCs' and the player's actions recorded in `acted` (slot numbers), the
// fired Lua events in `events`, messages in `messages`. The player waits
// through `waits` turns and then the game ends.
class TurnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reset_all();
        auto& steps = turn_steps();
        steps.map_header = [this] { return map; };
        steps.await = [](int) {};
        steps.real_time_ms = [] { return 0u; };
        steps.fire_event = [this](const char* id) { events.emplace_back(id); };
        steps.message = [this](const std::string& text, int) {
            messages.push_back(text);
        };
        steps.npc_turn = [this](Character& chara) {
            acted.push_back(chara.index);
            return TurnResult::turn_end;
        };
        steps.key_check_pc_turn = [] { return std::string{"wait"}; };
        steps.handle_pc_action = [this](const std::string& action) {
            acted.push_back(0);
            if (--waits < 0)
                return std::optional{TurnResult::finish_game};
            return handle_pc_action_standin(action);
        };
        add_chara(0, 100);
        game_data.date = DateTime{517, 8, 12, 16, 10, 0};
    }

    void TearDown() override
    {
        reset_all();
    }

    static void reset_all()
    {
        for (int i = 0; i < CData::max_chara; ++i)
        {
            cdata[i] = Character{};
            cdata[i].index = i;
        }
        game_data = GameData{};
        reset_turn_steps();
        turn_steps().is_wizard = [] { return false; };
        event_clear();
        deferred_event_handlers() = {};
        ct = 0;
        gspd = 0;
        chatteleport = 0;
        key(0).clear();
        levelexitby = 0;
        firstturn = 0;
        t = 0;
        randomize(1234);
    }

    static Character& add_chara(int slot, int speed)
    {
        auto& chara = cdata[slot];
        chara.set_state(Character::State::alive);
        chara.current_speed = speed;
        chara.nutrition = 10000;
        return chara;
    }

    int count_events(const std::string& id) const
    {
        int n = 0;
        for (const auto& e : events)
            n += e == id;
        return n;
    }

    // Runs the loop from turn_begin until the game ends, at most `limit`
    // steps.
    void run(int limit = 100000)
    {
        auto result = turn_begin();
        for (int i = 0; i < limit && result != TurnResult::finish_game; ++i)
            result = run_turn_step(result);
        ASSERT_EQ(result, TurnResult::finish_game) << "the loop did not end";
    }

    TurnMapHeader map{100, 2, 1};
    int waits = 0;
    std::vector<int> acted;
    std::vector<std::string> events;
    std::vector<std::string> messages;
};

} // namespace quarn::testing
