// Rules that the player meets in play, run as the program runs them
// (wired_play_fixture.hpp): the game asks the player through its real menus
// and prompts, and the scripted input answers them with keys through the
// default bindings. This suite runs in a process of its own.

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "app/filesystem.hpp"
#include "app/log.hpp"
#include "app/random.hpp"
#include "config/config.hpp"
#include "draw/core_mod_support.hpp"
#include "game/activity/activity.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/command/command.hpp"
#include "game/state/game_data.hpp"
#include "startup/initialize_quarn.hpp"
#include "game/item/inventory.hpp"
#include "game/item/food.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/item/item_create.hpp"
#include "game/item/item_name.hpp"
#include "game/item/item_verbs.hpp"
#include "game/item/randomgen.hpp"
#include "game/item/set_item_info.hpp"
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
#include "text/message_log.hpp"
#include "wired_support.hpp"
#include "ui/ui_support.hpp"
#include "support/printed_messages.hpp"
#include "wired_play_fixture.hpp"

using namespace quarn;
using snail::Key;

namespace
{

namespace fs = boost::filesystem;
using quarn_test::townswoman;

// The choices of the talk menu that these tests take.
constexpr int choice_call_ally = 33;
constexpr int choice_sell_ally = 37;
constexpr int choice_investigate_ally = 47;
constexpr int investigation_price = 10000;

class WiredPlayRules : public quarn_test::WiredPlay
{
};

} // namespace



TEST_F(WiredPlayRules, TheAutosaveThatWasAskedForIsWrittenAtTheStartOfThePlayersTurn)
{
    g_config.autosave = true;
    ASSERT_TRUE(pc_turn_advance_time() == std::nullopt);
    EXPECT_FALSE(fs::exists(save_dir())) << "no save when none was asked for";

    save_set_autosave();
    ASSERT_TRUE(pc_turn_advance_time() == std::nullopt);
    EXPECT_TRUE(fs::exists(save_dir() / "header.json")) << "the autosave's folder";
    EXPECT_FALSE(save_autosave_requested());

    // The option off, or the maps where saving is refused: the request is
    // spent and nothing is written.
    fs::remove_all(save_dir());
    g_config.autosave = false;
    save_set_autosave();
    pc_turn_advance_time();
    EXPECT_FALSE(fs::exists(save_dir()));
    EXPECT_FALSE(save_autosave_requested());

    g_config.autosave = true;
    game_data.current_map = 35;
    save_set_autosave();
    pc_turn_advance_time();
    EXPECT_FALSE(fs::exists(save_dir()));
}

TEST_F(WiredPlayRules, TalkingToSomeoneChangesTheirImpression)
{
    auto& pc = cdata.player();
    pc.skills[17] = Ability{100, 100, 0, 100};
    auto& her = npc(60, 6, 5);
    her.relationship = her.original_relationship = 0;
    her.impression = 50;

    ScriptedInput input;
    for (int i = 0; i < 40; ++i)
    {
        her.interest = 100;
        input.idle(2).press(Key::escape).idle(2);
        talk_to_npc(her);
    }
    EXPECT_GT(her.impression, 50) << "a charming speaker leaves a better impression";
    EXPECT_LT(her.impression, 100);
}

TEST_F(WiredPlayRules, TheBartenderCallsBackAnAllyWhoFellForItsPrice)
{
    auto& fallen = ally(1, 7, 7);
    fallen.set_state(Character::State::pet_dead);
    cell_data.at(7, 7).chara_plus_one = 0;
    auto& bartender = npc(60, 6, 5);
    bartender.role = 9;
    const int price = calc_resurrection_value(fallen);
    const int gold = cdata.player().gold;

    // The allies' list, then the price offered.
    ScriptedInput input;
    input.idle(2).press(Key::key_a).idle(2).press(Key::key_a).idle(2);
    talk_service(bartender, choice_call_ally);
    EXPECT_EQ(fallen.state(), Character::State::alive);
    EXPECT_EQ(cdata.player().gold, gold - price);
}

TEST_F(WiredPlayRules, TheInformerInvestigatesAnAllyForItsPrice)
{
    ally(1, 7, 7);
    auto& informer = npc(60, 6, 5);
    informer.role = 8;
    const int gold = cdata.player().gold;

    // The allies' list, the price, then the character sheet left.
    ScriptedInput input;
    input.idle(2).press(Key::key_a).idle(2).press(Key::key_a).idle(2);
    for (int i = 0; i < 4; ++i)
        input.press(Key::escape).idle(2);
    talk_service(informer, choice_investigate_ally);
    EXPECT_EQ(cdata.player().gold, gold - investigation_price);
}

