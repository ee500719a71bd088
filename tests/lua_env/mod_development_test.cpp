// Switching mods for the next start, making mods from a template, and mods
// loaded outside the start-up resolution.

#include <gtest/gtest.h>

#include <stdexcept>

#include "lua_env/mod_list.hpp"
#include "lua_env/mod_manager.hpp"
#include "lua_env/mod_manifest.hpp"
#include "lua_env_test_support.hpp"

namespace
{

using quarn::lua::ModManifest;
using quarn::semver::Version;
using quarn::testing::ModProgramFolder;
using quarn::testing::read_file;
using quarn::testing::write_file;

// Starts each test from a running game with mod_a enabled, mod_b and mod_c installed beside it and
// one template to copy from.
class ModDevelopment : public ::testing::Test
{
protected:
    // Must stay above `mods`: members are initialised in the order of declaration, and `mods` is a
    // reference obtained from this folder's environment.
    ModProgramFolder folder{"diamond", "{ mods: { mod_a: '>= 1.0.0' } }"};
    quarn::lua::ModManager& mods = folder.env().get_mod_manager();

    ModDevelopment()
    {
        // The template the program ships, beside the fixture's mods.
        quarn::testing::copy_tree(
            lib::filesystem::get_executable_path()->parent_path() / "mod" / "template_basic-0.1.0",
            folder.path() / "mod" / "template_basic-0.1.0");
        folder.env().load_mods();
    }

    // The list of the profile "test", which toggle_mod rewrites and the tests read back or damage
    // on purpose.
    lib::filesystem::path mods_json() const
    {
        return folder.path() / "profile" / "test" / "mods.json";
    }
};

TEST_F(ModDevelopment, ToggleRewritesTheListForTheNextStart)
{
    ASSERT_EQ(mods.mod_versions.count("mod_a"), 1u);
    // mod_a is enabled, so the toggle takes it out of the file. mod_versions describes the running
    // game and must not change.
    mods.toggle_mod("mod_a", Version{1, 0, 0});
    auto list = quarn::lua::ModList::from_file(mods_json());
    EXPECT_EQ(list.mods.count("mod_a"), 0u);
    EXPECT_EQ(mods.mod_versions.count("mod_a"), 1u) << "the running game keeps its mods";

    // mod_c is not enabled, so the toggle adds it, pinned to exactly the version passed in: 1.0.0
    // becomes "= 1.0.0".
    mods.toggle_mod("mod_c", Version{1, 0, 0});
    list = quarn::lua::ModList::from_file(mods_json());
    ASSERT_EQ(list.mods.count("mod_c"), 1u);
    EXPECT_EQ(list.mods.at("mod_c").to_string(), "= 1.0.0");

    // Listed already but not enabled: the entry stays as it is.
    write_file(mods_json(), "{ mods: { core: '= 0.2.6', other: '>= 2.0.0' } }");
    // `other` is not among the running mods, so this counts as enabling it although the file names
    // it already. The entry must stay ">= 2.0.0" and not be narrowed to "= 2.1.0".
    mods.toggle_mod("other", Version{2, 1, 0});
    list = quarn::lua::ModList::from_file(mods_json());
    EXPECT_EQ(list.mods.at("other").to_string(), ">= 2.0.0");
    EXPECT_NE(folder.log_text().find("INFO  [lua.mod] Enable mod other-2.1.0"), std::string::npos);
    EXPECT_NE(folder.log_text().find("INFO  [lua.mod] Disable mod mod_a-1.0.0"), std::string::npos);
}

TEST_F(ModDevelopment, ToggleNeverWritesOverAListItCannotRead)
{
    // Three ways to be unreadable: text that breaks off, a requirement that is a number, and a
    // list where an object is expected.
    for (const std::string broken : {"{ mods: ", "{ mods: { core: 3 } }", "[]"})
    {
        write_file(mods_json(), broken);
        try
        {
            mods.toggle_mod("mod_c", Version{1, 0, 0});
            // ADD_FAILURE lets the loop go on to the other texts, where FAIL would leave the test.
            ADD_FAILURE() << "no error for " << broken;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string{e.what()}.find("mods.json"), std::string::npos) << e.what();
        }
        // The file must keep its exact text, so that a user's damaged list can still be repaired
        // by hand.
        EXPECT_EQ(read_file(mods_json()), broken);
    }

