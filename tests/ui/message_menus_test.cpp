#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/quest/quest.hpp"
#include "game/state/variables.hpp"
#include "config/config.hpp"
#include "media/media_support.hpp"
#include "i18n/store_fixture.hpp"
#include "ui/core_screen_test.hpp"
#include "media/hsp_routines.hpp"
#include "text/message_log.hpp"
#include "ui/message_menus.hpp"
#include "ui/ui_support.hpp"

namespace quarn
{
namespace
{

std::vector<std::string> journal_lines()
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    const auto& text = buff(0);
    while (start < text.size())
    {
        const auto end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

TEST(Journal, NewsEndOnALeftHalfPageAndSectionsStartOnHalfPages)
{
    game_data = GameData{};
    quest_data.clear();
    cdata.player() = Character{};
    struct Case
    {
        int news_lines;
        int page;
        std::size_t first_news_line;
        std::size_t quest_line;
    };
    // 20 lines and the two of the header make 22: the news are pushed on
    // to the next page's left half and the quests start on its right half.
    const Case cases[] = {{20, 1, 22, 60}, {0, 0, 2, 20}, {17, 0, 2, 20}, {38, 1, 2, 60}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.news_lines);
        newsbuff(0).clear();
        for (int i = 0; i < c.news_lines; ++i)
            newsbuff(0) += "news " + std::to_string(i) + "\n";
        EXPECT_EQ(compose_journal_text(), c.page);
        const auto lines = journal_lines();
        ASSERT_GT(lines.size(), c.quest_line);
        EXPECT_EQ(lines[0], " - News - ");
        EXPECT_EQ(lines[c.first_news_line], c.news_lines == 0 ? "No news" : "news 0");
        EXPECT_EQ(lines[c.quest_line], " - Quest - ");
        for (const char* header : {" - Quest Item - ", " - Title & Ranking - ", " - Income & Expense - ", " - Completed Quests - "})
        {
            const auto at = std::find(lines.begin(), lines.end(), header);
            ASSERT_NE(at, lines.end()) << header;
            EXPECT_EQ((at - lines.begin()) % 20, 0) << header;
        }
    }
    newsbuff(0).clear();
    buff(0).clear();
}

// Every section head of the journal is in the player's language: in
// Japanese, the income and the completed quests were headed in English.
class JournalLanguageTest : public quarn::testing::StoreTest
{
};

TEST_F(JournalLanguageTest, EverySectionHeadIsInThePlayersLanguage)
{
    load_core_in("jp");
    game_data = GameData{};
    quest_data.clear();
    cdata.player() = Character{};
    newsbuff(0).clear();
    compose_journal_text();
    int heads = 0;
    for (const auto& line : journal_lines())
    {
        if (line.rfind(" - ", 0) != 0)
            continue;
        ++heads;
        EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        })) << line;
    }
    EXPECT_EQ(heads, 6);
    buff(0).clear();
}

TEST_F(JournalLanguageTest, EveryLineStaysOnItsPage)
{
    // Each line of the journal's plain text fits on a page, in the font the
    // journal draws with. The Japanese salary total and the pay lines of
    // the rankings with a deadline ran into the book's fold.
    quarn_test::open_test_window();
    const auto saved_font = g_config.font_file;
    for (const std::string language : {"en", "jp"})
    {
        SCOPED_TRACE(language);
        load_core_in(language);
        en = language == "en" ? 1 : 0;
        jp = 1 - en;
        g_config.font_file = i18n::s.get("core.meta.default_font");
        game_data = GameData{};
        // Every ranking held (a rank value of 0) and a famous player: the
        // longest pay lines and salary.
        quest_data.clear();
        cdata.player() = Character{};
        cdata.player().fame = 123456;
        newsbuff(0).clear();
        compose_journal_text();
        quarn::font(sizefix - 2 * en + 12, 0);
        for (const auto& line : journal_lines())
        {
            if (line.empty() || line[0] == '@')
                continue;
            // A section lands on either page, by the length of those
            // before it. The left page's text starts 80 pixels into the
            // 736-pixel book and its parchment darkens into the fold from
            // 358 (the right page has more room).
            EXPECT_LE(quarn_test::renderer().calculate_text_size(line).first, 358 - 80) << line;
        }
    }
    g_config.font_file = saved_font;
    en = 1;
    jp = 0;
    game_data = GameData{};
    buff(0).clear();
}

TEST(Journal, SalaryBaseByFame)
{
    // A tenth of the fame between 100 and 25000, and a hundredth of the
    // fame past 25000 on top, as the payday pays. At a fame of 0 or less
    // the payday pays none, and the journal counts none: the rule's least
    // pay of 100 there totals what no payday pays (a plainly wrong result).
    const std::pair<int, int> cases[] = {{-50, 0}, {0, 0}, {1, 100}, {999, 100}, {5000, 500}, {25000, 2500},
        {30000, 3050}, {300000, 25000 + 2750}};
    for (const auto& [fame, base] : cases)
        EXPECT_EQ(journal_salary_base(fame), base) << fame;
}

