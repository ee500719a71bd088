// The mod list's rows and switches, and a mod's readme pages.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <boost/filesystem/operations.hpp>

#include "game/title/mod_menu.hpp"
#include "ui/ui_support.hpp"
#include "game/title/title_menu.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "lua_env/lua_env_test_support.hpp"
#include "lua_env/mod_list.hpp"
#include "lua_env/mod_manager.hpp"

namespace
{

using quarn::ModRow;
using quarn::semver::Version;
using quarn::testing::ModProgramFolder;
using quarn::testing::read_file;
using quarn::testing::write_file;

quarn::lua::ModManifest mod_menu_manifest(const std::string& id)
{
    quarn::lua::ModManifest m;
    m.id = id;
    m.name = id;
    m.version = Version{1, 0, 0};
    return m;
}

// The mod screens turn their pages by one with the title's sound, and only
// when there is more than one page.
TEST(ModScreenPages, TurnByOneWithTheTitleSoundOnlyWhenThereAreMorePages)
{
    quarn_test::ScreenFixture screen;
    const struct
    {
        int pagemax;
        const char* action;
        bool turned;
        int page_after;
    } cases[] = {
        {2, "next_page", true, 2},
        {2, "previous_page", true, 0},
        {0, "next_page", false, 1},
        {2, "cancel", false, 1},
    };
    for (const auto& c : cases)
    {
        screen.calls.clear();
        quarn::pagemax = c.pagemax;
        quarn::page = 1;
        EXPECT_EQ(quarn::mod_screen_turn_page(c.action), c.turned) << c.action << " " << c.pagemax;
        EXPECT_EQ(quarn::page, c.page_after) << c.action << " " << c.pagemax;
        EXPECT_EQ(
            screen.with("sound "),
            c.turned ? std::vector<std::string>{"sound core.pop1"} : std::vector<std::string>{});
    }
    quarn::page = 0;
    quarn::pagemax = 0;
}

TEST(ModListRows, NaturalOrderWithoutReservedIdsAndLoadedModsEnabled)
{
    std::vector<quarn::lua::ModManifest> installed;
    for (const char* id : {"mod10", "script", "core", "mod2", "_builtin_", "abc"})
        installed.push_back(mod_menu_manifest(id));
    const std::unordered_map<std::string, Version> loaded{{"core", Version{0, 2, 6}}, {"mod10", Version{1, 0, 0}}};

    const auto rows = quarn::mod_list_rows(installed, loaded);
    std::vector<std::pair<std::string, bool>> got;
    for (const auto& row : rows)
        got.emplace_back(row.manifest.id, row.enabled);
    EXPECT_EQ(
        got,
        (std::vector<std::pair<std::string, bool>>{
            {"abc", false}, {"core", true}, {"mod2", false}, {"mod10", true}}));
}

TEST(ModListRows, AModWithABadManifestIsLeftOut)
{
    ModProgramFolder folder{"listing"};
    write_file(folder.path() / "mod" / "my_mod-1.0.0" / "mod.json", "{ id: ");
    const auto manifests = folder.env().get_mod_manager().installed_mods();
    std::vector<std::string> ids;
    for (const auto& m : manifests)
        ids.push_back(m.id);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"core", "foo"}));
    EXPECT_NE(folder.log_text().find("my_mod-1.0.0"), std::string::npos) << folder.log_text();
}