TEST_F(WiredPlayRules, TheSlaveTraderBuysAnAllyAndTheAllyIsGone)
{
    auto& sold = ally(1, 7, 7);
    auto& trader = npc(60, 6, 5);
    trader.role = 17;
    const int value = calc_slave_value(sold) * 2 / 3;
    ASSERT_GT(value, 0);
    const int gold = cdata.player().gold;

    ScriptedInput input;
    input.idle(2).press(Key::key_a).idle(2).press(Key::key_a).idle(2);
    talk_service(trader, choice_sell_ally);
    EXPECT_EQ(cdata[1].state(), Character::State::empty);
    EXPECT_EQ(cdata.player().gold, gold + value);
    EXPECT_EQ(cell_data.at(7, 7).chara_plus_one, 0);
}

TEST_F(WiredPlayRules, ABuildingTakenOffTheWorldMapLosesItsAreaAndWorkersForGood)
{
    // The world map with a building of the player's (a ranch) in area 300,
    // a worker ally on it and its map files saved once.
    map_data.type = 1;
    game_data.current_map = 4;
    game_data.destination_outer_map = 4;
    mid = "4_1";
    constexpr int building = 300;
    auto& ranch = area_data[building];
    ranch.id = 31;
    ranch.appearance = 145;
    ranch.outer_map = 4;
    ranch.position = {5, 5};
    ranch.type = 5;
    map_global_prepare();
    cell_featread(5, 5);
    ASSERT_EQ(feat(1), 15) << "the building's entrance lies under the player";

    auto& worker = ally(2, 8, 8);
    worker.current_map = building;
    ASSERT_TRUE(save_game(true, true));
    ASSERT_TRUE(fs::exists(save_dir()));
    const auto area_file = save_dir() / ("map_" + std::to_string(building) + "_1.s2");
    {
        std::ofstream out{area_file.native()};
        out << "the ranch";
    }

    // "Take it?" answered with yes.
    ScriptedInput input;
    input.idle(2).press(Key::key_y).idle(2);
    EXPECT_EQ(do_get_command(), TurnResult::turn_end);

    EXPECT_EQ(ranch.id, 0);
    EXPECT_EQ(worker.current_map, 0) << "the worker comes back to the player";
    cell_featread(5, 5);
    EXPECT_NE(feat(1), 15);

    // It does not come back: not when the world map lays out its entrances
    // again, nor in the save.
    map_global_prepare();
    for (int y = 0; y < map_data.height; ++y)
        for (int x = 0; x < map_data.width; ++x)
        {
            cell_featread(x, y);
            EXPECT_FALSE(feat(1) == 15 && feat(2) + feat(3) * 100 == building) << x << "," << y;
        }
    ASSERT_TRUE(save_game(true, true));
    EXPECT_FALSE(fs::exists(area_file)) << "the building's map files go with it";
}

// The caretaker's dialog is the core mod's own script: each of its windows
// shows the caretaker's impression of the player under the portrait, as the
// first window of a talk does, and not dashes in one window and the
// impression in the next.
TEST_F(WiredPlayRules, EveryWindowOfTheCaretakersDialogShowsTheImpression)
{
    constexpr int caretaker_kind = 33;
    auto* made = chara_create(60, caretaker_kind, 6, 5);
    ASSERT_NE(made, nullptr);
    auto& caretaker = *made;
    caretaker.impression = 50;
    caretaker.interest = 60;
    caretaker.interest_renew_date = 1 << 30;

    lua::lua->get_api_manager().init_from_mods();
    lua::lua->get_export_manager().register_all_exports();
    quarn_test::ScreenFixture screen{quarn_test::ScreenFixture::Input::real};
    auto& input = screen;
    // The first talk of a new game: the caretaker's opening windows, then
    // his dialog, "advice" and on.
    event_add(DeferredEventId::talk_ruvidu);
    input.idle(2);
    for (int i = 0; i < 5; ++i)
        input.press(Key::key_a).idle(2);
    input.press(Key::key_b).idle(2).press(Key::key_a).idle(2);
    for (int i = 0; i < 6; ++i)
        input.press(Key::escape).idle(2);
    talk_to_npc(caretaker);

    int panels = 0;
    for (const auto& call : screen.with("mes "))
    {
        EXPECT_EQ(call.find(" [-] "), std::string::npos) << call;
        if (call.find(" [(50)") != std::string::npos)
            ++panels;
    }
    EXPECT_GE(panels, 2) << "the panel stays in the windows after the first";
}

