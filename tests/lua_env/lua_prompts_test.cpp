// The API modules that ask the player, print, play and drive the story:
// Input, GUI, Animation, Internal and Debug, with scripted input and a
// recording canvas in place of the screen.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "config/config.hpp"
#include "game/game_state_fixture.hpp"
#include "support/default_options.hpp"
#include "app/log.hpp"
#include "config/config.hpp"
#include "database/item_db.hpp"
#include "database/mapdef_db.hpp"
#include "game/draw/draw.hpp"
#include "game/game_state_fixture.hpp"
#include "game/state/game_data.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "input/input_context.hpp"
#include "lua_api_fixture.hpp"
#include "lua_env/api/modules/module_Internal.hpp"
#include "support/printed_messages.hpp"
#include "text/message.hpp"
#include "ui/animation.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;
using quarn::testing::LuaApiTest;
using snail::Key;

namespace
{

// Fixture for prompts that wait for an answer inside the Lua call itself. A test therefore queues
// the player's input first, then runs the script, and afterwards checks the returned value, the
// printed texts and the recorded drawing calls.
class LuaPromptsTest : public LuaApiTest
{
protected:
    // Reports of failed Lua callbacks and the wishes print for real.
    quarn_test::TestMessageWindow message_window;

    void SetUp() override
    {
        // The base fixture goes first because the run() call below needs its Lua state.
        LuaApiTest::SetUp();
        // The dialogs open over the real game screen.
        quarn::testing::prepare_screen_update();
        // Each module is stored under its short name in _ENV, so later chunks can write
        // Input.yes_no(...) without a require of their own.
        run(R"(
            for _, name in ipairs({ 'Input', 'GUI', 'Animation', 'Internal', 'Debug' }) do
                _ENV[name] = QUARN.require('core.' .. name)
            end
        )");
        // These are globals that outlive a test, so each one gets a known value here. The prompt
        // position 400, 300 is the middle of the 800 by 600 window.
        map_data.atlas_number = 1;
        en = 1;
        jp = 0;
        windoww = 800;
        windowh = 600;
        promptx = 400;
        prompty = 300;
        allocate_and_clear_vector(rtval, 10);
        // The queue is global as well. An action left in it would still be waiting when the next
        // prompt asks for input.
        keybind::macro_action_queue.clear();
    }

    void TearDown() override
    {
        keybind::macro_action_queue.clear();
        LuaApiTest::TearDown();
    }

    // The error of a call, without the binding library's prefix.
    std::string lua_error_text(const std::string& code)
    {
        // rfind with start 0 can match only at the very beginning, so it works as a "starts with"
        // test. A text without the prefix comes back marked, which makes the comparison fail and
        // still shows the whole message.
        const auto text = error_of(code);
        const std::string prefix = "lua: error: ";
        return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : "<no prefix> " + text;
    }

    quarn_test::ScreenFixture screen;
    /// What the message window printed, drawn on the recording canvas.
    quarn_test::PrintedMessages shown;
};

} // namespace

TEST_F(LuaPromptsTest, NumberPromptChecksItsMaximumAndClampsItsStart)
{
    // A maximum of 0 leaves no number to choose. The error has to come before anything is printed
    // or drawn, which the next two checks confirm.
    EXPECT_EQ(lua_error_text("Input.prompt_number('n', 0)"), "Input.prompt_number(): called with max < 1");
    EXPECT_TRUE(shown.texts.empty());
    EXPECT_TRUE(screen.calls.empty());

    struct Case
    {
        const char* call;
        int answer;
    };
    // Enter accepts the start value as it stands, so the answer shows what the start became: the
    // maximum 10 when none is given, 99 lowered to 10, -5 raised to 1, and 3 kept.
    for (const Case c : {
             Case{"Input.prompt_number('n', 10)", 10},
             Case{"Input.prompt_number('n', 10, 99)", 10},
             Case{"Input.prompt_number('n', 10, -5)", 1},
             Case{"Input.prompt_number('n', 10, 3)", 3},
         })
    {
        screen.push({"enter"});
        EXPECT_EQ(eval<int>(c.call), c.answer) << c.call;
    }
    ASSERT_FALSE(shown.texts.empty());
    EXPECT_EQ(shown.texts.front(), "n ");
    // Cancelling gives nil and not a number, so a script can tell it from every valid answer.
    screen.push({"cancel"});
    EXPECT_TRUE(run("return Input.prompt_number('n', 10)").get_type() == lua::Type::nil);
}

