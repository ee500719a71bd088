// What a mod author sees when a mod stops the game's start: the real
// start-up over a mod folder of the test's own, ending with "Error: " and the
// message, which names the mod, the file and, where there is one, the line.
// And the mistakes that do not stop it: console commands registered while
// the mods load, and a failing handler of "core.all_mods_loaded".

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/init.hpp"
#include "app/init_stages.hpp"
#include "config/config.hpp"
#include "lua_env/console.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env_test_support.hpp"

using quarn::testing::copy_tree;
using quarn::testing::ModProgramFolder;
using quarn::testing::read_file;
using quarn::testing::write_file;

namespace
{

using Files = std::map<std::string, std::string>;

std::string manifest(const std::string& id, const std::string& version, const std::string& dependencies)
{
    return "{ id: '" + id + "', name: '" + id + "', author: 'test', description: 'test', license: 'MIT', " +
        (version.empty() ? std::string{} : "version: '" + version + "', ") + "dependencies: { " + dependencies +
        " } }\n";
}

void write_mod(const ModProgramFolder& folder, const std::string& folder_name, const Files& files)
{
    for (const auto& [name, text] : files)
        write_file(folder.path() / "mod" / folder_name / name, text);
}

// A core mod of the least the loader needs: its manifest and one prototype.
void write_small_core(const ModProgramFolder& folder)
{
    write_mod(
        folder,
        "core-0.2.6",
        {{"mod.json", manifest("core", "0.2.6", "")}, {"data.lua", "QUARN.data:define_prototype('chara')\n"}});
}

struct Start
{
    int status;
    std::string error;
    std::string log;
};

// Start-up as the program runs it, headless; `at_title` runs when it
// reaches the title menu, where the start then ends.
Start start(const ModProgramFolder& folder, std::function<void()> at_title = {})
{
    quarn::lua::lua.reset();
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    quarn::startup::stage_observer() = [&](std::string_view name) {
        if (name == "main_menu_loop")
        {
            if (at_title)
                at_title();
            throw std::runtime_error{"the test ends here"};
        }
    };
    ::testing::internal::CaptureStderr();
    const char* argv[] = {"game", "--profile=test"};
    const int status = quarn::start_program(2, argv);
    Start result{status, ::testing::internal::GetCapturedStderr(), {}};
    quarn::startup::stage_observer() = nullptr;
    result.log = read_file(folder.path() / "log" / "0.log");
    return result;
}

// A start fills the window, the Lua environment and every subsystem's
// state, and a second start in one process cannot open its window: each
// body runs in a process of its own and reports through its exit code.
template <class Body>
void in_own_process(Body body)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const auto seen = body();
            // What the start said, for the report of a failed case.
            if (::testing::Test::HasFailure())
                std::cerr << seen.error << "\n" << seen.log;
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0),
        "");
}

} // namespace