// The caretaker's first words follow the opening of a new game: he greets a
// character just made as one he has only now met, not with the welcome of
// one coming home. Talked to again without leaving, he says the player is
// still here; after the player has been to another map, he welcomes them
// back.
TEST_F(WiredPlayRules, TheCaretakerGreetsANewCharacterAsNewAndWelcomesOnlyAReturn)
{
    constexpr int caretaker_kind = 33;
    auto* made = chara_create(61, caretaker_kind, 6, 5);
    ASSERT_NE(made, nullptr);
    auto& caretaker = *made;
    cdata.player().basename = "Wren";
    event_clear();

    auto& mods = lua::lua->get_mod_manager();
    // The core mod's start-up script, as start-up runs it: its handlers.
    mods.init_mod(mods.mod_envs.at("core"));
    lua::lua->get_api_manager().init_from_mods();
    lua::lua->get_export_manager().register_all_exports();
    quarn_test::ScreenFixture screen{quarn_test::ScreenFixture::Input::real};
    auto& input = screen;
    const auto said = [&screen](const std::string& words) {
        for (const auto& call : screen.with("mes "))
            if (call.find(words) != std::string::npos)
                return true;
        return false;
    };
    const auto welcomed = [&said] {
        return said("Welcome home") || said("Back again") || said("Ah, Wren. Rest a while");
    };
    const auto talk = [&](bool opening) {
        screen.calls.clear();
        if (opening)
        {
            event_add(DeferredEventId::talk_ruvidu);
            input.idle(2);
            for (int i = 0; i < 5; ++i)
                input.press(Key::key_a).idle(2);
        }
        for (int i = 0; i < 3; ++i)
            input.press(Key::escape).idle(2);
        // The new game's first turn runs the queued talk; later talks are
        // the player's own.
        if (opening)
            event_start_proc();
        else
            talk_to_npc(caretaker);
    };
    const auto enter = [](int map) {
        game_data.current_map = map;
        lua::lua->get_event_manager().trigger(
            lua::MapInitializedEvent{"core.map_initialized", false, "", map});
    };

    // The opening windows, then his dialog.
    talk(true);
    EXPECT_FALSE(event_has_pending_events());
    EXPECT_TRUE(said("You were lying in the road")) << "the opening ran";
    EXPECT_TRUE(said("Ask me whatever you need, Wren.")) << "the greeting of a first talk";
    EXPECT_FALSE(welcomed());

    // Talks that run his dialog again (a talk to a unique character does).
    caretaker.quality = Quality::special;
    talk(false);
    EXPECT_TRUE(said("Still here, Wren?") || said("Something on your mind, Wren?"));
    EXPECT_FALSE(welcomed());

    // A trip to the field and back home.
    enter(2);
    enter(7);
    talk(false);
    EXPECT_TRUE(welcomed());
    EXPECT_FALSE(said("Ask me whatever you need"));
}

// Character making's last step shows the sheet, with its key hint along the
// bottom, asks whether the player is satisfied and then asks the name over
// the sheet it saved. The hint's reroll and confirm keys mean nothing to
// the name entry: the strip under the bar and its icon shows the background
// again before the name is asked. (The saved screen holds the bar; putting
// the background back over it mends that.)
TEST_F(WiredPlayRules, TheNameIsAskedWithoutTheSheetsKeyHint)
{
    quarn_test::ScreenFixture screen;
    mode = 1;
    // Accept the sheet, say yes, give the name.
    screen.push({"cancel", "enter"});
    screen.typing = {"Wren\n"};
    character_making_final_phase();
    mode = 0;

    const auto& calls = screen.calls;
    const auto at = [&calls](auto pred) {
        return static_cast<std::size_t>(std::find_if(calls.begin(), calls.end(), pred) - calls.begin());
    };
    const auto hint = at([](const std::string& c) {
        return c.rfind("bmes ", 0) == 0 && c.find("[Reroll]") != std::string::npos;
    });
    ASSERT_LT(hint, calls.size()) << "the sheet shows its key hint";

    const auto restored = at([](const std::string& c) {
        return c == "gcopy 2 0 0 " + std::to_string(windoww) + " " + std::to_string(windowh - 100) + " 0 100";
    });
    const auto caption = at([](const std::string& c) {
        return c.rfind("mes ", 0) == 0 && c.find("What is your name") != std::string::npos;
    });
    ASSERT_LT(restored, calls.size());
    ASSERT_LT(caption, calls.size());
    ASSERT_LT(restored, caption);
    // The background buffer's strip under the bar and its taller icon,
    // copied over the restored sheet before the name's caption.
    const int height = std::max(16, screen.asset_size("tip_icon").second);
    const int top = windowh - height;
    const std::string strip = "gcopy 4 0 " + std::to_string(top) + " " + std::to_string(windoww) + " " +
        std::to_string(height) + " 0 " + std::to_string(top);
    EXPECT_NE(std::find(calls.begin() + restored, calls.begin() + caption, strip), calls.begin() + caption)
        << "the bottom strip is the background again";
    EXPECT_EQ(cdata.player().basename, "Wren");
}

