// Start-up as the program runs it, headless: a program folder of its own,
// SDL's dummy drivers, and the loading screen's frames on a clock of the
// test's own. The stage observer records the name of each stage and stops
// start-up where the stages after it need the player (the title menu, the
// opening scene, the first turn).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <SDL.h>
#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "startup/init.hpp"
#include "startup/init_stages.hpp"
#include "app/log.hpp"
#include "app/version.hpp"
#include "config/wizard.hpp"
#include "config/config.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "game/turn/deferred_event.hpp"
#include "media/application.hpp"
#include "media/window.hpp"
#include "media/hsp.hpp"
#include "support/frame_clock.hpp"
#include "startup_test_support.hpp"
#include "support/default_options.hpp"

namespace fs = boost::filesystem;
using quarn::testing::read_file;
using quarn::testing::write_file;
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

// Thrown by the stage observer where a test stops start-up. It is no
// std::exception, so that start_program lets it through.
struct Stopped
{
};

// The loading screen's frames, waited for on the test's own clock.
using TestClock = quarn::testing::FrameClock;

class Startup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        quarn::testing::copy_program_folder(program.path());
        quarn::filesystem::testing::override_program_folder(program.path());
        clear_profile();
        quarn::mode = 0;
        quarn::playerid.clear();
        quarn::defload.clear();
        // The title menu waits for the player: start-up stops there at the
        // latest.
        quarn::startup::stage_observer() = [this](std::string_view name) {
            trace.emplace_back(name);
            if (name == stop_at || name == "main_menu_loop")
            {
                stopped_at = name;
                throw Stopped{};
            }
        };
    }

    void TearDown() override
    {
        quarn::startup::stage_observer() = nullptr;
        quarn::filesystem::testing::override_program_folder(std::nullopt);
        clear_profile();
        boost::system::error_code ignored;
        fs::remove_all(program.path(), ignored);
    }

    static void clear_profile()
    {
        quarn::filesystem::dirs::set_current_profile_directory({});
        quarn::filesystem::dirs::set_base_save_directory({});
        quarn::filesystem::dirs::set_base_user_directory({});
    }

    // The profile `id` with the language chosen, so that the first start
    // asks nothing, and the options of `core` (JSON5 members) besides.
    lib::filesystem::path write_profile(const std::string& id, const std::string& core_options = "")
    {
        const auto dir = program.path() / "profile" / id;
        fs::create_directories(dir / "save");
        write_file(dir / "config.json",
                   "{core: {language: {language: \"en\"}" + (core_options.empty() ? "" : ", " + core_options) +
                       "}}\n");
        return dir;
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

    // Runs the program until the stage `stage` is about to begin; false
    // when it ended or reached the title menu before.
    bool run_until(const std::string& stage, std::vector<const char*> args = {})
    {
        stop_at = stage;
        stopped_at.clear();
        try
        {
            run(std::move(args));
        }
        catch (const Stopped&)
        {
        }
        return stopped_at == stage;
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

    // Start-up fills the window, the Lua environment, the option store and
    // every subsystem's state; none of that may reach the tests that run
    // after these in the same program. So each body runs in a fresh process
    // of its own (the whole test is started again there) and reports its
    // failures through its exit code and output.
    template <typename Body>
    void in_own_process(Body body)
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EXIT(
            {
                body();
                const bool failed = ::testing::Test::HasFailure();
                if (failed)
                {
                    std::cerr << "failed after:";
                    for (auto i = trace.size() > 12 ? trace.size() - 12 : 0; i < trace.size(); ++i)
                        std::cerr << " " << trace[i];
                    std::cerr << "\n(player " << quarn::playerid << ", mode " << quarn::mode << ", map "
                              << quarn::game_data.current_map << ")\n";
                }
                TearDown();
                std::exit(failed ? 1 : 0);
            },
            ::testing::ExitedWithCode(0),
            "");
    }

    quarn::testing::TempDir program;
    TestClock clock;
    std::string stop_at;
    std::string stopped_at;
    Trace trace;
};

} // namespace