TEST_F(LuaPromptsTest, ChoicesSkipWhatIsNotTextAndKeepTheirPositions)
{
    // Key b picks the second visible row, since the 5 takes up no row. The answer is still 3, the
    // position of 'b' in the script's own table, so the script can index that table with it.
    screen.script.push_back({"", {Key::key_b}});
    EXPECT_EQ(eval<int>("Input.prompt_choice({ 'a', 5, 'b' })"), 3);
    // Two texts are drawn for three table entries.
    EXPECT_EQ(screen.with("mes").size(), 2u);
    screen.push({"cancel"});
    EXPECT_TRUE(run("return Input.prompt_choice({ 'a' })").get_type() == lua::Type::nil);
    // Nothing to choose: no prompt, and nothing indexed.
    screen.calls.clear();
    EXPECT_TRUE(run("return Input.prompt_choice({ 1, true })").get_type() == lua::Type::nil);
    EXPECT_TRUE(screen.calls.empty());
    // An empty script means that every queued input was used up, so none can leak into the next
    // prompt.
    EXPECT_TRUE(screen.script.empty());

    // "No" gives false and cancel gives nil. Both count as false in a Lua condition, so a script
    // that cares about the difference must compare with nil.
    screen.script.push_back({"", {Key::key_n}});
    EXPECT_FALSE(eval<bool>("Input.yes_no('Go?')"));
    screen.push({"cancel"});
    EXPECT_TRUE(run("return Input.yes_no('Go?')").get_type() == lua::Type::nil);
}

TEST_F(LuaPromptsTest, DialogsCheckTheirChoicesAndFallBackToTheDefault)
{
    // One entry that is not a string rejects the whole table here, whereas prompt_choice skips
    // such an entry.
    EXPECT_EQ(lua_error_text("Input.prompt_dialog('m', 'p', 'who', { 'a', 1 }, 0)"),
        "Dialog choices must be a table of strings.");
    EXPECT_EQ(lua_error_text("Input.prompt_dialog('m', 'p', 'who', {}, 0)"), "No choices were provided.");
    EXPECT_TRUE(screen.calls.empty());

    // Dialog answers count from 0, unlike those of prompt_choice. On cancel the default is
    // returned after being limited to the choices: with three of them, 7 becomes 2 and -3 becomes
    // 0.
    const std::string three = "Input.prompt_dialog('m', 'p', 'who', { 'a', 'b', 'c' }, ";
    screen.push({"cancel"});
    EXPECT_EQ(eval<int>(three + "7)"), 2);
    screen.push({"cancel"});
    EXPECT_EQ(eval<int>(three + "-3)"), 0);
    // Without a default the cancel does nothing; the third entry is chosen.
    screen.push({"cancel", "select_3"});
    EXPECT_EQ(eval<int>(three + "nil)"), 2);
    EXPECT_EQ(chatesc, -1);
    EXPECT_TRUE(screen.script.empty());

    // The kind's number 3 links it to the character in slot 60, and live_chara makes that
    // character known to Lua as the global mute.
    add_kind("test.mute", 3, 1);
    live_chara(60, "mute", 3);
    EXPECT_EQ(lua_error_text("Input.start_dialog(mute)"), "Character has no dialog: test.mute");

    // A chip that names no picture is never drawn; the window still works.
    screen.push({"select_1"});
    EXPECT_EQ(eval<int>("Input.prompt_dialog('m', -5, 'who', { 'a' }, nil, 10, 5)"), 0);
}

TEST_F(LuaPromptsTest, MacrosQueueOnlyText)
{
    // The 5 is dropped, so the queue holds north, wait and east. After the two pops east is still
    // there, which gives the first clear something to remove, while the second runs on an empty
    // queue.
    run("Input.enqueue_macro({ 'north', 5, 'wait' }) Input.enqueue_macro('east')");
    EXPECT_EQ(keybind::macro_action_queue.pop(), "north");
    EXPECT_EQ(keybind::macro_action_queue.pop(), "wait");
    run("Input.clear_macro_queue() Input.clear_macro_queue()");
    EXPECT_TRUE(keybind::macro_action_queue.empty());
    run("Input.ignore_keywait()");
    EXPECT_EQ(keybd_wait, 100000);
    // The real ally list opens; cancelled, it chooses nobody.
    screen.push({"cancel"});
    EXPECT_TRUE(run("return Input.choose_ally('call_back')").get_type() == lua::Type::nil);
    EXPECT_EQ(error_of("Input.choose_ally('dismiss')"), "Enum value dismiss for ControlAllyOperation not found.");
}

