#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <SDL.h>
#include <boost/filesystem/operations.hpp>

#include "app/init.hpp"
#include "app/init_stages.hpp"
#include "app/version.hpp"
#include "app/wizard.hpp"
#include "media/application.hpp"
#include "startup_test_support.hpp"

namespace fs = boost::filesystem;
using quarn::startup::Stages;
using quarn::startup::stages;
using quarn::testing::read_file;
using quarn::testing::ScratchProgramFolder;
using Trace = std::vector<std::string>;

namespace
{

Trace operator+(Trace a, const Trace& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Trace init_sequence = {
    "init",
    "read_preinit_config",
    "open_window",
    "create_lua_env",
    "create_game_folders",
    "recover_save_folders",
    "load_mods",
    "console_init_environment",
    "api_clear",
    "api_init_from_mods",
    "data_clear",
    "data_init_from_mods",
    "register_all_exports",
    "data_initialize",
    "remove_unknown_events",
    "config_load_all_schema",
    "config_load_options",
    "i18n_init",
    "api_lock",
    "pick_default_font",
    "initialize_keybindings",
    "initialize_quarn",
    "config_save",
    "set_default_game_date",
    "show_loading_screen",
};

const Trace command_line_and_profile = {"parse_command_line", "profile_init"};

const Trace game_entry = {
    "initialize_game",
    "autopick_load",
    "reset_turn_state",
    "buffered_message_begin",
};

const Trace map_entry = {"init_fovlist", "initialize_map"};

class Startup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reset_stages();
        auto& s = stages();
        s.on_stage = [this](std::string_view name) { trace.emplace_back(name); };
        s.trigger_event = [this](const std::string& id) { events.push_back(id); };
        // The scratch program folder holds no mods: loading them is tested
        // with the Lua layer, here only its place in the order counts.
        s.load_mods = [] {};
        s.event_add = [this](int id, int p1, int p2) {
            queued_events.push_back(
                std::to_string(id) + "," + std::to_string(p1) + "," + std::to_string(p2));
        };
        s.autopick_load = [this](const std::string& id) { autopick_ids.push_back(id); };
        s.buffered_message_begin = [this](const std::string& text) { welcome = text; };
        s.open_window = [this](const std::string& title) { window_title = title; };
        s.dialog = [this](const std::string& text, int type) {
            dialogs.push_back(text + "|" + std::to_string(type));
        };
        s.run_startup_script = [this](const std::string& name) { scripts.push_back(name); };
        // The script start's character needs the databases and a window.
        s.initialize_debug_globals = [] {};
        // Without a window and a Lua environment the options and the
        // legacy state cannot be built; the order of the stages is what
        // these tests look at.
        s.config_load_all_schema = [] {};
        s.config_load_options = [] {};
        s.initialize_quarn = [] {};
        s.config_save = [] {};
        // Draws three seconds of frames on the window.
        s.show_loading_screen = [] {};
        s.config_get_bool = [](const std::string&) { return false; };
        s.config_set_bool = [](const std::string&, bool) {};
        // The game ends at its first turn step; the turn loop is tested
        // with the game state.
        s.turn_wrapper = [] { return true; };
        // Entering the first map needs the game's records; map entry is
        // tested with them.
        s.initialize_map = [] {};
        // The title menu waits for the player; here the player quits at
        // once, as the menu does when its last entry is chosen.
        s.main_menu_loop = [] {
            quarn::finish_quarn();
            return false;
        };
    }

    void TearDown() override
    {
        reset_stages();
    }

    static void reset_stages()
    {
        stages() = Stages{};
        *stages().mode = 0;
        stages().playerid->clear();
        stages().defload->clear();
    }

    int run(std::vector<const char*> args)
    {
        args.insert(args.begin(), "game");
        return quarn::run(static_cast<int>(args.size()), args.data());
    }

    int start(std::vector<const char*> args)
    {
        args.insert(args.begin(), "game");
        return quarn::start_program(static_cast<int>(args.size()), args.data());
    }

    // Every stage name after the last occurrence of the given one.
    Trace trace_after(const std::string& name) const
    {
        for (auto i = trace.size(); i-- > 0;)
        {
            if (trace[i] == name)
            {
                return Trace(trace.begin() + static_cast<long>(i) + 1, trace.end());
            }
        }
        return {};
    }

    ScratchProgramFolder program;
    Trace trace;
    std::vector<std::string> events;
    std::vector<std::string> queued_events;
    std::vector<std::string> autopick_ids;
    std::vector<std::string> dialogs;
    std::vector<std::string> scripts;
    std::string welcome;
    std::string window_title;
};

} // namespace

