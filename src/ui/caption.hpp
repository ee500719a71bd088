#pragma once

// The caption bar at the top of the screen that tells what a full-screen
// menu asks for.
//
//     ui_draw_caption(i18n::s.get("core.main_menu.continue.which_save"));

#include <string>

namespace quarn
{

/// Draws the bar with the text into the selected buffer; `s(0)` keeps the
/// text.
void ui_draw_caption(const std::string& text);

} // namespace quarn