// A script opens the real ally list and gets the chosen ally's handle back.
// The rows stand highest level first, so the second row is the lower ally.
TEST_F(LuaPromptsTest, TheAllyListGivesTheChosenAllyBackToTheScript)
{
    live_chara(1, "low").level = 3;
    live_chara(2, "high").level = 7;
    screen.push({"select_2"});
    // The handle that comes back must compare equal in Lua to the one live_chara stored under the
    // same name.
    EXPECT_TRUE(eval<bool>("Input.choose_ally('call_back') == low"));
    EXPECT_NE(std::find(shown.texts.begin(), shown.texts.end(), i18n::s.get("core.ui.ally_list.call.prompt")),
        shown.texts.end());
    EXPECT_TRUE(screen.has("sound core.pop2"));
    screen.push({"select_1"});
    EXPECT_TRUE(eval<bool>("Input.choose_ally('call_back') == high"));
    // An ally that cannot be left to stay (dead) is not offered, so the only
    // row left is the other.
    cdata[2].set_state(Character::State::pet_dead);
    screen.push({"select_1"});
    EXPECT_TRUE(eval<bool>("Input.choose_ally('staying') == low"));
    // The character slots are global, so both are emptied to keep the allies out of later tests.
    cdata[1].set_state(Character::State::empty);
    cdata[2].set_state(Character::State::empty);
}

// The material kit's function opens the real crafting menu in its own mode:
// fifty rows of one product on five pages of ten, none of which can be made,
// so a choice is refused and the menu stays until it is cancelled.
TEST_F(LuaPromptsTest, TheMaterialKitOpensTheCraftingMenuThroughTheApi)
{
    // The first choice is refused, the second input turns the page and the third closes the menu.
    // If the refusal closed the menu, the last two inputs would stay in the script.
    screen.push({"select_1", "next_page", "cancel"});
    run("Internal.material_kit_crafting_menu()");
    EXPECT_EQ(listmax, 50);
    // Pages count from 0, so this is the second page.
    EXPECT_EQ(page, 1);
    EXPECT_NE(std::find(shown.texts.begin(), shown.texts.end(),
                  i18n::s.get("core.crafting.you_do_not_meet_requirements")),
        shown.texts.end());
    EXPECT_TRUE(screen.has("sound core.fail1"));
    EXPECT_TRUE(screen.script.empty());
    EXPECT_FALSE(screen.with("mes ").empty());
}

