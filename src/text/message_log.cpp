/*
 * Stores coloured spans grouped into lines: appending extends the newest line, and a line break
 * opens the next.
 */
#include "text/message_log.hpp"

namespace quarn
{

MessageLog message_log;

void MessageLogLine::append(const std::string& text, const snail::Color& color)
{
    spans.push_back({text, color});
}

void MessageLog::append(const std::string& text, const snail::Color& color)
{
    if (_lines.empty())
    {
        _lines.emplace_back();
    }
    _lines.back().append(text, color);
}

void MessageLog::linebreak()
{
    _lines.emplace_back();
    // One line was added, so dropping one restores the limit.
    if (_lines.size() > max_lines)
    {
        _lines.pop_front();
    }
}

} // namespace quarn
