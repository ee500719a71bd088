// Random names and titles from small tables, and the wrapping of texts.

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/random.hpp"
#include "app/startup_test_support.hpp"
#include "game/state/variables.hpp"
#include "i18n/store_fixture.hpp"
#include "text/random_title.hpp"
#include "text/talk_conv.hpp"

using namespace quarn;

namespace
{

class TableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        randomize(77);
        en = 1;
        jp = 0;
    }

    lib::filesystem::path write(const std::string& name, const std::string& text)
    {
        const auto p = folder.path() / name;
        std::ofstream out{p.string(), std::ios::binary};
        out << text;
        return p;
    }

    quarn::testing::TempDir folder;
};

} // namespace

TEST_F(TableTest, NameTableSplitsAtTheFirstComma)
{
    load_random_name_table(write("name.csv", "Ar,an,e\n\nBel,wyn\n"));
    EXPECT_EQ(random_name_parts(0), (std::vector<std::string>{"Ar", "", "Bel"}));
    EXPECT_EQ(random_name_parts(1), (std::vector<std::string>{"an,e", "", "wyn"}));
    for (int i = 0; i < 200; ++i)
    {
        const auto name = random_name();
        EXPECT_GE(name.size(), 4u) << name;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
    }

    // A line without a comma is refused with the file named.
    const auto bad = write("bad.csv", "Ar,an\nBel\n");
    try
    {
        load_random_name_table(bad);
        FAIL();
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string{e.what()}.find("bad.csv"), std::string::npos) << e.what();
    }
}

TEST_F(TableTest, TablesThatCanGiveNothingAreRefusedWithTheirFileNamed)
{
    struct Case
    {
        const char* file;
        const char* text;
        bool names;
    };
    const Case cases[] = {
        {"empty_names.csv", "", true},
        {"blank_names.csv", "\n\n", true},
        {"no_first_part.csv", ",an\n,wyn\n", true},
        {"empty_words.csv", "", false},
        // One word alone can never find a second word.
        {"one_word.csv", ",,Burning,,,,,,,,,,,,fire\n", false},
        // Two rows of one category (not "万能") never join.
        {"one_category.csv", "Ash,Ash,,,,,,,,,,,,,fire\nEmber,Ember,,,,,,,,,,,,,fire\n", false},
        // A first word of columns 10 to 13 needs a second in 10 or 11.
        {"no_late_second.csv", ",,,,,,,,,,,,Dusk,,sky\n,,,,,,,,,,,,Dawn,,sea\n", false},
    };
    for (const auto& c : cases)
    {
        const auto path = write(c.file, c.text);
        try
        {
            c.names ? load_random_name_table(path) : load_random_title_table(path);
            ADD_FAILURE() << c.file << " was accepted";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string{e.what()}.find(c.file), std::string::npos) << e.what();
        }
    }
    // Two rows of the category "万能" join each other.
    EXPECT_NO_THROW(load_random_title_table(write("any.csv", "Ash,Ash,,,,,,,,,,,,,万能\nEmber,Ember,,,,,,,,,,,,,万能\n")));
    EXPECT_FALSE(random_title_base(RandomTitleType::character).empty());
}

TEST_F(TableTest, ATableThatLoadsButNeverFitsEndsTheSearchWithItsFirstEntry)
{
    // Every part is too short to ever make a name of four bytes.
    load_random_name_table(write("short.csv", "a,b\n"));
    EXPECT_EQ(random_name(), "A");
    // In Japanese every title of these words is over 27 units wide.
    jp = 1;
    en = 0;
    const std::string long_a = "あいうえおかきくけこさしすせそ";
    const std::string long_b = "たちつてとなにぬねのはひふへほ";
    load_random_title_table(write(
        "wide.csv", long_a + "," + long_a + ",,,,,,,,,,,,,fire\n" + long_b + "," + long_b + ",,,,,,,,,,,,,sea\n"));
    EXPECT_EQ(random_title_base(RandomTitleType::character), long_a);
}

class CheerUpTest : public quarn::testing::StoreTest
{
};

TEST_F(CheerUpTest, MessagesComeFromTheLocaleOrAreEmpty)
{
    add_mod_folder(core_mod_folder());
    i18n::s.init();
    EXPECT_EQ(cheer_up_message(3), i18n::s.get("core.ui.cheer_up_message._3"));
    EXPECT_FALSE(cheer_up_message(3).empty());
    // The core mod has no text for the fifth hour.
    EXPECT_EQ(cheer_up_message(5), "");
}