TEST_F(Startup, TheTitleRoadRunsEveryStageInOrder)
{
    in_own_process([&] {
        write_profile("default");
        ASSERT_TRUE(run_until("main_menu_loop"));

        const Trace expected = command_line_and_profile + init_sequence + Trace{"main_menu_loop"};
        EXPECT_EQ(trace, expected);
        auto* window = quarn::snail::Application::instance().get_window();
        ASSERT_NE(window, nullptr);
        EXPECT_STREQ(SDL_GetWindowTitle(window->ptr()), "Quarn vantor version 0.7.5");
        // The folders of init, one level each.
        const auto profile = program.path() / "profile" / "default";
        EXPECT_TRUE(fs::is_directory(profile / "save"));
        EXPECT_TRUE(fs::is_directory(profile / "screenshot"));
        EXPECT_TRUE(fs::is_directory(program.path() / "tmp"));
        // The date before any game.
        EXPECT_EQ(quarn::game_data.date.to_string(), "517/08/12 16:10:00");
    });
}

TEST_F(Startup, ANewGameQueuesItsEventsAndPlaysTheOpening)
{
    in_own_process([&] {
        write_profile("t1");
        ASSERT_TRUE(run_until("main_menu_loop", {"--profile=t1"}));
        // What the title menu leaves for a new character.
        quarn::mode = 5;
        quarn::playerid = "sav_hero";
        trace.clear();
        stop_at = "play_opening_scene";
        EXPECT_THROW(quarn::initialize_game(), Stopped);

        const Trace expected = game_entry +
            Trace{
                "set_new_game_data",
                "initialize_adata",
                "set_new_game_weather_and_ranks",
                "create_all_adventurers",
                "event_add",
                "event_add",
                "play_opening_scene",
            };
        EXPECT_EQ(trace, expected);
        EXPECT_EQ(quarn::mode, 2);
        EXPECT_EQ(quarn::event_processing_event(), 24);
        EXPECT_TRUE(quarn::event_find(2));
        EXPECT_EQ(quarn::game_data.current_map, 7);
        EXPECT_EQ(quarn::game_data.weather, 3);
        EXPECT_EQ(quarn::startup::welcome_text(), "   Welcome traveler! ");
        EXPECT_TRUE(fs::is_directory(program.path() / "profile" / "t1" / "save"));
    });
}

TEST_F(Startup, ScriptRoadStartsWithoutTheTitleMenu)
{
    in_own_process([&] {
        const auto profile =
            write_profile("default", "vantor: {startup_script: \"start.lua\", run_script_in_save: false}");
        fs::create_directories(profile / "script");
        write_file(profile / "script" / "start.lua", "local started = true\n");
        quarn::log::Logger::instance().init();
        ASSERT_TRUE(run_until("turn_wrapper")) << stopped_at;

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
        EXPECT_EQ(quarn::playerid, "sav_testbed");
        // The map is entered: play has begun.
        EXPECT_EQ(quarn::mode, 0);
        EXPECT_EQ(quarn::game_data.current_map, 499);
        const auto log = read_file(program.path() / "log" / "0.log");
        EXPECT_NE(log.find("Loaded startup script start.lua"), std::string::npos) << log;
    });
}

TEST_F(Startup, ScriptMeantForASaveWaitsForTheTitleMenu)
{
    in_own_process([&] {
        write_profile("default", "vantor: {startup_script: \"start.lua\", run_script_in_save: true}");
        ASSERT_TRUE(run_until("main_menu_loop"));
        EXPECT_EQ(trace_after("show_loading_screen"), (Trace{"main_menu_loop"}));
    });
}