TEST_F(Startup, TitleRoadWhereThePlayerQuits)
{
    EXPECT_EQ(run({}), 0);

    const Trace expected = command_line_and_profile + init_sequence + Trace{"main_menu_loop", "finish_quarn"};
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(window_title, "Quarn vantor version 0.7.5");
    // The folders of init, one level each.
    const auto profile = program.path() / "profile" / "default";
    EXPECT_TRUE(fs::is_directory(profile / "save"));
    EXPECT_TRUE(fs::is_directory(profile / "screenshot"));
    EXPECT_TRUE(fs::is_directory(program.path() / "tmp"));
    EXPECT_TRUE(events.empty());
}

TEST_F(Startup, TitleRoadIntoANewGame)
{
    stages().main_menu_loop = [] {
        *stages().mode = 5;
        *stages().playerid = "sav_hero";
        return true;
    };
    int turns = 0;
    stages().turn_wrapper = [&] { return ++turns == 3; };

    EXPECT_EQ(run({"--profile=t1"}), 0);

    const Trace expected = game_entry +
            Trace{
                "set_new_game_data",
                "initialize_adata",
                "set_new_game_weather_and_ranks",
                "create_all_adventurers",
                "event_add",
                "event_add",
                "play_opening_scene",
                "set_game_start_data",
                "blending_clear_recipememory",
            } +
            map_entry +
            Trace{"main_loop", "trigger_event", "turn_wrapper", "turn_wrapper", "turn_wrapper"};
    EXPECT_EQ(trace_after("main_menu_loop"), expected);
    EXPECT_EQ(*stages().mode, 2);
    EXPECT_EQ(queued_events, (std::vector<std::string>{"24,0,0", "2,0,0"}));
    EXPECT_EQ(events, (std::vector<std::string>{"core.game_initialized"}));
    EXPECT_EQ(autopick_ids, (std::vector<std::string>{"sav_hero"}));
    EXPECT_EQ(welcome, "   Welcome traveler! ");
    EXPECT_EQ(welcome.size(), 21u);
    EXPECT_TRUE(fs::is_directory(program.path() / "profile" / "t1" / "save"));
}

TEST_F(Startup, ScriptRoadStartsWithoutTheTitleMenu)
{
    std::vector<std::string> options_read;
    stages().startup_script_name = [] { return std::string{"start.lua"}; };
    stages().config_get_bool = [&](const std::string& key) {
        options_read.push_back(key);
        return false;
    };
    std::string playerid_at_map;
    stages().initialize_map = [&] { playerid_at_map = *stages().playerid; };

    EXPECT_EQ(run({}), 0);

    const Trace expected = command_line_and_profile + init_sequence + game_entry +
            Trace{
                "initialize_debug_globals",
                "set_script_start_area",
                "set_game_start_data",
                "blending_clear_recipememory",
                "run_startup_script",
                "init_fovlist",
                "initialize_map",
                "trigger_event",
                "main_loop",
                "trigger_event",
                "turn_wrapper",
            };
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(scripts, (std::vector<std::string>{"start.lua"}));
    EXPECT_EQ(events, (std::vector<std::string>{"core.script_loaded", "core.game_initialized"}));
    EXPECT_EQ(playerid_at_map, "sav_testbed");
    EXPECT_EQ(*stages().mode, 2);
    EXPECT_EQ(options_read, (std::vector<std::string>{"core.vantor.run_script_in_save"}));
}

TEST_F(Startup, ScriptMeantForASaveWaitsForTheTitleMenu)
{
    stages().startup_script_name = [] { return std::string{"start.lua"}; };
    stages().config_get_bool = [](const std::string&) { return true; };

    EXPECT_EQ(run({}), 0);

    EXPECT_EQ(trace_after("show_loading_screen"), (Trace{"main_menu_loop", "finish_quarn"}));
    EXPECT_TRUE(scripts.empty());
}

