#pragma once

// The screen update: composes the map view and the HUD into buffer 0 and
// presents it. Every caller that changed the world calls `update_screen`;
// one that draws on top of the frame itself sets `screenupdate` to -1 just
// before, and the frame is composed without being presented. The view
// follows the player (`update_scrolling_info`), and the view pass
// (`update_slight`) marks the cells in sight before the cells are drawn.

#include <string>

namespace quarn
{

/// The map's name as the HUD bar shows it, within `limit` half-width
/// columns (12 beside a floor label, else 16); a longer name is cut and
/// ends in an ellipsis.
std::string hud_place_name(const std::string& name, int limit);

void update_screen();
/// Repaints the HUD frame and the minimap, then updates the screen.
void update_entire_screen();
/// Draws the last computed view again without recomputing it.
void ui_render_from_screensync();
/// The text-adventure screen of mode 9.
void screen_txtadv();
void update_scrolling_info();
void update_slight();
/// The view pass again when the player stands elsewhere than at the last
/// one (a step, a swap, a teleport), without drawing: the others' acts
/// that follow are told as the player sees them from where it stands now.
void update_slight_where_the_player_stands();
void ui_render_non_hud();
/// The map without the HUD until a key is pressed, the message strip
/// covered; then the whole screen again.
void show_map_without_hud();
/// Animates the player's one-cell move by shifting the view in steps.
void ui_scroll_screen();

} // namespace quarn