TEST_F(LuaPromptsTest, MessagesTakeTheirColourForOneMessage)
{
    // The colour must not carry over: the second call names none and has to print without red.
    run("GUI.txt('x', 'red') GUI.txt('y')");
    EXPECT_EQ(shown.texts, (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(shown.in_color(0, ColorIndex::red));
    EXPECT_TRUE(shown.in_color(1, ColorIndex::none));
    // A line of five columns and more: a new one starts, indented.
    auto& window = Message::instance();
    // "Seven." has six characters, enough to make txtnew break the line. Afterwards the line is
    // empty and the column stands at 2, the indent.
    window.new_turn = false;
    window.current_line() = "Seven.";
    run("GUI.txtnew()");
    EXPECT_TRUE(window.current_line().empty());
    EXPECT_EQ(window.column, 2u);
    // Cleared so that the last check covers only the two failed calls: an unknown enum name must
    // stop the call before it prints.
    shown.texts.clear();
    EXPECT_EQ(error_of("GUI.txt('x', 'scarlet')"), "Enum value scarlet for Color not found.");
    EXPECT_EQ(error_of("Animation.play_bolt(LuaPosition.new(1, 1), LuaPosition.new(3, 3), 'slime', 4)"),
        "Enum value slime for Element not found.");
    EXPECT_TRUE(shown.texts.empty());
}

TEST_F(LuaPromptsTest, AnimationsReturnAtOnceWithoutTheWait)
{
    // A wait of 0 makes these functions return before they draw. Even picture and colour numbers
    // such as -4, 99999 or 123456 then leave no recorded call.
    g_config.anime_wait = 0;
    screen.calls.clear();
    run(R"(
        local a, b = LuaPosition.new(2, 2), LuaPosition.new(5, 5)
        Animation.play_failure_to_cast(a)
        Animation.play_bright_aura(a, 2)
        Animation.play_breath(a, b, 'fire')
        Animation.play_ball_atomic_bomb(a, 3)
        Animation.play_ball_magic(a, 2, 50)
        Animation.play_bolt(a, b, 'cold', 6)
        Animation.play_throwing_object(a, b, -4, 99999)
        Animation.play_swarm(a)
        Animation.play_ranged_attack(a, b, 111, 0, 123456, -1)
        Animation.play_melee_attack(a, true, 100, 30, false)
        Animation.play_gene_engineering(a)
        Animation.play_miracle()
        Animation.play_meteor()
        Animation.play_ragnarok()
        Animation.play_breaking(a)
    )");
    EXPECT_TRUE(screen.calls.empty());
}

TEST_F(LuaPromptsTest, QuestFlagsByNameSurviveTheSaveRecord)
{
    run("Internal.set_quest_flag('main_quest', 180) Internal.set_quest_flag('gift_count_of_little_sister', -7)");
    EXPECT_EQ(eval<int>("Internal.get_quest_flag('main_quest')"), 180);
    // The record is a flat array of numbers. Each flag has a fixed place in it, here 252 and 812,
    // and a changed place would make existing records read back wrongly.
    quarn_vector1<int> gdata;
    game_data.pack_to(gdata);
    EXPECT_EQ(gdata(252), 180);
    EXPECT_EQ(gdata(812), -7);
    // Resetting to defaults first ensures that the 180 read afterwards can come only from the
    // record.
    game_data = GameData{};
    game_data.unpack_from(gdata);
    EXPECT_EQ(eval<int>("Internal.get_quest_flag('main_quest')"), 180);

    // Names must match exactly: a capital letter, an empty name and a trailing space are all
    // refused, and the tutorial flag stays 0.
    for (const char* name : {"Tutorial", "", "main_quest "})
        EXPECT_EQ(lua_error_text(std::string{"Internal.set_quest_flag('"} + name + "', 1)"),
            std::string{"No such quest "} + name);
    EXPECT_EQ(game_data.tutorial, 0);
}

TEST_F(LuaPromptsTest, QuestMapTripsAreArmedNotTaken)
{
    auto& player = live_chara(0, "pc");
    player.position = {12, 7};
    MapDefData def;
    def.id = data::InstanceId{"test.quest_map"};
    def.legacy_id = 37;
    // A map definition is reached in two steps, from the number 37 to the text id and from there
    // to the record, so both tables need an entry.
    the_mapdef_db.legacy_id_table.insert_or_assign(37, def.id);
    the_mapdef_db.storage.insert_or_assign(def.id, def);
    game_data.current_map = 5;

    // An unknown map must fail before any travel variable is set, or the player would be sent off
    // by a call that reported an error.
    EXPECT_FALSE(error_of("Internal.go_to_quest_map('test.no_such_map', 2)").empty());
    EXPECT_EQ(chatteleport, 0);
    EXPECT_EQ(levelexitby, 0);

    run("Internal.go_to_quest_map('test.quest_map', 3)");
    // The position is packed into one number as y * 1000 + x, so x 12 and y 7 give 7012.
    EXPECT_EQ(map_data.stair_down_pos, 7012);
    EXPECT_EQ(levelexitby, 2);
    EXPECT_EQ(chatteleport, 1);
    EXPECT_EQ(game_data.destination_map, 37);
    EXPECT_EQ(game_data.destination_dungeon_level, 3);
    // The call only notes the destination. The current map and the player's position stay as they
    // were until the game acts on the variables.
    EXPECT_EQ(game_data.current_map, 5);
    EXPECT_EQ(player.position, (Position{12, 7}));
    // Leaving uses another exit value and does not touch the destination set before.
    run("Internal.leave_map()");
    EXPECT_EQ(levelexitby, 4);
    EXPECT_EQ(game_data.destination_map, 37);
    // The travel variables and the map tables are global, so they are reset for the tests that
    // follow.
    chatteleport = levelexitby = 0;
    the_mapdef_db.storage.clear();
    the_mapdef_db.legacy_id_table.clear();
}

TEST_F(LuaPromptsTest, FightersGuildTargetsAreRareHostileAndBounded)
{
    live_chara(0, "pc");
    // Only this kind is both rare and hostile. Each of the two others lacks one of the conditions,
    // so a check that was dropped would let one of them through.
    add_kind("test.rare_hostile", 3, 1).rarity = 80000;
    the_character_db.storage[data::InstanceId{"test.rare_hostile"}].original_relationship = -3;
    add_kind("test.common_hostile", 4, 1).original_relationship = -3;
    add_kind("test.rare_friendly", 5, 1).rarity = 90000;
    // The choice is random, so a single draw could hit the right kind by luck. Slot 56 must also
    // be empty again after each draw.
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(eval<int>("Internal.generate_fighters_guild_target(1)"), 3);
        EXPECT_EQ(cdata[56].state(), Character::State::empty);
    }

    // With the only match gone, the search has to give up with an error that names the level, and
    // not go on looking. Both tables lose the entry so that they still agree.
    the_character_db.storage.erase(data::InstanceId{"test.rare_hostile"});
    the_character_db.legacy_id_table.erase(3);
    EXPECT_NE(error_of("Internal.generate_fighters_guild_target(4)").find("level 4"), std::string::npos);
    EXPECT_EQ(cdata[56].state(), Character::State::empty);
}

TEST_F(LuaPromptsTest, ScriptErrorsReachThePlayerTheLogAndStandardError)
{
    const auto dir = std::filesystem::path{::testing::TempDir()} / "lua_prompts_log";
    // Old output is removed so that 0.log holds only what this test writes.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    log::Logger::instance().init(lib::filesystem::path{dir.string()});
    ::testing::internal::CaptureStderr();
    // The doubled backslash leaves \n for Lua to read, so the message has two lines. The player
    // sees each as a separate red text with two spaces after it, while standard error gets the
    // message unpadded.
    run("Debug.report_error('a\\nb')");
    const auto err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown.texts, (std::vector<std::string>{"Script error: ", "a  ", "b  "}));
    for (std::size_t i = 0; i < shown.texts.size(); ++i)
        EXPECT_TRUE(shown.in_color(i, ColorIndex::red)) << shown.texts[i];
    EXPECT_EQ(err, "Script error: a\nb\n");
    shown.texts.clear();
    // Colours are looked up by the position of the text, so both lists must be cleared together.
    shown.colors.clear();
    // A line break at the end adds no empty text: one heading and one line are printed.
    run("Debug.report_error('c\\n') GUI.play_sound('nope')");
    EXPECT_EQ(shown.texts, (std::vector<std::string>{"Script error: ", "c  "}));
    EXPECT_TRUE(shown.in_color(1, ColorIndex::red));

    // The log is read while the logger is still in use, so its lines must already have reached the
    // disk.
    std::ifstream in{dir / "0.log"};
    std::stringstream log_text;
    log_text << in.rdbuf();
    EXPECT_NE(log_text.str().find("ERROR [lua.debug] Script error: a\nb\n"), std::string::npos) << log_text.str();
    EXPECT_TRUE(screen.has("sound nope")) << "the script goes on after its error";
    // The first and the last match are at the same place, so the report was logged exactly once.
    EXPECT_EQ(log_text.str().find("Script error: a\nb"), log_text.str().rfind("Script error: a\nb"));

    // Wizard flags count only while the mode is on.
    quarn::testing::ensure_core_option_schema();
    // The flag is on but the mode is not, so the first query gives false. The same query gives
    // true once the mode is enabled.
    config_set<bool>("core.wizard.no_hungry", true);
    EXPECT_FALSE(eval<bool>("Debug.has_wizard_flag('core.wizard.no_hungry')"));
    EXPECT_TRUE(eval<bool>("Debug.is_muggle()"));
    run("Debug.enable_wizard()");
    EXPECT_TRUE(eval<bool>("Debug.has_wizard_flag('core.wizard.no_hungry') and Debug.is_wizard()"));
    run("Debug.disable_wizard()");
    EXPECT_FALSE(config_get<bool>("core.wizard.is_enabled"));
}

