// The texts of town quests, the journal, the adventurers and their news.

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "app/filesystem.hpp"
#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/game_state_fixture.hpp"
#include "game/map/area_data.hpp"
#include "game/quest/adventurers.hpp"
#include "game/quest/quest.hpp"
#include "game/quest/quest_texts.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "lua_env/lua_env.hpp"
#include "ui/english_core_mod.hpp"

using namespace quarn;

namespace
{

// Small texts that show their arguments, and a board of four sections (a
// header may go on after its key).
constexpr const char* quest_test_texts = R"(QUARN.i18n.add {
    meta = { tag = "EN" },
    quest = {
        info = {
            gold_pieces = "{$1} gold", ["and"] = " and ", no_deadline = "none", days = "{$1}d",
            no_deadline_short = "-", days_short = "{$1}s",
            conquer = { unknown_monster = "a shadow", text = "Slay {$1}." },
            harvest = { text = "{$1} crop" },
            hunt = { text = "clear" },
            no_entry = { title = "Fixed", text = "Fixed text." },
        },
        giver = {
            have_something_to_ask = "Ask: ", how_about_it = " OK?", days_to_perform = " {$1} days.",
            complete = { done_well = "Thanks.", take_reward = "Got {$1}.", extra_coins = " Extra!",
                         music_tickets = " Tickets!" },
        },
        journal = {
            job = "Job", complete = "Done", client = "C:", location = "L:", deadline = "D:",
            remaining = "R:", reward = "W:", detail = "T:", report_to_the_client = "report",
            main = { title = "Main", progress = { _0 = "p0", _1 = "p1", _2 = "p2", _3 = "p3",
                     _4 = "p4", _5 = "p5", _6 = "p6", _7 = "p7" } },
            sub = { title = "Sub", done = "Done",
                    ambitious_scientist = { title = "Science", progress = { _0 = "{$1} left" } } },
        },
    },
    news = {
        growth = { title = "Growth", text = "{$1} {$2} is level {$3}." },
        retirement = { title = "Bye", text = "{$1} {$2} retires." },
    },
})";

// The order and the gaps matter to the tests. HUNTEX stands before HUNT, so a search for the bare
// "%HUNT" would stop at the wrong section. CONQUER has words after its key, HARVEST has a header
// and no entries, and PARTY has no section.
constexpr const char* quest_test_board =
    "%HUNTEX,EN\n"
    "Ex one:beast\n"
    "%END\n"
    "%HUNT,EN\n"
    "Hunt A:pests {reward}\n"
    "Hunt B:more pests\n"
    "Hunt C:even more\n"
    "%END\n"
    "%CONQUER,EN (the strong ones)\n"
    "Conquer:kill {objective}\n"
    "%END\n"
    "%HARVEST,EN\n"
    "%END\n";

// The text functions work on globals, so SetUp gives each test the same texts, board, date and
// seed. A test fills the quest that rq selects, calls quest_set_data, and reads the words from s,
// buff(0), nquestdate or messages.
class QuestTextsTest : public quarn::testing::GameStateTest
{
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        english.set_up();
        i18n::s.load_from_string(quest_test_texts, "core");
        buffboard(0) = quest_test_board;
        allocate_and_clear_vector(qname, 500);
        quest_data.clear();
        game_data = GameData{};
        // The reset above leaves random_seed_offset at 0. The first test needs both values to work
        // out the seeds it expects.
        game_data.random_seed = 40;
        game_data.date = DateTime{517, 8, 12, 16, 0, 0};
        jp = 0;
        en = 1;
        newsbuff(0).clear();
        buff(0).clear();
        // quest_set_data is given no quest number, so rq says which record it works on. The
        // client's name goes by the same number, as qname(3).
        rq = 3;
    }

    void TearDown() override
    {
        english.tear_down();
        buffboard(0).clear();
        newsbuff(0).clear();
        quest_data.clear();
        game_data = GameData{};
        GameStateTest::TearDown();
    }

    // Returns a reference into quest_data, so a test can change a field and call quest_set_data
    // again. Only the fields below are written: a second call for the same rq keeps, for example,
    // the target_value set before. A deadline of -1 means none; progress 1 is a job under way, 3 a
    // finished one.
    static Quest& record(int type)
    {
        auto& q = quest_data[rq];
        q.client_index = 30;
        q.type = type;
        q.reward_gold = 120;
        q.deadline_days = -1;
        q.progress = 1;
        return q;
    }

    quarn_test::EnglishCoreMod english;
};

} // namespace