TEST(ModListSwitch, TheFileFollowsTheRowAndCoreAndFailuresChangeNothing)
{
    ModProgramFolder folder{"diamond", "{ mods: { mod_a: '>= 1.0.0' } }"};
    auto& mods = folder.env().get_mod_manager();
    mods.mod_versions.emplace("mod_a", Version{1, 0, 0});
    const auto mods_json = folder.path() / "profile" / "test" / "mods.json";

    // A loaded row switched twice: off, then on again as "= <version>".
    ModRow row{mod_menu_manifest("mod_a"), true};
    EXPECT_FALSE(quarn::switch_mod_row(row, mods));
    EXPECT_FALSE(row.enabled);
    EXPECT_EQ(quarn::lua::ModList::from_file(mods_json).mods.count("mod_a"), 0u);
    EXPECT_FALSE(quarn::switch_mod_row(row, mods));
    EXPECT_TRUE(row.enabled);
    const auto list = quarn::lua::ModList::from_file(mods_json);
    ASSERT_EQ(list.mods.count("mod_a"), 1u);
    EXPECT_EQ(list.mods.at("mod_a").to_string(), "= 1.0.0");

    // The core mod is refused.
    ModRow core{mod_menu_manifest("core"), true};
    const auto before = read_file(mods_json);
    EXPECT_EQ(
        quarn::switch_mod_row(core, mods),
        quarn::i18n::s.get("core.main_menu.mod_list.toggle.cannot_disable"));
    EXPECT_TRUE(core.enabled);
    EXPECT_EQ(read_file(mods_json), before);

    // A list that cannot be read is reported and left whole.
    write_file(mods_json, "{ mods: ");
    ModRow other{mod_menu_manifest("mod_c"), false};
    EXPECT_TRUE(quarn::switch_mod_row(other, mods));
    EXPECT_FALSE(other.enabled);
    EXPECT_EQ(read_file(mods_json), "{ mods: ");
}

// A folder not named by its mod's id and version (a copy of a template
// whose id was not changed) is not switched on: the game would load another
// folder under that id, or none. The message names the folder and the name
// it needs.
TEST(ModListSwitch, AFolderNamedOtherwiseThanItsModIsNotSwitchedOn)
{
    ModProgramFolder folder{"listing"};
    auto& mods = folder.env().get_mod_manager();
    const auto mods_json = folder.path() / "profile" / "test" / "mods.json";
    auto copy = mod_menu_manifest("template_basic");
    copy.version = Version{0, 1, 0};
    copy.path = folder.path() / "mod" / "wisp-0.1.0";
    ModRow row{copy, false};
    EXPECT_EQ(
        quarn::switch_mod_row(row, mods),
        quarn::i18n::s.get(
            "core.main_menu.mod_list.toggle.folder_mismatch", "wisp-0.1.0", "template_basic", "template_basic-0.1.0"));
    EXPECT_FALSE(row.enabled);
    EXPECT_FALSE(boost::filesystem::exists(mods_json));

    // Named as it should be, it is switched on.
    copy.path = folder.path() / "mod" / "template_basic-0.1.0";
    ModRow named{copy, false};
    EXPECT_FALSE(quarn::switch_mod_row(named, mods));
    EXPECT_TRUE(named.enabled);
}

// This version downloads no mods: the mode key's hint says so, the mode is
// its notice that downloads cannot be made, and the installed list follows
// it again.
TEST(ModList, TheDownloadModeIsItsNoticeAndTheInstalledListFollows)
{
    ModProgramFolder folder{"listing"};
    quarn_test::ScreenFixture screen;
    screen.push({"switch_mode", "enter", "cancel"});
    EXPECT_EQ(quarn::main_menu_mods_list(), quarn::MainMenuResult{8});
    EXPECT_TRUE(screen.script.empty()) << "the notice took a key and the list the next";
    const auto drawn = [&screen](const std::string& key) {
        const auto text = quarn::i18n::s.get(key);
        return std::any_of(screen.calls.begin(), screen.calls.end(), [&text](const std::string& call) {
            return call.find(text) != std::string::npos;
        });
    };
    EXPECT_TRUE(drawn("core.main_menu.mod_list.hint.download"));
    EXPECT_TRUE(drawn("core.main_menu.mod_list.download.failed"));
}

TEST(ModReadme, PagesOfFifteenTextLines)
{
    struct Case
    {
        std::vector<std::string> lines;
        std::vector<std::size_t> page_lines; // "\n" per page
    };
    std::vector<std::string> sixteen(16, "line");
    std::vector<std::string> with_blanks;
    with_blanks.push_back("");
    for (int i = 0; i < 15; ++i)
    {
        with_blanks.push_back("text");
        with_blanks.push_back("");
    }
    with_blanks.push_back("last");
    const std::vector<Case> cases{
        {sixteen, {15, 1}},
        // Blank lines stay on the page without shortening it; a leading one
        // is dropped.
        {with_blanks, {30, 1}},
        {{std::string(100, 'a')}, {2}},
    };
    for (const auto& c : cases)
    {
        const auto pages = quarn::readme_pages(c.lines, 88);
        std::vector<std::size_t> got;
        for (const auto& p : pages)
            got.push_back(static_cast<std::size_t>(std::count(p.begin(), p.end(), '\n')));
        EXPECT_EQ(got, c.page_lines);
    }
    EXPECT_EQ(
        quarn::readme_pages({}, 88),
        std::vector<std::string>{quarn::i18n::s.get("core.main_menu.mod_list.no_readme")});
}

