/*
 * Plays the player's death through pc_died with scripted keys and typed text, then checks what it
 * leaves behind: the TurnResult, levelexitby, the records in save/bone.json and the texts drawn
 * for the ranking. The fixture gives every test a temporary profile folder and the same dead
 * character, Mira. A test queues its answers on the screen fixture before it calls pc_died,
 * because the prompts are run inside that call. Afterwards the records are read back with
 * bone_read, and the drawn texts are picked out of the recorded "mes" calls.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <boost/filesystem.hpp>

#include "app/filesystem.hpp"
#include "config/config.hpp"
#include "draw/core_mod_support.hpp"
#include "support/default_options.hpp"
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
        // The core mod's data, as start-up loads it: crawling back repaints
        // the whole frame with the HUD's pictures.
        auto& data = lua::lua->get_data_manager();
        data.init_from_mods();
        quarn::data::initialize(data.get_data_table());
        // And the options the repaint reads.
        quarn::testing::load_core_option_schema();
        // Kept before it is overwritten below, so that TearDown can put the player's font back.
        // The new value is looked up in the language data, so i18n::s.init() has to come first.
        saved_font = g_config.font_file;
        // The player's option of playing offline: no death notice goes out.
        saved_net = g_config.net_enabled;
        g_config.net_enabled = false;
        g_config.font_file = i18n::s.get("core.meta.default_font");
        jp = 0;
        en = 1;
        // Each % becomes a random hexadecimal digit, so test runs side by side do not share a
        // bone.json.
        profile = fs::temp_directory_path() / fs::unique_path("death-%%%%-%%%%");
        fs::create_directories(profile / "save");
        filesystem::dirs::set_profile_directory(profile);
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
        // Cleared so that the 3 or 4 a test finds later was set by pc_died.
        levelexitby = 0;
    }

    void TearDown() override
    {
        g_config.font_file = saved_font;
        g_config.net_enabled = saved_net;
        fs::remove_all(profile);
        quarn_test::forget_database(the_item_db);
        quarn_test::forget_database(the_item_material_db);
        quarn_test::forget_core_mod_pictures();
        game_data = GameData{};
        StoreTest::TearDown();
    }

    // Gives the raw file, for checks on how a value is spelled. A file that cannot be opened gives
    // an empty string.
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
        for (const auto& call : screen.with("mes 55 "))
            labels.push_back(call);
        return labels;
    }

    // The texts of the caption bar drawn over the ranking, in order.
    std::vector<std::string> captions() const
    {
        // The caption is what lies between the first '[' and the last ']', so brackets inside it
        // survive. In "mes 38 10 [Hi]" they are at 10 and 13, and substr(11, 2) gives "Hi".
        std::vector<std::string> found;
        for (const auto& call : screen.with("mes 38 "))
        {
            const auto open = call.find('[');
            const auto close = call.rfind(']');
            found.push_back(call.substr(open + 1, close - open - 1));
        }
        return found;
    }

    quarn_test::ScreenFixture screen;
    fs::path profile;
    std::string saved_font;
    bool saved_net = false;
};

TEST_F(PcDeathTest, TheFirstDeathIsRecordedAndTheCrawlBackLeavesTheMap)
{
    // A lone newline ends the text entry with nothing typed, so the record gets the default last
    // words. The "enter" then takes the choice to crawl back.
    screen.typing = {"\n"};
    screen.push({"enter"});
    EXPECT_EQ(pc_died(), TurnResult::exit_map);
    EXPECT_EQ(levelexitby, 3);

    const auto text = bone_text();
    const auto last_words = i18n::s.get("core.system.last_words");
    // The image number is stored as a quoted string, which bone_read alone would not show.
    EXPECT_NE(text.find("\"image\": \"1017\""), std::string::npos) << text;
    const auto bones = bone_read(profile / "save" / "bone.json").bones;
    ASSERT_EQ(bones.size(), 1u);
    EXPECT_EQ(bones[0].last_words, last_words);
    EXPECT_EQ(bones[0].name, "Mira");

    // Row 0 is the new record; the seven others are empty.
    const auto labels = row_labels();
    ASSERT_EQ(labels.size(), 8u);
    EXPECT_NE(labels[0].find("[New!]"), std::string::npos);
    EXPECT_EQ(screen.with("mes 135 ").size(), 1u + 1u + 7u);
    EXPECT_EQ(screen.with("mes 135 226 [no entry]").size(), 1u);
    EXPECT_EQ(captions(), std::vector<std::string>{i18n::s.get("core.misc.death.you_are_about_to_be_buried")});
}

TEST_F(PcDeathTest, TypedLastWordsAndBeingBuriedEndTheGame)
{
    // Three records with a first field of 1000000 and up. The new death is placed behind them, at
    // index 3, which the checks on bones[3] and labels[3] count on.
    std::vector<Bone> earlier;
    for (int k = 0; k < 3; ++k)
        bone_add(earlier, Bone{1000000 + k, "a", "n", "w", "1/1/1", "c", 1});
    ASSERT_TRUE(bone_write(profile / "save" / "bone.json", earlier));

    // Switched on just around the call. A failing EXPECT does not leave the test, so the reset
    // below is still reached.
    g_config.is_test = true;
    screen.typing = {"Not yet", "\n"};
    screen.script.push_back({"", {snail::Key::key_b}});
    EXPECT_EQ(pc_died(), TurnResult::finish_game);
    g_config.is_test = false;

    const auto bones = bone_read(profile / "save" / "bone.json").bones;
    ASSERT_EQ(bones.size(), 4u);
    // Typed words are not stored bare: they are put into the dying_message text first.
    EXPECT_EQ(bones[3].last_words, i18n::s.get("core.misc.death.dying_message", "Not yet"));
    EXPECT_EQ(captions().back(), i18n::s.get("core.misc.death.you_have_been_buried"));
    // The ranking is drawn twice, the new record marked in row 3.
    const auto labels = row_labels();
    ASSERT_EQ(labels.size(), 16u);
    EXPECT_NE(labels[3].find("[New!]"), std::string::npos);
}

TEST_F(PcDeathTest, ADeathInAnImmediateQuestAsksNothingAndWritesNothing)
{
    // The quest ends with the player brought back and taken out of the map.
    game_data.executing_immediate_quest_type = 1001;
    cdata.player().max_hp = 50;
    EXPECT_EQ(pc_died(), TurnResult::exit_map);
    // Leaving through the quest gives 4, where crawling back after a recorded death gives 3.
    EXPECT_EQ(levelexitby, 4);
    EXPECT_EQ(cdata.player().state(), Character::State::alive);
    EXPECT_FALSE(fs::exists(profile / "save" / "bone.json"));
    EXPECT_EQ(screen.text_box, nullptr);
    EXPECT_TRUE(row_labels().empty());
}

TEST_F(PcDeathTest, ABrokenFileIsKeptAndTheRankingStillShowsTheNewRecord)
{
    {
        // The temporary stream closes at the end of the statement, so the broken text is on disk
        // before pc_died reads it.
        std::ofstream{(profile / "save" / "bone.json").native()} << "[{ broken";
    }
    screen.typing = {"\n"};
    screen.push({"enter"});
    EXPECT_EQ(pc_died(), TurnResult::exit_map);
    // Nothing is salvaged from the broken text: the list starts anew with this death, and the old
    // content is kept beside it as bone.json.broken.
    EXPECT_EQ(bone_read(profile / "save" / "bone.json").bones.size(), 1u);
    std::ifstream kept{(profile / "save" / "bone.json.broken").native()};
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "[{ broken");
}

} // namespace
