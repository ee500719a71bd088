#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarn::term
{

/// The console's text buffer: a scrollback that only grows, the index of
/// its first shown line and a cursor that always stands on the last line.
/// Lines are never wrapped or cut; the cursor column counts bytes.
///
///     Term t;
///     t.rows = 3;
///     t.print("ab\ncd");      // lines "ab", "cd"; cursor (1, 2)
///     for (const auto& line : t.lines_display()) draw(line);
struct Term
{
    /// Text lines that fit in the console.
    unsigned rows = 0;
    std::vector<std::string> lines;
    /// Index of the first line shown.
    unsigned view_start = 0;
    unsigned cursor_row = 0;
    unsigned cursor_col = 0;

    /// Appends the text at the cursor; a line break starts a new line and,
    /// once the buffer holds `rows` lines, moves the view down by one.
    void print(std::string_view text);

    /// The text and a line break, unless it ends with one already.
    void println(std::string_view text);

    /// Empties the cursor's line (nothing without lines).
    void delete_line();

    /// Copies of at most `rows` lines from `view_start` on.
    std::vector<std::string> lines_display() const;

    /// Page Up: the view goes back by `rows` lines, not below 0.
    void scroll_back();
    /// Page Down: the view goes forward by `rows` lines, not past the last
    /// line.
    void scroll_forward();
};

} // namespace quarn::term