// A start that a mod stops names the mod, the file and the line: a
// manifest's version, a missing dependency, a failing call of the API in
// init.lua (the API's error alone carried no place), a field of a data entry
// (the line of the field, not of the call that added the entry), api.lua,
// and a copy of a template whose id was not changed (which would load the
// template's own folder).
TEST(ModStartUpErrors, NameTheModTheFileAndTheLine)
{
    const struct Case
    {
        const char* name;
        std::map<std::string, Files> mods;
        std::string wanted;
        std::vector<std::string> said;
    } cases[] = {
        {"a version of two numbers",
         {{"marsh_wisp-0.1.0", {{"mod.json", manifest("marsh_wisp", "0.1", "")}}}},
         "marsh_wisp: '*'",
         {"marsh_wisp-0.1.0/mod.json: \"version\": Minor and patch version must be specified: 0.1"}},
        {"a dependency that is not installed",
         {{"marsh_wisp-0.1.0", {{"mod.json", manifest("marsh_wisp", "0.1.0", "swamp_lib: '*'")}}}},
         "marsh_wisp: '*'",
         {"Mod not found: swamp_lib; asked for by mod marsh_wisp 0.1.0 (mod/marsh_wisp-0.1.0/mod.json)"}},
        {"an API call that fits no way of calling it",
         {{"marsh_wisp-0.1.0",
           {{"mod.json", manifest("marsh_wisp", "0.1.0", "")},
            {"init.lua", "local Rand = QUARN.require('core.Rand')\n\nlocal n = Rand.rnd()\n"}}}},
         "marsh_wisp: '*'",
         {"Failed initializing mod marsh_wisp: ",
          "marsh_wisp-0.1.0/init.lua:3: sol: no matching function call"}},
        {"a legacy id that is no number",
         {{"marsh_wisp-0.1.0",
           {{"mod.json", manifest("marsh_wisp", "0.1.0", "")},
            {"data.lua",
             "QUARN.data:add_multi('core.chara', {\n"
             "   { id = 'wisp_a', legacy_id = 900 },\n"
             "   {\n"
             "      id = 'wisp_b',\n"
             "      level = 2,\n"
             "      legacy_id = 'nine hundred one',\n"
             "   },\n"
             "})\n"}}}},
         "marsh_wisp: '*'",
         {"Failed loading data.lua of mod marsh_wisp: ",
          "marsh_wisp-0.1.0/data.lua:6: the legacy id of marsh_wisp.wisp_b must be an integer"}},
        {"an error in api.lua",
         {{"marsh_wisp-0.1.0",
           {{"mod.json", manifest("marsh_wisp", "0.1.0", "")}, {"api.lua", "\nerror('no api today')\n"}}}},
         "marsh_wisp: '*'",
         {"Failed loading api.lua of mod marsh_wisp: ", "marsh_wisp-0.1.0/api.lua:2: no api today"}},
        {"a template copied without a new id",
         {{"template_basic-0.1.0", {{"mod.json", manifest("template_basic", "0.1.0", "")}}},
          {"wisp-0.1.0", {{"mod.json", manifest("template_basic", "0.1.0", "")}}}},
         "template_basic: '*'",
         {"The mod 'template_basic' 0.1.0 is switched on, but the folder of that name, "
          "mod/template_basic-0.1.0, is a template",
          "Give the mod an id of its own in mod/wisp-0.1.0/mod.json"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        in_own_process([&] {
            ModProgramFolder folder{"", "{ mods: { " + c.wanted + " } }"};
            write_small_core(folder);
            for (const auto& [name, files] : c.mods)
                write_mod(folder, name, files);

            const auto started = start(folder);
            EXPECT_EQ(started.status, 1);
            EXPECT_EQ(started.error.rfind("Error: ", 0), 0u) << started.error;
            for (const auto& words : c.said)
            {
                EXPECT_NE(started.error.find(words), std::string::npos) << started.error;
                EXPECT_NE(started.log.find(words), std::string::npos) << started.log;
            }
            EXPECT_EQ(started.error.find("the test ends here"), std::string::npos) << started.error;
            return started;
        });
    }
}

// Console commands registered from init.lua and from a handler of
// "core.all_mods_loaded" (before the console's shell exists) work once the
// game is up. A failing handler of that event is reported with its file and
// line, and the start goes on: its report no longer asks the message window,
// which has no font yet, to draw.
TEST(ModStartUpErrors, CommandsOfLoadingModsWorkAndAFailingHandlerIsReported)
{
    in_own_process([] {
    ModProgramFolder folder{"", "{ mods: { marsh_wisp: '*' } }"};
    const auto built = lib::filesystem::get_executable_path()->parent_path();
    for (const char* shared : {"graphic", "sound", "map"})
        boost::filesystem::create_directory_symlink(built / shared, folder.path() / shared);
    copy_tree(built / "mod" / "core-0.2.6", folder.path() / "mod" / "core-0.2.6");
    write_mod(
        folder,
        "marsh_wisp-0.1.0",
        {{"mod.json", manifest("marsh_wisp", "0.1.0", "core: '>= 0.2.6'")},
         {"init.lua",
          "local Console = QUARN.require('core.Console')\n"
          "local Event = QUARN.require('core.Event')\n"
          "Console.register('wisp_early', 'made in init.lua', function() return 'early' end)\n"
          "Event.register('core.all_mods_loaded', function()\n"
          "   Console.register('wisp_late', 'made when all mods are loaded', function() return 'late' end)\n"
          "end)\n"
          "Event.register('core.all_mods_loaded', function()\n"
          "   error('the wisp fades')\n"
          "end)\n"}});
    // The language is chosen, so that the first start asks nothing.
    write_file(folder.path() / "profile" / "test" / "config.json", "{core: {language: {language: \"en\"}}}\n");
    quarn::g_config.font_file.clear();

    std::vector<std::string> answers;
    const auto started = start(folder, [&] {
        auto& console = quarn::lua::lua->get_console();
        for (const char* command : {"wisp_early", "wisp_late"})
        {
            const auto answer = console.run(command);
            answers.push_back(answer.get_type() == quarn::lua::Type::string ? *answer.string_value() : "?");
        }
    });

    EXPECT_EQ(answers, (std::vector<std::string>{"early", "late"})) << started.error;
    EXPECT_NE(started.log.find("ERROR [lua.event] Error triggering event core.all_mods_loaded:"), std::string::npos)
        << started.log;
    EXPECT_NE(started.log.find("marsh_wisp-0.1.0/init.lua:8: the wisp fades"), std::string::npos) << started.log;
    // The start went on to the title menu, where the test ended it.
    EXPECT_NE(started.error.find("the test ends here"), std::string::npos) << started.error;
    return started;
    });
}
