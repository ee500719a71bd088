// The in-game console: its terminal, its shell fed frame by frame, the
// built-in commands and its drawing.

#include <algorithm>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "support/default_options.hpp"
#include "i18n/store_fixture.hpp"
#include "database/ability_db.hpp"
#include "game/chara/character.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "input/input_context.hpp"
#include "input/keybind.hpp"
#include "input/quick_keys.hpp"
#include "input/keybind_manager.hpp"
#include "lua_env/console.hpp"
#include "lua_env/lua_env_test_support.hpp"
#include "lua_env/mod_manager.hpp"
#include "media/input.hpp"
#include "media/media_support.hpp"
#include "ui/ui_support.hpp"
#include "support/printed_messages.hpp"

namespace
{

using quarn::lua::Console;
using quarn::lua::ConsoleKey;
using quarn::term::Term;
using quarn::testing::ModProgramFolder;

TEST(ConsoleTerm, PrintsLinesAndFollowsTheNewestOne)
{
    {
        Term t;
        t.rows = 15;
        t.print("");
        EXPECT_TRUE(t.lines.empty());
        t.print("ab\ncd");
        EXPECT_EQ(t.lines, (std::vector<std::string>{"ab", "cd"}));
        EXPECT_EQ(t.cursor_row, 1u);
        EXPECT_EQ(t.cursor_col, 2u);
    }
    {
        Term t;
        t.rows = 15;
        t.println("");
        EXPECT_EQ(t.lines, (std::vector<std::string>{"", ""}));
        EXPECT_EQ(t.cursor_row, 1u);
        EXPECT_EQ(t.cursor_col, 0u);
        t.println("x\n");
        EXPECT_EQ(t.lines.size(), 3u) << "a text ending in a line break gets no second one";
    }
    {
        // Once the buffer holds `rows` lines the view shows rows - 1 of them.
        Term t;
        t.rows = 3;
        t.print("a\nb\nc");
        EXPECT_EQ(t.view_start, 1u);
        EXPECT_EQ(t.lines_display(), (std::vector<std::string>{"b", "c"}));
    }
}

TEST(ConsoleTerm, PagesStopAtTheEnds)
{
    Term t;
    t.rows = 15;
    for (int i = 0; i < 20; ++i)
        t.println(std::to_string(i));
    ASSERT_EQ(t.lines.size(), 21u);
    t.view_start = 2;
    t.scroll_back();
    EXPECT_EQ(t.view_start, 0u);
    t.scroll_forward();
    EXPECT_EQ(t.view_start, 15u);
    t.scroll_forward();
    EXPECT_EQ(t.view_start, 20u) << "stops at the last line";
    EXPECT_EQ(t.lines_display(), (std::vector<std::string>{""}));

    Term empty;
    empty.rows = 15;
    empty.scroll_forward();
    empty.scroll_back();
    EXPECT_EQ(empty.view_start, 0u);
}



/// A console over the mods of a fixture, with its shell loaded, three rows
/// and the wizard options in a map.
class ConsoleFixture : public ::testing::Test
{
protected:
    // Reports of failed Lua callbacks and the wishes print for real.
    quarn_test::TestMessageWindow message_window;

    ModProgramFolder folder{"diamond", "{ mods: { mod_c: '*' } }"};
    Console* console = nullptr;

    void SetUp() override
    {
        quarn::event_clear();
        // The action table, as start-up fills it before an input context
        // is first used: an Enter halts the game's input, which makes the
        // contexts, and they take their actions from the table once.
        quarn::initialize_keybind_actions(quarn::keybind::actions);
        folder.env().load_mods();
        quarn::testing::load_core_option_schema();
        console = &folder.env().get_console();
        console->init_environment();
        console->set_constants(10, 14, 800, 42);
    }

    void TearDown() override
    {
        quarn::event_clear();
    }

    /// The deferred events queued, as the save's events file counts them.
    static std::uint64_t queued_events()
    {
        const auto bytes = quarn::event_bytes();
        std::uint64_t count = 0;
        for (int i = 7; i >= 0; --i)
            count = count << 8 | static_cast<unsigned char>(bytes.at(static_cast<std::size_t>(i)));
        return count;
    }