class JournalWindowTest : public quarn_test::CoreScreenTest
{
protected:
    void SetUp() override
    {
        CoreScreenTest::SetUp();
        inf_screenx = 0;
        game_data = GameData{};
        quest_data.clear();
        cdata.player() = Character{};
        newsbuff(0).clear();
    }
};

TEST_F(JournalWindowTest, TheBookIsReadBeforeItsFirstPageIsDrawn)
{
    // The book picture is read on demand; a journal opened first in a
    // game must ask for it or its pages show over the bare map.
    screen.push({"cancel"});
    EXPECT_EQ(show_journal(), TurnResult::pc_turn_no_advance);
    const auto& calls = screen.calls;
    const auto loaded = std::find(calls.begin(), calls.end(), "asset_load book");
    const auto drawn = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
        return call.rfind("draw book ", 0) == 0;
    });
    ASSERT_NE(drawn, calls.end());
    EXPECT_LT(loaded - calls.begin(), drawn - calls.begin());
}

class MessageLogWindowTest : public quarn_test::CoreScreenTest
{
protected:
    void SetUp() override
    {
        CoreScreenTest::SetUp();
        inf_maxlog = 10; // six rows of log
        inf_msgx = 130;
        inf_msgy = 500;
        inf_msgspace = 15;
        vfix = 0;
        message_log.clear();
        for (int k = 0; k < 20; ++k)
        {
            message_log.append("line " + std::to_string(k), {255, 255, 255, 255});
            message_log.linebreak();
        }
    }
    void TearDown() override
    {
        message_log.clear();
    }

    // The log lines of the frame drawn last, from the lowest row up.
    std::vector<std::string> last_frame() const
    {
        const auto& calls = screen.calls;
        std::vector<std::string> lines;
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        {
            const auto start = it->find("[line ");
            if (start != std::string::npos)
                lines.insert(lines.begin(), it->substr(start + 1, it->find(']', start) - start - 1));
            else if (!lines.empty() && it->find("message_window_border") != std::string::npos)
                break;
        }
        return lines;
    }
};

TEST_F(MessageLogWindowTest, ScrollingBackReachesTheOldestLineOnTheLowestRow)
{
    // Twenty lines and the empty one being written: the four newest are
    // left to the message window. Back, a row a step or a page a step, the
    // offset goes as far as the oldest line on the lowest row; down, no
    // further than the opening view.
    struct Case
    {
        std::vector<std::string> keys;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases{
        {{}, {"line 16", "line 15", "line 14", "line 13", "line 12", "line 11"}},
        {{"previous_page", "previous_page"}, {"line 4", "line 3", "line 2", "line 1", "line 0"}},
        {std::vector<std::string>(16, "north"), {"line 0"}},
        {{"south", "south", "south", "south", "south"},
         {"line 16", "line 15", "line 14", "line 13", "line 12", "line 11"}},
    };
    for (const auto& c : cases)
    {
        screen.calls.clear();
        for (const auto& key : c.keys)
            screen.push({key});
        screen.push({"cancel"});
        EXPECT_EQ(show_message_log(), TurnResult::pc_turn_no_advance);
        EXPECT_EQ(last_frame(), c.shown) << c.keys.size() << " keys";
    }
}

// The log closes on any action but its scrolling ones (its header names
// the keys that give one: Enter, Esc, a letter); a key bound to no action
// in menus (Space) gives none and leaves the log open.
TEST_F(MessageLogWindowTest, AnActionClosesTheLogAndAKeyOfNoActionDoesNot)
{
    using quarn::snail::Key;
    screen.script.push_back({"", {Key::space}});
    screen.script.push_back({"", {Key::shift}});
    screen.script.push_back({"enter"});
    EXPECT_EQ(show_message_log(), TurnResult::pc_turn_no_advance);
    EXPECT_TRUE(screen.script.empty()) << "the log stayed open until Enter";
}

TEST(ChatHistory, TextsAreDrawnWhileFewerLinesStandThanTextsAndThanTwenty)
{
    // The counter is checked before each text: five texts allow five lines,
    // and after 1 + 2 + 1 the 16-line text is still drawn, whole.
    const std::vector<std::string> texts = {"one", "two\nlines", "three", "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl\nm\nn\no\np", "late"};
    EXPECT_EQ(chat_history_drawn(texts), std::vector<std::string>(texts.begin(), texts.begin() + 4));
    EXPECT_EQ(chat_history_drawn({"x", "y"}), (std::vector<std::string>{"x", "y"}));
    // One chat text of two lines is drawn.
    EXPECT_EQ(chat_history_drawn({"two\nlines"}), std::vector<std::string>{"two\nlines"});
    EXPECT_TRUE(chat_history_drawn({}).empty());
    // Thirty one-line texts: twenty lines.
    EXPECT_EQ(chat_history_drawn(std::vector<std::string>(30, "x")).size(), 20u);
}

} // namespace
} // namespace quarn
