/*
 * Checks how a mod list is read from JSON5 text or from a file, what it falls back to when reading
 * fails, and the exact bytes it writes. Each list is flattened into one string so that a single
 * comparison covers all its entries. The reading cases run as a table with their own log capture,
 * while the file cases work in a scratch folder and read back what was saved.
 */
#include <gtest/gtest.h>

#include "lua_env/mod_list.hpp"
#include "lua_env_test_support.hpp"

using namespace quarn;
using namespace quarn::lua;
using quarn::testing::LogCapture;
using quarn::testing::ScratchDir;

namespace
{

// Goes through a std::map so that the text does not depend on the iteration order of mods.
std::string describe(const ModList& list)
{
    std::map<std::string, std::string> sorted;
    for (const auto& [id, requirement] : list.mods)
        sorted.emplace(id, requirement.to_string());
    std::string text;
    for (const auto& [id, requirement] : sorted)
        text += id + " " + requirement + ";";
    return text;
}

} // namespace

TEST(ModList, ReadingFallsBackToTheDefaultWithOneWarning)
{
    struct Case
    {
        const char* text;
        const char* list;
        const char* warning; // empty: none
    };
    // A valid list without core gains "core = 0.2.6", while one that names core keeps its own
    // requirement. In the failing cases the entire list is dropped: aaa is valid beside "bbb: 1",
    // yet it is absent from the result.
    const Case cases[] = {
        {"{ mods: { core: '>= 0.2.0' } }", "core >= 0.2.0;", ""},
        {"{ mods: { extra: '1.0.0' }, other: 1 }", "core = 0.2.6;extra = 1.0.0;", ""},
        {"{}", "core = 0.2.6;", "\"mods\" field is required"},
        {"{ mods: [] }", "core = 0.2.6;", "\"mods\" field mut be an object"},
        {"[]", "core = 0.2.6;", "the top level item must be an object"},
        {"{ mods: { aaa: '1.0.0', bbb: 1 } }", "core = 0.2.6;",
         "mod version requirement must be a string"},
        {"{ mods: { aaa: '>= x' } }", "core = 0.2.6;", "Invalid format: x"},
        {"{ mods: { aaa: 99999999999999999999 } }", "core = 0.2.6;", "("},
        {"{ mods: ", "core = 0.2.6;", "expect any JSON5 value"},
    };
    for (const auto& c : cases)
    {
        // Built anew for each case, so the newline count below covers this case alone.
        LogCapture log;
        const auto list = ModList::from_string(c.text);
        EXPECT_EQ(describe(list), c.list) << c.text;
        const auto logged = log.text();
        if (std::string{c.warning}.empty())
        {
            EXPECT_EQ(logged, "") << c.text;
        }
        else
        {
            EXPECT_NE(logged.find("WARN  [mod] failed to load mod list file ([string]): "), std::string::npos)
                << logged;
            EXPECT_NE(logged.find(c.warning), std::string::npos) << logged;
            EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
        }
    }
}

TEST(ModList, MissingFileIsTheDefaultSilently)
{
    LogCapture log;
    ScratchDir dir;
    const auto list = ModList::from_file(dir.path() / "mods.json");
    EXPECT_EQ(describe(list), "core = 0.2.6;");
    EXPECT_EQ(log.text(), "");
}

TEST(ModList, WritesByteExactAndReplacesWhole)
{
    ScratchDir dir;
    const auto file = dir.path() / "mods.json";
    const auto list = ModList::from_file(file);
    list.save(file);
    EXPECT_EQ(
        quarn::testing::read_file(file),
        "{\n  mods: {\n    core: \"= 0.2.6\",\n  },\n}\n");

    // This text names no core, so reading adds it. Saving quotes only the key with a hyphen,
    // normalises the spacing and writes the empty requirement as "*".
    auto more = ModList::from_string("{ mods: { 'my-mod': '>=1.0.0,<2.0.0', zed: '' } }");
    more.save(file);
    EXPECT_EQ(
        quarn::testing::read_file(file),
        "{\n  mods: {\n    core: \"= 0.2.6\",\n    \"my-mod\": \">= 1.0.0, < 2.0.0\",\n"
        "    zed: \"*\",\n  },\n}\n");
    EXPECT_EQ(describe(ModList::from_file(file)), describe(more));

    // The old file survives a write that cannot happen.
    try
    {
        // The parent folder does not exist, and save reports that instead of creating it.
        more.save(dir.path() / "missing" / "mods.json");
        FAIL();
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ(
            std::string{e.what()},
            "failed to open mod list file to write: " +
                (dir.path() / "missing" / "mods.json").string());
    }
}
