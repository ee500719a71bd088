#pragma once

// The game as the program plays it, for suites of rules that the player
// meets in play: the core mod's data as start-up loads it, its item names
// and talk, the default key bindings, and a scratch program folder (its
// data linked to the real one) with a tmp/ and a save folder of its own
// (wired_support.hpp), and a small town map with the player on it.
// The game asks the player through its real menus and prompts, and the
// scripted input answers them with keys; nothing else is replaced. A suite
// that uses it runs in a process of its own: start-up changes the state of
// the whole process.

#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "app/filesystem.hpp"
#include "app/log.hpp"
#include "app/random.hpp"
#include "config/config.hpp"
#include "draw/core_mod_support.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/state/game_data.hpp"
#include "startup/initialize_quarn.hpp"
#include "game/item/inventory.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/talk/talk.hpp"
#include "game/title/title_menu.hpp"
#include "game/talk/talk_services.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/turn/turn_sequence.hpp"
#include "game/state/variables.hpp"
#include "game/world/world.hpp"
#include "i18n/i18n.hpp"
#include "input/input_context.hpp"
#include "input/keybind.hpp"
#include "input/keybind_manager.hpp"
#include "input/quick_keys.hpp"
#include "ui/scripted_input.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/event_manager.hpp"
#include "game/lua/events.hpp"
#include "lua_env/export_manager.hpp"
#include "lua_env/api_manager.hpp"
#include "lua_env/mod_manager.hpp"
#include "lua_env/mod_manifest.hpp"
#include "media/input.hpp"
#include "saves/save_fs.hpp"
#include "saves/save_game.hpp"
#include "saves/save_game.hpp"
#include "startup_test_support.hpp"
#include "ui/ui_support.hpp"
#include "game/item/set_item_info.hpp"
#include "text/message_log.hpp"
#include "wired_support.hpp"

namespace quarn_test
{

using namespace quarn;
namespace fs = boost::filesystem;

constexpr int townswoman = 39;

class WiredPlay : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        folder = std::make_unique<quarn::testing::TempDir>();
        start_wired_program(folder->path());
    }

    static void TearDownTestSuite()
    {
        stop_wired_program();
        folder.reset();
    }

    void SetUp() override
    {
        for (int k = 0; k < CData::max_chara; ++k)
        {
            cdata[k] = Character{};
            cdata[k].index = k;
        }
        for (auto& inv : g_inv.all())
            inv.clear();
        game_data = GameData{};
        area_data = AreaData{};
        map_data = MapData{};
        map_data.width = 30;
        map_data.height = 30;
        map_data.type = 3;
        cell_data.init(30, 30);
        playerid = "wired";
        game_data.current_map = 7;
        game_data.current_dungeon_level = 1;
        mid = "7_1";
        save_fs_clear();
        scenemode = 0;
        randomize(20261217);

        quarn::testing::use_quick_key_timings();
        InputContext::instance().reset();
        keywait = keybd_wait = 0;
        keylog(0).clear();
        key(0).clear();

        auto& pc = cdata.player();
        pc.set_state(Character::State::alive);
        pc.level = 10;
        pc.hp = pc.max_hp = 1000;
        pc.mp = pc.max_mp = 1000;
        pc.sp = pc.max_sp = 100;
        pc.position = {5, 5};
        pc.relationship = 10;
        pc.gold = 1'000'000;
        cell_setchara(pc, 5, 5);
    }

    void TearDown() override
    {
        InputContext::for_menu().reset();
        InputContext::instance().reset();
        snail::Input::instance().pressed_keys().clear();
        for (int k = 0; k < CData::max_chara; ++k)
        {
            cdata[k] = Character{};
            cdata[k].index = k;
        }
        for (auto& inv : g_inv.all())
            inv.clear();
        save_fs_clear();
        fs::remove_all(folder->path() / "profile" / "save" / "wired");
        cell_data.init(0, 0);
        game_data = GameData{};
        area_data = AreaData{};
    }

    // A townswoman of the core mod at (x, y).
    static Character& npc(int slot, int x, int y)
    {
        auto* c = chara_create(slot, townswoman, x, y);
        EXPECT_NE(c, nullptr);
        return *c;
    }

    // An ally in slot `slot` that stays with the player on this map.
    static Character& ally(int slot, int x, int y)
    {
        auto& c = npc(slot, x, y);
        c.relationship = c.original_relationship = 10;
        c.current_map = 0;
        return c;
    }

    static lib::filesystem::path save_dir()
    {
        return folder->path() / "profile" / "save" / "wired";
    }

    static inline std::unique_ptr<quarn::testing::TempDir> folder;
};

} // namespace quarn_test
