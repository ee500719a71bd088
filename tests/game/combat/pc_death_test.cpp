#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <boost/filesystem.hpp>

#include "app/filesystem.hpp"
#include "config/config.hpp"
#include "game/chara/character.hpp"
#include "game/combat/bone_file.hpp"
#include "game/combat/pc_death.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "i18n/store_fixture.hpp"
#include "media/media_support.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

namespace fs = boost::filesystem;

class PcDeathTest : public quarn::testing::StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        quarn_test::open_test_window();
        add_mod_folder(core_mod_folder());
        i18n::s.init();
        saved_font = g_config.font_file;
        g_config.font_file = i18n::s.get("core.meta.default_font");
        jp = 0;
        en = 1;
        profile = fs::temp_directory_path() / fs::unique_path("death-%%%%-%%%%");
        fs::create_directories(profile / "save");
        filesystem::dirs::set_profile_directory(profile);
        saved_steps = pc_death_steps();
        pc_death_steps().draw_caption = [this](const std::string& text) { captions.push_back(text); };
        pc_death_steps().send_death = [this](const std::string&, const std::string&, const std::string& words) {
            sent.push_back(words);
        };
        pc_death_steps().update_entire_screen = [] {};
        game_data = GameData{};
        game_data.date.year = 517;
        game_data.date.month = 8;
        game_data.date.day = 12;
        cdata.player() = Character{};
        cdata.player().alias = "the Wanderer";
        cdata.player().basename = "Mira";
        cdata.player().image = 1017;
        ndeathcause = "was bitten to death by a rat";
        mdatan(0) = "the Crypt";
        levelexitby = 0;
    }

    void TearDown() override
    {
        pc_death_steps() = saved_steps;
        g_config.font_file = saved_font;
        fs::remove_all(profile);
        game_data = GameData{};
        StoreTest::TearDown();
    }

    std::string bone_text() const
    {
        std::ifstream in{(profile / "save" / "bone.json").native(), std::ios::binary};
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::vector<std::string> row_labels() const
    {
        std::vector<std::string> labels;
        for (const auto& call : screen.canvas.with("mes 55 "))
            labels.push_back(call);
        return labels;
    }

    quarn_test::ScreenFixture screen;
    fs::path profile;
    PcDeathSteps saved_steps;
    std::string saved_font;
    std::vector<std::string> captions;
    std::vector<std::string> sent;
};

TEST_F(PcDeathTest, TheFirstDeathIsRecordedAndTheCrawlBackLeavesTheMap)
{
    screen.typing = {"\n"};
    screen.push({"enter"});
    EXPECT_EQ(pc_died(), TurnResult::exit_map);
    EXPECT_EQ(levelexitby, 3);

    const auto text = bone_text();
    const auto last_words = i18n::s.get("core.system.last_words");
    EXPECT_NE(text.find("\"image\": \"1017\""), std::string::npos) << text;
    const auto bones = bone_read(profile / "save" / "bone.json").bones;
    ASSERT_EQ(bones.size(), 1u);
    EXPECT_EQ(bones[0].last_words, last_words);
    EXPECT_EQ(bones[0].name, "Mira");
    EXPECT_EQ(sent, std::vector<std::string>{last_words});

    // Row 0 is the new record; the seven others are empty.
    const auto labels = row_labels();
    ASSERT_EQ(labels.size(), 8u);
    EXPECT_NE(labels[0].find("[New!]"), std::string::npos);
    EXPECT_EQ(screen.canvas.with("mes 135 ").size(), 1u + 1u + 7u);
    EXPECT_EQ(screen.canvas.with("mes 135 226 [no entry]").size(), 1u);
    EXPECT_EQ(captions, std::vector<std::string>{i18n::s.get("core.misc.death.you_are_about_to_be_buried")});
}

TEST_F(PcDeathTest, TypedLastWordsAndBeingBuriedEndTheGame)
{
    std::vector<Bone> earlier;
    for (int k = 0; k < 3; ++k)
        bone_add(earlier, Bone{1000000 + k, "a", "n", "w", "1/1/1", "c", 1});
    ASSERT_TRUE(bone_write(profile / "save" / "bone.json", earlier));

    g_config.is_test = true;
    screen.typing = {"Not yet", "\n"};
    screen.script.push_back({"", {snail::Key::key_b}});
    EXPECT_EQ(pc_died(), TurnResult::finish_game);
    g_config.is_test = false;

    const auto bones = bone_read(profile / "save" / "bone.json").bones;
    ASSERT_EQ(bones.size(), 4u);
    EXPECT_EQ(bones[3].last_words, i18n::s.get("core.misc.death.dying_message", "Not yet"));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(captions.back(), i18n::s.get("core.misc.death.you_have_been_buried"));
    // The ranking is drawn twice, the new record marked in row 3.
    const auto labels = row_labels();
    ASSERT_EQ(labels.size(), 16u);
    EXPECT_NE(labels[3].find("[New!]"), std::string::npos);
}

TEST_F(PcDeathTest, ADeathInAnImmediateQuestAsksNothingAndWritesNothing)
{
    game_data.executing_immediate_quest_type = 1001;
    pc_death_steps().died_during_immediate_quest = [] { return TurnResult::turn_end; };
    EXPECT_EQ(pc_died(), TurnResult::turn_end);
    EXPECT_FALSE(fs::exists(profile / "save" / "bone.json"));
    EXPECT_EQ(screen.text_box, nullptr);
    EXPECT_TRUE(row_labels().empty());
}

TEST_F(PcDeathTest, ABrokenFileIsKeptAndTheRankingStillShowsTheNewRecord)
{
    {
        std::ofstream{(profile / "save" / "bone.json").native()} << "[{ broken";
    }
    screen.typing = {"\n"};
    screen.push({"enter"});
    EXPECT_EQ(pc_died(), TurnResult::exit_map);
    EXPECT_EQ(bone_read(profile / "save" / "bone.json").bones.size(), 1u);
    std::ifstream kept{(profile / "save" / "bone.json.broken").native()};
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "[{ broken");
}

} // namespace
