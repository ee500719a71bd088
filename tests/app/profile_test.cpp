/*
 * Runs ProfileManager in a scratch program folder and checks what it leaves behind: folders on
 * disk, exceptions, the current directory paths and log lines. The fixture points the shared
 * Logger at that folder before the test body runs, so the messages can be read back from 0.log.
 * Manager and logger are single instances that outlive a test, while the folder is new for each
 * one.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>

#include "app/log.hpp"
#include "app/profile.hpp"
#include "startup_test_support.hpp"

namespace fs = boost::filesystem;
using quarn::profile::ProfileManager;
using quarn::testing::read_file;
using quarn::testing::ScratchProgramFolder;

namespace
{

// The text of the log after the time stamps, one line each.
std::string log_messages(const ScratchProgramFolder& program)
{
    const auto text = read_file(program.path() / "log" / "0.log");
    std::string result;
    std::size_t start = 0;
    while (start < text.size())
    {
        const auto end = text.find('\n', start);
        const auto line = text.substr(start, end - start);
        // Cuts at the first space, which ends the stamp: "2.500 WARN  [config] x" becomes "WARN
        // [config] x".
        result += line.substr(line.find(' ') + 1) + "\n";
        start = end + 1;
    }
    return result;
}

class Profiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before the manager is used, or its messages would not land in this folder's
        // log.
        quarn::log::Logger::instance().init(program.path() / "log");
    }

    ScratchProgramFolder program;
    ProfileManager& manager = ProfileManager::instance();
};

} // namespace

TEST(ProfileId, ValidAndReserved)
{
    struct Case
    {
        const char* id;
        bool valid;
    };
    // The check is case-sensitive: con is refused but CON passes. Dots, slashes, hyphens, spaces
    // and non-ASCII bytes are refused as well.
    const Case cases[] = {
        {"default", true}, {"my_profile2", true}, {"CON", true}, {"_", true},
        {"profile_12", true}, {"", false}, {"my-profile", false}, {"a.b", false},
        {"con", false}, {"lpt9", false}, {"a b", false}, {"..", false},
        {"x/y", false}, {"\xc3\xa9t\xc3\xa9", false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(quarn::profile::is_valid_id(c.id), c.valid) << '"' << c.id << '"';
    }
    // Reserved is a separate question from valid: "default" is both.
    EXPECT_TRUE(quarn::profile::is_reserved_id("default"));
    EXPECT_FALSE(quarn::profile::is_reserved_id("Default"));
}

TEST_F(Profiles, FirstRunCreatesTheProfileAndProfileFolder)
{
    ASSERT_FALSE(fs::exists(program.path() / "profile"));

    manager.init("default");

    const auto dir = program.path() / "profile" / "default";
    EXPECT_EQ(
        read_file(dir / "script" / "console.lua"),
        "-- Code here will be executed in the console on startup.\n");
    // 56 characters and a one-byte newline; a CR LF ending would make it 58.
    EXPECT_EQ(fs::file_size(dir / "script" / "console.lua"), 57u);
    EXPECT_EQ(
        log_messages(program),
        "INFO  [profile] Initialize with 'default'.\n"
        "INFO  [profile] Not found 'default'.\n"
        "INFO  [profile] Create 'default'.\n"
        "INFO  [profile] Load 'default'.\n");
    EXPECT_EQ(quarn::filesystem::dirs::current_profile(), dir);
    EXPECT_EQ(quarn::filesystem::dirs::save(), dir / "save");
    EXPECT_EQ(quarn::filesystem::dirs::user(), dir / "user");
}

TEST_F(Profiles, AnExistingProfileIsOnlyLoadedAndNotRepaired)
{
    manager.init("t1");
    const auto dir = program.path() / "profile" / "t1";
    // With a part of the profile gone, a second init that repaired it would be noticed.
    fs::remove_all(dir / "script");

    // Starting the logger again moves the first run's messages to 1.log, so 0.log holds those of
    // the second init alone.
    quarn::log::Logger::instance().init(program.path() / "log");
    manager.init("t1");

    EXPECT_FALSE(fs::exists(dir / "script"));
    EXPECT_EQ(
        log_messages(program),
        "INFO  [profile] Initialize with 't1'.\n"
        "INFO  [profile] Load 't1'.\n");
}

TEST_F(Profiles, AnInvalidIdIsRefusedBeforeAnythingHappens)
{
    for (const char* id : {"", "a.b", "con"})
    {
        try
        {
            manager.init(id);
            FAIL() << "accepted '" << id << "'";
        }
        catch (const std::runtime_error& e)
        {
            // The message has to quote the id; for the empty id this looks for two quotes side by
            // side.
            EXPECT_NE(std::string{e.what()}.find(std::string{"'"} + id + "'"), std::string::npos)
                << e.what();
        }
        EXPECT_THROW(manager.delete_(id), std::runtime_error);
    }
    EXPECT_FALSE(fs::exists(program.path() / "profile"));
    EXPECT_TRUE(quarn::filesystem::dirs::current_profile().empty());
    // Not even the "Initialize with" line is written, so the id is checked before the first
    // message.
    EXPECT_EQ(log_messages(program), "");
}

TEST_F(Profiles, NewIdsFillTheLowestGap)
{
    EXPECT_EQ(manager.generate_new_id(), "profile_1");
    manager.create("profile_1");
    manager.create("profile_3");
    // 1 and 3 are taken, so the gap at 2 is used; once it is filled, the next id is 4.
    EXPECT_EQ(manager.generate_new_id(), "profile_2");
    manager.create("profile_2");
    EXPECT_EQ(manager.generate_new_id(), "profile_4");
}

TEST_F(Profiles, NewIdsSkipNamesTakenByFilesAndDanglingLinks)
{
    const auto root = program.path() / "profile";
    fs::create_directory(root);
    quarn::testing::write_file(root / "profile_1", "not a folder");
    // The link's target does not exist, so a plain fs::exists would call profile_2 free; the
    // search must look at the link itself.
    fs::create_symlink(root / "gone", root / "profile_2");
    EXPECT_EQ(manager.generate_new_id(), "profile_3");
    manager.create(manager.generate_new_id());
    EXPECT_TRUE(quarn::profile::exists("profile_3"));
}

TEST_F(Profiles, DeleteRemovesTheWholeFolder)
{
    manager.create("old");
    // Nested folders make sure that the removal is recursive.
    fs::create_directories(program.path() / "profile" / "old" / "save" / "sav_x");
    manager.delete_("old");
    EXPECT_FALSE(quarn::profile::exists("old"));
    EXPECT_TRUE(fs::is_directory(program.path() / "profile"));
}

TEST_F(Profiles, ExistsNeedsAFolder)
{
    fs::create_directories(program.path() / "profile");
    // A regular file with a fitting name does not count as a profile, though it does block that
    // name for new ids.
    quarn::testing::write_file(program.path() / "profile" / "file_only", "");
    EXPECT_FALSE(quarn::profile::exists("file_only"));
    EXPECT_FALSE(quarn::profile::exists("missing"));
    manager.create("here");
    EXPECT_TRUE(quarn::profile::exists("here"));
    EXPECT_EQ(quarn::profile::get_dir_for("here"), program.path() / "profile" / "here");
}
