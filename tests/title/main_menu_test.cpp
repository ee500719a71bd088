// The title-menu machine over recorded steps, the save list's choice of
// what Backspace may delete, and the new save's folder and name.

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "app/filesystem.hpp"
#include "app/startup_test_support.hpp"
#include "game/title/title_menu.hpp"
#include "game/state/variables.hpp"
#include "text/random_title.hpp"

namespace fs = boost::filesystem;
using namespace quarn;

namespace
{

// Steps that answer from a script and record the order in which they ran,
// handed to the dispatcher in place of the real screens.
class MachineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        current = this;
    }

    void TearDown() override
    {
        current = nullptr;
    }

    static MainMenuResult scripted_step(MainMenuResult value)
    {
        EXPECT_EQ(main_menu_step_now().step, value);
        current->ran.push_back(value);
        auto& answers = current->script[value];
        if (answers.empty())
            return main_menu::quit;
        const auto next = answers.front();
        answers.erase(answers.begin());
        return next;
    }

    static MainMenuResult wrapper()
    {
        return main_menu_wrapper(scripted_step);
    }

    static inline MachineTest* current = nullptr;
    std::map<int, std::vector<MainMenuResult>> script;
    std::vector<int> ran;
};

void touch(const fs::path& p, const std::string& text = "")
{
    std::ofstream out{p.string()};
    out << text;
}

class SaveFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(saves());
        filesystem::dirs::set_base_save_directory(saves());
    }

    void TearDown() override
    {
        filesystem::dirs::set_base_save_directory({});
    }

    fs::path saves() const
    {
        return folder.path() / "save";
    }

    void make_save(const std::string& name)
    {
        fs::create_directories(saves() / name);
        touch(saves() / name / "header.txt", name + " Lv:3 Home");
    }

    quarn::testing::TempDir folder;
};

} // namespace



TEST_F(MachineTest, FixedSuccessorsAndTheEndsOfAPass)
{
    // New game always goes on with the race, whatever it returns; the
    // race's cancel ends the pass.
    script[0] = {main_menu::new_game};
    script[1] = {main_menu::quit};
    script[11] = {main_menu::title};
    EXPECT_EQ(wrapper(), main_menu::title);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 11}));

    // The About screen's pages come back to it; the mod list to the mods.
    ran.clear();
    script[0] = {main_menu::about};
    script[4] = {main_menu::about_license, main_menu::mods};
    script[6] = {main_menu::quit};
    script[8] = {main_menu::mods_list, main_menu::title};
    script[9] = {main_menu::quit};
    EXPECT_EQ(wrapper(), main_menu::title);
    EXPECT_EQ(ran, (std::vector<int>{0, 4, 6, 4, 8, 9, 8}));

    // Going back through the steps of character making to the start.
    ran.clear();
    script[0] = {main_menu::select_race};
    script[11] = {main_menu::select_sex};
    script[12] = {main_menu::new_game};
    script[1] = {0};
    script[22] = {};
    EXPECT_EQ(wrapper(), main_menu::quit);
    EXPECT_EQ(ran, (std::vector<int>{0, 11, 12, 1, 11}));
}

TEST_F(MachineTest, TheLoopStartsAPassAgainUntilAGameStarts)
{
    script[0] = {main_menu::title, main_menu::continue_};
    script[2] = {main_menu::continue_, main_menu::start_game};
    EXPECT_TRUE(main_menu_loop(scripted_step));
    EXPECT_EQ(main_menu_step_now().step, -1);
    EXPECT_EQ(ran, (std::vector<int>{0, 0, 2, 2}));
}



TEST_F(SaveFolderTest, OnlyFoldersWithAHeaderAreListed)
{
    make_save("save_1");
    fs::create_directories(saves() / "no_header");
    make_save("save_2");
    fs::create_directories(saves() / "broken");
    touch(saves() / "broken" / "header.json", "{ not json");

    auto saves_listed = list_saves();
    std::vector<std::string> names;
    for (const auto& s : saves_listed)
        names.push_back(s.folder);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"broken", "save_1", "save_2"}));
    for (const auto& s : saves_listed)
    {
        ASSERT_GE(s.lines.size(), 2u);
        if (s.folder == "broken")
            EXPECT_NE(s.lines[1].find("header.json"), std::string::npos) << s.lines[1];
        else
            EXPECT_EQ(s.lines[0].rfind(s.folder, 0), 0u) << s.lines[0];
    }
}

TEST_F(SaveFolderTest, BackspaceDeletesOnlyAListedSaveUnderTheCursor)
{
    for (const char* name : {"a1", "a2", "a3", "a4", "a5"})
        make_save(name);
    std::vector<SaveListEntry> listed;
    for (const char* name : {"a1", "a2", "a3", "a4", "a5"})
        listed.push_back({name, {name}});
    listed.push_back({"", {""}});
    listed.push_back({"gone", {"gone"}});

    struct Case
    {
        int page;
        int cs;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {0, 0, "a1"},
        {0, 3, "a4"},
        {1, 0, "a5"},
        {1, 1, std::nullopt}, // an empty name would name the save folder itself
        {1, 2, std::nullopt}, // listed, but no longer a save
        {1, 3, std::nullopt}, // past the last row
        {2, 0, std::nullopt},
        {0, -1, std::nullopt},
        {0, 4, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(save_to_delete(listed, c.page, c.cs), c.expected) << c.page << " " << c.cs;

    fs::remove_all(saves() / "a2");
    EXPECT_EQ(save_to_delete(listed, 0, 1), std::nullopt);
}

TEST_F(SaveFolderTest, TheNewSaveTakesTheFirstFreeNumber)
{
    EXPECT_EQ(find_free_save_id(saves().string()), "save_1");
    fs::create_directories(saves() / "save_1");
    fs::create_directories(saves() / "save_2");
    fs::create_directories(saves() / "save_4");
    EXPECT_EQ(find_free_save_id(saves().string()), "save_3");
    touch(saves() / "save_3");
    EXPECT_EQ(find_free_save_id(saves().string()), "save_5");

    // The search is bounded, and a save folder that is not a readable
    // folder gives no name at all rather than a name over a save.
    EXPECT_EQ(find_free_save_id(saves().string(), 4), std::nullopt);
    EXPECT_EQ(find_free_save_id((saves() / "save_3").string()), std::nullopt);
    EXPECT_EQ(find_free_save_id((saves() / "missing").string()), std::nullopt);
}

TEST_F(SaveFolderTest, AnEmptyNameBecomesARandomOne)
{
    touch(folder.path() / "name.csv", "Bel,wyn\nCor,ane\n");
    load_random_name_table(folder.path() / "name.csv");
    en = 1;
    jp = 0;
    for (const std::string entered : {"", " "})
    {
        const auto name = new_character_name(entered);
        EXPECT_GE(name.size(), 4u) << name;
        EXPECT_TRUE(name.rfind("Bel", 0) == 0 || name.rfind("Cor", 0) == 0) << name;
    }
    EXPECT_EQ(new_character_name("  "), "  ");
    EXPECT_EQ(new_character_name("Corvin"), "Corvin");
}
