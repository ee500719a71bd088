/*
 * Searches, cuts and wraps byte strings, working on byte offsets throughout. Only find_widthwise
 * and wrap_text care about whole characters: both step through the text with measure_char, which
 * turns a first byte into a byte length and a column count. The functions share no state, and
 * apart from wrap_text, which rewrites its argument in place, they hand back new values.
 */
#include "app/strutil.hpp"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace strutil
{

namespace
{

struct CharExtent
{
    std::size_t bytes;
    std::size_t columns;
};

// Only the first byte decides; the bytes that follow it are not checked.
CharExtent measure_char(unsigned char first_byte)
{
    if (first_byte <= 0x7F)
        return {1, 1};
    if (first_byte >= 0xC2 && first_byte <= 0xDF)
        return {2, 2};
    if (first_byte >= 0xE0 && first_byte <= 0xEF)
        return {3, 2};
    // 0xF5 to 0xF7 and the five- and six-byte forms below lie outside present-day UTF-8; they
    // still get the length their leading bits announce.
    if (first_byte >= 0xF0 && first_byte <= 0xF7)
        return {4, 2};
    if (first_byte >= 0xF8 && first_byte <= 0xFB)
        return {5, 2};
    if (first_byte >= 0xFC && first_byte <= 0xFD)
        return {6, 2};
    // A stray continuation byte, an overlong lead byte, 0xFE or 0xFF.
    return {1, 1};
}

} // namespace



std::string replace(
    const std::string& str,
    const std::string& pattern,
    const std::string& with)
{
    // An empty pattern is found at every position, so the loop below would never end.
    if (pattern.empty())
    {
        return str;
    }
    std::string result = str;
    std::string::size_type pos = 0;
    while ((pos = result.find(pattern, pos)) != std::string::npos)
    {
        result.replace(pos, pattern.size(), with);
        // Stepping over the inserted text is what ends the loop when `with` contains `pattern`:
        // "a" replaced by "aa" turns "aba" into "aabaa".
        pos += with.size();
    }
    return result;
}



std::string remove_str(const std::string& str, const std::string& pattern)
{
    if (pattern.empty())
    {
        return str;
    }
    std::string result = str;
    std::string::size_type pos;
    // Each erasure shortens the text, so the loop ends: "aabb" without "ab" becomes "ab" and then
    // an empty text.
    while ((pos = result.find(pattern)) != std::string::npos)
    {
        result.erase(pos, pattern.size());
    }
    return result;
}



std::vector<std::string> split(const std::string& str, const char& delimiter)
{
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    std::string::size_type pos;
    while ((pos = str.find(delimiter, start)) != std::string::npos)
    {
        pieces.push_back(str.substr(start, pos - start));
        start = pos + 1;
    }
    // After a trailing delimiter start equals str.size(), for which substr gives an empty string
    // and does not throw: "a,b," ends with an empty third piece.
    pieces.push_back(str.substr(start));
    return pieces;
}



std::vector<std::string> split_lines(const std::string& str)
{
    std::vector<std::string> lines;
    std::istringstream stream{str};
    std::string line;
    while (std::getline(stream, line))
    {
        lines.push_back(line);
    }
    return lines;
}



std::pair<std::string, std::string> split_on_string(
    const std::string& str,
    const std::string& separator)
{
    const auto pos = str.find(separator);
    if (pos == std::string::npos)
    {
        throw std::runtime_error{
            "Cannot find \"" + separator + "\" in \"" + str + "\""};
    }
    // Later separators stay in the second part: "a=b=c" cut at "=" gives "a" and "b=c".
    return {str.substr(0, pos), str.substr(pos + separator.size())};
}



std::pair<std::int64_t, std::int64_t> find_widthwise(
    std::string str,
    std::string pattern)
{
    if (pattern.empty())
    {
        return {0, 0};
    }
    const auto offset = str.find(pattern);
    if (offset == std::string::npos)
    {
        return {-1, -1};
    }
    std::size_t pos = 0;
    std::size_t columns = 0;
    // With a three-byte character before "ab", a search for "b" gives offset 4 and 2 + 1 = 3
    // columns.
    while (pos < offset)
    {
        const auto extent = measure_char(static_cast<unsigned char>(str[pos]));
        pos += extent.bytes;
        columns += extent.columns;
    }
    return {static_cast<std::int64_t>(offset),
            static_cast<std::int64_t>(columns)};
}



std::size_t wrap_text(std::string& text, std::size_t width)
{
    const std::string rest = std::move(text);
    text.clear();
    std::size_t lines = 0;
    std::size_t start = 0;
    while (start < rest.size())
    {
        std::size_t pos = start;
        std::size_t columns = 0;
        // At least one character goes on each line, so that a width of 0
        // still ends; a character cut short by the end of the text takes
        // only the bytes that are there.
        do
        {
            const auto extent =
                measure_char(static_cast<unsigned char>(rest[pos]));
            pos += std::min(extent.bytes, rest.size() - pos);
            // The width is tested after the character is counted, so a wide one may overrun it:
            // with width 3, two wide characters make a line of 4 columns. A "\n" already in the
            // text counts as one column and does not start a new line count.
            columns += extent.columns;
        } while (columns < width && pos < rest.size());
        text.append(rest, start, pos - start);
        text += '\n';
        start = pos;
        ++lines;
    }
    return lines;
}

} // namespace strutil
