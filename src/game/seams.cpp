/*
 * Forwards text to `txt`; the overload without a colour passes none along.
 */
#include "game/seams.hpp"

#include "text/message.hpp"

namespace quarn::seams
{

void print_message(const std::string& text)
{
    txt(text);
}

void print_message(const std::string& text, ColorIndex color)
{
    txt(text, color);
}

} // namespace quarn::seams