    /// The lines printed since `from`.
    std::vector<std::string> lines_from(std::size_t from) const
    {
        const auto& lines = console->term.lines;
        return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end()};
    }

    /// What a command prints: every line from the cursor's (empty) line on,
    /// without the empty line it leaves.
    std::vector<std::string> output_of(const std::string& line)
    {
        const auto before = console->term.lines.size();
        EXPECT_TRUE(before == 0 || console->term.lines.back().empty());
        console->run(line);
        auto out = lines_from(before == 0 ? 0 : before - 1);
        if (!out.empty() && out.back().empty())
            out.pop_back();
        return out;
    }

    /// Types the text and presses Enter, one frame each.
    void type_and_enter(const std::string& text)
    {
        console->input = text;
        console->input_frame(ConsoleKey::none);
        console->input_frame(ConsoleKey::enter);
    }
};

TEST_F(ConsoleFixture, ShellRunsLuaRecallsLinesAndCloses)
{
    ASSERT_TRUE(console->input_frame(ConsoleKey::none));
    EXPECT_EQ(console->term.lines.back(), "> ");

    type_and_enter("1 + 1");
    auto& lines = console->term.lines;
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "> 1 + 1");
    EXPECT_EQ(lines[lines.size() - 2], "2");
    EXPECT_TRUE(console->input.empty());

    // A statement keeps its global for the next line; print reaches the
    // terminal; an unfinished chunk waits for its end.
    type_and_enter("x = 20");
    type_and_enter("for i = 1, 2 do");
    console->input_frame(ConsoleKey::none);
    EXPECT_EQ(console->term.lines.back(), ">> ");
    type_and_enter("print(x + i) end");
    EXPECT_EQ(lines_from(lines.size() - 3), (std::vector<std::string>{"21", "22", ""}));

    // Errors are printed and the shell goes on.
    type_and_enter("error('boom')");
    EXPECT_EQ(lines[lines.size() - 2], "Error: console:1: boom");
    type_and_enter("1 +");
    type_and_enter(")");
    EXPECT_EQ(lines[lines.size() - 2].rfind("Error: ", 0), 0u) << lines[lines.size() - 2];

    // Up recalls the lines from the newest back; Down returns to the typed
    // text.
    console->input = "partial";
    console->input_frame(ConsoleKey::none);
    console->input_frame(ConsoleKey::history_prev);
    EXPECT_EQ(console->input, ")");
    console->input_frame(ConsoleKey::history_prev);
    EXPECT_EQ(console->input, "1 +");
    EXPECT_EQ(lines.back(), "> 1 +");
    console->input_frame(ConsoleKey::history_next);
    console->input_frame(ConsoleKey::history_next);
    EXPECT_EQ(console->input, "partial");
    EXPECT_EQ(lines.back(), "> partial");

    // Enter held over frames runs the line once.
    console->input = "1 + 1";
    console->input_frame(ConsoleKey::enter);
    const auto after_one = lines.size();
    console->input_frame(ConsoleKey::enter);
    console->input_frame(ConsoleKey::enter);
    EXPECT_EQ(lines.size(), after_one);

    EXPECT_FALSE(console->input_frame(ConsoleKey::close));
}

// The console's own words are the core mod's texts: without them (this
// program folder's mods have none) the commands are listed by name alone.
TEST_F(ConsoleFixture, HelpListsTheCommandsByNameWithoutTheTexts)
{
    console->input_frame(ConsoleKey::none);
    type_and_enter("help");
    const auto& lines = console->term.lines;
    for (const char* name : {"help", "history", "ls", "wizard", "gain_fame"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), name), lines.end()) << name;
}

class ConsoleWordsTest : public quarn::testing::StoreTest
{
};

