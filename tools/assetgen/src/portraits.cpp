// Portraits: graphic/face1.bmp, 80 x 112 cells, 16 a row, 8 rows. Each is a
// creature or person of the tile package, magnified on a painted backdrop
// inside a frame. Cell n lies at ((n % 16) * 80, (n / 16) * 112).
#include "generator.hpp"

#include <cmath>
#include <numeric>
#include <stdexcept>

namespace assetgen
{

void generate_portraits(Context& ctx)
{
    const int cols = 16, rows = 8;
    Image sheet(80 * cols, 112 * rows);
    // People first (the lower rows of the monster area are mostly folk).
    const auto& folk = ctx.tiles.blobs("player", {0, 1060, 1024, 660});
    // No stride is coprime with an empty pool: the search below would not end.
    if (folk.empty())
        throw std::runtime_error("portraits: the tile sheet \"player\" has no figures in its people area");
    // Step through the pool by a stride that shares no factor with its size,
    // so no figure comes back before every other one was used.
    std::size_t stride = 5;
    while (std::gcd(stride, folk.size()) != 1)
        ++stride;
    for (int n = 0; n < cols * rows; ++n)
    {
        Rect c{(n % cols) * 80, (n / cols) * 112, 80, 112};
        Image cell(80, 112);
        Image tone = hue_shift(Image(1, 1, rgb(120, 90, 70)), n * 29.0f, 0.7f);
        Rgba bg = tone.get(0, 0);
        vgradient(cell, {0, 0, 80, 112}, shade(bg, 1.3f), shade(bg, 0.45f));
        radial_glow(cell, 40, 40, 50, rgb(255, 250, 230, 90), 1.5f);
        const Image& spr = folk[(static_cast<std::size_t>(n) * stride + 1) % folk.size()];
        Rect b = opaque_bounds(spr);
        // A bust: the upper two thirds of the figure, magnified.
        Image upper = spr.crop({b.x, b.y, b.w, std::max(1, b.h * 3 / 4)});
        Image big = fit_sprite(upper, 76, 100, 4.0f, true, 0);
        cell.draw(big, 2, 10);
        for (int i = 0; i < 3; ++i)
            outline_rect(cell, {i, i, 80 - 2 * i, 112 - 2 * i}, i == 1 ? rgb(200, 170, 100) : rgb(70, 50, 30));
        for (auto& p : cell.pixels())
            p.a = 255; // portraits are opaque pictures
        sheet.paste(cell, c.x, c.y);
    }
    write_bmp(ctx, sheet, "graphic/face1.bmp");
}

} // namespace assetgen