    // A missing list is the default one, changed and written.
    boost::filesystem::remove(mods_json());
    mods.toggle_mod("mod_c", Version{1, 0, 0});
    const auto list = quarn::lua::ModList::from_file(mods_json());
    // The two entries are core from the default list and the mod_c just added. mod_a is absent
    // although it is still running: the new list is not built from the running mods.
    EXPECT_EQ(list.mods.size(), 2u);
    EXPECT_EQ(list.mods.at("core").to_string(), "= 0.2.6");
}

TEST_F(ModDevelopment, TemplateMakesANewMod)
{
    const auto templates = mods.get_templates();
    // ASSERT, because templates[0] is read next and would be out of range for an empty result.
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(templates[0].id, "template_basic");
    EXPECT_TRUE(mods.exists("template_basic"));
    EXPECT_TRUE(mods.exists("mod_b"));
    EXPECT_FALSE(mods.exists("abc"));
    // "mod" is only the beginning of mod_a, mod_b and mod_c; an id has to match as a whole.
    EXPECT_FALSE(mods.exists("mod"));

    // The new folder is named from the id and the version, here abc-0.1.0. The manifest gets the
    // new id as its name too, while the description stays the template's.
    mods.create_mod_from_template("abc", "template_basic", Version{0, 1, 0});
    const auto made = folder.path() / "mod" / "abc-0.1.0";
    const auto manifest = ModManifest::load(made / "mod.json");
    EXPECT_EQ(manifest.id, "abc");
    EXPECT_EQ(manifest.name, "abc");
    EXPECT_EQ(manifest.version.to_string(), "0.1.0");
    EXPECT_EQ(manifest.description, templates[0].description);
    EXPECT_EQ(manifest.dependencies.at("core").to_string(), ">= 0.2.6");
    EXPECT_TRUE(boost::filesystem::exists(made / "init.lua"));
    EXPECT_TRUE(mods.exists("abc"));

    // The copy refuses an existing folder and leaves it as it was.
    EXPECT_THROW(mods.create_mod_from_template("abc", "template_basic", Version{0, 1, 0}), std::runtime_error);
    // The second call must fail before it touches the mod made by the first.
    EXPECT_EQ(ModManifest::load(made / "mod.json").id, "abc");
}

TEST_F(ModDevelopment, AFailedTemplateLeavesNoHalfMadeMod)
{
    const auto template_dir = folder.path() / "mod" / "template_basic-0.1.0";
    // The template's folder is still there but its manifest can no longer be read, so the creation
    // fails on the content of the template. The later case asks for a template that does not exist
    // at all.
    write_file(template_dir / "mod.json", "{ id: ");
    EXPECT_ANY_THROW(mods.create_mod_from_template("abc", "template_basic", Version{0, 1, 0}));
    // A folder left behind would make a later attempt with the same id and version fail, since an
    // existing folder is refused.
    EXPECT_FALSE(boost::filesystem::exists(folder.path() / "mod" / "abc-0.1.0"));
    EXPECT_FALSE(mods.exists("abc"));
    EXPECT_ANY_THROW(mods.create_mod_from_template("abc", "template_none", Version{0, 1, 0}));
    EXPECT_FALSE(boost::filesystem::exists(folder.path() / "mod" / "abc-0.1.0"));
}

TEST_F(ModDevelopment, TestingModsCountAsEnabled)
{
    // A mod made from a script gets version 0.1.0 and goes to the end of the load order. Its
    // environment stays, so the next script run in it sees what the first one stored.
    mods.load_testing_mod_from_script("probe", "mod.store.global.ready = true");
    EXPECT_EQ(mods.mod_versions.at("probe").to_string(), "0.1.0");
    EXPECT_EQ(mods.load_order.back(), "probe");
    mods.run_in_mod("probe", "assert(mod.store.global.ready)");

    try
    {
        // When the script raises an error, the exception names just the mod. The log gets an error
        // entry, and the mod must not remain listed as enabled.
        mods.load_testing_mod_from_script("failing", "error('no')");
        ADD_FAILURE();
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Failed initializing mod failing");
    }
    EXPECT_EQ(mods.mod_versions.count("failing"), 0u);
    EXPECT_NE(folder.log_text().find("ERROR [lua.mod]"), std::string::npos);

    // Making an environment alone does not enable the mod: it has a version but no entry in
    // mod_versions.
    auto& bare = mods.create_mod_env_from_script("bare");
    EXPECT_EQ(bare.manifest.version.to_string(), "0.1.0");
    EXPECT_EQ(mods.mod_versions.count("bare"), 0u);
}

} // namespace
