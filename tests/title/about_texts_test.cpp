// The changelog's releases and the pages of the About screens' texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <string>
#include <vector>

#include <boost/filesystem/operations.hpp>

#include "app/browser.hpp"
#include "app/filesystem.hpp"
#include "game/title/about_texts.hpp"
#include "game/state/variables.hpp"

namespace
{

using quarn::parse_changelog;
using quarn::text_pages;

// Gives distinct, non-empty lines short enough to fit the 60 columns used below, so each stays one
// display line.
std::vector<std::string> numbered_lines(int count, const std::string& prefix)
{
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(prefix + std::to_string(i));
    return lines;
}

TEST(Changelog, HeadingsOpenReleases)
{
    // The first line starts with a byte order mark, and what comes before the first release
    // heading belongs to no release.
    const auto releases = parse_changelog({
        "\xEF\xBB\xBF# Changelog",
        "Text before the first release.",
        "## [0.7.5] - 2024-03-01",
        "### Added",
        "- the console",
        "## [1.0.0] -",
        "## [2.0.0]",
    });
    ASSERT_EQ(releases.size(), 3u);
    EXPECT_EQ(releases[0].title(), "0.7.5 (2024-03-01)");
    EXPECT_EQ(releases[0].body, "### Added\n- the console\n");
    EXPECT_EQ(releases[1].title(), "1.0.0 ()") << "a dash at the very end gives an empty date";
    EXPECT_TRUE(releases[1].body.empty());
    EXPECT_EQ(releases[2].version, "2.0.0");
    EXPECT_EQ(releases[2].date, "# [2.0.0]") << "without a dash the date runs from the second character";
    // A release heading has exactly two number signs: the one with three stayed in the body above,
    // and four open nothing here.
    EXPECT_TRUE(parse_changelog({"no heading", "#### [1.0.0] - x"}).empty());
}

TEST(AboutPages, SixteenLinesAPageBlankLinesTakeNoPlace)
{
    quarn::jp = 0;
    quarn::en = 1;
    struct Case
    {
        std::vector<std::string> lines;
        std::vector<std::size_t> page_lines;
    };
    auto with_blanks = numbered_lines(20, "note ");
    with_blanks.insert(with_blanks.begin() + 5, "");
    // The second blank goes in after the first has shifted the list, so they stand at 5 and 10
    // among 22 entries; the 20 notes still fill 16 + 4 lines.
    with_blanks.insert(with_blanks.begin() + 10, "");
    // Sixteen lines fill a page without opening an empty second one, and input with nothing to
    // show still gives one page.
    const Case cases[] = {
        {numbered_lines(20, "note "), {16, 4}},
        {with_blanks, {16, 4}},
        {numbered_lines(17, "l"), {16, 1}},
        {numbered_lines(16, "l"), {16}},
        {{}, {0}},
        {{"", ""}, {0}},
    };
    for (const auto& c : cases)
    {
        const auto pages = text_pages(c.lines, 60);
        ASSERT_EQ(pages.size(), c.page_lines.size()) << c.lines.size() << " lines";
        for (std::size_t i = 0; i < pages.size(); ++i)
        {
            // Each display line ends in one line break, so counting the breaks counts the lines.
            EXPECT_EQ(static_cast<std::size_t>(std::count(pages[i].begin(), pages[i].end(), '\n')), c.page_lines[i]);
            EXPECT_EQ(pages[i].find("\n\n"), std::string::npos);
        }
    }

    // A long line continues on the next display line.
    std::string long_line;
    for (int i = 0; i < 80; ++i)
        long_line += "word ";
    // The text is 80 * 5 = 400 columns, which at 60 a line needs about seven lines, still within
    // one page of sixteen.
    const auto wrapped = text_pages({long_line}, 60);
    ASSERT_EQ(wrapped.size(), 1u);
    EXPECT_GE(std::count(wrapped[0].begin(), wrapped[0].end(), '\n'), 2);
}

TEST(AboutPages, AMissingFileIsNoErrorAndTheShippedFilesRead)
{
    bool opened = true;
    const auto none = quarn::read_text_lines("/nonexistent/CHANGELOG.md", opened);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(none.empty());

    // The build puts the shipped texts beside the program folder.
    const auto parent = lib::filesystem::get_executable_path()->parent_path().parent_path();
    for (const char* name : {"CHANGELOG.md", "CHANGELOG-jp.md", "LICENSE.txt", "CREDITS.txt"})
    {
        const auto lines = quarn::read_text_lines(parent / name, opened);
        EXPECT_TRUE(opened) << name;
        EXPECT_FALSE(lines.empty()) << name;
    }
    const auto releases = parse_changelog(quarn::read_text_lines(parent / "CHANGELOG.md", opened));
    ASSERT_FALSE(releases.empty());
    // The newest release stands first; this version has to change when one is added above it.
    EXPECT_EQ(releases.front().version, "0.7.5");

    // The pagers wrap each line of a text to their width and show the
    // notes as written: a shipped line longer than that breaks once more
    // mid-phrase (the credits were broken twice), and a Markdown heading
    // inside a release shows its number signs. Each line fits its pager,
    // so the pages hold the lines as the file has them.
    struct Shipped
    {
        const char* name;
        int width;
    };
    for (const auto& [name, width] : {Shipped{"CHANGELOG.md", 60}, Shipped{"CHANGELOG-jp.md", 75},
                                      Shipped{"CREDITS.txt", 60}, Shipped{"LICENSE.txt", 60}})
    {
        const auto lines = quarn::read_text_lines(parent / name, opened);
        // Blank lines take no place on a page, so only the others are counted. More lines on the
        // pages than in the file means that one was wrapped.
        const auto shown = std::count_if(lines.begin(), lines.end(), [](const auto& l) { return !l.empty(); });
        std::size_t on_pages = 0;
        for (const auto& page : text_pages(lines, width))
            on_pages += static_cast<std::size_t>(std::count(page.begin(), page.end(), '\n'));
        EXPECT_EQ(on_pages, static_cast<std::size_t>(shown)) << name << ": a line is wider than " << width;
    }
    for (const char* name : {"CHANGELOG.md", "CHANGELOG-jp.md"})
        for (const auto& release : parse_changelog(quarn::read_text_lines(parent / name, opened)))
            EXPECT_EQ(release.body.find('#'), std::string::npos) << name << " " << release.version;
}

} // namespace