// The greeting, the hints and the descriptions of the commands come from
// the core mod's texts in the player's language, the one place they stand.
TEST_F(ConsoleWordsTest, HelpAndHintsSpeakThePlayersLanguage)
{
    struct Case
    {
        const char* language;
        std::vector<std::string> help_lines;
        const char* unfinished_starts;
    };
    const Case cases[] = {
        {"en",
         {"help - List the commands.", "wizard - Turn wizard mode on.",
          "wish - Make wishes: wish [\"text\"] [count]",
          "Any other line runs as Lua; Up and Down step through the history."},
         "Unfinished:"},
        {"jp",
         {"help - コマンドの一覧を出す。", "wizard - ウィザードモードを入れる。",
          "ほかの行はLuaとして実行される。上下キーで履歴をたどれる。"},
         "書きかけ："},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.language);
        load_core_in(c.language);
        auto& console = quarn::lua::lua->get_console();
        console.init_environment();
        console.set_constants(10, 14, 800, 2000);
        const auto enter = [&](const std::string& text) {
            console.input = text;
            console.input_frame(ConsoleKey::none);
            console.input_frame(ConsoleKey::enter);
        };
        enter("help");
        const auto& lines = console.term.lines;
        for (const auto& line : c.help_lines)
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
        enter("for i = 1, 2 do");
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2].rfind(c.unfinished_starts, 0), 0u) << lines[lines.size() - 2];
    }
}

TEST_F(ConsoleFixture, CommandsTakeQuotedWordsAndModsRegisterThem)
{
    quarn::testing::run_in(folder.env().get_mod_manager().mod_envs.at("mod_a").env, R"(
        local Console = QUARN.require("core.Console")
        Console.register("echo", "Prints its words.", function(...)
            return table.concat({ ... }, "|")
        end)
    )");
    EXPECT_EQ(console->run("echo a \"b c\"  d").as<std::string>(), "a|b c|d");
    EXPECT_EQ(console->run("return 6 * 7").as<int>(), 42);
    // The shell catches the errors of the line it runs: they are printed,
    // and nothing comes back.
    EXPECT_FALSE(console->run("error('x')").valid());
    const auto failed = output_of("error('x')");
    ASSERT_FALSE(failed.empty());
    EXPECT_NE(failed.back().find("Error: "), std::string::npos) << failed.back();
    EXPECT_NE(failed.back().find("x"), std::string::npos) << failed.back();
    EXPECT_EQ(output_of("if true then"), (std::vector<std::string>{"Error: unfinished line: if true then"}));

    const auto result = quarn::testing::run_in(
        folder.env().get_mod_manager().mod_envs.at("mod_a").env,
        "return QUARN.require('core.Console').run('echo 1 2')");
    EXPECT_EQ(result.as<std::string>(), "1|2");

    const auto help = output_of("help");
    EXPECT_NE(std::find(help.begin(), help.end(), "echo - Prints its words."), help.end());
}

TEST_F(ConsoleFixture, LsListsTheLoadedModsById)
{
    EXPECT_EQ(output_of("ls"),
        (std::vector<std::string>{"core v0.2.6", "mod_a v1.0.0", "mod_b v1.0.0", "mod_c v1.0.0"}));
}

TEST_F(ConsoleFixture, WizardCommandsSwitchTheModeAndTheCheats)
{
    static const char* const cheats[] = {
        "core.wizard.can_cast_all_spells",
        "core.wizard.can_unlock_all_keys",
        "core.wizard.no_hp_damage",
        "core.wizard.no_hungry",
        "core.wizard.no_mp_damage",
        "core.wizard.no_sleepy",
        "core.wizard.no_sp_damage",
        "core.wizard.no_spellstock_cost",
    };
    const int level = quarn::cdata.player().level;
    EXPECT_EQ(output_of("gain_exp"), (std::vector<std::string>{"Activate wizard mode to run the command."}));
    EXPECT_EQ(quarn::cdata.player().level, level);
    EXPECT_EQ(output_of("voldemort"),
        (std::vector<std::string>{"Wizard mode activated.", "I AM LORD VOLDEMORT."}));
    EXPECT_EQ(output_of("voldemort"), (std::vector<std::string>{"I AM LORD VOLDEMORT."}));
    EXPECT_EQ(output_of("wizard"), (std::vector<std::string>{"Wizard mode activated."}));
    EXPECT_EQ(output_of("muggle"), (std::vector<std::string>{"Wizard mode inactivated."}));
    EXPECT_FALSE(quarn::config_get<bool>("core.wizard.is_enabled"));
    for (const auto* cheat : cheats)
        EXPECT_TRUE(quarn::config_get<bool>(cheat)) << cheat;
}

