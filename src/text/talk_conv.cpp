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