TEST_F(TableTest, TitlesCombineWordsOfTwoCategories)
{
    load_random_title_table(write(
        "ndata.csv",
        "Blade,Blade,Sharp,Keen,,,,,,,Blade,Blade,,,具\n"
        "Storm,Storm,Wild,Loud,,,,,,,Storm,Storm,,,sky,extra,fields,beyond,the,fifteenth\n"
        "Wolf,Wolf,Grey,Howling,,,,,,,Wolf,Wolf,,,beast\n"));
    const auto& rows = random_title_rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].size(), 15u);
    EXPECT_EQ(rows[1][14], "sky");

    for (int i = 0; i < 300; ++i)
    {
        const auto title = random_title_base(RandomTitleType::weapon);
        ASSERT_FALSE(title.empty());
        // A weapon's first word is never of the category "具"; "the" and
        // one word is the only title without a second word.
        EXPECT_FALSE(title.rfind("Blade", 0) == 0 || title.rfind("Sharp", 0) == 0 ||
                     title.rfind("Keen", 0) == 0 || title == "the Blade")
            << title;
        const auto party = random_title(RandomTitleType::party);
        EXPECT_FALSE(party.empty());
    }
}

TEST(TalkConv, BreaksEnglishAtSpacesAndJapaneseByBytes)
{
    struct Case
    {
        int jp;
        std::string text;
        int width;
        std::string expected;
        int count;
    };
    const std::string k = "あ"; // three bytes
    std::string fourteen;
    for (int i = 0; i < 14; ++i)
        fourteen += k;
    const std::string seven = fourteen.substr(0, 21);
    const std::string nine = fourteen.substr(0, 27);
    const Case cases[] = {
        {0, "abcd efgh ijkl", 10, "abcd efgh ijkl", 0},
        {0, "ab cd ef gh", 6, "ab cd\nef gh", 1},
        {0, "nospacesatallhere", 3, "nospacesatallhere", 0},
        {0, "averyveryverylongword b c", 5, "averyveryverylongword\nb c", 1},
        {1, fourteen, 20, fourteen.substr(0, 33) + "\n" + fourteen.substr(33), 1},
        {1, std::string(30, 'x'), 20, std::string(30, 'x') + "\n", 1},
        {1, std::string(29, 'x'), 20, std::string(29, 'x'), 0},
        {1, std::string(30, 'x') + "。" + "y", 20, std::string(30, 'x') + "。\ny", 1},
        {1, std::string(31, 'x') + "。！", 20, std::string(31, 'x') + "。\n！", 1},
        // A number or a Latin word goes whole to the next line, unless it
        // fills a line from its start (a quest board's "金貨4" / "40枚").
        {1, seven + "金貨12345枚", 20, seven + "金貨\n12345枚", 1},
        {1, nine + "12345枚", 20, nine + "\n12345枚", 1},
        {1, nine + "20.0sの作物", 20, nine + "\n20.0sの作物", 1},
        {1, nine + "12.", 20, nine + "12.\n", 1},
        // A width below 1 counts as 1; an over-long word stands alone.
        {0, "ab cd ef", 0, "ab\ncd ef", 1},
        {0, "ab cd ef", -5, "ab\ncd ef", 1},
        {1, "xy", 0, "xy\n", 1},
    };
    for (const auto& c : cases)
    {
        jp = c.jp;
        auto text = c.text;
        EXPECT_EQ(talk_conv(text, c.width), c.count) << c.text;
        EXPECT_EQ(text, c.expected) << c.text;
    }
    jp = 0;
}

// The core mod's Japanese words: "・オブ・" and "ザ・" are loan words, so
// the words they join are the table's katakana forms (a title read
// 「燃え殻・オブ・岩」).
TEST_F(TableTest, JapaneseTitlesJoinLoanWordsOnlyToKatakana)
{
    jp = 1;
    en = 0;
    load_random_title_table(filesystem::dirs::mod() / "core-0.2.6" / "locale" / "jp" / "lazy" / "ndata.csv");
    const auto katakana_word = [](const std::string& word) {
        // Every character of the word lies in the katakana block
        // (U+30A0 to U+30FF: E3 82 A0 to E3 83 BF in UTF-8).
        if (word.empty() || word.size() % 3 != 0)
            return false;
        for (std::size_t k = 0; k < word.size(); k += 3)
        {
            const auto b0 = static_cast<unsigned char>(word[k]);
            const auto b1 = static_cast<unsigned char>(word[k + 1]);
            if (b0 != 0xE3 || (b1 != 0x82 && b1 != 0x83) || (b1 == 0x82 && static_cast<unsigned char>(word[k + 2]) < 0xA0))
                return false;
        }
        return true;
    };
    int joined = 0;
    std::vector<std::string> misjoined;
    for (int n = 0; n < 3000; ++n)
    {
        const auto title = random_title_base(RandomTitleType::character);
        const std::string the = "ザ・";
        const std::string of = "・オブ・";
        bool fits = true;
        if (title.rfind(the, 0) == 0)
        {
            ++joined;
            fits = katakana_word(title.substr(the.size()));
        }
        if (const auto at = title.find(of); at != std::string::npos)
        {
            ++joined;
            fits = katakana_word(title.substr(0, at)) && katakana_word(title.substr(at + of.size()));
        }
        if (!fits)
            misjoined.push_back(title);
    }
    EXPECT_GT(joined, 0);
    EXPECT_TRUE(misjoined.empty()) << misjoined.front();
    jp = 0;
    en = 1;
}
