// The real game program on a fresh machine: a scratch copy of the program
// folder, a real window on the virtual X server, and the language prompt
// answered with the keyboard.

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "app/json5.hpp"
#include "startup_test_support.hpp"
#include "xvfb_process_support.hpp"

namespace fs = boost::filesystem;
using namespace std::chrono_literals;
using quarn::testing::read_file;
using quarn::testing::TempDir;
using quarn::testing::WindowedProgram;

namespace
{

class FirstStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!quarn::testing::xvfb_display())
            GTEST_SKIP() << "QUARN_XVFB_DISPLAY is not set: no virtual X server for the real program";
        quarn::testing::copy_program_folder(folder.path());
    }

    lib::filesystem::path exe() const
    {
        return folder.path() / "Quarn vantor";
    }

    lib::filesystem::path config_json() const
    {
        return folder.path() / "profile" / "default" / "config.json";
    }

    std::string log() const
    {
        return read_file(folder.path() / "log" / "0.log");
    }

    std::string stored_language() const
    {
        const auto options = json5::parse(read_file(config_json()));
        return options.get<json5::object_type>()
            .at("core")
            .get<json5::object_type>()
            .at("language")
            .get<json5::object_type>()
            .at("language")
            .get<json5::string_type>();
    }

    TempDir folder;
    TempDir elsewhere;
};

} // namespace

TEST_F(FirstStart, AsksForTheLanguageOnceAndRunsTheWholeStartUp)
{
    const std::string display = quarn::testing::xvfb_display();
    {
        WindowedProgram game{exe(), {}, elsewhere.path(), display};
        const auto until = std::chrono::steady_clock::now() + 60s;
        while (!game.has_window() && !game.poll() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(100ms);
        ASSERT_FALSE(game.poll()) << "ended without waiting for the language: " << log();

        // The prompt waits for the player; nothing is written meanwhile.
        std::this_thread::sleep_for(2s);
        EXPECT_FALSE(game.poll());
        EXPECT_FALSE(fs::exists(config_json()));

        // Enter answers the language; the title menu follows, and its last
        // entry ends the program.
        ASSERT_TRUE(quarn::testing::answer_language_and_quit(game, folder.path() / "log" / "0.log", 90s))
            << "presses without the focus: " << game.focus_failures() << "\n"
            << log();
        EXPECT_TRUE(game.result().exited_with(0)) << game.result().status << game.result().err;
        EXPECT_EQ(game.result().err, "");
    }
    const auto first_log = log();
    EXPECT_EQ(first_log.find("ERROR"), std::string::npos) << first_log;
    EXPECT_EQ(first_log.find("FATAL"), std::string::npos) << first_log;
    ASSERT_TRUE(fs::exists(config_json()));
    // Enter at once takes the first row, Japanese.
    EXPECT_EQ(stored_language(), "jp");

    // The next start asks no language and goes to the title menu, where
    // its last entry ends the program.
    WindowedProgram again{exe(), {}, elsewhere.path(), display};
    ASSERT_TRUE(quarn::testing::answer_language_and_quit(again, folder.path() / "log" / "0.log", 90s, false))
        << "the title menu did not end the program: " << log();
    EXPECT_TRUE(again.result().exited_with(0)) << again.result().err;
    EXPECT_EQ(log().find("ERROR"), std::string::npos) << log();
    EXPECT_EQ(stored_language(), "jp");
}
