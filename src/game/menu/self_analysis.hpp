#pragma once

// The mirror's self-analysis screen. It reads the player's god blessing
// (game/god), the equipment bonuses that a refresh reports, and pages the
// result; nothing in the game changes.

#include <string>

namespace quarn
{

/// Puts the analysis text together in `buff(0)` and gives it: the god's
/// blessing section (only with a god), the equipment section written by the
/// refresh, and the closing traits header.
std::string self_analysis_text();

/// The screen: a pager over that text, 14 lines a page.
void screen_analyze_self();

} // namespace quarn
