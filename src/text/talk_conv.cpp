#include "text/talk_conv.hpp"

#include "game/state/variables.hpp"

namespace quarn
{

namespace
{

std::size_t char_length(unsigned char byte)
{
    if (byte < 0x80)
        return 1;
    if (byte >= 0xC2 && byte <= 0xDF)
        return 2;
    if (byte >= 0xE0 && byte <= 0xEF)
        return 3;
    if (byte >= 0xF0 && byte <= 0xF7)
        return 4;
    if (byte >= 0xF8 && byte <= 0xFB)
        return 5;
    if (byte >= 0xFC && byte <= 0xFD)
        return 6;
    return 1;
}

bool latin_letter_or_digit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Whether the byte at `i` belongs to a number or a Latin word: a letter or a
// digit, or a point or comma between two of them ("20.0s", "1,200").
bool in_latin_run(const std::string& s, std::size_t i)
{
    if (latin_letter_or_digit(s[i]))
        return true;
    return (s[i] == '.' || s[i] == ',') && i > 0 && i + 1 < s.size()
        && latin_letter_or_digit(s[i - 1]) && latin_letter_or_digit(s[i + 1]);
}

} // namespace



int talk_conv(std::string& text, int width)
{
    return jp ? talk_conv_jp(text, width) : talk_conv_en(text, width);
}

int talk_conv_jp(std::string& text, int width)
{
    static const char* const closing_marks[] = {"。", "、", "」", "』", "！", "？", "…", "♪"};
    // A width below 1 counts as 1.
    const auto limit = static_cast<std::size_t>((width < 1 ? 1 : width) * 3 / 2);
    std::string rest = std::move(text);
    std::string out;
    int count = 0;
    while (!rest.empty() && rest.size() >= limit)
    {
        std::size_t end = 0;
        while (end < rest.size())
        {
            end += char_length(static_cast<unsigned char>(rest[end]));
            if (end > limit)
                break;
        }
        if (end > rest.size())
            end = rest.size();
        // A number or a Latin word is not split between two lines ("金貨4"
        // over "40枚" reads as four coins): the line ends before it, unless
        // it takes the line from its start.
        if (end > 0 && end < rest.size() && in_latin_run(rest, end - 1) && in_latin_run(rest, end))
        {
            auto start = end - 1;
            while (start > 0 && in_latin_run(rest, start - 1))
                --start;
            if (start > 0)
                end = start;
        }
        if (end < rest.size())
        {
            for (const char* mark : closing_marks)
            {
                const std::string m{mark};
                if (rest.compare(end, m.size(), m) == 0)
                {
                    end += m.size();
                    break;
                }
            }
        }
        out += rest.substr(0, end);
        out += '\n';
        ++count;
        rest = end < rest.size() ? rest.substr(end) : std::string{};
    }
    out += rest;
    text = std::move(out);
    return count;
}

int talk_conv_en(std::string& text, int width)
{
    std::string rest = std::move(text);
    std::string out;
    int count = 0;
    if (rest.find(' ') == std::string::npos)
    {
        text = std::move(rest);
        return 0;
    }
    const auto limit = static_cast<std::size_t>(width < 1 ? 1 : width);
    for (;;)
    {
        std::size_t used = 0;
        bool placed = false;
        for (;;)
        {
            const auto space = rest.find(' ');
            if (space == std::string::npos)
            {
                out += rest;
                text = std::move(out);
                return count;
            }
            const auto word = space + 1;
            // A word too long for any line stands alone on its own line.
            if (used + word > limit && placed)
                break;
            out += rest.substr(0, word);
            rest.erase(0, word);
            used += word;
            placed = true;
        }
        out.back() = '\n';
        ++count;
    }
}

} // namespace quarn