TEST(ModReadme, TheFirstOfTheFourNamesWins)
{
    quarn::testing::ScratchDir dir;
    EXPECT_FALSE(quarn::find_readme(dir.path()));
    // Written from the last name to the first: each new file takes over.
    for (const char* name : {"README", "README.txt", "README.markdown", "README.md"})
    {
        write_file(dir.path() / name, "r");
        EXPECT_EQ(quarn::find_readme(dir.path()), dir.path() / name);
    }
}

// The information screen reads the picture of the mod's own folder and draws
// it stretched to 48 by 48 inside its framed box; a mod without one keeps
// the empty frame.
TEST(ModInfo, ShowsTheModsOwnPictureInItsFrame)
{
    quarn_test::ScreenFixture screen;
    quarn::windoww = 800;
    quarn::windowh = 600;
    quarn::testing::ScratchDir with_picture;
    quarn::testing::ScratchDir without_picture;
    write_file(with_picture.path() / "image.png", "picture");
    for (const auto* dir : {&with_picture, &without_picture})
    {
        const bool pictured = dir == &with_picture;
        ModRow row{mod_menu_manifest("pictured"), true};
        row.manifest.path = dir->path();
        screen.calls.clear();
        screen.push({"cancel"});
        quarn::show_mod_info(row);

        const auto file = (dir->path() / "image.png").string();
        // The frame's dark fill, 52 x 52 inside its border at (wx + 604, wy + 26).
        const auto frame = std::find(
            screen.calls.begin(),
            screen.calls.end(),
            "boxf " + std::to_string(quarn::wx + 608) + " " + std::to_string(quarn::wy + 30) + " 52 52 0,0,0,195");
        ASSERT_NE(frame, screen.calls.end());
        const auto drawn = std::find(
            screen.calls.begin(),
            screen.calls.end(),
            "picture " + file + " " + std::to_string(quarn::wx + 608) + " " + std::to_string(quarn::wy + 30) + " 48 48");
        EXPECT_EQ(drawn != screen.calls.end(), pictured) << file;
        EXPECT_EQ(screen.has("load_picture " + file), pictured);
        EXPECT_EQ(screen.with("picture ").size(), pictured ? 1u : 0u);
        if (pictured)
            EXPECT_LT(frame, drawn) << "the picture lies over its frame";
    }
}

TEST(ModCreation, IdsAreCheckedAndAValidOneMakesTheMod)
{
    ModProgramFolder folder{"listing"};
    auto& mods = folder.env().get_mod_manager();
    const std::pair<const char*, const char*> cases[] = {
        {"Abc", "core.main_menu.mod_develop.invalid_id"},
        {"a b", "core.main_menu.mod_develop.invalid_id"},
        {"script", "core.main_menu.mod_develop.invalid_id"},
        {"a", "core.main_menu.mod_develop.invalid_id"},
        {"my_mod", "core.main_menu.mod_develop.exist"},
        {"template_basic", "core.main_menu.mod_develop.exist"},
    };
    for (const auto& [id, key] : cases)
        EXPECT_EQ(quarn::new_mod_id_fault(id, mods), std::optional<std::string>{key}) << id;

    ASSERT_FALSE(quarn::new_mod_id_fault("abc", mods));
    const auto templates = mods.get_templates();
    ASSERT_FALSE(templates.empty());
    mods.create_mod_from_template("abc", templates[0].id, templates[0].version);
    const auto made = quarn::lua::ModManifest::load(folder.path() / "mod" / "abc-0.1.0" / "mod.json");
    EXPECT_EQ(made.id, "abc");
    EXPECT_EQ(made.name, "abc");
    EXPECT_EQ(made.version.to_string(), "0.1.0");
    EXPECT_EQ(quarn::new_mod_id_fault("abc", mods), std::optional<std::string>{"core.main_menu.mod_develop.exist"});
}

} // namespace
