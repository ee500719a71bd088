#include "text/message_log.hpp"

namespace quarn
{

MessageLog message_log;

void MessageLogLine::append(const std::string& text, const snail::Color& color)
{
    spans.push_back({text, color});
}

namespace
{

bool holds_letters(const MessageLogLine& line)
{
    for (const auto& span : line.spans)
    {
        if (span.text.find_first_not_of(' ') != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

} // namespace

void MessageLog::append(const std::string& text, const snail::Color& color)
{
    if (_lines.empty())
    {
        _lines.emplace_back();
    }
    auto& line = _lines.back();
    // A line of the log starts at its first letter. The blanks that open a
    // window line are the window's indent (a map's entry message begins
    // with two), and the log, read from its left edge, keeps no indent,
    // as it keeps no column that a turn's first message is indented by.
    if (!holds_letters(line))
    {
        const auto first = text.find_first_not_of(' ');
        line.append(first == std::string::npos ? std::string{} : text.substr(first), color);
        return;
    }
    line.append(text, color);
}

void MessageLog::linebreak()
{
    _lines.emplace_back();
    if (_lines.size() > max_lines)
    {
        _lines.pop_front();
    }
}

} // namespace quarn
