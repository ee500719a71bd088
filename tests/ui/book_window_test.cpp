#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/filesystem.hpp"
#include "game/state/variables.hpp"
#include "ui/core_screen_test.hpp"
#include "game/menu/book_window.hpp"
#include "ui/ui_support.hpp"

namespace quarn
{
namespace
{

TEST(BookEntryText, MarkersAreFoundWholeAndRunToTheirEnd)
{
    const std::string text =
        "11,EN\nEleven\n%END\n"
        "x1,EN junk\nOne\nline two\n%END\n"
        "3,EN\nThree\nno end\n";
    struct Case
    {
        int number;
        std::optional<std::string> entry;
    };
    const Case cases[] = {
        {11, std::string{"Eleven\n"}},
        // "1,EN" inside "11,EN" is skipped; a letter before the marker is
        // no digit, and the rest of the marker line is dropped.
        {1, std::string{"One\nline two\n"}},
        {3, std::string{"Three\nno end\n"}},
        {2, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(book_entry_text(text, c.number, "EN"), c.entry) << c.number;
    // A marker that ends the file has no lines.
    EXPECT_EQ(book_entry_text("5,EN", 5, "EN"), std::string{});
}

class BookWindowTest : public quarn_test::CoreScreenTest
{
protected:
    lib::filesystem::path path;

    void SetUp() override
    {
        CoreScreenTest::SetUp();
        sizefix = 0;
        inf_screenx = 0;
        inf_screenh = 10;
        inf_tiles = 48;
        path = lib::filesystem::path{::testing::TempDir()} / "book_window_test.txt";
    }

    void TearDown() override
    {
        lib::filesystem::path p = path;
        std::remove(p.string().c_str());
        StoreTest::TearDown();
    }

    // Book 4 with `lines` lines "L0", "L1", ... after its marker.
    void write_book(int lines)
    {
        std::ofstream out{path.string()};
        out << "4,EN\n";
        for (int i = 0; i < lines; ++i)
            out << "L" << i << "\n";
        out << "%END\n";
    }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> found;
        for (const auto& call : screen.with("mes "))
            found.push_back(call.substr(call.find('[')));
        return found;
    }
};

TEST_F(BookWindowTest, FortyLinesAreOnePageAndPagingIsSilent)
{
    write_book(40);
    screen.push({"next_page", "previous_page", "cancel"});
    EXPECT_TRUE(show_book_window(4, path));
    EXPECT_EQ(listmax, 40);
    EXPECT_EQ(pagemax, 0);
    EXPECT_EQ(screen.with("sound ").size(), 1u); // the opening sound only
    EXPECT_TRUE(screen.has("sound core.book1"));
    EXPECT_TRUE(screen.has("asset_load book"));
}

TEST_F(BookWindowTest, TheSecondPageOfFortyOneLinesShowsItsLineAndHalfPageNumber)
{
    write_book(41);
    screen.push({"next_page", "cancel"});
    EXPECT_TRUE(show_book_window(4, path));
    EXPECT_EQ(page, 1);
    // What was drawn after the page turned, until the closed book gave the
    // game screen back (its HUD drawn anew): only line 40 and its
    // half-page number "- 3 -". The recorder's "book" is 24 x 18, so the
    // window's origin is (396, 253).
    const auto& calls = screen.calls;
    const auto turned = std::find(calls.begin(), calls.end(), "sound core.card1");
    ASSERT_NE(turned, calls.end());
    std::vector<std::string> drawn;
    for (auto it = turned; it != calls.end() && it->rfind("draw hp_bar_frame ", 0) != 0; ++it)
        if (it->rfind("mes ", 0) == 0)
            drawn.push_back(*it);
    EXPECT_EQ(drawn, (std::vector<std::string>{"mes 476 298 [L40] 0,0,0,255", "mes 566 628 [- 3 -] 0,0,0,255"}));
}

TEST_F(BookWindowTest, PagingPastTheLastPageShowsTheFirst)
{
    write_book(41);
    screen.push({"next_page", "next_page", "cancel"});
    EXPECT_TRUE(show_book_window(4, path));
    EXPECT_EQ(page, 0);
    screen.push({"previous_page", "cancel"});
    EXPECT_TRUE(show_book_window(4, path));
    EXPECT_EQ(page, 1);
}

TEST_F(BookWindowTest, AMissingEntryOrFileOpensNothing)
{
    write_book(3);
    EXPECT_FALSE(show_book_window(7, path));
    EXPECT_FALSE(show_book_window(4, path.parent_path() / "no_such_book_file.txt"));
    EXPECT_TRUE(screen.with("draw book").empty());
}

TEST_F(BookWindowTest, TheCoreBooksOpenInTheirLanguage)
{
    const auto core_books = core_mod_folder() / "locale" / "en" / "lazy" / "book.txt";
    screen.push({"enter"});
    EXPECT_TRUE(show_book_window(11, core_books));
    const auto drawn = texts();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0], "[Stars over the Plains] 0,0,0,255");
    EXPECT_TRUE(screen.has("font 10 1")); // the title in bold, 12 - 2 in English
}

} // namespace
} // namespace quarn
