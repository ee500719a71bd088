#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/log.hpp"
#include "app/startup_test_support.hpp"
#include "app/filesystem.hpp"
#include "input/keybind.hpp"
#include "input/keybind_manager.hpp"
#include "startup/data_initialize.hpp"
#include "lua_env/console.hpp"
#include "lua_env/data_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "config/config.hpp"
#include "game/state/game_data.hpp"
#include "startup/initialize_quarn.hpp"
#include "game/item/random_generation_sets.hpp"
#include "game/state/variables.hpp"
#include "media/hsp.hpp"
#include "media/media_support.hpp"
#include "lua_api/game_host.hpp"

namespace fs = boost::filesystem;
using namespace quarn;

namespace
{

// A temporary folder that also receives the log.
class StartupTables : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::random_device device;
        dir = fs::temp_directory_path() /
            ("quarn-init-" + std::to_string(device()) + "-" +
             std::to_string(device()));
        fs::create_directories(dir / "log");
        log::Logger::instance().init(dir / "log");
        saved_config = g_config;
        // The core mod of the program folder, as start-up loads it: the
        // mod file references resolve into it.
        boost::filesystem::create_directories(dir / "profile" / "save");
        filesystem::dirs::set_profile_directory(dir / "profile");
        lua::lua = std::make_unique<lua::LuaEnv>(quarn::lua::api::game_host());
        lua::lua->load_mods();
        booktitle.vector().assign(1, "");
        isetbook.vector().assign(1, 0);
    }

    void TearDown() override
    {
        lua::lua.reset();
        filesystem::dirs::set_profile_directory({});
        g_config = saved_config;
        boost::system::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    fs::path write(const std::string& name, const std::string& bytes)
    {
        const auto path = dir / name;
        std::ofstream out{path.string(), std::ios::binary};
        out << bytes;
        return path;
    }

    std::string log_text() const
    {
        std::ifstream in{(dir / "log" / "0.log").string()};
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir;
    Config saved_config;
};

std::vector<std::string> titles()
{
    return booktitle.vector();
}

std::vector<int> random_books()
{
    return isetbook.vector();
}

} // namespace



