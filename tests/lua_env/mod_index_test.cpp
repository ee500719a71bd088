/*
 * Checks how mods on disk become an ordered list to load. Folder names decide which folders are
 * listed, ModIndex reads the manifests of those that are not templates, and the resolver picks
 * versions from the index and sorts them by dependency. Queries and the resolver return either an
 * error text on the left or a result on the right, so the side is checked wherever failure
 * matters. The id rules come last because they must agree with the rule for folder names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include <boost/filesystem/exception.hpp>

#include "app/json5.hpp"
#include "lua_env/mod_id.hpp"
#include "lua_env/mod_index.hpp"
#include "lua_env/mod_list.hpp"
#include "lua_env/mod_resolver.hpp"
#include "lua_env_test_support.hpp"

using namespace quarn;
using namespace quarn::lua;
using quarn::testing::LogCapture;
using quarn::testing::mod_fixture;
using quarn::testing::ScratchDir;

namespace
{

// Cuts the paths down to folder names and sorts them, since a directory listing comes in no fixed
// order.
std::vector<std::string> names(const std::vector<lib::filesystem::path>& dirs)
{
    std::vector<std::string> result;
    for (const auto& dir : dirs)
        result.push_back(dir.filename().string());
    std::sort(result.begin(), result.end());
    return result;
}

using Names = std::vector<std::string>;

} // namespace

TEST(ModFolders, NamesDecideWhatIsAMod)
{
    ScratchDir dir;
    quarn::testing::copy_tree(mod_fixture("listing"), dir.path());
    // Starts before the first listing, because the warnings about misnamed folders are given only
    // once.
    LogCapture log;

    EXPECT_EQ(
        names(all_mod_dirs(dir.path())),
        (Names{"core-0.2.6", "foo-1.0.0", "foo-2.0.0", "my_mod-1.0.0", "template_basic-0.1.0"}));
    EXPECT_EQ(names(template_mod_dirs(dir.path())), Names{"template_basic-0.1.0"});
    EXPECT_EQ(
        names(normal_mod_dirs(dir.path())),
        (Names{"core-0.2.6", "foo-1.0.0", "foo-2.0.0", "my_mod-1.0.0"}));

    // Each misnamed folder is reported once, however often the folder is listed.
    const auto logged = log.text();
    for (const char* skipped : {"a-1.0.0", "Foo-1.0.0", "foo-1.10.0", "foo-bar-1.0.0"})
    {
        const auto line = std::string{"WARN  [lua.mod] Skipped folder \""} + skipped + "\"";
        const auto first = logged.find(line);
        EXPECT_NE(first, std::string::npos) << skipped << "\n" << logged;
        EXPECT_EQ(logged.find(line, first + 1), std::string::npos) << skipped;
    }
    // A well-named folder without a manifest and a stray file are passed over without a warning.
    EXPECT_EQ(logged.find("no_manifest"), std::string::npos);
    EXPECT_EQ(logged.find("notes.txt"), std::string::npos);
}

TEST(ModFolders, IndexTakesNewestAndLeavesTemplatesOut)
{
    const auto index = ModIndex::traverse(mod_fixture("listing"));
    EXPECT_EQ(index.entries.count("template_basic"), 0u);
    ASSERT_EQ(index.entries.at("foo").size(), 2u);
    // A default requirement admits every version, so the newest, 2.0.0, is chosen; "< 2.0.0" below
    // leaves 1.0.0.
    EXPECT_EQ(
        index.query_latest("foo", semver::VersionRequirement{}).right().get().version,
        semver::Version(2, 0, 0));
    EXPECT_EQ(
        index.query_latest("foo", semver::VersionRequirement::parse("< 2.0.0").right())
            .right()
            .get()
            .version,
        semver::Version(1, 0, 0));
}

TEST(ModFolders, BadFoldersStopTheIndex)
{
    try
    {
        // One unreadable manifest stops the whole index instead of being left out, and the message
        // has to say which file it was.
        ModIndex::traverse(mod_fixture("bad_manifest"));
        FAIL();
    }
    catch (const json5::syntax_error& e)
    {
        EXPECT_NE(std::string{e.what()}.find("broken-1.0.0/mod.json: "), std::string::npos)
            << e.what();
    }
}

TEST(ModFolders, AMissingModFolderGivesTheListingsError)
{
    // A missing folder must be told apart from an empty one, which would simply hold no mods.
    ScratchDir dir;
    const auto missing = dir.path() / "no_such_mod_folder";
    EXPECT_THROW(all_mod_dirs(missing), boost::filesystem::filesystem_error);
    EXPECT_THROW(ModIndex::traverse(missing), boost::filesystem::filesystem_error);
}

TEST(ModFolders, AFolderNamedOtherwiseIsIndexedUnderItsManifest)
{
    // "other-1.0.0" holds the manifest of "elsewhere" 1.0.0.
    const auto index = ModIndex::traverse(mod_fixture("mismatch"));
    const auto found =
        index.query_latest("elsewhere", semver::VersionRequirement::parse("*").right());
    ASSERT_TRUE(found.is_right()) << found.left();
    EXPECT_EQ(found.right().get().version, semver::Version(1, 0, 0));
    EXPECT_TRUE(index.query_latest("other", semver::VersionRequirement::parse("*").right())
                    .is_left());
}

TEST(ModFolders, ResolvesRealFolders)
{
    // The lock is empty, so no earlier choice of versions has a say and the outcome depends on the
    // list and the index alone.
    const auto resolve = [](const std::string& scenario, const std::string& mods_json) {
        return ModVersionResolver{}.resolve(
            ModList::from_string(mods_json),
            ModLock{},
            ModIndex::traverse(mod_fixture(scenario)));
    };
    const auto diamond = resolve("diamond", "{ mods: { mod_c: '*' } }");
    ASSERT_TRUE(diamond.is_right()) << diamond.left();
    // Only mod_c was asked for; the others come in as dependencies, and each stands before the
    // mods that need it.
    EXPECT_EQ(diamond.right().sorted_mods, (Names{"core", "mod_a", "mod_b", "mod_c"}));

    const auto cycle = resolve("cycle", "{ mods: { mod_c: '*' } }");
    ASSERT_TRUE(cycle.is_left());
    EXPECT_EQ(cycle.left(), "cyclic dependencies are detected: mod_a -> mod_b -> mod_c");
}

TEST(ModIds, ValidIdsFitTheFolderRule)
{
    struct Case
    {
        const char* id;
        bool valid;
    };
    // Besides the rules of spelling, the list has names Windows keeps for devices, con and lpt1,
    // and ids the program keeps for itself, script and _builtin_.
    const Case cases[] = {
        {"my_mod2", true},
        {"ab", true},
        {"core", true},
        {"", false},
        {"a", false},       // one letter: its folder would never be listed
        {"_mod", false},    // must begin with a letter
        {"2mod", false},
        {"My_mod", false},
        {"my-mod", false},
        {"my.mod", false},
        {"con", false},
        {"lpt1", false},
        {"script", false},
        {"_builtin_", false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(is_valid_mod_id(c.id), c.valid) << c.id;
    }
    for (const char* name : {"core-0.2.6", "my_mod-1.0.0", "ab-9.9.9", "template_x-0.1.0"})
        EXPECT_TRUE(is_mod_folder_name(name)) << name;
    // Each part of the version is a single digit: 9.9.9 passes above, while 1.10.0 fails here. The
    // id may hold no hyphen, since the hyphen marks where the version begins.
    for (const char* name :
         {"a-1.0.0", "Foo-1.0.0", "foo-1.10.0", "foo-bar-1.0.0", "foo-1.0", "foo-1.0.0x",
          "foo_1.0.0", "-1.0.0", "foo-1a0.0"})
        EXPECT_FALSE(is_mod_folder_name(name)) << name;
    EXPECT_TRUE(is_reserved_mod_id("script"));
    EXPECT_TRUE(is_reserved_mod_id("_builtin_"));
    // A reserved id is compared as a whole, so a longer id that merely begins with one stays free.
    EXPECT_FALSE(is_reserved_mod_id("scripts"));
}