// The entry drawn for a record must stay the same whatever rolls came before, or the board would
// change its words between two looks. After each call the engine must stand on a new seed, so that
// the rolls that follow are not fixed by the record.
TEST_F(QuestTextsTest, SameRecordSameWordsAndTheEngineReseededAfter)
{
    record(QuestType::hunt);
    quest_set_data(nullptr, quest_text_mode::board);
    const auto title = s(3);
    const auto text = buff(0);
    const int after_first = rnd(1000000);
    rnd(1000);
    quest_set_data(nullptr, quest_text_mode::board);
    EXPECT_EQ(s(3), title);
    EXPECT_EQ(buff(0), text);
    const int after_second = rnd(1000000);
    // The hunt section only: never the hunt-ex entry before it.
    EXPECT_EQ(title.rfind("Hunt ", 0), 0u) << title;
    EXPECT_EQ(game_data.random_seed_offset, 2);
    // The seed after a call is random_seed plus the old offset plus one, and each call raises the
    // offset by one. The first call leaves 40 + 0 + 1 = 41 and the second 42, so the rolls taken
    // above must come again.
    randomize(40 + 0 + 1);
    EXPECT_EQ(after_first, rnd(1000000));
    randomize(40 + 1 + 1);
    EXPECT_EQ(after_second, rnd(1000000));
    // Any of the three hunt entries may be drawn. Hunt A is the one with a {reward} tag, which
    // turns the reward of 120 into "120 gold".
    if (title == "Hunt A")
    {
        EXPECT_EQ(text, "pests 120 gold");
    }
}

TEST_F(QuestTextsTest, ConquerNamesTheUnknownMonsterAndItsLevel)
{
    auto& q = record(QuestType::conquer);
    q.target_value = 343;
    q.difficulty = 15;
    quest_set_data(nullptr, quest_text_mode::board);
    EXPECT_EQ(s(4), "a shadow");
    EXPECT_EQ(s(10), "25");
    // s(6) holds the whole sentence made from the conquer text, while {objective} on the board
    // takes just the name, as in s(4).
    EXPECT_EQ(s(6), "Slay a shadow.");
    EXPECT_EQ(buff(0), "kill a shadow");
}

TEST_F(QuestTextsTest, AMissingOrEmptySectionGivesTheFixedTexts)
{
    // First a real entry, so that a leftover would show.
    record(QuestType::conquer).target_value = 343;
    quest_set_data(nullptr, quest_text_mode::board);
    ASSERT_EQ(s(3), "Conquer");
    // Harvest has a header with nothing under it and party has no header. Both must lead to the
    // no_entry title and text.
    for (const int type : {QuestType::harvest, QuestType::party})
    {
        SCOPED_TRACE(type);
        record(type);
        quest_set_data(nullptr, quest_text_mode::board);
        EXPECT_EQ(s(3), "Fixed");
        EXPECT_EQ(buff(0), "Fixed text.");
    }
}

TEST_F(QuestTextsTest, TheBoardWritesTheDeadlineShort)
{
    // The board leaves the deadline 48 pixels before the client's name.
    auto& q = record(QuestType::hunt);
    // Thirteen days read "13s" from days_short on the board and "13d" from days in the offer. A
    // deadline of -1 gives "-" and "none".
    for (const auto& [days, board, offer] : {std::tuple{13, "13s", "13d"}, std::tuple{-1, "-", "none"}})
    {
        q.deadline_days = days;
        quest_set_data(nullptr, quest_text_mode::board);
        EXPECT_EQ(nquestdate, board);
        quest_set_data(nullptr, quest_text_mode::offer);
        EXPECT_EQ(nquestdate, offer);
    }
}

TEST_F(QuestTextsTest, OfferThanksAndHarvestBonus)
{
    auto& q = record(QuestType::hunt);
    q.deadline_days = 3;
    quest_set_data(nullptr, quest_text_mode::offer);
    EXPECT_EQ(buff(0).rfind("Ask: ", 0), 0u);
    EXPECT_NE(buff(0).find(" 3 days. OK?"), std::string::npos) << buff(0);

    // This is the same record as q, since rq has not changed. It becomes a harvest job and its
    // deadline goes back to -1.
    auto& h = record(QuestType::harvest);
    h.target_value = 20000;
    struct Case
    {
        int current;
        std::string thanks;
    };
    // For a target of 20000 the bonus starts above 25000, a quarter more than asked. Exactly 25000
    // earns the plain thanks, and 25001 adds the extra coins.
    const Case cases[] = {{25000, "Thanks."}, {25001, "Thanks. Extra!"}};
    for (const auto& c : cases)
    {
        h.current_value = c.current;
        messages.clear();
        quest_set_data(nullptr, quest_text_mode::thanks);
        EXPECT_EQ(buff(0), c.thanks);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "Got 120 gold.");
    }
}