TEST_F(Startup, DefaultSaveRoads)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> saves_with_header;
        std::string expected_playerid; // empty: the title menu follows
        int checks;
    };
    const Case cases[] = {
        {"own name", {"foo", "sav_foo"}, "foo", 1},
        {"prefixed", {"sav_foo"}, "sav_foo", 2},
        {"neither", {}, "", 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        in_own_process([&] {
            // The option names a save folder that is there; whether it holds
            // a save is for start-up to find.
            const auto profile = write_profile("default", "game: {default_save: \"foo\"}");
            fs::create_directories(profile / "save" / "foo");
            for (const auto& save : c.saves_with_header)
            {
                fs::create_directories(profile / "save" / save);
                write_file(profile / "save" / save / "header.json", "{}");
            }
            const Trace checks_trace(static_cast<std::size_t>(c.checks), "save_header_exists");
            if (c.expected_playerid.empty())
            {
                ::testing::internal::CaptureStdout();
                ASSERT_TRUE(run_until("main_menu_loop"));
                EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Invalid defLoadFolder. name\n");
                EXPECT_EQ(quarn::defload, "");
                EXPECT_EQ(trace_after("show_loading_screen"), (checks_trace + Trace{"dialog", "main_menu_loop"}));
            }
            else
            {
                // The save behind the name is loaded next.
                ASSERT_TRUE(run_until("load_save_data")) << read_file(program.path() / "log" / "0.log");
                EXPECT_EQ(quarn::playerid, c.expected_playerid);
                EXPECT_EQ(quarn::defload, c.expected_playerid);
                EXPECT_EQ(quarn::mode, 3);
                EXPECT_EQ(trace_after("show_loading_screen"), (checks_trace + game_entry + Trace{"load_save_data"}));
            }
        });
    }
}

TEST_F(Startup, HelpAndVersionTouchNoProfile)
{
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
    in_own_process([&] {
        write_profile("t2");
        stop_at = "main_menu_loop";
        EXPECT_THROW(start({"--profile=t2"}), Stopped);

        ASSERT_GE(trace.size(), 7u);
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
    });
}

TEST_F(Startup, AFailingStageEndsWithAFatalLineAndAnErrorStatus)
{
    struct Case
    {
        const char* name;
        // The stage that fails, with this message.
        std::string stage;
        std::vector<const char*> args;
        std::string message;
    };
    const Case cases[] = {
        {"mod load", "load_mods", {}, "Failed initializing mod foo"},
        // The HTTP worker is running already and must not outlive the
        // failed start.
        {"media layer before run", "media_init", {}, "SDL_Init failed"},
        {"empty profile id", "", {"--profile"}, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        in_own_process([&] {
            write_profile("default");
            quarn::startup::stage_observer() = [&](std::string_view name) {
                trace.emplace_back(name);
                if (name == c.stage)
                    throw std::runtime_error{c.message};
            };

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
            EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string{"main_menu_loop"}), 0);
        });
    }
}

TEST_F(Startup, FinishGivesBackNumLockOnlyWhenAsked)
{
    quarn::g_config.autodisable_numlock = false;
    quarn::finish_quarn();
    EXPECT_EQ(trace, (Trace{"finish_quarn"}));
    quarn::g_config.autodisable_numlock = true;
    quarn::finish_quarn();
    EXPECT_EQ(trace, (Trace{"finish_quarn", "finish_quarn", "restore_numlock"}));
    quarn::g_config.autodisable_numlock = false;
}

TEST(Wizard, FlagsCountOnlyInWizardMode)
{
    const quarn::testing::DefaultOptions options;
    quarn::config_set<bool>("core.wizard.no_hungry", true);

    EXPECT_FALSE(quarn::debug_is_wizard());
    EXPECT_FALSE(quarn::debug_has_wizard_flag("core.wizard.no_hungry"));

    quarn::debug_enable_wizard();
    EXPECT_TRUE(quarn::config_get<bool>("core.wizard.is_enabled"));
    EXPECT_TRUE(quarn::debug_is_wizard());
    EXPECT_TRUE(quarn::debug_has_wizard_flag("core.wizard.no_hungry"));
    EXPECT_FALSE(quarn::debug_has_wizard_flag("core.wizard.no_mp_damage"));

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