TEST_F(LuaPromptsTest, TheScientistsRewardsRepeatWithinADay)
{
    struct Kind
    {
        int legacy_id;
        int category;
    };
    for (const Kind k : {Kind{283, 72000}, Kind{284, 72000}, Kind{100, 57000}, Kind{101, 57000},
             Kind{672, 57000}, Kind{662, 57000}, Kind{655, 57000}})
    {
        const data::InstanceId id{"test.reward" + std::to_string(k.legacy_id)};
        auto& kind = the_item_db.storage[id];
        kind.id = id;
        kind.legacy_id = k.legacy_id;
        kind.category = k.category;
        kind.level = 1;
        kind.rarity = 10000;
        kind.coefficient = 100;
        kind.value = 100;
        kind.weight = 50;
        the_item_db.legacy_id_table[k.legacy_id] = id;
    }
    auto& player = live_chara(0, "pc");
    player.level = 30;
    // The second index is the item number, so its size of 800 has to exceed the highest number
    // used here, 672.
    itemmemory.allocate_and_clear(3, 800);
    for (const int id : {100, 101, 672})
        itemmemory(0, static_cast<std::size_t>(id)) = 1;
    game_data.kamikaze_attack = 1000;
    game_data.date.day = 9;

    // Every kind but the two containers, with its quality.
    auto offered = [] {
        lua::api::modules::module_Internal::Internal_fill_strange_scientist_rewards();
        std::vector<std::pair<int, int>> list;
        bool containers[2] = {false, false};
        for (const auto& item : g_inv.tmp())
        {
            const int id = static_cast<int>(item->id);
            EXPECT_NE(id, 672);
            if (id == 283 || id == 284)
            {
                // The subtraction maps 283 to 0 and 284 to 1, the two places of the array.
                containers[id - 283] = true;
                continue;
            }
            EXPECT_GE(static_cast<int>(item->quality), static_cast<int>(Quality::miracle)) << id;
            list.emplace_back(id, static_cast<int>(item->quality));
        }
        EXPECT_TRUE(containers[0] && containers[1]);
        inv_close_tmp_inv_no_physical_file();
        return list;
    };
    const auto first = offered();
    EXPECT_FALSE(first.empty());
    // Reseeding between the two calls shows that the offer does not depend on the state of the
    // random generator. The pairs must agree in order, number and quality.
    randomize(77);
    EXPECT_EQ(offered(), first);
    EXPECT_EQ(mode, 6);
    the_item_db.storage.clear();
    the_item_db.legacy_id_table.clear();
}

