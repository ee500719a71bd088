#pragma once

// Breaking a long text into lines for a box of fixed width: line feeds are
// put into the text in place. English text breaks at spaces, Japanese text
// between characters, with closing marks kept on the line they close and
// numbers and Latin words kept whole.
//
//     std::string text = description;
//     const int added = talk_conv(text, 60);

#include <string>

namespace quarn
{

/// By the rules of the current language (`jp`); the number of line feeds
/// added. `width` must be at least 1.
int talk_conv(std::string& text, int width);
int talk_conv_jp(std::string& text, int width);
int talk_conv_en(std::string& text, int width);

} // namespace quarn
