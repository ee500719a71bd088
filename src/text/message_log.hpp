#pragma once

// The history of the message window: every chunk the window draws, with its
// colour, in the same lines as on the screen. Kept in memory only, newest
// 1000 lines. The message window is its only writer; the message log menu
// reads it.

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "media/color.hpp"

namespace quarn
{

struct MessageLogSpan
{
    std::string text;
    snail::Color color;
};

struct MessageLogLine
{
    std::vector<MessageLogSpan> spans;

    void append(const std::string& text, const snail::Color& color);
};

class MessageLog
{
public:
    static constexpr std::size_t max_lines = 1000;

    /// Appends a span to the newest line, making the first line if needed.
    void append(const std::string& text, const snail::Color& color);

    /// Starts a new empty line, dropping the oldest past 1000.
    void linebreak();

    std::size_t size() const noexcept
    {
        return _lines.size();
    }

    /// Line i, 0 the oldest. Throws std::out_of_range past the end.
    const MessageLogLine& line(std::size_t i) const
    {
        return _lines.at(i);
    }

    void clear()
    {
        _lines.clear();
    }

private:
    std::deque<MessageLogLine> _lines;
};

extern MessageLog message_log;

} // namespace quarn
