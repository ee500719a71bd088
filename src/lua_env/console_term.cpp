/*
 * Keeps console output as a growing list of lines, with a cursor and a view window over it.
 * Printing appends at the end and can move both, while the two scroll methods move only the view.
 */
#include "lua_env/console_term.hpp"

namespace quarn::term
{

void Term::print(std::string_view text)
{
    if (text.empty())
        return;
    if (lines.empty())
        lines.emplace_back();
    for (const char byte : text)
    {
        if (byte == '\n')
        {
            lines.emplace_back();
            ++cursor_row;
            cursor_col = 0;
            // With `rows` 3, printing "a\nb\nc" reaches three lines at the second break, so the
            // view starts at 1 and shows "b" and "c".
            if (lines.size() >= rows)
                ++view_start;
        }
        else
        {
            lines.back().push_back(byte);
            ++cursor_col;
        }
    }
}

void Term::println(std::string_view text)
{
    print(text);
    if (text.empty() || text.back() != '\n')
        print("\n");
}

void Term::delete_line()
{
    if (lines.empty())
        return;
    lines.back().clear();
    cursor_col = 0;
}

std::vector<std::string> Term::lines_display() const
{
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < rows && view_start + i < lines.size(); ++i)
        shown.push_back(lines[view_start + i]);
    return shown;
}

void Term::scroll_back()
{
    if (rows == 0 || lines.empty())
        return;
    // Compared before subtracting because the values are unsigned: 2 - 5 would wrap to a huge
    // index.
    view_start = view_start < rows ? 0 : view_start - rows;
}

void Term::scroll_forward()
{
    if (rows == 0 || lines.empty())
        return;
    const auto last = static_cast<unsigned>(lines.size() - 1);
    view_start = view_start + rows > last ? last : view_start + rows;
}

} // namespace quarn::term