TEST_F(LuaPromptsTest, ThrownPicturesOutsideTheirTablesAreNeverLookedUp)
{
    // Unlike in the test without the wait, the animation must really run here, or nothing would be
    // drawn to compare.
    g_config.anime_wait = 1;
    // The screen is updated under the throw, with the option store it
    // reads; its sight pass sees the thrower's cell from the player's.
    quarn::testing::ensure_core_option_schema();
    quarn::testing::prepare_screen_update();
    quarn::testing::prepare_sight();
    auto& player = cdata.player();
    player.set_state(Character::State::alive);
    player.position = {2, 2};
    // The cell stores the character's index plus one, so 1 stands for character 0, the player.
    cell_data.at(2, 2).chara_plus_one = 1;
    // The picture table is global. It is replaced by ten blank entries for this test and put back
    // at the end.
    const auto saved_chips = item_chips;
    item_chips.assign(10, ItemChip{});
    c_col.allocate_and_clear(3, 30);

    struct Case
    {
        int chip, color;
        const char* drawn;
    };
    // Valid pictures are 0 to 9 and valid colours 0 to 29, so 10 and 30 are the first values past
    // the end. If either number is out of range, both are replaced and the call shows -1 0.
    for (const Case c : {Case{3, 2, "item_image 3 2"}, Case{-4, 2, "item_image -1 0"},
             Case{10, 2, "item_image -1 0"}, Case{3, 30, "item_image -1 0"}, Case{3, -1, "item_image -1 0"}})
    {
        screen.calls.clear();
        run("Animation.play_throwing_object(LuaPosition.new(1, 1), LuaPosition.new(4, 1), " +
            std::to_string(c.chip) + ", " + std::to_string(c.color) + ")");
        // Comparing the whole list also proves that each throw draws its picture exactly once.
        EXPECT_EQ(screen.with("item_image"), std::vector<std::string>{c.drawn}) << c.chip << " " << c.color;
    }
    item_chips = saved_chips;
    g_config.anime_wait = 0;
}