TEST_F(StartupTables, BookListReadsBetweenTheMarkers)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<std::string> titles;
        std::vector<int> random;
    };
    const Case cases[] = {
        {"lines after the end marker are not read",
         "%DEFINE\n3,A Book,T\n5,Other,F\n%END\n9,Late,T\n",
         {"", "", "", "A Book", "", "Other"},
         {3}},
        {"markers with carriage returns are not recognised",
         "%DEFINE\r\n3,A Book,T\r\n%END\r\n",
         {""},
         {0}},
        {"a byte-order mark before the define marker is skipped",
         "\xEF\xBB\xBF%DEFINE\n2,Marked,T\n",
         {"", "", "Marked"},
         {2}},
        {"the id is read as a leading number",
         "%DEFINE\n2abc,Two,T\nabc,Zero,T\n",
         {"Zero", "", "Two"},
         {2, 0}},
        {"an end marker before the define marker stops reading",
         "%END\n%DEFINE\n1,One,T\n",
         {""},
         {0}},
        {"a flag T with a carriage return does not count",
         "%DEFINE\n1,One,T\r\n",
         {"", "One"},
         {0}},
        {"a later line replaces the title; T twice lists the id twice",
         "%DEFINE\n1,First,T\n1,Second,T,extra\n",
         {"", "Second"},
         {1, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        booktitle.vector().assign(1, "");
        isetbook.vector().assign(1, 0);
        load_book_list(write("book.txt", c.text));
        EXPECT_EQ(titles(), c.titles);
        EXPECT_EQ(random_books(), c.random);
    }
}

TEST_F(StartupTables, BookListSkipsShortLinesAndNegativeIdsWithAWarning)
{
    const auto file = write(
        "book.txt",
        "%DEFINE\n1,One,T\n2,Short\n-4,Negative,T\n3,Three,T\n%END\n");
    load_book_list(file);
    EXPECT_EQ(titles(), (std::vector<std::string>{"", "One", "", "Three"}));
    EXPECT_EQ(random_books(), (std::vector<int>{1, 3}));
    const auto log = log_text();
    EXPECT_NE(log.find("WARN  [system] Skipped a line of the book list with "
                       "fewer than three fields: 2,Short (" + file.string() + ")"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("with a negative id: -4,Negative,T"), std::string::npos)
        << log;
}

TEST_F(StartupTables, MissingBookListEndsStartUp)
{
    const auto missing = dir / "nothing.txt";
    try
    {
        load_book_list(missing);
        FAIL() << "no error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ(std::string{e.what()}, "Could not open file " + missing.string());
    }
}

TEST_F(StartupTables, BoardTextKeepsBytesAndEndsEveryLine)
{
    EXPECT_EQ(read_board_text(write("a.txt", "one\ntwo")), "one\ntwo\n");
    EXPECT_EQ(read_board_text(write("b.txt", "one\ntwo\n")), "one\ntwo\n");
    EXPECT_EQ(read_board_text(write("c.txt", "one\r\ntwo\r\n")), "one\r\ntwo\r\n");
    EXPECT_EQ(read_board_text(write("d.txt", "\xEF\xBB\xBFx\n")), "\xEF\xBB\xBFx\n");
    EXPECT_EQ(read_board_text(write("e.txt", "")), "");
    EXPECT_EQ(read_board_text(dir / "missing.txt"), "");
}

TEST_F(StartupTables, SetsAndDishPictures)
{
    fsetincome.vector().assign(1, 0);
    g_config.language = "en";
    initialize_set_of_random_generation();
    initialize_picfood();

    EXPECT_EQ(fsetincome.size(), 10u);
    EXPECT_EQ(fsetincome(0), 52000);
    EXPECT_EQ(fsetincome(2), 52000);
    EXPECT_EQ(fsetwear.size(), 14u);
    EXPECT_EQ(isetgiftminor.size(), 20u);
    EXPECT_EQ(isetgiftminor(19), 167);
    EXPECT_EQ(moneybox(6), 100000000);
    EXPECT_EQ(giftvalue.size(), 6u);
    EXPECT_EQ(asettown.vector(), (std::vector<int>{5, 11, 14, 15, 12}));

    EXPECT_EQ(picfood.size(), 9u);
    EXPECT_EQ(picfood(9, 7), 111);
    EXPECT_EQ(picfood(5, 0), 0);
    EXPECT_EQ(picfood(0, 1), 230);
    EXPECT_EQ(picfood(9, 8), 194);

    // The core mod's own book list, in both languages.
    EXPECT_GT(isetbook.size(), 1u);
    EXPECT_FALSE(booktitle(isetbook(0)).empty());
    const auto english = booktitle(1);
    booktitle.vector().assign(1, "");
    isetbook.vector().assign(1, 0);
    g_config.language = "jp";
    initialize_set_of_random_generation();
    EXPECT_FALSE(booktitle(1).empty());
    EXPECT_NE(booktitle(1), english);
}



namespace
{

// Runs the whole initialisation with a window open, recording the steps.
class InitializeQuarn : public StartupTables
{
protected:
    void SetUp() override
    {
        // A program folder of its own: start-up takes the lock of its
        // working folder and empties it.
        quarn::testing::copy_program_folder(program.path());
        fs::create_directories(program.path() / "tmp"); // as start-up makes it
        filesystem::testing::override_program_folder(program.path());
        StartupTables::SetUp();
        // The mods' data, as start-up reads it before this stage: the key
        // labels are drawn from its pictures.
        auto& data = lua::lua->get_data_manager();
        data.init_from_mods();
        data::initialize(data.get_data_table());
        quarn_test::open_test_window();
        windoww = 800;
        windowh = 600;
        inf_tiles = 48;
        inf_screenw = 17;
        inf_screenh = 11;
        g_config = Config{};
        g_config.language = "en";
        // The console measures its letters in the font.
        g_config.font_file = "VL-Gothic-Regular.ttf";
        // The default key bindings, whose names the key hints show.
        initialize_keybind_actions(keybind::actions);
        KeybindManager::instance().clear();
        KeybindManager::instance().load_default_bindings(keybind::actions);
        key_inventory.clear();
        key_throw.clear();
    }

    void TearDown() override
    {
        inf_tiles = 48;
        StartupTables::TearDown();
        filesystem::testing::override_program_folder(std::nullopt);
        boost::system::error_code ignored;
        fs::remove_all(program.path(), ignored);
    }

    static std::pair<int, int> buffer_size(int id)
    {
        const auto& buffer = snail::hsp::detail::tex_buffers.at(id);
        return {buffer.width, buffer.height};
    }

    // initialize_quarn() wires every subsystem's seams to the real game and
    // fills the option, picture and window state; none of that may reach the
    // tests that run after these in the same program. So each body runs in a
    // fresh process of its own (the whole test is started again there) and
    // reports its failures through its exit code and output.
    template <typename Body>
    void in_own_process(Body body)
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EXIT(
            {
                body();
                const bool failed = ::testing::Test::HasFailure();
                TearDown(); // the child's own scratch folder
                std::exit(failed ? 1 : 0);
            },
            ::testing::ExitedWithCode(0),
            "");
    }

    quarn::testing::TempDir program;
};

} // namespace

TEST_F(InitializeQuarn, SizesTheLegacyArraysAndBuildsTheTables)
{
    in_own_process([&] {
        inputlog(3) = "old";
        adata(100, 700) = 5;
        artifactlocation = {"somewhere"};
        game_data.random_seed = 0;

        initialize_quarn();

        EXPECT_EQ(inputlog(0), std::string(100, '\0'));
        EXPECT_EQ(inputlog(3), "");
        EXPECT_EQ(key(0).size(), 20u);
        EXPECT_EQ(keylog(0).size(), 20u);
        EXPECT_EQ(playerheader(0).size(), 100u);
        EXPECT_EQ(s1(0).size(), 1000u);
        EXPECT_EQ(adata.size(), 500u);
        EXPECT_EQ(adata.row_size(499), 40u);
        EXPECT_EQ(adata(39, 100), 0);
        EXPECT_EQ(gdata.size(), 1000u);
        EXPECT_TRUE(artifactlocation.empty());
        EXPECT_EQ(slight.size(), 15u);
        EXPECT_EQ(slight.row_size(0), 21u);

        EXPECT_EQ(dirxy(0, 1), -1);
        EXPECT_EQ(dirxy(1, 0), 1);
        EXPECT_EQ(dirxy(1, 3), -1);
        EXPECT_EQ(c_col(0, 7), 100);
        EXPECT_EQ(c_col(2, 7), 102);
        EXPECT_EQ(c_col(2, 20), 95);
        EXPECT_EQ(c_col(0, 25), 0);
        EXPECT_EQ(c_col.size(), 30u);
        EXPECT_EQ(pochart(1, 2, 0), 6);
        EXPECT_EQ(pochart(1, 0, 0), 0);
        EXPECT_EQ(cycle(9, 0), 26);
        EXPECT_EQ(cycle(10, 0), -1);
        EXPECT_EQ(cyclemax(0), 9);
        EXPECT_EQ(cyclemax(4), 0);
        EXPECT_EQ(mainskill(2), 108);
        EXPECT_EQ(lastctrl, 1);
        EXPECT_EQ(invicon(0), -1);
        EXPECT_EQ(invicon(26), 18);
        EXPECT_EQ(invicon(35), 0);
        EXPECT_EQ(invicon.size(), 40u);
        EXPECT_EQ(invkey(3), "");
        EXPECT_EQ(picfood(9, 7), 111);
        EXPECT_EQ(fsetincome.size(), 10u);
        EXPECT_NE(game_data.random_seed, 0);
        EXPECT_EQ(game_data.random_seed_offset, 0);

        // The core mod's quest board in English.
        EXPECT_NE(buffboard(0).find("%HUNT,EN\n"), std::string::npos);
        EXPECT_EQ(buffboard(0).back(), '\n');

        EXPECT_EQ(buffer_size(1), (std::pair{1584, 1200}));
        EXPECT_EQ(buffer_size(2), (std::pair{1584, 1200}));
        EXPECT_EQ(buffer_size(6), (std::pair{1584, 1200}));
        EXPECT_EQ(buffer_size(4), (std::pair{800, 600}));
        EXPECT_EQ(buffer_size(9), (std::pair{24, 24}));

        // The key hints name the keys of the default bindings, and the
        // inventory menu keeps a copy of them.
        EXPECT_FALSE(key_inventory.empty());
        EXPECT_EQ(invkey(1), key_inventory);
        EXPECT_EQ(invkey(26), key_throw);
        EXPECT_FALSE(key_pageup.empty());
        EXPECT_EQ(strhint2.rfind(key_pageup + ",", 0), 0u) << strhint2;
        // The console is sized to the window.
        EXPECT_EQ(lua::lua->get_console().width, 800);
        EXPECT_EQ(lua::lua->get_console().height, 480);
        // The joypad option is off: no joystick is looked for.
        EXPECT_EQ(log_text().find("no joystick was found"), std::string::npos);
    });
}

TEST_F(InitializeQuarn, SmallTilesHalveTheMapBuffers)
{
    in_own_process([&] {
        inf_tiles = 24;
        initialize_quarn();
        EXPECT_EQ(buffer_size(1), (std::pair{1584, 1200}));
        EXPECT_EQ(buffer_size(2), (std::pair{792, 600}));
        EXPECT_EQ(buffer_size(6), (std::pair{792, 600}));
    });
}

TEST_F(InitializeQuarn, OptionsDecideTheMusicJoypadAndNumLockSteps)
{
    in_own_process([&] {
        g_config.music = true;
        g_config.joypad = true;
        g_config.autodisable_numlock = true;

        // Without a joystick the joypad option is set aside with a warning;
        // the music stream and NumLock do not stop start-up.
        initialize_quarn();

        EXPECT_NE(log_text().find("WARN  [system] The joypad option is on, but no "
                                  "joystick was found"),
                  std::string::npos);
    });
}

TEST_F(InitializeQuarn, BoardTextFollowsTheConfiguredLanguage)
{
    in_own_process([&] {
        g_config.language = "jp";
        initialize_quarn();
        EXPECT_NE(buffboard(0).find("%HUNT,JP\n"), std::string::npos);
        EXPECT_EQ(buffboard(0).find("%HUNT,EN"), std::string::npos);
        // A missing board file gives the empty text: see
        // BoardTextKeepsBytesAndEndsEveryLine.
    });
}