// The About menu's first two rows hand their address to the desktop's
// browser: a stand-in xdg-open on PATH records what it was given.
TEST(AboutHomepage, TheRowsOpenTheirAddressInThePlayersLanguage)
{
    namespace fs = boost::filesystem;
    const fs::path dir = fs::temp_directory_path() / fs::unique_path("about-open-%%%%%%%%");
    fs::create_directories(dir);
    const fs::path record = dir / "opened.txt";
    {
        // The inner block closes the file, so the script is complete on disk before it is run.
        std::ofstream script{(dir / "xdg-open").string()};
        // The script writes to a .part file and then renames it, so the record appears only once
        // it is complete and the waiting loop cannot read half an address. printf adds no line
        // break that would spoil the comparison.
        script << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << record.string() << ".part\" && mv \""
               << record.string() << ".part\" \"" << record.string() << "\"\n";
    }
    fs::permissions(dir / "xdg-open", fs::owner_all);
    // Putting the folder in front of the old PATH makes this xdg-open the first one found, while
    // mv stays reachable for the script.
    const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.string() + ":" + old_path).c_str(), 1);

    struct Case
    {
        int row;
        bool japanese;
        const char* expected;
    };
    for (const Case& c : {Case{0, true, quarn::classic_homepage_url_jp},
                          Case{0, false, quarn::classic_homepage_url_en},
                          Case{1, true, quarn::homepage_url}})
    {
        // A record left from the previous row would end the wait at once and be read as this row's
        // answer.
        fs::remove(record);
        quarn::open_browser(quarn::about_homepage(c.row, c.japanese));
        // The script may finish after open_browser returns, so this polls for up to 300 * 10 ms,
        // three seconds. On a timeout the file is missing, opened is empty and the comparison
        // fails.
        for (int i = 0; i < 300 && !fs::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds{10});
        std::ifstream in{record.string()};
        const std::string opened{std::istreambuf_iterator<char>{in}, {}};
        EXPECT_EQ(opened, c.expected) << "row " << c.row << " japanese " << c.japanese;
    }
    EXPECT_EQ(quarn::about_homepage(2, true), nullptr);

    ::setenv("PATH", old_path.c_str(), 1);
    fs::remove_all(dir);
}
