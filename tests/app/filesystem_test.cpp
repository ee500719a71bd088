/*
 * Exercises path checks, recursive copying, directory listings and the program's folder layout,
 * largely against real files in temporary folders. Tests that need a tree build it first, then
 * compare what the functions return, or what is on disk afterwards, with literal expectations. The
 * layout tests put a scratch program folder in place before they ask for a path, because the
 * expected folders hang below it. The profile folders are expected to be empty until a profile
 * directory is set, so the order of calls matters there.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "startup_test_support.hpp"

namespace fs = boost::filesystem;
using lib::filesystem::path;
using quarn::testing::ScratchProgramFolder;
using quarn::testing::TempDir;

namespace
{

// Reduces entries to bare file names, so that expectations do not depend on the temporary folder.
// The names are sorted because a directory is read in no fixed order.
std::vector<std::string> names_of(const std::vector<lib::filesystem::dir_entry>& entries)
{
    std::vector<std::string> names;
    for (const auto& e : entries)
    {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(PortablePath, AcceptsPortableNamesAndRefusesDevicesAndSeparators)
{
    struct Case
    {
        const char* text;
        bool portable;
    };
    // Device names count in lower case only: "con" is refused while "CON" passes. An extension
    // does not rescue them, as "con.txt" and "lpt1.dat" show. A leading dot is refused except in
    // the special names "." and "..", and a byte outside ASCII is refused as well.
    const Case cases[] = {
        {"default", true},     {"my_profile2", true}, {"readme.txt", true},
        {"CON", true},         {".", true},           {"..", true},
        {"core-0.7.5", true},  {"", false},           {"a/b", false},
        {".hidden", false},    {"-x", false},         {"name.", false},
        {"con", false},        {"con.txt", false},    {"lpt1.dat", false},
        {"com9", false},       {"nul", false},        {"with blank", false},
        {"caf\xc3\xa9", false},
    };
    for (const auto& c : cases)
    {
        // The quotes around the text keep the empty case visible in a failure message.
        EXPECT_EQ(lib::filesystem::is_portable_path(path{c.text}), c.portable)
            << '"' << c.text << '"';
    }
}

TEST(FileContainedInDir, ComparesTheFilesFolderElementByElement)
{
    TempDir tmp;
    const auto dir = tmp.path() / "g" / "mod" / "foo";
    fs::create_directories(dir / "lib");
    fs::create_directories(tmp.path() / "g" / "mod" / "bar");
    // "foo2" begins with the text "foo", so a comparison of plain string prefixes would wrongly
    // take its files for files of "foo".
    fs::create_directories(tmp.path() / "g" / "mod" / "foo2");

    using lib::filesystem::file_contained_in_dir;
    // The files themselves need not exist.
    EXPECT_TRUE(file_contained_in_dir(dir / "init.lua", dir));
    EXPECT_TRUE(file_contained_in_dir(dir / "lib" / "x.lua", dir));
    // Starts with the elements of the folder but resolves to g/mod/bar/x.lua, so the ".." has to
    // be resolved before the comparison.
    EXPECT_FALSE(file_contained_in_dir(dir / ".." / "bar" / "x.lua", dir));
    EXPECT_FALSE(file_contained_in_dir(tmp.path() / "g" / "mod" / "foo2" / "x.lua", dir));
    // The file may be absent, but the folder that holds it must exist: "missing" was never
    // created, and the answer is false rather than an exception.
    EXPECT_FALSE(file_contained_in_dir(dir / "missing" / "x.lua", dir));
    EXPECT_FALSE(file_contained_in_dir(path{}, dir));
    // The parent of the folder is not inside it.
    EXPECT_FALSE(file_contained_in_dir(tmp.path() / "g" / "mod" / "x.lua", dir));
}

TEST(FileContainedInDir, SeesThroughLinksOutOfTheFolder)
{
    TempDir tmp;
    const auto dir = tmp.path() / "mod";
    fs::create_directories(dir);
    fs::create_directories(tmp.path() / "outside");
    fs::create_directory_symlink(tmp.path() / "outside", dir / "link");

    // No x.lua exists behind the link yet, so the answer rests on resolving the linked folder
    // alone. The same path is asked again below, once the file is there.
    EXPECT_FALSE(lib::filesystem::file_contained_in_dir(dir / "link" / "x.lua", dir));

    // Existing files: a real one inside, one reached through the folder's
    // link, and a link of a file that points out.
    using lib::filesystem::file_contained_in_dir;
    fs::create_directories(dir / "lib");
    quarn::testing::write_file(dir / "lib" / "x.lua", "x");
    quarn::testing::write_file(tmp.path() / "outside" / "x.lua", "x");
    fs::create_symlink(tmp.path() / "outside" / "x.lua", dir / "lib" / "y.lua");
    EXPECT_TRUE(file_contained_in_dir(dir / "lib" / "x.lua", dir));
    // A folder can be the first argument too; what counts is that its parent lies in the second.
    EXPECT_TRUE(file_contained_in_dir(dir / "lib", dir));
    EXPECT_FALSE(file_contained_in_dir(dir / "link" / "x.lua", dir));
    // By name y.lua sits in lib, and its parent really is inside. Only following the link of the
    // file itself leads to the outside folder.
    EXPECT_FALSE(file_contained_in_dir(dir / "lib" / "y.lua", dir));
    // The two ".." climb from lib past mod to the temporary folder, so this names outside/x.lua by
    // a path that begins inside.
    EXPECT_FALSE(file_contained_in_dir(dir / "lib" / ".." / ".." / "outside" / "x.lua", dir));
    EXPECT_FALSE(file_contained_in_dir(dir, dir / "lib"));
    // A folder reached through a link of its own holds its files.
    fs::create_directory_symlink(dir, tmp.path() / "mod_link");
    // Both arguments pass through the same link here, and only the first in the next check. Both
    // hold only if the two sides are resolved before they are compared.
    EXPECT_TRUE(file_contained_in_dir(tmp.path() / "mod_link" / "lib" / "x.lua", tmp.path() / "mod_link"));
    EXPECT_TRUE(file_contained_in_dir(tmp.path() / "mod_link" / "lib" / "x.lua", dir));
}

TEST(CopyRecursively, CopiesTheWholeTree)
{
    TempDir tmp;
    const auto from = tmp.path() / "template";
    fs::create_directories(from / "locale" / "en");
    quarn::testing::write_file(from / "init.lua", "return {}\n");
    quarn::testing::write_file(from / "locale" / "en" / "i18n.lua", "x");
    // Holds no file, so it would be lost if folders were created only on the way to their files.
    fs::create_directories(from / "empty");

    // The parent "out" does not exist either, so the copy has to create missing parents of its
    // destination.
    const auto to = tmp.path() / "out" / "new_mod";
    lib::filesystem::copy_recursively(from, to);

    EXPECT_EQ(quarn::testing::read_file(to / "init.lua"), "return {}\n");
    EXPECT_EQ(quarn::testing::read_file(to / "locale" / "en" / "i18n.lua"), "x");
    EXPECT_TRUE(fs::is_directory(to / "empty"));
}

TEST(CopyRecursively, RefusesAMissingSourceAndAnExistingDestination)
{
    TempDir tmp;
    const auto from = tmp.path() / "from";
    fs::create_directories(from);
    quarn::testing::write_file(from / "a.txt", "a");
    const auto to = tmp.path() / "to";
    fs::create_directories(to);

    try
    {
        lib::filesystem::copy_recursively(from, to);
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ(std::string{e.what()}, "Destination must not exist: " + to.string());
    }
    // The refusal must come before the first file is copied, leaving the existing folder as it
    // was.
    EXPECT_FALSE(fs::exists(to / "a.txt"));

    const auto missing = tmp.path() / "missing";
    try
    {
        lib::filesystem::copy_recursively(missing, tmp.path() / "x");
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ(
            std::string{e.what()},
            "Source must be an existing directory: " + missing.string());
    }
    // A file is not a source folder either.
    EXPECT_THROW(
        lib::filesystem::copy_recursively(from / "a.txt", tmp.path() / "y"),
        std::runtime_error);
    // A refused source must not leave an empty destination behind; the check of the source
    // therefore precedes the creation of folders.
    EXPECT_FALSE(fs::exists(tmp.path() / "x"));
    EXPECT_FALSE(fs::exists(tmp.path() / "y"));
}

TEST(Listings, FilterByKindAndMatchTheWholeName)
{
    TempDir tmp;
    quarn::testing::write_file(tmp.path() / "a.json", "");
    quarn::testing::write_file(tmp.path() / "b.json5", "");
    // A folder whose name fits the file pattern below, so that only the kind of the entry can keep
    // it out of the file listing.
    fs::create_directories(tmp.path() / "c.json");
    fs::create_directories(tmp.path() / "profile_1");

    EXPECT_EQ(
        names_of(lib::filesystem::iter_dir(tmp.path())),
        (std::vector<std::string>{"a.json", "b.json5", "c.json", "profile_1"}));
    // "b.json5" contains a match for the pattern but goes on after it; it stays out because the
    // whole name must match.
    EXPECT_EQ(
        names_of(quarn::filesystem::glob_files(tmp.path(), ".*\\.json")),
        (std::vector<std::string>{"a.json"}));
    EXPECT_EQ(
        names_of(quarn::filesystem::glob_dirs(tmp.path())),
        (std::vector<std::string>{"c.json", "profile_1"}));
    EXPECT_EQ(
        names_of(quarn::filesystem::glob_dirs(tmp.path(), "profile_[0-9]+")),
        (std::vector<std::string>{"profile_1"}));
    // Each entry holds the full path.
    const auto entries = quarn::filesystem::glob_dirs(tmp.path(), "profile_.*");
    // Stops the test here on a wrong count, since the next line reads the first entry.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].path(), tmp.path() / "profile_1");

    EXPECT_THROW(lib::filesystem::iter_dir(tmp.path() / "missing"), fs::filesystem_error);
}

TEST(Listings, FollowLinksToTellTheKind)
{
    TempDir tmp;
    quarn::testing::write_file(tmp.path() / "file.s1", "");
    fs::create_directories(tmp.path() / "folder");
    fs::create_symlink(tmp.path() / "file.s1", tmp.path() / "to_file.s1");
    fs::create_directory_symlink(tmp.path() / "folder", tmp.path() / "to_folder");
    // The target is never created, so this link is neither a file nor a folder to a listing that
    // follows links.
    fs::create_symlink(tmp.path() / "gone.s1", tmp.path() / "dangling.s1");

    EXPECT_EQ(
        names_of(quarn::filesystem::glob_files(tmp.path(), ".*\\..*")),
        (std::vector<std::string>{"file.s1", "to_file.s1"}));
    EXPECT_EQ(
        names_of(quarn::filesystem::glob_dirs(tmp.path())),
        (std::vector<std::string>{"folder", "to_folder"}));
    // The unfiltered listing keeps the dangling link: one file, one folder and three links make 5.
    EXPECT_EQ(names_of(lib::filesystem::iter_dir(tmp.path())).size(), 5u);
}

TEST(ProgramFolder, IsTheExecutablesCanonicalFolder)
{
    const auto exe = lib::filesystem::get_executable_path();
    // Ends the test when no path was found, because the lines below dereference the result.
    ASSERT_TRUE(exe);
    // Tied to the name of the test program; renaming that program means changing this text.
    EXPECT_EQ(exe->filename().string(), "test_app");
    EXPECT_EQ(quarn::filesystem::dirs::exe(), fs::canonical(exe->parent_path()));
    EXPECT_EQ(quarn::filesystem::dirs::data(), quarn::filesystem::dirs::exe() / "data");
}

TEST(Layout, NamesEveryFolderFromTheProgramAndProfileFolders)
{
    ScratchProgramFolder program;
    namespace dirs = quarn::filesystem::dirs;
    namespace files = quarn::filesystem::files;
    const auto& p = program.path();

    EXPECT_EQ(dirs::exe(), p);
    // The ".." stays in the result, since comparing paths looks at their elements and does not
    // resolve them.
    EXPECT_EQ(quarn::filesystem::path("../CHANGELOG.md"), p / ".." / "CHANGELOG.md");
    const std::pair<path, const char*> fixed[] = {
        {dirs::data(), "data"},       {dirs::graphic(), "graphic"},
        {dirs::locale(), "locale"},   {dirs::log(), "log"},
        {dirs::map(), "map"},         {dirs::sound(), "sound"},
        {dirs::tmp(), "tmp"},         {dirs::mod(), "mod"},
        {dirs::profile_root(), "profile"},
        {files::keybinding_config(), "keybindings.json"},
    };
    for (const auto& [actual, name] : fixed)
    {
        EXPECT_EQ(actual, p / name);
    }

    // Nothing of a profile before one is loaded.
    EXPECT_TRUE(dirs::current_profile().empty());
    EXPECT_TRUE(dirs::save().empty());
    EXPECT_TRUE(dirs::user().empty());

    const auto profile = p / "profile" / "t1";
    // One call moves the current profile, save and user folders together; the paths below are
    // derived from them. The profile folder itself need not exist on disk.
    dirs::set_profile_directory(profile);
    EXPECT_EQ(dirs::current_profile(), profile);
    EXPECT_EQ(dirs::save(), profile / "save");
    EXPECT_EQ(dirs::save("sav_x"), profile / "save" / "sav_x");
    EXPECT_EQ(dirs::user(), profile / "user");
    EXPECT_EQ(dirs::screenshot(), profile / "screenshot");
    EXPECT_EQ(dirs::user_script(), profile / "script");
    EXPECT_EQ(files::profile_local_config(), profile / "config.json");
    EXPECT_EQ(files::mod_list(), profile / "mods.json");

    // One of the three alone.
    dirs::set_base_save_directory(p / "elsewhere");
    EXPECT_EQ(dirs::save(), p / "elsewhere");
    EXPECT_EQ(dirs::current_profile(), profile);
}

TEST(Layout, ForModJoinsIdAndVersionText)
{
    ScratchProgramFolder program;
    // Offers nothing but to_string(), which is therefore all that for_mod may ask of a version
    // type. Plain text is accepted as well, as the first check shows.
    struct FakeVersion
    {
        std::string text;
        std::string to_string() const
        {
            return text;
        }
    };

    EXPECT_EQ(
        quarn::filesystem::dirs::for_mod("core", "0.7.5"),
        program.path() / "mod" / "core-0.7.5");
    EXPECT_EQ(
        quarn::filesystem::dirs::for_mod("core", FakeVersion{"1.2"}),
        program.path() / "mod" / "core-1.2");
}

TEST(Paths, Utf8NamesKeepTheirBytes)
{
    // Nine bytes written as escapes, so the test does not depend on the encoding of the source.
    const std::string name = "\xe3\x82\xbb\xe3\x83\xbc\xe3\x83\x96";
    const auto p = lib::filesystem::from_u8string(name);
    // The round trip is made from a named string, a C string and a temporary string, so each way
    // of passing the name is covered.
    EXPECT_EQ(lib::filesystem::to_u8string(p), name);
    EXPECT_EQ(lib::filesystem::to_u8string(lib::filesystem::from_u8string(name.c_str())), name);
    EXPECT_EQ(lib::filesystem::to_u8string(lib::filesystem::from_u8string(std::string{name})), name);
}
