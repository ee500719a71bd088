/*
 * Checks loading a mod manifest from JSON5, the messages that failed loads carry, and the bytes
 * that saving writes. Each test works in its own scratch folder, writes a mod.json there and
 * passes that file to ModManifest::load. The loaded manifest remembers the folder, not the file,
 * in its path field, and save appends mod.json to it. A manifest built in memory therefore needs
 * its path set before it can be saved.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/json5.hpp"
#include "lua_env/mod_manifest.hpp"
#include "lua_env_test_support.hpp"

using namespace quarn;
using namespace quarn::lua;
using quarn::testing::ScratchDir;

namespace
{

// Has no braces and no version, so a case can append one field of its own and fail on that field
// alone.
const std::string five_texts =
    "id: 'my_mod', name: 'My Mod', author: 'me', description: 'd', "
    "license: 'MIT'";

// The message of whatever loading the manifest text throws.
std::string load_error(const ScratchDir& dir, const std::string& text)
{
    // Each call overwrites the same mod.json, which lets the callers work out the expected path
    // once for all their cases.
    const auto file = dir.path() / "mod.json";
    quarn::testing::write_file(file, text);
    try
    {
        ModManifest::load(file);
        return "<loaded>";
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
}

} // namespace

TEST(ModManifest, LoadsAndWritesBackByteExact)
{
    ScratchDir dir;
    // The input holds things that saving does not keep: a comment, single quotes, the unknown
    // field extra and the "==" spelling.
    quarn::testing::write_file(
        dir.path() / "mod.json",
        "// comment\n{\n  id: 'my_mod', name: 'My \"Mod\"', author: 'a\\\\b',\n"
        "  description: 'Two\\nlines', license: 'MIT', version: '1.2.3',\n"
        "  extra: 42,\n"
        "  dependencies: { core: '>=0.2.0', 'other-mod': '==1.0.0', x2: '', "
        "'9lives': '1.0.0' },\n}\n");
    const auto manifest = ModManifest::load(dir.path() / "mod.json");
    EXPECT_EQ(manifest.id, "my_mod");
    EXPECT_EQ(manifest.name, "My \"Mod\"");
    EXPECT_EQ(manifest.version, semver::Version(1, 2, 3));
    ASSERT_TRUE(manifest.path);
    EXPECT_EQ(*manifest.path, dir.path());
    EXPECT_EQ(manifest.dependencies.size(), 4u);

    // Keys come out sorted, and extra and the comment are gone. "9lives" and "other-mod" are
    // quoted because neither is a plain identifier: one starts with a digit, the other has a
    // hyphen. "==1.0.0" becomes "= 1.0.0", and the empty requirement of x2 becomes "*".
    manifest.save();
    EXPECT_EQ(
        quarn::testing::read_file(dir.path() / "mod.json"),
        "{\n"
        "  author: \"a\\\\b\",\n"
        "  dependencies: {\n"
        "    \"9lives\": \"= 1.0.0\",\n"
        "    core: \">= 0.2.0\",\n"
        "    \"other-mod\": \"= 1.0.0\",\n"
        "    x2: \"*\",\n"
        "  },\n"
        "  description: \"Two\\nlines\",\n"
        "  id: \"my_mod\",\n"
        "  license: \"MIT\",\n"
        "  name: \"My \\\"Mod\\\"\",\n"
        "  version: \"1.2.3\",\n"
        "}\n");
    // What was written reads back the same.
    const auto again = ModManifest::load(dir.path() / "mod.json");
    EXPECT_EQ(again.name, manifest.name);
    EXPECT_EQ(again.description, "Two\nlines");
    // x2 went from '' to "*" on saving, and "*" must read back as the same requirement.
    EXPECT_EQ(again.dependencies.at("x2").to_string(), "*");
}

TEST(ModManifest, DefaultsAndEmptyDependencies)
{
    ScratchDir dir;
    // Has to exist before load runs, because the message about the absent version is logged there.
    quarn::testing::LogCapture log;
    quarn::testing::write_file(dir.path() / "mod.json", "{" + five_texts + "}");
    const auto manifest = ModManifest::load(dir.path() / "mod.json");
    EXPECT_EQ(manifest.version, semver::Version(0, 1, 0));
    // Taken as 0.1.0, and the log says so, naming the file.
    EXPECT_NE(
        log.text().find(
            lib::filesystem::to_u8string(dir.path() / "mod.json") +
            ": no \"version\" in mod manifest; the mod is taken as version 0.1.0"),
        std::string::npos)
        << log.text();
    EXPECT_TRUE(manifest.dependencies.empty());
    // The assumed version is written out, so the saved file states 0.1.0 itself and a later load
    // no longer has to assume it.
    manifest.save();
    EXPECT_EQ(
        quarn::testing::read_file(dir.path() / "mod.json"),
        "{\n  author: \"me\",\n  dependencies: {\n  },\n  description: \"d\",\n"
        "  id: \"my_mod\",\n  license: \"MIT\",\n  name: \"My Mod\",\n"
        "  version: \"0.1.0\",\n}\n");
}

TEST(ModManifest, Errors)
{
    ScratchDir dir;
    const auto path = (dir.path() / "mod.json").string();
    struct Case
    {
        std::string text;
        std::string expected;
    };
    // A field of the wrong type is reported as missing, as with "name: 1" and "version: 1",
    // although leaving version out altogether is accepted. A dependency whose value is no string
    // gets the same text as a dependencies field that is no object.
    const Case cases[] = {
        {"{ name: 'n', author: 'a', description: 'd', license: 'l' }",
         path + ": Missing \"id\" in mod manifest"},
        {"{ id: 'x', name: 1, author: 'a', description: 'd', license: 'l' }",
         path + ": Missing \"name\" in mod manifest"},
        {"{ id: 'x', name: 'n', author: 'a', description: 'd' }",
         path + ": Missing \"license\" in mod manifest"},
        {"{" + five_texts + ", version: 1 }",
         path + ": Missing \"version\" in mod manifest"},
        // The version parser's text alone names no file: a start-up error
        // that does not say which mod stops the game.
        {"{" + five_texts + ", version: '1.0' }",
         path + ": \"version\": Minor and patch version must be specified: 1.0 (a version has "
                "three numbers, as 1.0.0)"},
        {"{" + five_texts + ", version: '0.0.0' }",
         path + ": \"version\": Version '0.0.0' is invalid. (a version has three numbers, as 1.0.0)"},
        {"{" + five_texts + ", dependencies: ['core'] }",
         path + ": \"dependencies\" field must be an object."},
        {"{" + five_texts + ", dependencies: { core: 1 } }",
         path + ": \"dependencies\" field must be an object."},
        {"{" + five_texts + ", dependencies: { core: '>= x' } }",
         path + ": Invalid format: x"},
        {"[1, 2]", path + ": expect object, but actually array"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(load_error(dir, c.text), c.expected) << c.text;
    }
}

TEST(ModManifest, MalformedTextIsASyntaxErrorNamingTheFile)
{
    ScratchDir dir;
    quarn::testing::write_file(dir.path() / "mod.json", "{ id: 'x' ");
    try
    {
        ModManifest::load(dir.path() / "mod.json");
        FAIL();
    }
    catch (const json5::syntax_error& e)
    {
        // rfind with position 0 matches only at the start, so this tests the prefix and leaves the
        // parser's own wording open.
        EXPECT_EQ(std::string{e.what()}.rfind((dir.path() / "mod.json").string() + ": ", 0), 0u)
            << e.what();
    }
    // A file that cannot be opened ends in the same exception type as malformed text, so one catch
    // clause covers both.
    EXPECT_THROW(ModManifest::load(dir.path() / "missing" / "mod.json"), json5::syntax_error);
}

TEST(ModManifest, SavingNeverLeavesAHalfWrittenFile)
{
    ModManifest in_memory;
    in_memory.id = "x";
    try
    {
        in_memory.save();
        FAIL();
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "attempt to save mod manifest having no physical path");
    }

    ScratchDir dir;
    // A path is set now, but its folder does not exist; save fails on opening the file and does
    // not create the folder.
    in_memory.path = dir.path() / "no_such_folder";
    try
    {
        in_memory.save();
        FAIL();
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ(
            std::string{e.what()},
            "failed to open mod manifest file to write: " +
                (dir.path() / "no_such_folder" / "mod.json").string());
    }

    // A successful save leaves no temporary file behind.
    in_memory.path = dir.path();
    // The old content is no manifest at all, which shows that save replaces it without needing to
    // read it.
    quarn::testing::write_file(dir.path() / "mod.json", "old");
    in_memory.save();
    EXPECT_EQ(ModManifest::load(dir.path() / "mod.json").id, "x");
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : boost::filesystem::directory_iterator{dir.path()})
        ++files;
    // The one file is mod.json itself; a leftover temporary file would make it two.
    EXPECT_EQ(files, 1u);
}