TEST_F(QuestTextsTest, JournalHeadingsByProgress)
{
    auto& q = record(QuestType::conquer);
    q.target_value = 343;
    qname(3) = "Mara";
    quest_set_data(nullptr, quest_text_mode::journal);
    EXPECT_EQ(buff(0).substr(0, buff(0).find('\n')), "@QL[Job] Conquer");
    EXPECT_NE(buff(0).find("\nC:Mara\n"), std::string::npos);
    EXPECT_NE(buff(0).find("\nD:none\n"), std::string::npos) << buff(0);
    EXPECT_NE(buff(0).find("T:Slay a shadow."), std::string::npos);

    // The same job, now done with four days left. The deadline gains the label for remaining time,
    // "R:" before "4d", and the detail line says to report instead of naming the task.
    q.progress = 3;
    q.deadline_days = 4;
    buff(0).clear();
    quest_set_data(nullptr, quest_text_mode::journal);
    EXPECT_EQ(buff(0).substr(0, buff(0).find('\n')), "@QC[Done]Conquer");
    EXPECT_NE(buff(0).find("\nD:R:4d\n"), std::string::npos) << buff(0);
    EXPECT_NE(buff(0).find("T:report"), std::string::npos);
}

TEST_F(QuestTextsTest, JournalMainAndSubQuests)
{
    struct Case
    {
        int flag;
        int index;
    };
    // The pairs test the edges of the steps, such as 29 and 30, 59 and 60, or 179 and 180. Both
    // 1000 and -1 go back to index 0, so the result stays within the texts _0 to _7.
    const Case cases[] = {{0, 0}, {29, 0}, {30, 1}, {49, 1}, {59, 2}, {60, 3}, {109, 4},
                          {124, 5}, {179, 6}, {180, 7}, {999, 7}, {1000, 0}, {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(main_quest_journal_index(c.flag), c.index) << c.flag;

    game_data.main_quest = 59;
    quest_update_main_quest_journal();
    EXPECT_EQ(buff(0), "@QM[Main]\np2\n\n");

    buff(0).clear();
    game_data.ambitious_scientist = 2;
    // Argument 0 writes the running quests under a heading, and argument 1 the finished ones
    // without it. Progress 2 reads "4 left", 1000 counts as done, and 6 leaves the heading with no
    // entry.
    append_subquest_journal(0);
    EXPECT_EQ(buff(0), "\n@QM[Sub]\n(Science)\n4 left\n\n");
    buff(0).clear();
    append_subquest_journal(1);
    EXPECT_EQ(buff(0), "");
    game_data.ambitious_scientist = 1000;
    append_subquest_journal(1);
    EXPECT_EQ(buff(0), "[Done]Science\n");
    buff(0).clear();
    game_data.ambitious_scientist = 6;
    append_subquest_journal(0);
    EXPECT_EQ(buff(0), "\n@QM[Sub]\n");
}

TEST_F(QuestTextsTest, NewsTopicTextAndTrimming)
{
    Character adventurer;
    adventurer.alias = "Brave";
    adventurer.basename = "Tovin";
    adventurer.level = 12;
    adventurer_add_news(NewsType::growth, adventurer, "");
    // The buffer gets a dated title line, the text and a blank line. The message window gets the
    // text alone behind "[News]".
    EXPECT_EQ(newsbuff(0), "@02 517/8/12 h16 Growth\nBrave Tovin is level 12.\n\n");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "[News] Brave Tovin is level 12.");

    struct Case
    {
        int lines;
        int kept;
    };
    for (const auto& c : {Case{195, 195}, Case{196, 195}, Case{400, 195}, Case{10, 10}})
    {
        newsbuff(0).clear();
        for (int i = 0; i < c.lines; ++i)
            newsbuff(0) += "line " + std::to_string(i) + "\n";
        trim_news_buffer();
        EXPECT_EQ(std::count(newsbuff(0).begin(), newsbuff(0).end(), '\n'), c.kept);
        EXPECT_EQ(newsbuff(0).substr(newsbuff(0).size() - 1), "\n");
        EXPECT_NE(newsbuff(0).find("line " + std::to_string(c.lines - 1) + "\n"), std::string::npos);
    }
}

TEST_F(QuestTextsTest, FavouritesAreFixedPerSlot)
{
    Character c;
    c.index = 20;
    const int stat = adventurer_favorite_stat(c);
    EXPECT_GE(stat, 10);
    EXPECT_LE(stat, 17);
    // One call in range proves little, so the same character is asked again: a value rolled afresh
    // would soon differ from the first.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(adventurer_favorite_stat(c), stat);
}

// The core mod's board texts: a tag whose value reads wrongly in a section
// (a deadline where the quest has none or where the offer adds the days
// itself, a whole objective clause where the item or the amount alone
// fits) makes
// sentences such as "drive them off before none"; a party pays no gold, so
// its reward reads "0 gold pieces".
TEST(CoreBoardTexts, SectionsUseOnlyTheTagsThatReadRight)
{
    const auto mods = lib::filesystem::glob_dirs(filesystem::dirs::mod(), "core-.*");
    ASSERT_FALSE(mods.empty());
    struct Rule
    {
        const char* section;
        const char* tag;
    };
    // Each section string is matched against the start of the header line, so words after the key
    // do no harm and "%" alone fits every header.
    const Rule rules[] = {
        {"%", "{deadline}"}, // every section: the board and the offer show the days
        {"%COLLECT", "{objective}"},
        {"%HARVEST", "{objective}"}, // the objective is a clause: "bringing in 30.0s of the crop"
        {"%PARTY", "{objective}"},
        {"%PARTY", "{reward}"},
    };
    for (const char* language : {"en", "jp"})
    {
        const auto file = mods.front().path() / "locale" / language / "lazy" / "board.txt";
        std::ifstream in{file.string()};
        ASSERT_TRUE(in) << file.string();
        std::string line;
        std::string section;
        int entries = 0;
        while (std::getline(in, line))
        {
            if (line.rfind("%", 0) == 0)
            {
                section = line;
                continue;
            }
            // A line before the first header or after an %END belongs to no section. "%END" is
            // stored in section like any header, so it is tested here.
            if (section.empty() || section == "%END")
                continue;
            ++entries;
            for (const auto& rule : rules)
                if (section.rfind(rule.section, 0) == 0)
                    EXPECT_EQ(line.find(rule.tag), std::string::npos) << language << " " << section << ": " << line;
            // A Japanese reward ("金貨674枚と補給品") takes a particle or a
            // copula before the verb: 「{reward}払うよ」 read 「補給品払うよ」.
            const std::string reward = "{reward}";
            for (auto at = line.find(reward); std::string{language} == "jp" && at != std::string::npos;
                 at = line.find(reward, at + 1))
            {
                // Each of these kana takes three bytes in UTF-8, so three bytes are one character.
                // A tag that ends the line leaves an empty string here, which fails the check.
                const auto next = line.substr(at + reward.size(), 3);
                EXPECT_TRUE(next == "を" || next == "は" || next == "だ" || next == "が" || next == "の")
                    << section << ": " << line;
            }
        }
        // A file with no entries would pass all the checks above, so the count proves that there
        // was something to check.
        EXPECT_GT(entries, 20) << language;
    }
}

// An English text that names a townsperson by its kind gives it "the", as a
// message names a character in sight; an own name stands alone. The
// holder of a collect job stands on the map; a delivery's recipient and a
// failed job's client may be far away, known by the stored name alone.
TEST_F(QuestTextsTest, AKindsNameTakesTheArticleInEnglish)
{
    i18n::s.load_from_string(R"(QUARN.i18n.add { quest = {
        failed_taken_from = "You have failed the task you took from {$1}.",
        info = { deliver = { text = "taking {$1} to {$3} in {$2}", deliver = "" },
                 collect = { target = "someone in {$1}", text = "getting {$1} from {$2}" } } } })",
        "core");
    // The collect job below has the same area, 5, so its holder is looked up on the map. The other
    // two records use area 9, which is elsewhere.
    game_data.current_map = 5;
    game_data.current_dungeon_level = 1;
    struct Case
    {
        std::string name;
        bool own_name;
        std::string named;
    };
    const Case cases[] = {{"town guard", false, "the town guard"}, {"Mara the smith", true, "Mara the smith"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto& holder = cdata[60];
        holder.set_state(Character::State::alive);
        holder.basename = c.name;
        holder.set_flag(CharaFlag::has_own_name, c.own_name);
        auto& collect = record(QuestType::collect);
        collect.client_area = 5;
        collect.target_index = 60;
        buff(0).clear();
        quest_set_data(nullptr, quest_text_mode::journal);
        EXPECT_NE(s(6).find(" from " + c.named), std::string::npos) << s(6);

        // The recipient's record belongs to a town far from here.
        rq = 7;
        quest_data[7].client_area = 9;
        quest_data[7].client_index = 60;
        qname(7) = c.name;
        rq = 3;
        auto& deliver = record(QuestType::deliver);
        // The index means another thing for each type: for the collect job it was character 60 in
        // cdata, here it is quest 7, whose client receives the goods. The name comes from
        // qname(7).
        deliver.target_index = 7;
        buff(0).clear();
        quest_set_data(nullptr, quest_text_mode::journal);
        EXPECT_NE(s(6).find(" to " + c.named + " in "), std::string::npos) << s(6);

        qname(3) = c.name;
        quest_data[3].client_area = 9;
        messages.clear();
        quest_failed(QuestType::collect);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages[0], "You have failed the task you took from " + c.named + ".");
        // Empties the slot in cdata through the reference, so that the name and the flag do not
        // reach the next case or a later test.
        holder = Character{};
    }
}