TEST_F(Startup, DefaultSaveRoads)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> saves_with_header;
        std::string expected_playerid;  // empty: the title menu follows
        std::vector<std::string> expected_checks;
    };
    const Case cases[] = {
        {"own name", {"foo", "sav_foo"}, "foo", {"foo"}},
        {"prefixed", {"sav_foo"}, "sav_foo", {"foo", "sav_foo"}},
        {"neither", {}, "", {"foo", "sav_foo"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        trace.clear();
        dialogs.clear();
        *stages().defload = "foo";
        *stages().playerid = "";
        *stages().mode = 0;
        std::vector<std::string> checks;
        stages().save_header_exists = [&](const lib::filesystem::path& dir) {
            EXPECT_EQ(dir.parent_path(), quarn::filesystem::dirs::save());
            const auto name = dir.filename().string();
            checks.push_back(name);
            return std::find(c.saves_with_header.begin(), c.saves_with_header.end(), name) !=
                c.saves_with_header.end();
        };
        int mode_at_load = -1;
        stages().load_save_data = [&] { mode_at_load = *stages().mode; };

        EXPECT_EQ(run({}), 0);

        EXPECT_EQ(checks, c.expected_checks);
        const auto after_start = trace_after("show_loading_screen");
        if (c.expected_playerid.empty())
        {
            EXPECT_EQ(dialogs, (std::vector<std::string>{"Invalid defLoadFolder. name|0"}));
            EXPECT_EQ(*stages().defload, "");
            const Trace checks_trace(c.expected_checks.size(), "save_header_exists");
            const Trace expected = checks_trace + Trace{"dialog", "main_menu_loop", "finish_quarn"};
            EXPECT_EQ(after_start, expected);
        }
        else
        {
            EXPECT_TRUE(dialogs.empty());
            EXPECT_EQ(*stages().playerid, c.expected_playerid);
            EXPECT_EQ(*stages().defload, c.expected_playerid);
            EXPECT_EQ(mode_at_load, 3);
            EXPECT_EQ(autopick_ids.back(), c.expected_playerid);
            const Trace checks_trace(c.expected_checks.size(), "save_header_exists");
            const Trace expected = checks_trace + game_entry + Trace{"load_save_data"} +
                map_entry + Trace{"main_loop", "trigger_event", "turn_wrapper"};
            EXPECT_EQ(after_start, expected);
        }
    }
}

TEST_F(Startup, ALoadedSaveRunsTheScriptWhenTheOptionSaysSo)
{
    *stages().defload = "sav_foo";
    stages().save_header_exists = [](const lib::filesystem::path&) { return true; };
    // No save folder stands behind the name; loading it is tested with the
    // saves.
    stages().load_save_data = [] {};
    stages().startup_script_name = [] { return std::string{"in_save.lua"}; };
    stages().config_get_bool = [](const std::string& key) {
        return key == "core.vantor.run_script_in_save";
    };

    EXPECT_EQ(run({}), 0);

    EXPECT_EQ(scripts, (std::vector<std::string>{"in_save.lua"}));
    EXPECT_EQ(
        trace_after("load_save_data"),
        (Trace{"run_startup_script", "init_fovlist", "initialize_map", "trigger_event",
               "main_loop", "trigger_event", "turn_wrapper"}));
}

TEST_F(Startup, TheDefaultDialogWritesToStandardOutput)
{
    *stages().defload = "missing";
    stages().dialog = Stages{}.dialog;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Invalid defLoadFolder. name\n");
}

TEST_F(Startup, HelpAndVersionTouchNoProfile)
{
    const quarn::startup::Stages defaults;
    const std::string help =
        "Quarn vantor [OPTIONS]\n\nOPTIONS:\n"
        "    -h, --help       Show help.\n"
        "    -p, --profile    Specify profile.\n"
        "    -v, --version    Show version.\n\n";
    struct Case
    {
        std::vector<const char*> args;
        std::string out;
        Trace trace;
    };
    const Case cases[] = {
        {{"--help"}, help, {"parse_command_line", "print_help"}},
        {{"-h", "--version", "--profile=x"}, help, {"parse_command_line", "print_help"}},
        {{"--version"}, "Quarn vantor v0.7.5\n", {"parse_command_line", "print_version"}},
        {{"-v", "-p=x"}, "Quarn vantor v0.7.5\n", {"parse_command_line", "print_version"}},
    };
    for (const auto& c : cases)
    {
        trace.clear();
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(run(c.args), 0);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.out);
        EXPECT_EQ(trace, c.trace);
    }
    EXPECT_FALSE(fs::exists(program.path() / "profile"));
    EXPECT_TRUE(quarn::filesystem::dirs::current_profile().empty());
}