TEST_F(ConsoleFixture, WishMakesAtLeastOneWish)
{
    // Each wish for a friend brings one: an event queued for the map. The
    // wish's text stays in the text box.
    quarn::config_set<bool>("core.wizard.is_enabled", true);
    struct Case
    {
        const char* line;
        std::uint64_t wishes;
        std::string text;
    };
    const Case cases[] = {
        {"wish \"holy water\" x", 0, "holy water"},
        {"wish \"ally\" x", 1, "ally"},
        {"wish ally 0", 1, "ally"},
        {"wish ally -2", 1, "ally"},
        {"wish ally 3", 3, "ally"},
    };
    for (const auto& c : cases)
    {
        quarn::event_clear();
        quarn::inputlog(0) = "";
        EXPECT_TRUE(output_of(c.line).empty()) << c.line;
        EXPECT_EQ(queued_events(), c.wishes) << c.line;
        EXPECT_EQ(quarn::inputlog(0), c.text) << c.line;
    }
    // Without a text the player types the wish; through the table itself,
    // a number is no text either (and no count).
    {
        quarn::event_clear();
        quarn_test::ScreenFixture screen;
        screen.typing = {"ally", "\n"};
        EXPECT_TRUE(output_of("wish").empty());
        EXPECT_EQ(queued_events(), 1u);
        EXPECT_TRUE(screen.typing.empty());
    }
    {
        quarn::event_clear();
        quarn_test::ScreenFixture screen;
        screen.typing = {"ally", "\n"};
        quarn::testing::run_in(console->env(), "builtin_commands.wish(5, 2)");
        EXPECT_EQ(queued_events(), 1u) << "nor is a number a count";
        EXPECT_TRUE(screen.typing.empty());
    }
}

TEST_F(ConsoleFixture, GainsSaturate)
{
    // The new levels are told in the message window: the test window, the
    // built program's font beside the mods and the recording canvas.
    quarn_test::open_test_window();
    const auto built = lib::filesystem::get_executable_path()->parent_path();
    if (!boost::filesystem::exists(folder.path() / "font"))
        boost::filesystem::create_directory_symlink(built / "font", folder.path() / "font");
    const auto saved_font = quarn::g_config.font_file;
    quarn::g_config.font_file = "VL-Gothic-Regular.ttf";
    quarn_test::ScreenFixture screen;
    if (quarn::c_col.size() == 0)
        quarn::c_col.allocate_and_clear(3, 30);
    quarn::config_set<bool>("core.wizard.is_enabled", true);
    auto& player = quarn::cdata.player();
    const auto saved_experience = player.experience;
    const auto saved_fame = player.fame;

    // Each gain of experience is followed by a level, which takes the
    // level's need off the experience.
    const int level = player.level;
    player.experience = 2000000000;
    int need = player.required_experience;
    console->run("gain_exp");
    EXPECT_EQ(player.experience, INT_MAX - need);
    EXPECT_EQ(player.level, level + 1);
    player.experience = 5;
    need = player.required_experience;
    console->run("gain_exp lots");
    EXPECT_EQ(player.experience, std::max(0, 5 - need)) << "a text that is not a number adds nothing";
    EXPECT_EQ(player.level, level + 2);

    player.fame = 10;
    console->run("gain_fame");
    EXPECT_EQ(player.fame, 1000010);
    player.fame = INT_MAX - 1;
    console->run("gain_fame 10");
    EXPECT_EQ(player.fame, INT_MAX);

    player.experience = saved_experience;
    player.level = level;
    player.fame = saved_fame;
    quarn::g_config.font_file = saved_font;
}

