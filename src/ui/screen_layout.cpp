#include "ui/screen_layout.hpp"

#include <algorithm>

#include "legacy/globals.hpp"

namespace quarn
{

int inf_clockarrowx, inf_clockarrowy, inf_barh, inf_bary, inf_radarx,
    inf_radary, inf_radarw, inf_hpx, inf_hpy, inf_mpx, inf_mpy;
int scposy;

namespace
{

// Cells needed to cover `pixels`, the last one possibly cut.
int cells_covering(int pixels, int tile)
{
    return (pixels + tile - 1) / tile;
}

} // namespace

void initialize_ui_constants()
{
    // The clock's pivot is placed before the clock's own row is set (0).
    inf_clockarrowx = 62;
    inf_clockarrowy = inf_clocky + 48;
    inf_barh = 16;
    inf_msgh = 72;
    inf_verh = 88;
    inf_radarx = 1;
    inf_radarw = 136;
    inf_screenw = cells_covering(windoww, inf_tiles);
    windowh = std::min(windowh, 1200);
    inf_ver = windowh - inf_verh;
    inf_screenh = cells_covering(inf_ver, inf_tiles);
    // The top row is cut so that the last row ends exactly at the HUD band.
    inf_screeny =
        inf_ver % inf_tiles == 0 ? 0 : inf_ver % inf_tiles - inf_tiles;
    inf_bary = windowh - 16;
    inf_msgy = inf_ver;
    inf_clocky = 0;
    inf_radary = windowh - 86;
    scposy = inf_screenh / 2 - 1;
    inf_hpx = (windoww - 84) / 2 - 100;
    inf_hpy = windowh - 100;
    inf_mpx = (windoww - 84) / 2 + 40;
    inf_mpy = windowh - 100;
    inf_msgx = 136;
    inf_msgspace = 15;
    inf_maxmsglen = std::max(0, 2 * ((windoww - 164) / 14) - 1);
    inf_maxlog = (windowh - 188) / 15 + 3;
    inf_very = inf_ver;
    prompty = (windowh - 118) / 2 - 4;
    promptx = (windoww - 10) / 2 + 3;
}

} // namespace quarn
