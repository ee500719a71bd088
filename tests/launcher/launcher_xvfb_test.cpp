#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>

#include "app/xvfb_process_support.hpp"

// The real launcher program in a window on the virtual X server: it is
// copied with its font into a scratch program folder beside a stand-in for
// the game program, and played with keys sent through xdotool.

namespace fs = boost::filesystem;
using quarn::testing::read_file;
using quarn::testing::TempDir;
using quarn::testing::WindowedProgram;
using quarn::testing::write_file;

namespace
{

// Presses `key` in the launcher's window and waits for a file to appear,
// pressing again every three seconds; at most twelve seconds. Slow starts
// under the sanitizers can take a while to read the first key.
bool press_until_exists(WindowedProgram& launcher, const std::string& key, const lib::filesystem::path& file)
{
    for (int i = 0; i < 4 && !fs::exists(file); ++i)
    {
        launcher.send_key(key);
        for (int j = 0; j < 30 && !fs::exists(file); ++j)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return fs::exists(file);
}

} // namespace

TEST(LauncherProgram, ListsMakesAProfileAndStartsTheGameWithTheChosenOne)
{
    if (!quarn::testing::xvfb_display())
        GTEST_SKIP() << "QUARN_XVFB_DISPLAY is not set: no virtual X server for the real launcher";
    const std::string display = quarn::testing::xvfb_display();

    const TempDir folder;
    const auto built = lib::filesystem::get_executable_path()->parent_path();
    quarn::testing::link_or_copy(built / "launcher", folder.path() / "launcher");
    fs::create_directories(folder.path() / "font");
    lib::filesystem::copy_recursively(
        built / "font" / "Bitstream Sans Vera Mono", folder.path() / "font" / "Bitstream Sans Vera Mono");
    fs::create_directories(folder.path() / "profile" / "alpha");
    const auto game = folder.path() / "Quarn_vantor";
    write_file(game, "#!/bin/sh\necho \"$#:$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.started\"\n");
    fs::permissions(game, fs::owner_all);

    WindowedProgram launcher{folder.path() / "launcher", {"ignored argument"}, folder.path(), display};
    // A machine busy with other test programs can take long over the start
    // of a sanitized program: wait up to a minute for the window.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!launcher.has_window() && !launcher.poll() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(launcher.has_window());
    EXPECT_EQ(
        quarn::testing::run_on_display(
            display, {"xdotool", "search", "--name", "^Quarn vantor Launcher v0\\.7\\.5$"}),
        0);

    // alpha, "+ NEW": Up wraps to "+ NEW", and Return on it makes profile_1.
    launcher.send_key("Up");
    const auto script = folder.path() / "profile" / "profile_1" / "script" / "console.lua";
    ASSERT_TRUE(press_until_exists(launcher, "Return", script));
    EXPECT_FALSE(launcher.poll());

    // alpha, profile_1, "+ NEW" with the cursor on "+ NEW": Down wraps to
    // alpha, and Return starts the game with it.
    launcher.send_key("Down");
    const auto started = folder.path() / "Quarn_vantor.started";
    ASSERT_TRUE(press_until_exists(launcher, "Return", started));
    EXPECT_EQ(read_file(started), "1:--profile=alpha\n");
    ASSERT_TRUE(launcher.wait(std::chrono::seconds(10)));
    EXPECT_TRUE(launcher.result().exited_with(0)) << launcher.result().err;

    const auto log = read_file(folder.path() / "log" / "0.log");
    EXPECT_NE(log.find("INFO  [profile] Create 'profile_1'."), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(folder.path() / "profile" / "profile_2"));
}

TEST(LauncherProgram, AMissingFontIsReportedAndEndsWithAFailure)
{
    if (!quarn::testing::xvfb_display())
        GTEST_SKIP() << "QUARN_XVFB_DISPLAY is not set: no virtual X server for the real launcher";
    const TempDir folder;
    const auto built = lib::filesystem::get_executable_path()->parent_path();
    quarn::testing::link_or_copy(built / "launcher", folder.path() / "launcher");

    WindowedProgram launcher{folder.path() / "launcher", {}, folder.path(), quarn::testing::xvfb_display()};
    ASSERT_TRUE(launcher.wait(std::chrono::seconds(20)));
    EXPECT_TRUE(launcher.result().exited_with(1));
    EXPECT_EQ(launcher.result().err.rfind("Error: ", 0), 0u) << launcher.result().err;
    EXPECT_NE(read_file(folder.path() / "log" / "0.log").find("ERROR [launcher]"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(folder.path() / "profile"));
}
