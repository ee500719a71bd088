#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/event/event_fixture.hpp"
#include "game/state/game_data.hpp"
#include "i18n/i18n.hpp"
#include "app/filesystem.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_manager.hpp"
#include "lua_env/mod_manifest.hpp"
#include "support/default_options.hpp"
#include "ui/english_core_mod.hpp"

namespace quarn::testing
{
namespace
{

using quarn::snail::Key;
using quarn_test::Step;

class Ending : public EventTest
{
protected:
    void SetUp() override
    {
        EventTest::SetUp();
        english.set_up();
        // The ending's screen reads the option store, and the talk at the
        // pedestal reads the core mod's talk texts from its folder.
        ensure_core_option_schema();
        const auto core = lib::filesystem::glob_dirs(filesystem::dirs::mod(), "core-.*");
        ASSERT_FALSE(core.empty()) << "no core mod in the program folder";
        lua::lua->get_mod_manager().mod_versions.emplace(
            "core", lua::ModManifest::load(core.front().path() / "mod.json").version);
        i18n::s.load_from_string(
            "QUARN.i18n.add { win = { window = { arrived_at_didid = 'arrived {$1}/{$2}/{$3}', "
            "comment = 'said {$1}' } } }",
            "core");
        add_kind("core.orvazi", 23, 1).fltselect = 1;
        screen.on_read = [this] { quest_flags_seen.push_back(game_data.main_quest); };
        windoww = 800;
        windowh = 600;
        jp = 0;
    }

    void TearDown() override
    {
        jp = 0;
        english.tear_down();
        EventTest::TearDown();
    }

    void win_words(const std::string& list)
    {
        i18n::s.load_from_string("QUARN.i18n.add { scenario = { win_words = { " + list + " } } }", "core");
    }

    void push(const Step& step)
    {
        screen.script.push_back(step);
    }

    // The comments said in the winning windows, in order.
    std::vector<std::string> comments() const
    {
        std::vector<std::string> said;
        for (const auto& call : screen.with("mes "))
        {
            const auto at = call.find("[said ");
            if (at != std::string::npos)
                said.push_back(call.substr(at + 6, call.find(']', at) - at - 6));
        }
        return said;
    }

    // The words of `words` drawn by the first frame of the comment prompt.
    std::vector<std::string> offered(const std::vector<std::string>& words) const
    {
        std::vector<std::string> seen;
        for (const auto& call : screen.with("mes "))
        {
            for (const auto& word : words)
            {
                if (call.find("[" + word + "]") == std::string::npos)
                    continue;
                if (std::find(seen.begin(), seen.end(), word) != seen.end())
                    return seen;
                seen.push_back(word);
            }
        }
        return seen;
    }

    // For each "more" label unfolded by the message window, the number of
    // texts printed before it.
    std::vector<int> halts() const
    {
        std::vector<int> found;
        int texts = 0;
        for (const auto& call : screen.calls)
        {
            if (call == "printed")
                ++texts;
            else if (call.rfind("stretch label_more ", 0) == 0 && call.size() > 6 &&
                     call.compare(call.size() - 6, 6, " 120 1") == 0)
                found.push_back(texts);
        }
        return found;
    }

    quarn_test::EnglishCoreMod english;
    // The main quest's flag at each point where the script was read.
    std::vector<int> quest_flags_seen;
    // Each text the message window prints is marked among the drawing, so
    // that a "more" label tells how many texts stood before it.
    quarn_test::ReadEachMessage mark_printed{[this](const std::string&) { screen.rec("printed"); }};
};

TEST_F(Ending, InEnglishTheCommentLeadsStraightToTheWindowThatOnlyCancelCloses)
{
    game_data.main_quest = 170;
    // The comment prompt ignores cancel; the window ignores confirming.
    screen.push({"cancel", "enter", "enter", "select_1", "cancel", "cancel"});
    run(1);
    EXPECT_TRUE(screen.script.empty());
    EXPECT_EQ(offered({"I can't sleep tonight."}), std::vector<std::string>{"I can't sleep tonight."});
    EXPECT_EQ(comments(), std::vector<std::string>{"I can't sleep tonight."});
    EXPECT_TRUE(screen.has("centered g1 620 300 0 0 24 18 206 348"));
    EXPECT_TRUE(screen.has("mes 100 132 [arrived 517/8/12] 0,0,0,255"));
    EXPECT_TRUE(halts().empty());
    EXPECT_EQ(count_printed("core.win.conquer_dozidad"), 1);
    EXPECT_EQ(game_data.main_quest, 180);
    // The event leaves the successor at the player's feet.
    EXPECT_EQ(living_of_kind(23), 1);
    EXPECT_EQ(mode, 0);
}

TEST_F(Ending, YesReplaysEverythingAndOnlyTheFinalNoRecordsTheVictory)
{
    win_words("'First', 'Second'");
    game_data.main_quest = 170;
    push(Step{"", {Key::key_b}});
    push(Step{"cancel"});
    push(Step{"", {Key::key_y}});
    push(Step{"enter"});
    push(Step{"cancel"});
    push(Step{"", {Key::key_n}});
    conquer_dozidad();
    EXPECT_TRUE(screen.script.empty());
    EXPECT_EQ(offered({"First", "Second"}), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(comments(), (std::vector<std::string>{"Second", "First"}));
    EXPECT_EQ(count_printed("core.win.conquer_dozidad"), 2);
    // While the scene plays, and while it is offered again, the victory is
    // not recorded yet: only the final no records it.
    ASSERT_EQ(quest_flags_seen.size(), 6u);
    EXPECT_EQ(std::count(quest_flags_seen.begin(), quest_flags_seen.end(), 170), 6);
    EXPECT_EQ(game_data.main_quest, 180);
}

TEST_F(Ending, ThreeOfALongerListAreOfferedInTheirListOrder)
{
    const std::vector<std::string> words{"w1", "w2", "w3", "w4", "w5"};
    win_words("'w1', 'w2', 'w3', 'w4', 'w5'");
    for (int round = 0; round < 12; ++round)
    {
        screen.calls.clear();
        push(Step{"enter"});
        const auto chosen = ask_win_comment();
        const auto shown = offered(words);
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
        EXPECT_EQ(chosen, shown.front());
    }
}

TEST_F(Ending, TheJapaneseEpilogueTalksWithTheSuccessorInSixGroups)
{
    jp = 1;
    // The comment; the talk at the pedestal, left at once; the winning
    // window; no more watching.
    screen.push({"enter", "cancel", "cancel", "cancel"});
    conquer_dozidad();
    // Twelve lines, each group closed by a key wait; the last group holds
    // two waits.
    const auto halted = halts();
    std::vector<int> lines;
    for (std::size_t i = 0; i < halted.size(); ++i)
        lines.push_back(halted[i] - (i == 0 ? 1 : halted[i - 1]));
    EXPECT_EQ(lines, (std::vector<int>{1, 3, 3, 2, 1, 1, 1}));
    ASSERT_FALSE(halted.empty());
    EXPECT_EQ(halted.back(), 13);
    // The successor met at the pedestal is talked to.
    EXPECT_EQ(talks_opened(), 1);
    // The one met at the pedestal is gone again.
    EXPECT_EQ(living_of_kind(23), 0);
    EXPECT_EQ(game_data.main_quest, 180);
}

} // namespace
} // namespace quarn::testing
