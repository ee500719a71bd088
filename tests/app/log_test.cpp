/*
 * Drives Logger in temporary folders with a clock moved by hand, so the expected time stamps are
 * exact. A test passes fake_now to the constructor, calls init with a folder, writes lines and
 * compares the files on disk. The fake time is shared by the tests and not reset between them, so
 * stamps are checked as time since init.
 */
#include <chrono>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>

#include "app/log.hpp"
#include "startup_test_support.hpp"

namespace fs = boost::filesystem;
using quarn::log::Logger;
using quarn::testing::read_file;
using quarn::testing::TempDir;
using quarn::testing::write_file;

namespace
{

Logger::Clock::time_point fake_now_value{};

Logger::Clock::time_point fake_now()
{
    return fake_now_value;
}

void advance(std::chrono::milliseconds ms)
{
    fake_now_value += ms;
}

// Contents of the log folder by file name.
std::map<std::string, std::string> folder_contents(const lib::filesystem::path& dir)
{
    std::map<std::string, std::string> result;
    for (fs::directory_iterator it{dir}, end; it != end; ++it)
    {
        result[it->path().filename().string()] = read_file(it->path());
    }
    return result;
}

} // namespace

TEST(Logger, WritesStampedLinesFlushedAtTheEndOfEachStatement)
{
    TempDir tmp;
    Logger logger{&fake_now};
    logger.init(tmp.path());
    const auto file = tmp.path() / "0.log";

    advance(std::chrono::milliseconds{12});
    logger._get_one_line_logger("profile", Logger::Level::info) << "Load '" << "default" << "'.";
    EXPECT_EQ(read_file(file), "0.012 INFO  [profile] Load 'default'.\n");

    // 12 + 2488 ms gives the stamp 2.500; a further 121 s gives 123.500, with no split into
    // minutes.
    advance(std::chrono::milliseconds{2488});
    logger._get_one_line_logger("config", Logger::Level::warn) << "x";
    advance(std::chrono::milliseconds{121'000});
    logger._get_one_line_logger("lua.mod", Logger::Level::error) << 42 << ' ' << 1.5;
    // Nothing is streamed here, yet a line appears, ending in the space after the tag.
    logger._get_one_line_logger("system", Logger::Level::fatal);

    EXPECT_EQ(
        read_file(file),
        "0.012 INFO  [profile] Load 'default'.\n"
        "2.500 WARN  [config] x\n"
        "123.500 ERROR [lua.mod] 42 1.500\n"
        "123.500 FATAL [system] \n");
}

TEST(Logger, InitRestartsTheClock)
{
    TempDir tmp;
    advance(std::chrono::seconds{1000});
    Logger logger{&fake_now};
    // Were the constructor to set the zero point, the stamp would be 5.000; 0.000 shows that init
    // sets it.
    advance(std::chrono::seconds{5});
    logger.init(tmp.path());
    logger._get_one_line_logger("system", Logger::Level::info) << "start";
    EXPECT_EQ(read_file(tmp.path() / "0.log"), "0.000 INFO  [system] start\n");
}

TEST(Logger, RotatesTheTenFilesAndKeepsGaps)
{
    struct Case
    {
        const char* name;
        std::map<std::string, std::string> before;
        std::map<std::string, std::string> after;
    };
    std::map<std::string, std::string> full_before, full_after{{"0.log", ""}};
    for (int n = 0; n < 10; ++n)
    {
        full_before[std::to_string(n) + ".log"] = "old" + std::to_string(n);
        // old0 moves to 1.log and so on up to old8 in 9.log; old9 has no place left and is
        // dropped.
        if (n < 9)
        {
            full_after[std::to_string(n + 1) + ".log"] = "old" + std::to_string(n);
        }
    }
    // Files move up by one number without closing gaps, so 2.log becomes 3.log even when 1.log is
    // missing. 10.log lies outside the ten and stays as it is.
    const Case cases[] = {
        {"empty folder", {}, {{"0.log", ""}}},
        {"one file", {{"0.log", "a"}}, {{"0.log", ""}, {"1.log", "a"}}},
        {"gap", {{"0.log", "a"}, {"2.log", "c"}}, {{"0.log", ""}, {"1.log", "a"}, {"3.log", "c"}}},
        {"only the oldest", {{"9.log", "z"}}, {{"0.log", ""}}},
        {"all ten", full_before, full_after},
        {"other files stay", {{"notes.txt", "n"}, {"10.log", "t"}},
         {{"0.log", ""}, {"notes.txt", "n"}, {"10.log", "t"}}},
    };
    for (const auto& c : cases)
    {
        TempDir tmp;
        for (const auto& [name, text] : c.before)
        {
            write_file(tmp.path() / name, text);
        }
        Logger logger{&fake_now};
        logger.init(tmp.path());
        // Comparing the whole folder also catches files that should be gone. 0.log is empty
        // because init creates it before a line is written.
        EXPECT_EQ(folder_contents(tmp.path()), c.after) << c.name;
    }
}

TEST(Logger, CreatesTheLogFolderButNotItsParent)
{
    TempDir tmp;
    {
        Logger logger{&fake_now};
        logger.init(tmp.path() / "log");
        EXPECT_TRUE(fs::exists(tmp.path() / "log" / "0.log"));
    }
    Logger logger{&fake_now};
    // init adds just the last folder of the path; here its parent is absent too, so it throws.
    EXPECT_THROW(logger.init(tmp.path() / "missing" / "log"), fs::filesystem_error);
}

TEST(Logger, ASilentLoggerDropsLines)
{
    TempDir tmp;
    // 0.log links into a missing folder: it does not exist for the rotation,
    // and opening it fails.
    fs::create_symlink(tmp.path() / "missing" / "x.log", tmp.path() / "0.log");
    Logger logger{&fake_now};
    logger.init(tmp.path());
    logger._get_one_line_logger("system", Logger::Level::info) << "dropped";
    EXPECT_FALSE(fs::exists(tmp.path() / "missing"));

    // Without init there is no file to write to; the line must still be accepted without an
    // exception.
    Logger never_started{&fake_now};
    never_started._get_one_line_logger("system", Logger::Level::info) << "dropped";
}
