// The real game program, run as a child process from a scratch copy of the
// program folder (the program folder is the executable's folder).

#include <string>

#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "app/version.hpp"
#include "process_support.hpp"
#include "xvfb_process_support.hpp"
#include "startup_test_support.hpp"

namespace fs = boost::filesystem;
using quarn::testing::read_file;
using quarn::testing::run_process;
using quarn::testing::TempDir;

namespace
{

// Gives each test its own copy of the program folder in `folder` and an empty working folder in
// `elsewhere`. The program writes its log, profile and tmp folders beside its executable, so tests
// sharing one copy would see each other's files.
class Program : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program is expected beside the test executable. A fatal failure in SetUp keeps the
        // test body from running, so a missing build is reported here and not as a failed child
        // process.
        const auto built = lib::filesystem::get_executable_path()->parent_path() / "Quarn vantor";
        ASSERT_TRUE(fs::exists(built)) << built;
        quarn::testing::copy_program_folder(folder.path());
    }

    lib::filesystem::path exe() const
    {
        return folder.path() / "Quarn vantor";
    }

    quarn::testing::ProcessResult run(const std::vector<std::string>& args)
    {
        // Started from elsewhere: nothing may depend on the working folder.
        return run_process(exe(), args, elsewhere.path());
    }

    // 0.log belongs to the latest start: after a second start in the same folder, the first one's
    // text is in 1.log.
    std::string log() const
    {
        return read_file(folder.path() / "log" / "0.log");
    }

    TempDir folder;
    TempDir elsewhere;
};

} // namespace

TEST_F(Program, HelpPrintsTheOptionsAndTouchesNoProfile)
{
    const auto result = run({"--help"});
    EXPECT_TRUE(result.exited_with(0)) << result.status << result.err;
    EXPECT_EQ(
        result.out,
        "Quarn vantor [OPTIONS]\n\nOPTIONS:\n"
        "    -h, --help       Show help.\n"
        "    -p, --profile    Specify profile.\n"
        "    -v, --version    Show version.\n\n");
    EXPECT_FALSE(fs::exists(folder.path() / "profile"));
    // The child ran in `elsewhere`, so a file written through a relative path would show up here.
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

TEST_F(Program, VersionPrintsTheShortVersion)
{
    const auto result = run({"--version"});
    EXPECT_TRUE(result.exited_with(0)) << result.status << result.err;
    // The number is spelled out, so a new version has to change it here too; the log check in the
    // next test builds its line from quarn::latest_version instead.
    EXPECT_EQ(result.out, "Quarn vantor v0.7.5\n");
    EXPECT_FALSE(fs::exists(folder.path() / "profile"));
}

TEST_F(Program, StartsWithANewProfileAndEndsCleanly)
{
    // A new profile asks for the language in the window first.
    if (!quarn::testing::xvfb_display())
        GTEST_SKIP() << "QUARN_XVFB_DISPLAY is not set: no virtual X server for the language prompt";
    quarn::testing::WindowedProgram first{
        exe(), {"--profile=t1"}, elsewhere.path(), quarn::testing::xvfb_display()};
    ASSERT_TRUE(quarn::testing::answer_language_and_quit(first, folder.path() / "log" / "0.log", std::chrono::seconds{90}))
        << log();
    const auto result = first.result();
    EXPECT_TRUE(result.exited_with(0)) << result.status << result.err;
    EXPECT_EQ(result.err, "");

    const auto profile = folder.path() / "profile" / "t1";
    EXPECT_EQ(
        read_file(profile / "script" / "console.lua"),
        "-- Code here will be executed in the console on startup.\n");
    EXPECT_TRUE(fs::is_directory(profile / "save"));
    EXPECT_TRUE(fs::is_directory(profile / "screenshot"));
    EXPECT_TRUE(fs::is_directory(folder.path() / "tmp"));

    const auto text = log();
    // The leading space is the one that ends the first word of a log line. Finding this text at
    // the first space of the whole log proves that the version is the very first message, whatever
    // that first word holds.
    const auto version_line = " INFO  [system] " + quarn::latest_version.long_string() + "\n";
    EXPECT_EQ(text.find(version_line), text.find(' ')) << text;
    const auto initialize = text.find("INFO  [profile] Initialize with 't1'.\n");
    const auto load = text.find("INFO  [profile] Load 't1'.\n");
    // npos is the largest size_t, so a missing load line would satisfy the EXPECT_LT below; both
    // positions are therefore checked against npos as well.
    EXPECT_NE(initialize, std::string::npos) << text;
    EXPECT_NE(load, std::string::npos) << text;
    EXPECT_LT(initialize, load);
    const auto found = text.find("INFO  [lua.mod] Found mod core\n");
    const auto loaded = text.find("INFO  [lua.mod] Loaded mod core\n");
    EXPECT_NE(found, std::string::npos) << text;
    EXPECT_NE(loaded, std::string::npos) << text;
    EXPECT_LT(found, loaded);

    // A second start rotates the log and finds the profile.
    quarn::testing::WindowedProgram second{
        exe(), {"-p=t1"}, elsewhere.path(), quarn::testing::xvfb_display()};
    ASSERT_TRUE(quarn::testing::answer_language_and_quit(
        second, folder.path() / "log" / "0.log", std::chrono::seconds{90}, false));
    EXPECT_TRUE(second.result().exited_with(0));
    EXPECT_TRUE(fs::exists(folder.path() / "log" / "1.log"));
    EXPECT_EQ(log().find("Not found"), std::string::npos);
}

TEST_F(Program, ABadProfileIdIsFatal)
{
    const auto result = run({"--profile=a.b"});
    // WEXITSTATUS has a meaning only after a normal exit, so a child ended by a signal has to fail
    // here.
    EXPECT_TRUE(WIFEXITED(result.status));
    EXPECT_NE(WEXITSTATUS(result.status), 0);
    // rfind from position 0 can match only at the very start, which makes this a test for the
    // prefix.
    EXPECT_EQ(result.err.rfind("Error: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find("a.b"), std::string::npos) << result.err;
    EXPECT_NE(log().find(" FATAL [system] "), std::string::npos) << log();
    EXPECT_FALSE(fs::exists(folder.path() / "profile" / "a.b"));
}
