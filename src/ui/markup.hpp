#pragma once

// Running text with light inline markup, drawn character by character so
// that each can carry its own colour and style, wrapped at any character
// (the Japanese closing marks never start a line). Tags are "<name>":
// emp1, emp2, title1, def, p, br, b, green, red, col; "^" draws the next
// byte as it is. A "<" without its ">" is logged under "text" and ends the
// text there.
//
//     auto [x, next_y] = gmes(i18n::s.get("core.help.page1"), 20, 40, 500, {30, 30, 30, 255}, true);

#include <string>
#include <utility>

#include "media/color.hpp"

namespace quarn
{

/// Draws `text` from (x, y), wrapping at x + width; returns {x, the y at
/// which the next block starts}.
std::pair<int, int> gmes(const std::string& text, int x, int y, int width, const snail::Color& color, bool shadow);

} // namespace quarn