TEST_F(Startup, ProcessStartRunsTheEarlyStagesThenRun)
{
    EXPECT_EQ(start({"--profile=t2"}), 0);

    EXPECT_EQ(
        Trace(trace.begin(), trace.begin() + 7),
        (Trace{"start_logger", "log_version", "http_init", "media_init",
               "register_http_finalizer", "parse_command_line", "profile_init"}));
    const auto log = read_file(program.path() / "log" / "0.log");
    const auto first_line = log.substr(0, log.find('\n'));
    EXPECT_EQ(
        first_line.substr(first_line.find(' ') + 1),
        "INFO  [system] " + quarn::latest_version.long_string());
    EXPECT_NE(log.find("INFO  [profile] Load 't2'.\n"), std::string::npos);
}

TEST_F(Startup, AFailingStageEndsWithAFatalLineAndAnErrorStatus)
{
    struct Case
    {
        const char* name;
        std::function<void()> break_it;
        std::vector<const char*> args;
        std::string message;
    };
    const Case cases[] = {
        {"mod load",
         [] {
             stages().load_mods = [] { throw std::runtime_error{"Failed initializing mod foo"}; };
         },
         {},
         "Failed initializing mod foo"},
        {"media layer before run",
         [] { stages().media_init = [] { throw std::runtime_error{"SDL_Init failed"}; }; },
         {},
         "SDL_Init failed"},
        {"empty profile id", [] {}, {"--profile"}, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        c.break_it();

        ::testing::internal::CaptureStderr();
        EXPECT_EQ(start(c.args), 1);
        const auto err = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(err.rfind("Error: ", 0), 0u) << err;
        EXPECT_EQ(err.back(), '\n');
        const auto log = read_file(program.path() / "log" / "0.log");
        EXPECT_NE(log.find("FATAL [system] " + c.message), std::string::npos) << log;
        if (!c.message.empty())
        {
            EXPECT_EQ(err, "Error: " + c.message + "\n");
        }
        EXPECT_EQ(
            std::count(trace.begin(), trace.end(), std::string{"main_menu_loop"}), 0);
    }
}

TEST_F(Startup, FinishGivesBackNumLockOnlyWhenAsked)
{
    int restored = 0;
    stages().restore_numlock = [&] { ++restored; };
    quarn::finish_quarn();
    EXPECT_EQ(restored, 0);
    stages().autodisable_numlock = [] { return true; };
    quarn::finish_quarn();
    EXPECT_EQ(restored, 1);
}

TEST_F(Startup, WizardFlagsReadTheirOptionOnlyInWizardMode)
{
    std::map<std::string, bool> options{{"core.debug.flag", true}};
    std::vector<std::string> reads;
    stages().config_get_bool = [&](const std::string& key) {
        reads.push_back(key);
        return options[key];
    };
    stages().config_set_bool = [&](const std::string& key, bool value) { options[key] = value; };

    EXPECT_FALSE(quarn::debug_is_wizard());
    EXPECT_FALSE(quarn::debug_has_wizard_flag("core.debug.flag"));
    EXPECT_EQ(
        reads,
        (std::vector<std::string>{"core.wizard.is_enabled", "core.wizard.is_enabled"}));

    quarn::debug_enable_wizard();
    EXPECT_TRUE(options["core.wizard.is_enabled"]);
    EXPECT_TRUE(quarn::debug_is_wizard());
    EXPECT_TRUE(quarn::debug_has_wizard_flag("core.debug.flag"));
    EXPECT_FALSE(quarn::debug_has_wizard_flag("core.debug.other"));

    quarn::debug_disable_wizard();
    EXPECT_FALSE(quarn::debug_is_wizard());
}

namespace
{
// Leaves text in a buffered C++ stream and in a C file that is not closed,
// and a finalizer that reports whether SDL is still up: ending the program
// must write both and run the finalizer before SDL closes.
void end_with_pending_output(const std::string& file)
{
    auto& app = quarn::snail::Application::instance();
    app.register_finalizer(
        [] { std::fprintf(stderr, "finalizer%s", SDL_WasInit(SDL_INIT_VIDEO) ? " before quit" : " after quit"); });
    std::clog << "pending line, ";
    std::FILE* open_file = std::fopen(file.c_str(), "w");
    std::fputs("written before the end", open_file);
    quarn::end_program(3);
}
} // namespace

TEST(EndProgramDeathTest, WritesPendingOutputAndRunsTheFinalizersBeforeEndingWithTheStatus)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A fixed name: the test body runs again in the child process, which
    // must write where this one reads.
    const auto file = (fs::temp_directory_path() / "quarn-end-program-pending.txt").string();
    fs::remove(file);
    EXPECT_EXIT(
        end_with_pending_output(file), ::testing::ExitedWithCode(3), "pending line, finalizer before quit$");
    EXPECT_EQ(read_file(file), "written before the end");
    fs::remove(file);
}
