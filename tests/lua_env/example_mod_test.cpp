// The worked example of the mod guide (docs/examples/trail_notes-0.1.0, which
// the guide shows whole), loaded beside the real core mod as start-up loads
// mods: its manifest and version needs, its creature and item in the game's
// databases, its texts in both languages, its handlers keeping state in the
// mod's store and writing to the message log, the item its rats leave, its
// console command and the function it offers to other mods.

#include <gtest/gtest.h>

#include <string>

#include "database/character_db.hpp"
#include "database/item_db.hpp"
#include "database/mapdef_db.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/combat/damage.hpp"
#include "game/item/inventory.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "lua_env/console.hpp"
#include "draw/core_mod_support.hpp"
#include "media/media_support.hpp"
#include "database/data_initialize.hpp"
#include "i18n/i18n.hpp"
#include "i18n/language.hpp"
#include "lua_env/api_manager.hpp"
#include "lua_env/data_manager.hpp"
#include "lua_env/event_manager.hpp"
#include "lua_env/events.hpp"
#include "lua_env/export_manager.hpp"
#include "lua_env/mod_manager.hpp"
#include "lua_env_test_support.hpp"
#include "config/config.hpp"
#include "text/message.hpp"
#include "text/message_log.hpp"

using namespace quarn;
using quarn::testing::copy_tree;
using quarn::testing::ModProgramFolder;

namespace
{

class ExampleMod : public ::testing::TestWithParam<std::string>
{
protected:
    // The core mod's pictures go into off-screen buffers of a window.
    static void SetUpTestSuite()
    {
        quarn_test::open_test_window();
    }

    void SetUp() override
    {
        _saved_language = quarn::g_config.language;
        const auto language = GetParam();
        quarn::g_config.language = language;

        // The pictures and sounds that the core mod's data names, from the
        // built program folder.
        const auto built = lib::filesystem::get_executable_path()->parent_path();
        // (The scratch folder links the fonts already.)
        for (const char* shared : {"graphic", "sound", "map"})
            boost::filesystem::create_directory_symlink(built / shared, folder.path() / shared);
        copy_tree(built / "mod" / "core-0.2.6", folder.path() / "mod" / "core-0.2.6");
        copy_tree(
            lib::filesystem::path{QUARN_SOURCE_DIR} / "docs" / "examples" / "trail_notes-0.1.0",
            folder.path() / "mod" / "trail_notes-0.1.0");

        // The stages of start-up that load mods, in their order.
        auto& env = folder.env();
        env.load_mods();
        env.get_console().init_environment();
        env.get_api_manager().clear();
        env.get_api_manager().init_from_mods();
        env.get_data_manager().clear();
        env.get_data_manager().init_from_mods();
        env.get_export_manager().register_all_exports();
        data::initialize(env.get_data_manager().get_data_table());
        env.get_event_manager().remove_unknown_events();
        i18n::s.init();
        g_config.font_file = "VL-Gothic-Regular.ttf";
        message_log.clear();
    }

    void TearDown() override
    {
        for (auto& inv : g_inv.all())
            inv.clear();
        for (auto& c : cdata)
            c.load_state(Character::State::empty);
        map_data.clear();
        cell_data.init(0, 0);
        area_data.clear();
        game_data = GameData{};
        quarn_test::forget_database(the_character_db);
        quarn_test::unload_core_mod_item_data();
        quarn::g_config.language = _saved_language;
    }

    // The player takes a turn on the map of the definition `id`, drawn as a
    // floor of 20 x 15 cells, standing at (5, 5).
    static void take_turn_on(const std::string& id)
    {
        game_data.current_map = 7;
        area_data[7].id = the_mapdef_db.ensure(data::InstanceId{id}).legacy_id;
        if (map_data.width == 0)
        {
            map_data.width = 20;
            map_data.height = 15;
            cell_data.init(20, 15);
            auto& player = cdata.player();
            player.set_state(Character::State::alive);
            cell_setchara(player, 5, 5);
        }
        lua::lua->get_event_manager().trigger(lua::BaseEvent{"core.player_turn_started"});
    }

    // The message log's text, its lines and spans joined (the test's window
    // is too narrow for the message window's width, so lines are short).
    static std::string log_text()
    {
        std::string text;
        for (std::size_t i = 0; i < message_log.size(); ++i)
        {
            for (const auto& span : message_log.line(i).spans)
                text += span.text;
        }
        return text;
    }

    // What another mod gets from the function the example offers.
    int places_noted()
    {
        auto& state = *folder.env().get_state();
        auto env = state.create_environment(state.globals());
        lua::APIManager::bind(folder.env(), env);
        return quarn::testing::run_in(env, "return QUARN.require('trail_notes.Notes').count()").as<int>();
    }

    // No fixture mods: the real core mod and the example alone.
    ModProgramFolder folder{"", "{ mods: { trail_notes: '*' } }"};
    std::string _saved_language;
};

} // namespace

TEST_P(ExampleMod, LoadsBesideTheCoreModAndDoesWhatTheGuideSays)
{
    const auto& order = folder.env().get_mod_manager().load_order;
    ASSERT_EQ(order, (std::vector<std::string>{"core", "trail_notes"}));
    const bool jp = GetParam() == "jp";

    // Its creature and its item are kinds of the game, with the names their
    // locale files give.
    ASSERT_TRUE(the_character_db["trail_notes.trail_rat"]);
    ASSERT_TRUE(the_item_db["trail_notes.trail_map"]);
    EXPECT_EQ(i18n::s.get_data_text("core.chara", "trail_notes.trail_rat", "name"),
        jp ? "小道のネズミ" : "trail rat");
    EXPECT_EQ(i18n::s.get("trail_notes.item.trail_map.name"), jp ? "道中の地図" : "trail map");

    // Each place is noted on the player's first turn there.
    take_turn_on("core.harlow");
    take_turn_on("core.harlow");
    take_turn_on("core.old_depths");
    EXPECT_EQ(places_noted(), 2);
    auto log = log_text();
    EXPECT_NE(log.find(jp ? "1か所目" : "(1 so far)"), std::string::npos) << log;
    EXPECT_NE(log.find(jp ? "2か所目" : "(2 so far)"), std::string::npos) << log;
    EXPECT_EQ(log.find(jp ? "3か所目" : "(3 so far)"), std::string::npos) << log;

    // A trail rat killed in sight is named, and leaves its map where it fell.
    auto* rat = chara_create(-1, the_character_db.ensure(data::InstanceId{"trail_notes.trail_rat"}).legacy_id, 7, 5);
    ASSERT_NE(rat, nullptr);
    rat->fov_stamp = msync;
    const auto fell_at = rat->position;
    EXPECT_FALSE(damage_hp(*rat, 100000, -1));
    log = log_text();
    EXPECT_NE(log.find(jp ? "小道のネズミは道中の地図を残していった" : "rail rat leaves a trail map behind"),
        std::string::npos) << log;
    bool left = false;
    for (const auto& item : g_inv.ground())
        left = left || (item->new_id() == "trail_notes.trail_map" && item->pos == fell_at);
    EXPECT_TRUE(left);

    // Its console command lists the places.
    const auto listed = folder.env().get_console().run("trail_notes");
    EXPECT_EQ(listed.as<std::string>(), "core.harlow, core.old_depths");
    EXPECT_EQ(folder.log_text().find("ERROR"), std::string::npos) << folder.log_text();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ExampleMod, ::testing::Values("en", "jp"));