// English titles start with a capital: the talk window's name line stood as
// "townswoman (female)". The name box's plate is its picture alone, which
// reads "Input"; no word is written over it.
TEST_F(WiredPlayRules, TheTalkWindowAndTheNameBoxHaveTitlesWithACapital)
{
    auto& woman = npc(60, 6, 5);
    woman.sex = 1;
    EXPECT_EQ(talk_get_speaker_name(woman), "Townswoman (Female)");
    woman.sex = 0;
    EXPECT_EQ(talk_get_speaker_name(woman), "Townswoman (Male)");
    // A person's own name carries its title with capitals: the caretaker's
    // line read "Ruvidu the caretaker (Male)".
    constexpr int caretaker_kind = 33;
    auto* caretaker = chara_create(61, caretaker_kind, 7, 5);
    ASSERT_NE(caretaker, nullptr);
    EXPECT_EQ(talk_get_speaker_name(*caretaker), "Ruvidu the Caretaker (Male)");

    quarn_test::ScreenFixture screen;
    mode = 1;
    screen.push({"cancel", "enter"});
    screen.typing = {"Wren\n"};
    character_making_final_phase();
    mode = 0;
    EXPECT_FALSE(screen.with("draw label_input ").empty()) << "the name box's plate";
    const auto texts = screen.with("mes ");
    EXPECT_TRUE(std::none_of(texts.begin(), texts.end(), [](const std::string& call) {
        return call.find(" [Input]") != std::string::npos || call.find(" [input]") != std::string::npos;
    }));
}

// What the player reads of drinks, dishes and a body's change, through the
// real names and texts: a drink names what holds it ("a firewater" stood
// so), a fruit dish is one eaten from a dish ("a dish of amber apple
// juice"), and a change is told as it happens ("Taltha lost weight.").
TEST_F(WiredPlayRules, DrinksDishesAndChangesReadAsEnglish)
{
    set_item_info();
    const auto made = [](int kind) {
        flt(0, 0);
        auto item = itemcreate_player_inv(kind, 1).unwrap();
        item->identify_state = IdentifyState::completely;
        item->curse_state = CurseState::none;
        return item;
    };
    EXPECT_EQ(itemname(made(205), 1, true), "a bottle of firewater");
    EXPECT_EQ(itemname(made(205), 2, true), "2 bottles of firewater");
    // A worn thing reads material, then kind: "a copper plain ring" stood
    // so.
    const auto ring = made(802);
    ring->material = 12;
    EXPECT_EQ(itemname(ring, 1, true), "a copper ring");
    const auto apple = made(180);
    make_dish(apple, 4);
    EXPECT_EQ(itemname(apple, 1, true), "a dish of amber apple jelly");

    auto& woman = npc(60, 6, 5);
    woman.basename = "Taltha";
    woman.set_flag(CharaFlag::has_own_name);
    woman.fov_stamp = msync;
    woman.height = 160;
    woman.weight = 60;
    // A message line as wide as the window's.
    const int saved_width = inf_maxmsglen;
    inf_maxmsglen = 100;
    modify_weight(woman, -10, true);
    inf_maxmsglen = saved_width;
    std::string last;
    for (const auto& span : message_log.line(message_log.size() - 1).spans)
        last += span.text;
    EXPECT_NE(last.find("Taltha loses weight."), std::string::npos) << last;
}

