// Rules that cross subsystems, played as the program plays them, not through
// recorders: only a prompt or the screen is replaced where a test cannot
// answer it. This suite runs in a process of its own: start-up changes the
// state of the whole process.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "startup/init_stages.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "startup/initialize_quarn.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_entry.hpp"
#include "game/talk/talk.hpp"
#include "game/turn/turn_sequence.hpp"
#include "game/state/variables.hpp"
#include "lua_env/lua_env.hpp"
#include "saves/save_header.hpp"
#include "lua_api/game_host.hpp"

using namespace quarn;

namespace
{

class WiredTurnRules : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        lua::lua = std::make_unique<lua::LuaEnv>(quarn::lua::api::game_host());
    }

    static void TearDownTestSuite()
    {
        lua::lua.reset();
    }

    void SetUp() override
    {
        for (int i = 0; i < CData::max_chara; ++i)
        {
            cdata[i] = Character{};
            cdata[i].index = i;
        }
        game_data = GameData{};
        area_data = AreaData{};
        map_data.width = 20;
        map_data.height = 20;
        map_data.type = 2;
        cell_data.init(20, 20);
        ct = 0;
    }

    static Character& player()
    {
        return cdata.player();
    }
};

} // namespace

TEST_F(WiredTurnRules, TheTurnTrainsHealingAndMeditationAndRestoresStamina)
{
    auto& pc = player();
    pc.set_state(Character::State::alive);
    pc.position = {5, 5};
    pc.max_hp = 100;
    pc.hp = 10;
    pc.max_mp = 100;
    pc.mp = 10;
    pc.max_sp = 100;
    pc.sp = 50;
    pc.skills[154] = Ability{10, 10, 0, 100};
    pc.skills[155] = Ability{10, 10, 0, 100};
    // Both skills train while they stay below their attributes.
    pc.skills[11] = Ability{30, 30, 0, 100};
    pc.skills[16] = Ability{30, 30, 0, 100};
    pc.energy = 1'000'000;

    // The action whose count ends in 1 trains healing and meditation; the
    // one ending in 4 restores stamina.
    pc.turns = 0;
    pass_one_turn(true);
    EXPECT_GT(pc.skills[154].experience, 0) << "healing";
    EXPECT_GT(pc.skills[155].experience, 0) << "meditation";

    pc.turns = 3;
    const int sp_before = pc.sp;
    pass_one_turn(true);
    EXPECT_EQ(pc.sp, sp_before + 2);
}

TEST_F(WiredTurnRules, TheSaveListShowsTheFloorOfTheMap)
{
    mdatan(0) = "Your Home";
    game_data.current_map = 7;
    game_data.current_dungeon_level = 3;
    EXPECT_EQ(SaveHeader::current_state().location, "Your HomeB.2");
}
