#pragma once

// The texts of the About screens: the changelog split into its releases and
// any text cut into pages of 16 display lines.
//
//     const auto releases = load_changelog(path);      // none when unreadable
//     const auto pages = text_pages(lines, 60);       // at least one page

#include <string>
#include <vector>

#include <boost/filesystem/path.hpp>

namespace quarn
{

/// One release of the changelog: a "## [version] - date" heading and the
/// lines under it, each ended by "\n".
struct Release
{
    std::string version;
    std::string date;
    std::string body;

    /// "<version> (<date>)".
    std::string title() const;
};

/// The releases of the changelog's lines, in file order. Lines before the
/// first heading are dropped; "### " lines stay in the body.
std::vector<Release> parse_changelog(const std::vector<std::string>& lines);

/// The lines of a text file (without a byte-order mark), or none and a
/// WARN naming the file when it cannot be opened. `opened` tells which.
std::vector<std::string> read_text_lines(const boost::filesystem::path& path, bool& opened);

/// The lines wrapped to `width` and cut into pages of 16 lines, each line
/// ended by "\n". Blank lines take no place; there is always one page.
std::vector<std::string> text_pages(const std::vector<std::string>& lines, int width);

/// The homepage the About menu's row opens: row 0 the classic page in the
/// player's language, row 1 the project's page; nullptr for other rows.
const char* about_homepage(int row, bool japanese);

} // namespace quarn
