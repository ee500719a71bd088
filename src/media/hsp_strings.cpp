/*
 * Text helpers that work on byte offsets into UTF-8 strings and answer a bad start or an
 * unreadable number with a fallback value, not an exception. A caller walks a separated string by
 * adding the global strsize, which getstr sets, to its start to reach the next piece.
 */
#include <stdexcept>
#include <string>

#include "media/hsp_routines.hpp"
#include "legacy/globals.hpp"
#include "media/utf8.hpp"

namespace quarn
{
std::string operator+(const std::string& s, int n)
{
    return s + std::to_string(n);
}

int stoi(const std::string& text)
{
    try
    {
        return std::stoi(text, nullptr, 10);
    }
    catch (const std::invalid_argument&)
    {
        return 0;
    }
    catch (const std::out_of_range&)
    {
        return 0;
    }
}

int strlen_u(const std::string& text)
{
    // The lead byte alone gives the columns and the bytes to skip. A sequence cut short at the end
    // still stops the loop, as position then passes size().
    int width = 0;
    std::size_t position = 0;
    while (position < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[position]);
        width += snail::detail::utf8_columns(lead);
        position += snail::detail::utf8_sequence_length(lead);
    }
    return width;
}

std::string strmid(const std::string& text, int position, int length)
{
    // Position -1 takes bytes from the end: length 2 of "abcdef" gives "ef".
    if (position == -1)
    {
        if (length < 0 || static_cast<std::size_t>(length) > text.size())
            return text;
        return text.substr(text.size() - static_cast<std::size_t>(length));
    }
    if (position < 0 || static_cast<std::size_t>(position) >= text.size())
        return {};
    const std::size_t count = length < 0 ? std::string::npos : static_cast<std::size_t>(length);
    return text.substr(static_cast<std::size_t>(position), count);
}

int instr(const std::string& text, int start, const std::string& pattern)
{
    if (start < 0 || static_cast<std::size_t>(start) > text.size())
        return -1;
    if (pattern.empty())
        return 0;
    // A line break is searched as its carriage return.
    const std::string searched = pattern == "\n" ? std::string{"\r"} : pattern;
    const auto found = text.find(searched, static_cast<std::size_t>(start));
    if (found == std::string::npos)
        return -1;
    // Counted from start, not from the beginning: "c" in "abcabc" with start 1 is found at 2 and
    // gives 1.
    return static_cast<int>(found - static_cast<std::size_t>(start));
}

void getstr(std::string& out, const std::string& text, int start, char separator, int)
{
    if (start < 0 || static_cast<std::size_t>(start) > text.size())
    {
        out.clear();
        strsize = 0;
        return;
    }
    const auto from = static_cast<std::size_t>(start);
    auto stop = text.find(separator, from);
    if (stop == std::string::npos)
        stop = text.find('\n', from);
    if (stop == std::string::npos)
        stop = text.size();
    out = text.substr(from, stop - from);
    // One more than the piece, for the separator: "a,bc" from 0 gives "a" and strsize 2, where
    // "bc" starts.
    strsize = static_cast<int>(out.size()) + 1;
}
} // namespace quarn
