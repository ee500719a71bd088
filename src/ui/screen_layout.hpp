#pragma once

// The screen layout: where the map view, the HUD band, the message window
// and the prompts lie, in pixels and cells, computed once from the window
// size at start-up. The program-wide layout globals (inf_*, promptx,
// prompty, windowh) live with the other legacy globals in
// game/variables.hpp; the HUD's own positions are here.

namespace quarn
{

// HUD positions, read by the screen update, the HUD and the minimap.
extern int inf_clockarrowx, inf_clockarrowy, inf_barh, inf_bary, inf_radarx,
    inf_radary, inf_radarw, inf_hpx, inf_hpy, inf_mpx, inf_mpy;

// Rows kept between the followed cell and the view's top and bottom edges.
extern int scposy;

// Computes every layout value from `windoww`, `windowh` (capped here to
// 1200) and `inf_tiles`. Runs once, before anything is drawn.
void initialize_ui_constants();

} // namespace quarn