// An item chosen in a menu answers the menu's question, which stands in the
// message window: what the item does is told on a line of its own ("Drop
// which item? You drop a bottle of firewater." stood so).
TEST_F(WiredPlayRules, WhatTheChosenItemDoesIsToldOnALineOfItsOwn)
{
    set_item_info();
    flt(0, 0);
    auto firewater = itemcreate_player_inv(205, 1).unwrap();
    firewater->identify_state = IdentifyState::completely;
    menucycle = 0;
    invctrl(0) = static_cast<int>(InventoryOperation::drop);
    invctrl(1) = 0;
    // A message line as wide as the window's.
    const int saved_width = inf_maxmsglen;
    inf_maxmsglen = 100;
    quarn_test::ScreenFixture screen{quarn_test::ScreenFixture::Input::real};
    auto& input = screen;
    input.idle(2).press(Key::key_a).idle(2);
    ctrl_inventory(nullptr);
    // Then the save-and-exit question, left: it follows on the next line,
    // with no empty line between.
    input.idle(2).press(Key::key_b).idle(2);
    EXPECT_EQ(do_exit_command(), TurnResult::pc_turn_no_advance);
    inf_maxmsglen = saved_width;

    const auto lines = quarn_test::message_log_lines();
    const auto asked = std::find_if(lines.begin(), lines.end(),
        [](const std::string& line) { return line.find("Drop which item?") != std::string::npos; });
    ASSERT_NE(asked, lines.end()) << "the menu asks in the message window";
    EXPECT_EQ(asked->find("You drop"), std::string::npos) << *asked;
    const auto told = std::find_if(asked, lines.end(),
        [](const std::string& line) { return line.find("You drop a bottle of firewater") != std::string::npos; });
    ASSERT_NE(told, lines.end());
    const auto exit_asked = std::find_if(told, lines.end(),
        [](const std::string& line) { return line.find("Do you want to save the game and exit?") != std::string::npos; });
    ASSERT_NE(exit_asked, lines.end());
    EXPECT_NE(exit_asked[-1].find_first_not_of(' '), std::string::npos) << "an empty line before the question";
}

// Listeners who expect more than the performer plays throw rocks on each of
// the performance's three audience passes, up to half its life a pass: a
// new performer at full life can die of them. Playing before such a crowd
// asks first, as a cast that could kill does; a no plays nothing and takes
// no time, and an easy crowd is not asked about. The rule asks nothing: a
// performance that kills at full life unwarned is a plainly wrong result.
TEST_F(WiredPlayRules, APerformanceWhoseRocksCouldKillAsksFirst)
{
    set_item_info();
    auto& pc = cdata.player();
    pc.hp = pc.max_hp = 26;
    pc.skills[183].level = pc.skills[183].base_level = 1;
    flt(0, 0);
    const auto lute = itemcreate_player_inv(88, 1).unwrap();
    lute->identify_state = IdentifyState::completely;
    std::vector<Character*> crowd;
    for (int n = 0; n < 3; ++n)
    {
        auto& listener = npc(60 + n, 4 + n, 4);
        listener.fov_stamp = msync;
        listener.interest = 100;
        crowd.push_back(&listener);
    }
    const auto play = [&](Key answer) {
        message_log.clear();
        pc.activity = {};
        ScriptedInput input;
        input.idle(2).press(answer).idle(2);
        // The use command's own step for an instrument, after its screen
        // update (which the test's view pass would leave the crowd unseen).
        return run_use_function(lute, lute->function);
    };

    for (auto* listener : crowd)
        listener->level = 12;
    EXPECT_EQ(play(Key::escape), std::optional{TurnResult::pc_turn_no_advance});
    EXPECT_NE(quarn_test::message_history().find("It could kill you. Play anyway?"), std::string::npos) << quarn_test::message_history();
    EXPECT_EQ(pc.activity.type, 0) << "not played";

    EXPECT_EQ(play(Key::key_y), std::optional{TurnResult::turn_end});
    EXPECT_EQ(pc.activity.type, ActivityKind::perform);

    // Listeners the performer can please throw nothing: no question.
    for (auto* listener : crowd)
        listener->level = 1;
    play(Key::escape);
    EXPECT_EQ(quarn_test::message_history().find("Play anyway?"), std::string::npos) << quarn_test::message_history();
    EXPECT_EQ(pc.activity.type, ActivityKind::perform);
}