TEST_F(ConsoleFixture, GainSpactKnowsOnlyTheActionsThatExist)
{
    using quarn::the_ability_db;
    // Two actions of the data (602 and 660) and one number without an
    // action (622).
    for (const int legacy_id : {602, 660})
    {
        const quarn::data::InstanceId id{"core.action" + std::to_string(legacy_id)};
        quarn::AbilityData action;
        action.id = id;
        action.legacy_id = legacy_id;
        the_ability_db.storage.emplace(id, action);
        the_ability_db.legacy_id_table.emplace(legacy_id, id);
    }
    quarn::allocate_and_clear_vector(quarn::spact, 61);
    quarn::spact(0) = 7;

    console->run("gain_spact");
    EXPECT_EQ(quarn::spact(2), 0) << "refused outside wizard mode";
    quarn::config_set<bool>("core.wizard.is_enabled", true);
    EXPECT_TRUE(output_of("gain_spact").empty());

    EXPECT_EQ(quarn::spact(0), 7) << "the first entries are left alone";
    EXPECT_EQ(quarn::spact(1), 0);
    EXPECT_EQ(quarn::spact(2), 1);
    EXPECT_EQ(quarn::spact(60), 1);
    EXPECT_EQ(quarn::spact(22), 0) << "622 names no action";

    for (const int legacy_id : {602, 660})
    {
        the_ability_db.storage.erase(quarn::data::InstanceId{"core.action" + std::to_string(legacy_id)});
        the_ability_db.legacy_id_table.erase(legacy_id);
    }
}

TEST_F(ConsoleFixture, AnErrorEscapingTheShellIsShownAndLogged)
{
    quarn::testing::run_in(console->env(), "shell.prompt = function() error('shell broke') end");
    EXPECT_TRUE(console->input_frame(ConsoleKey::none));
    EXPECT_NE(console->term.lines[console->term.lines.size() - 2].find("shell broke"), std::string::npos);
    EXPECT_NE(folder.log_text().find("ERROR [lua.console]"), std::string::npos) << folder.log_text();
}

// The Escape that closes the console is the console's: the map, which reads
// its keys next, does not take it as its own Escape (the prompt to save and
// quit), whether it was tapped within one frame or is still held.
TEST_F(ConsoleFixture, TheKeyThatClosesItDoesNotReachTheMap)
{
    quarn::initialize_keybind_actions(quarn::keybind::actions);
    quarn::KeybindManager::instance().clear();
    quarn::KeybindManager::instance().load_default_bindings(quarn::keybind::actions);
    quarn_test::ScreenFixture screen{quarn_test::ScreenFixture::Input::real};
    quarn::testing::use_quick_key_timings();
    auto& input = quarn::snail::Input::instance();
    auto& game = quarn::InputContext::instance();
    for (const bool tapped : {true, false})
    {
        input.forget_pressed_keys();
        game.reset();
        quarn_test::key_down(input, SDLK_ESCAPE);
        if (tapped)
            quarn_test::key_up(input, SDLK_ESCAPE);
        console->grab_input();
        EXPECT_FALSE(console->is_open);
        EXPECT_EQ(game.check_for_command(), "") << (tapped ? "tapped" : "held");
        quarn_test::key_up(input, SDLK_ESCAPE);
        for (int frame = 0; frame < 3; ++frame)
        {
            input._update();
            game.check_for_command();
        }
        // A later Escape is the map's again.
        quarn_test::key_down(input, SDLK_ESCAPE);
        EXPECT_EQ(game.check_for_command(), "cancel") << (tapped ? "tapped" : "held");
        quarn_test::key_up(input, SDLK_ESCAPE);
        input._update();
    }
    input.forget_pressed_keys();
}

TEST_F(ConsoleFixture, DrawsOnlyWhileOpen)
{
    quarn::ui::HeadlessPlatform canvas;
    console->term = Term{};
    console->term.rows = 3;
    console->term.print("ab\ncd");
    console->draw();
    EXPECT_TRUE(canvas.calls.empty());

    console->is_open = true;
    console->cursor_visible = true;
    console->draw();
    console->is_open = false;
    EXPECT_EQ(canvas.calls,
        (std::vector<std::string>{
            "gmode 2 255",
            "boxf 0 0 800 42 17,17,65,192",
            "font " + std::to_string(quarn::en ? 12 : 14) + " 0",
            "mes 4 0 [ab] 255,255,255,255",
            "mes 4 14 [cd] 255,255,255,255",
            "boxf 25 15 8 12 191,191,191,255",
        }));
}

} // namespace
