// Interface sheets and pictures of the asset records: every "file" line of
// the data file is one picture of the graphic folder, every "asset" line a
// named rectangle in it with the style that draws it.
#include "generator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>

namespace assetgen
{

namespace
{

constexpr float kPi = 3.14159265f;

const Rgba kGold = rgb(196, 160, 90), kDark = rgb(38, 30, 26), kParch = rgb(232, 216, 180);

// How much a sheet of paper darkens toward its edges, at (x, y) of it.
float edge_shadow(Rect r, int x, int y)
{
    const float edge = std::min({x, y, r.w - 1 - x, r.h - 1 - y}) / 18.0f;
    return 0.15f * std::max(0.0f, 1.0f - edge);
}

void parchment(Image& img, Rect r, Rgba base, std::uint32_t seed)
{
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
        {
            float n = fractal_noise((r.x + x) / 40.0f, (r.y + y) / 40.0f, seed, 4);
            img.set(r.x + x, r.y + y, shade(base, 0.86f + 0.2f * n - edge_shadow(r, x, y)));
        }
}

// A paper whose grain repeats every 8 pixels: a picture that is drawn in
// 8-pixel strips taken at any source places shows no seams.
void tiled_paper(Image& img, Rect r, Rgba base, std::uint32_t seed)
{
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
        {
            const float grain = value_noise(static_cast<float>(x % 8), static_cast<float>(y % 8), seed) - 0.5f;
            img.set(r.x + x, r.y + y, shade(base, 0.95f + 0.03f * grain - edge_shadow(r, x, y)));
        }
}

void framed(Image& img, Rect r, Rgba body, Rgba edge, int border, std::uint32_t seed,
            void (*paper)(Image&, Rect, Rgba, std::uint32_t) = parchment)
{
    paper(img, r, body, seed);
    for (int i = 0; i < border; ++i)
    {
        float t = static_cast<float>(i) / std::max(1, border - 1);
        outline_rect(img, {r.x + i, r.y + i, r.w - 2 * i, r.h - 2 * i}, mix(shade(edge, 0.5f), edge, 1 - std::fabs(t - 0.5f) * 2));
    }
    outline_rect(img, {r.x + border, r.y + border, r.w - 2 * border, r.h - 2 * border}, shade(edge, 0.45f));
}

void landscape(Image& img, Rect r, Rgba sky_top, Rgba sky_bottom, Rgba hills, std::uint32_t seed, bool stars)
{
    vgradient(img, r, sky_top, sky_bottom);
    Random rnd(seed);
    if (stars)
        for (int i = 0; i < r.w * r.h / 900; ++i)
            img.blend(r.x + rnd.range(r.w), r.y + rnd.range(r.h * 2 / 3), rgb(255, 255, 240, 120 + rnd.range(135)));
    for (int layer = 0; layer < 3; ++layer)
    {
        float base = r.h * (0.55f + 0.13f * layer);
        Rgba c = shade(hills, 0.55f + 0.25f * layer);
        for (int x = 0; x < r.w; ++x)
        {
            float hgt = base - r.h * 0.18f * fractal_noise(x / (90.0f - 20 * layer), layer * 7.0f, seed + layer, 4);
            for (int y = static_cast<int>(hgt); y < r.h; ++y)
                img.set(r.x + x, r.y + y, shade(c, 1.0f - 0.25f * (y - hgt) / r.h));
        }
    }
}

// The picture of an event window: its subject drawn on a plain warm ground
// with a dark rim, no sky, no daylight and no place, so that the same
// picture fits an event in a cave at midnight and in a town at noon.
void event_subject(Image& img, Rect r, const std::string& motif, std::uint32_t seed)
{
    const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.52f, u = std::min(r.w, r.h) / 10.0f;
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
        {
            const float dx = (x - r.w * 0.5f) / (r.w * 0.5f), dy = (y - r.h * 0.5f) / (r.h * 0.5f);
            const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            const float n = fractal_noise(x / 30.0f, y / 30.0f, seed, 4);
            img.set(r.x + x, r.y + y, shade(rgb(178, 156, 120), 1.05f - 0.55f * d * d + 0.12f * (n - 0.5f)));
        }
    const Rgba gold = rgb(236, 196, 80), dark = rgb(40, 30, 44), cloth = rgb(150, 104, 60);
    const auto star = [&](float x, float y, float outer, Rgba c) {
        std::vector<std::pair<float, float>> pts;
        for (int i = 0; i < 10; ++i)
        {
            const float a = -1.5708f + i * 0.6283f, rad = i % 2 == 0 ? outer : outer * 0.42f;
            pts.push_back({x + rad * std::cos(a), y + rad * std::sin(a)});
        }
        fill_polygon(img, pts, c);
    };
    if (motif == "coins")
    {
        for (int i = 0; i < 5; ++i)
        {
            const float x = cx - 2.2f * u + i * 1.1f * u, y = cy + 1.2f * u - (i % 2) * 0.7f * u;
            fill_circle(img, x, y, 1.1f * u, shade(gold, 0.7f));
            fill_circle(img, x - 0.1f * u, y - 0.1f * u, 0.95f * u, gold);
            ring(img, x, y, 0.6f * u, 0.15f * u, shade(gold, 0.8f));
        }
        star(cx + 1.6f * u, cy - 1.6f * u, 0.9f * u, rgb(255, 250, 220));
        radial_glow(img, cx, cy, 4 * u, rgb(255, 230, 150, 90));
    }
    else if (motif == "bundles")
    {
        const Rect crate{static_cast<int>(cx + 0.2f * u), static_cast<int>(cy - 1.0f * u), static_cast<int>(3.2f * u), static_cast<int>(2.6f * u)};
        fill_rect(img, crate, shade(cloth, 0.8f));
        outline_rect(img, crate, shade(cloth, 0.45f), 2);
        line(img, crate.x, crate.y, crate.x + crate.w, crate.y + crate.h, 0.2f * u, shade(cloth, 0.5f));
        for (int i = 0; i < 2; ++i)
        {
            const float x = cx - 2.4f * u + i * 1.7f * u, y = cy + 0.6f * u;
            fill_circle(img, x, y, 1.4f * u, shade(rgb(190, 160, 110), 0.95f - 0.12f * i));
            line(img, x - 0.45f * u, y - 1.25f * u, x + 0.45f * u, y - 1.25f * u, 0.3f * u, shade(cloth, 0.5f));
        }
    }
    else if (motif == "star")
    {
        radial_glow(img, cx, cy, 4.5f * u, rgb(255, 240, 180, 120));
        star(cx, cy, 2.4f * u, gold);
        star(cx, cy, 1.3f * u, rgb(255, 248, 210));
    }
    else if (motif == "swirl")
    {
        for (int i = 0; i < 6; ++i)
            ring(img, cx + (i % 2) * 0.3f * u, cy - (i % 3) * 0.2f * u, (0.6f + 0.55f * i) * u, 0.28f * u, shade(rgb(110, 70, 140), 1.0f - 0.1f * i));
        fill_circle(img, cx, cy, 0.5f * u, dark);
    }
    else if (motif == "book")
    {
        fill_polygon(img, {{cx - 3 * u, cy - 1.4f * u}, {cx, cy - 1.0f * u}, {cx, cy + 1.8f * u}, {cx - 3 * u, cy + 1.4f * u}}, rgb(236, 226, 200));
        fill_polygon(img, {{cx + 3 * u, cy - 1.4f * u}, {cx, cy - 1.0f * u}, {cx, cy + 1.8f * u}, {cx + 3 * u, cy + 1.4f * u}}, rgb(226, 214, 186));
        for (int i = 0; i < 4; ++i)
        {
            line(img, cx - 2.6f * u, cy - 0.6f * u + i * 0.55f * u, cx - 0.4f * u, cy - 0.4f * u + i * 0.55f * u, 0.12f * u, rgb(110, 96, 80));
            line(img, cx + 0.4f * u, cy - 0.4f * u + i * 0.55f * u, cx + 2.6f * u, cy - 0.6f * u + i * 0.55f * u, 0.12f * u, rgb(110, 96, 80));
        }
    }
    else if (motif == "bones")
    {
        line(img, cx - 2 * u, cy + 1.8f * u, cx + 2 * u, cy + 0.6f * u, 0.45f * u, rgb(226, 220, 200));
        line(img, cx - 2 * u, cy + 0.6f * u, cx + 2 * u, cy + 1.8f * u, 0.45f * u, rgb(226, 220, 200));
        fill_circle(img, cx, cy - 0.6f * u, 1.5f * u, rgb(232, 226, 206));
        fill_circle(img, cx - 0.55f * u, cy - 0.7f * u, 0.38f * u, dark);
        fill_circle(img, cx + 0.55f * u, cy - 0.7f * u, 0.38f * u, dark);
    }
    else if (motif == "shadow")
    {
        fill_polygon(img, {{cx - 1.8f * u, cy + 2.6f * u}, {cx, cy - 0.6f * u}, {cx + 1.8f * u, cy + 2.6f * u}}, shade(dark, 1.2f));
        fill_circle(img, cx, cy - 1.0f * u, 1.0f * u, shade(dark, 1.2f));
        fill_circle(img, cx - 0.35f * u, cy - 1.0f * u, 0.15f * u, rgb(230, 210, 120));
        fill_circle(img, cx + 0.35f * u, cy - 1.0f * u, 0.15f * u, rgb(230, 210, 120));
    }
    else if (motif == "bowl")
    {
        for (int i = 0; i < 3; ++i)
            line(img, cx - 1 * u + i * u, cy - 2.2f * u, cx - 0.8f * u + i * u, cy - 0.6f * u, 0.18f * u, rgb(240, 236, 226, 160));
        fill_polygon(img, {{cx - 2.6f * u, cy}, {cx + 2.6f * u, cy}, {cx + 1.6f * u, cy + 1.8f * u}, {cx - 1.6f * u, cy + 1.8f * u}}, rgb(150, 90, 50));
        fill_rect(img, {static_cast<int>(cx - 2.6f * u), static_cast<int>(cy - 0.25f * u), static_cast<int>(5.2f * u), static_cast<int>(0.5f * u)}, rgb(200, 150, 80));
    }
    else if (motif == "sparkle")
    {
        for (int i = 0; i < 4; ++i)
            ring(img, cx, cy, (1.0f + 0.8f * i) * u, 0.2f * u, rgb(120, 170, 230, 200 - 40 * i));
        star(cx, cy, 1.0f * u, rgb(220, 240, 255));
    }
    else if (motif == "gift")
    {
        const Rect box{static_cast<int>(cx - 2 * u), static_cast<int>(cy - 1.2f * u), static_cast<int>(4 * u), static_cast<int>(3 * u)};
        fill_rect(img, box, rgb(170, 50, 60));
        fill_rect(img, {static_cast<int>(cx - 0.3f * u), box.y, static_cast<int>(0.6f * u), box.h}, gold);
        fill_rect(img, {box.x, static_cast<int>(cy + 0.0f * u), box.w, static_cast<int>(0.6f * u)}, gold);
        ring(img, cx - 0.6f * u, box.y - 0.4f * u, 0.5f * u, 0.2f * u, gold);
        ring(img, cx + 0.6f * u, box.y - 0.4f * u, 0.5f * u, 0.2f * u, gold);
    }
    else if (motif == "paw")
    {
        fill_circle(img, cx, cy + 0.8f * u, 1.3f * u, rgb(110, 80, 60));
        for (int i = 0; i < 4; ++i)
            fill_circle(img, cx - 1.5f * u + i * u, cy - 0.9f * u - (i == 1 || i == 2 ? 0.5f * u : 0.0f), 0.5f * u, rgb(110, 80, 60));
    }
    else if (motif == "rings")
    {
        ring(img, cx - 0.8f * u, cy, 1.4f * u, 0.4f * u, gold);
        ring(img, cx + 0.8f * u, cy, 1.4f * u, 0.4f * u, shade(gold, 0.85f));
    }
    outline_rect(img, r, shade(rgb(120, 96, 64), 0.6f), 2);
}

void glyph_icon(Image& img, Rect r, int k, Rgba c)
{
    // An emblem on a dark round plate: a cheap, readable icon family.
    float cx = r.x + r.w / 2.0f, cy = r.y + r.h / 2.0f, rad = std::min(r.w, r.h) / 2.0f - 1;
    fill_circle(img, cx, cy, rad, shade(c, 0.35f));
    ring(img, cx, cy, rad - 1, 1.5f, shade(c, 0.9f));
    int kind = k % 6, n = 3 + (k / 6) % 5;
    Rgba fg = mix(c, rgb(255, 255, 255), 0.35f);
    switch (kind)
    {
    case 0:
        for (int i = 0; i < n; ++i)
        {
            float a = i * 2 * kPi / n - kPi / 2;
            line(img, cx, cy, cx + std::cos(a) * rad * 0.7f, cy + std::sin(a) * rad * 0.7f, 2, fg);
        }
        break;
    case 1: fill_circle(img, cx, cy, rad * 0.45f, fg); break;
    case 2:
    {
        std::vector<std::pair<float, float>> p;
        for (int i = 0; i < n; ++i)
        {
            float a = i * 2 * kPi / n - kPi / 2;
            p.emplace_back(cx + std::cos(a) * rad * 0.6f, cy + std::sin(a) * rad * 0.6f);
        }
        fill_polygon(img, p, fg);
        break;
    }
    case 3: ring(img, cx, cy, rad * 0.45f, 2.5f, fg); break;
    case 4:
        line(img, cx - rad * 0.5f, cy, cx + rad * 0.5f, cy, 2.5f, fg);
        line(img, cx, cy - rad * 0.5f, cx, cy + rad * 0.5f, 2.5f, fg);
        break;
    default:
        fill_polygon(img, {{cx, cy - rad * 0.6f}, {cx + rad * 0.5f, cy + rad * 0.5f}, {cx - rad * 0.5f, cy + rad * 0.5f}}, fg);
        break;
    }
}

Rgba palette(int k)
{
    static const Rgba p[] = {rgb(220, 80, 60),  rgb(80, 160, 230), rgb(90, 200, 110), rgb(230, 200, 80),
                             rgb(180, 100, 220), rgb(90, 210, 210), rgb(230, 140, 60), rgb(200, 200, 200)};
    return p[k % 8];
}

void draw_style(Context& ctx, Image& img, const std::string& style, Rect r, int cx, int cy, const Options& o, std::uint32_t seed)
{
    Rgba color = opt_color(o, "color", kGold);
    int frames_x = std::max(1, cx), frames_y = std::max(1, cy);
    if (style == "scratch")
        return; // an area the game copies screen pixels into
    if (style == "window")
    {
        // The game builds a window of any size from 8-pixel strips of this
        // picture, taken at source places that do not follow the screen's:
        // a cloudy paper showed its strips as blocks of another shade.
        framed(img, r, kParch, rgb(120, 86, 48), 6, seed, tiled_paper);
        return;
    }
    if (style == "scroll")
    {
        parchment(img, r, rgb(226, 206, 160), seed);
        for (int side = 0; side < 2; ++side)
        {
            Rect roll{side ? r.x + r.w - 20 : r.x, r.y, 20, r.h};
            hgradient(img, {roll.x, roll.y, 10, roll.h}, rgb(150, 110, 60), rgb(220, 190, 130));
            hgradient(img, {roll.x + 10, roll.y, 10, roll.h}, rgb(220, 190, 130), rgb(140, 100, 55));
        }
        return;
    }
    if (style == "frames")
    {
        // Frame styles side by side, each 48 x 48 of 3 x 3 pieces of 16.
        for (int f = 0; f < frames_x; ++f)
        {
            Rect c{r.x + f * r.w, r.y, r.w, r.h};
            Rgba body = shade(palette(f + 3), 0.35f), edge = mix(palette(f), kGold, 0.5f);
            fill_rect(img, c, body);
            grain(img, c, 10, seed + f);
            bevel_rect(img, c, edge, shade(edge, 0.4f), 3);
            outline_rect(img, {c.x + 4, c.y + 4, c.w - 8, c.h - 8}, shade(edge, 0.7f));
            // Only the rim is drawn: the window's own fill shows through the
            // middle, also between the top and bottom pieces of a window
            // lower than two pieces and a half.
            fill_rect(img, {c.x + 5, c.y + 5, c.w - 10, c.h - 10}, Rgba{});
        }
        return;
    }
    if (style == "panel")
    {
        fill_rect(img, r, rgb(30, 32, 44));
        vgradient(img, r, rgb(60, 64, 86, 255), rgb(24, 26, 36, 255));
        bevel_rect(img, r, rgb(150, 150, 180), rgb(10, 10, 16), 2);
        return;
    }
    if (style == "open_book")
    {
        // A leather cover with two pages on it and the fold between them.
        // The pages reach 8 pixels from the foot, under the page numbers
        // the readers write 375 pixels down.
        fill_rect(img, r, rgb(70, 40, 28));
        bevel_rect(img, r, rgb(130, 84, 56), rgb(30, 16, 10), 3);
        const int half = r.w / 2;
        const Rect left{r.x + 14, r.y + 12, half - 18, r.h - 20};
        const Rect right{r.x + half + 4, r.y + 12, half - 18, r.h - 20};
        parchment(img, left, kParch, seed);
        parchment(img, right, kParch, seed + 1);
        for (int y = r.y + 12; y < r.y + r.h - 8; ++y)
            for (int dx = -8; dx <= 8; ++dx)
            {
                const float v = 0.55f + 0.45f * std::min(1.0f, std::abs(dx) / 8.0f);
                img.set(r.x + half + dx - 2, y, shade(kParch, v));
            }
        return;
    }
    if (style == "parchment")
    {
        framed(img, r, kParch, rgb(130, 96, 56), 4, seed);
        return;
    }
    if (style == "bar")
    {
        // A gauge, drawn from its right end: full colour on the right.
        vgradient(img, r, mix(color, rgb(255, 255, 255), 0.45f), shade(color, 0.6f));
        fill_rect_blend(img, {r.x, r.y, r.w, std::max(1, r.h / 3)}, rgb(255, 255, 255, 60));
        return;
    }
    if (style == "barframe")
    {
        rounded_rect(img, r, 3, rgb(20, 20, 24));
        rounded_rect(img, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, 3, rgb(70, 62, 50));
        fill_rect(img, {r.x + 16, r.y + 4, r.w - 20, r.h - 8}, rgb(12, 12, 14));
        fill_circle(img, r.x + 8, r.y + r.h / 2.0f, r.h / 2.0f - 2, color);
        return;
    }
    if (style == "strip")
    {
        // A row (and column) of icon frames. `plate=N` draws each emblem on
        // a plate N pixels across at the top of its frame, centred across
        // it: an icon beside a line of text, whose frame reaches below it.
        const int plate = opt_int(o, "plate", 0);
        for (int j = 0; j < frames_y; ++j)
            for (int i = 0; i < frames_x; ++i)
            {
                int k = j * frames_x + i + opt_int(o, "base", 0);
                Rect cell{r.x + i * r.w + 1, r.y + j * r.h + 1, r.w - 2, r.h - 2};
                if (plate > 0)
                    cell = {r.x + i * r.w + (r.w - plate) / 2, r.y + j * r.h, plate, plate};
                glyph_icon(img, cell, k, opt_str(o, "mono", "") == "1" ? color : palette(k));
            }
        return;
    }
    if (style == "sprites")
    {
        // Frames made from sprites of the tile package.
        Rect region{opt_int(o, "rx", 0), opt_int(o, "ry", 0), opt_int(o, "rw", 1024), opt_int(o, "rh", 32)};
        const auto& pool = ctx.tiles.blobs(opt_str(o, "sheet", "main"), region);
        int skip = opt_int(o, "skip", 0);
        for (int j = 0; j < frames_y; ++j)
            for (int i = 0; i < frames_x; ++i)
            {
                int k = skip + j * frames_x + i;
                const Image& spr = pool[static_cast<std::size_t>(k) % pool.size()];
                img.draw(fit_sprite(k >= static_cast<int>(pool.size()) ? hue_shift(spr, 60.0f * (k / pool.size())) : spr, r.w, r.h, 4.0f, false), r.x + i * r.w, r.y + j * r.h);
            }
        return;
    }
    if (style == "glow")
    {
        for (int j = 0; j < frames_y; ++j)
            for (int i = 0; i < frames_x; ++i)
            {
                // Lights are added to the screen: brightness on black.
                Rect c{r.x + i * r.w, r.y + j * r.h, r.w, r.h};
                float rad = std::min(c.w, c.h) / 2.0f, fall = 1.4f + 0.2f * i;
                Rgba col = mix(color, rgb(255, 255, 255), 0.1f * i);
                for (int y = 0; y < c.h; ++y)
                    for (int x = 0; x < c.w; ++x)
                    {
                        float d = std::hypot(x + 0.5f - c.w / 2.0f, y + 0.5f - c.h / 2.0f) / rad;
                        if (d < 1)
                            img.set(c.x + x, c.y + y, shade(col, std::pow(1 - d, fall)));
                    }
            }
        return;
    }
    if (style == "ellipse_shadow")
    {
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x)
            {
                float dx = (x + 0.5f - r.w / 2.0f) / (r.w / 2.0f), dy = (y + 0.5f - r.h / 2.0f) / (r.h / 2.0f);
                float d = dx * dx + dy * dy;
                if (d < 1)
                    img.set(r.x + x, r.y + y, rgb(8, 8, 8, 255));
            }
        return;
    }
    if (style == "plate")
    {
        rounded_rect(img, r, std::min(r.h, r.w) / 3.0f, shade(color, 0.45f));
        rounded_rect(img, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, std::min(r.h, r.w) / 3.0f, shade(color, 0.8f));
        vgradient(img, {r.x + 2, r.y + 2, r.w - 4, (r.h - 4) / 2}, rgb(255, 255, 255, 70), rgb(255, 255, 255, 0));
        return;
    }
    if (style == "more_label" || style == "input_label")
    {
        // A plate with a word in a 5 x 7 pixel lettering drawn several
        // pixels a dot: "more" with a small downward arrow for the message
        // window, "Input" over the number and text prompts. The
        // game draws the picture alone, in every language.
        rounded_rect(img, r, std::min(r.h, r.w) / 3.0f, shade(color, 0.45f));
        rounded_rect(img, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, std::min(r.h, r.w) / 3.0f, shade(color, 0.8f));
        vgradient(img, {r.x + 2, r.y + 2, r.w - 4, (r.h - 4) / 2}, rgb(255, 255, 255, 70), rgb(255, 255, 255, 0));
        using Glyph = std::array<const char*, 7>;
        static const std::map<char, Glyph> glyphs = {
            {'m', {".....", ".....", "ww.w.", "w.w.w", "w.w.w", "w.w.w", "w.w.w"}},
            {'o', {".....", ".....", ".www.", "w...w", "w...w", "w...w", ".www."}},
            {'r', {".....", ".....", "w.ww.", "ww..w", "w....", "w....", "w...."}},
            {'e', {".....", ".....", ".www.", "w...w", "wwwww", "w....", ".www."}},
            {'I', {".www.", "..w..", "..w..", "..w..", "..w..", "..w..", ".www."}},
            {'i', {"..w..", ".....", ".ww..", "..w..", "..w..", "..w..", ".www."}},
            {'n', {".....", ".....", "w.ww.", "ww..w", "w...w", "w...w", "w...w"}},
            {'p', {".....", ".....", "wwww.", "w...w", "wwww.", "w....", "w...."}},
            {'u', {".....", ".....", "w...w", "w...w", "w...w", "w..ww", ".ww.w"}},
            {'t', {"..w..", "..w..", "wwwww", "..w..", "..w..", "..w.w", "...w."}},
        };
        const bool with_arrow = style == "more_label";
        const std::string word = with_arrow ? "more" : "Input";
        const int letters = static_cast<int>(word.size());
        const int dot = std::max(1, (r.h - 6) / 7);
        const int word_w = letters * 5 * dot + (letters - 1) * dot;
        const int arrow_w = with_arrow ? 4 * dot : 0;
        const int x0 = r.x + (r.w - word_w - arrow_w - (with_arrow ? 2 * dot : 0)) / 2;
        const int y0 = r.y + (r.h - 7 * dot) / 2;
        const Rgba ink = rgb(250, 246, 232), rim = shade(color, 0.3f);
        auto letter_dots = [&](const Rgba& c, int ox, int oy) {
            for (int l = 0; l < letters; ++l)
            {
                const Glyph& g = glyphs.at(word[static_cast<std::size_t>(l)]);
                for (int row = 0; row < 7; ++row)
                    for (int col = 0; col < 5; ++col)
                        if (g[static_cast<std::size_t>(row)][col] == 'w')
                            fill_rect(img, {x0 + ox + (l * 6 + col) * dot, y0 + oy + row * dot, dot, dot}, c);
            }
        };
        letter_dots(rim, 1, 1);
        letter_dots(ink, 0, 0);
        if (with_arrow)
        {
            const float ax = static_cast<float>(x0 + word_w + 2 * dot);
            const float ay = static_cast<float>(y0 + 3 * dot);
            fill_polygon(img, {{ax, ay}, {ax + arrow_w, ay}, {ax + arrow_w / 2.0f, ay + 3.0f * dot}}, ink);
        }
        return;
    }
    if (style == "scene_plate")
    {
        // The backdrop of a line of a story scene, blended faintly and
        // stretched to the line: a dark plate with rounded ends.
        rounded_rect(img, r, r.h / 2.0f, color);
        return;
    }
    if (style == "caption")
    {
        vgradient(img, r, rgb(120, 96, 60), rgb(60, 44, 30));
        fill_rect(img, {r.x, r.y, r.w, 3}, rgb(210, 180, 120));
        grain(img, r, 8, seed);
        return;
    }
    if (style == "arrow")
    {
        const auto dir = opt_str(o, "dir", "right");
        bool left = dir == "left";
        float x0 = r.x + 3, x1 = r.x + r.w - 3, ym = r.y + r.h / 2.0f;
        if (dir == "up")
        {
            // Points up, as a picture that the game turns about its middle
            // by a compass angle (0 up, 90 right) must.
            const float xm = r.x + r.w / 2.0f, y0 = r.y + 3, y1 = r.y + r.h - 3;
            fill_polygon(img, {{xm, y0}, {static_cast<float>(r.x + r.w - 2), y1}, {static_cast<float>(r.x + 2), y1}}, color);
        }
        else if (left)
            fill_polygon(img, {{x1, static_cast<float>(r.y + 2)}, {x0, ym}, {x1, static_cast<float>(r.y + r.h - 2)}}, color);
        else
            fill_polygon(img, {{x0, static_cast<float>(r.y + 2)}, {x1, ym}, {x0, static_cast<float>(r.y + r.h - 2)}}, color);
        return;
    }
    if (style == "medallion")
    {
        // A card player's plate: a rim of the side's colour, a jewel at the
        // top and a plain dark middle, where the match writes the turn.
        const Rgba jewel = opt_color(o, "jewel", rgb(200, 40, 60));
        rounded_rect(img, r, 12.0f, shade(jewel, 0.45f));
        rounded_rect(img, {r.x + 4, r.y + 4, r.w - 8, r.h - 8}, 9.0f, rgb(28, 30, 40));
        fill_circle(img, r.x + r.w / 2.0f, r.y + 11.0f, 5.0f, jewel);
        return;
    }
    if (style == "pip")
    {
        // One step of a gauge that the game draws again and again 4 pixels
        // to the right: a bar 3 pixels wide at the left edge, so that the
        // steps stand side by side with a gap between them.
        const int h = std::max(4, r.h / 2);
        const int top = r.y + (r.h - h) / 2;
        fill_rect(img, {r.x, top, 3, h}, shade(color, 0.55f));
        fill_rect(img, {r.x + 1, top + 1, 1, h - 2}, color);
        return;
    }
    if (style == "dot")
    {
        fill_circle(img, r.x + r.w / 2.0f, r.y + r.h / 2.0f, std::min(r.w, r.h) / 2.0f, color);
        return;
    }
    if (style == "clock")
    {
        // The dial's centre and radius: the middle of the picture unless
        // cx, cy (from the picture's corner) and rad say otherwise.
        float c0 = r.x + opt_int(o, "cx", r.w / 2), c1 = r.y + opt_int(o, "cy", r.h / 2);
        float rad = opt_int(o, "rad", std::min(r.w, r.h) / 2 - 2);
        fill_circle(img, c0, c1, rad, rgb(90, 70, 40));
        fill_circle(img, c0, c1, rad - 3, rgb(236, 226, 200));
        for (int i = 0; i < 12; ++i)
        {
            float a = i * kPi / 6;
            line(img, c0 + std::cos(a) * (rad - 5), c1 + std::sin(a) * (rad - 5), c0 + std::cos(a) * (rad - 10), c1 + std::sin(a) * (rad - 10), 2, rgb(60, 50, 40));
        }
        return;
    }
    if (style == "hand")
    {
        // A hand turned about the picture's centre: it fills the upper half
        // only, from the tip down to the pivot.
        const float pivot = r.y + r.h / 2.0f;
        fill_polygon(img, {{r.x + r.w / 2.0f, static_cast<float>(r.y)}, {static_cast<float>(r.x + r.w), pivot}, {static_cast<float>(r.x), pivot}}, color);
        return;
    }
    if (style == "hourglass")
    {
        float x0 = r.x + 3, x1 = r.x + r.w - 3, y0 = r.y + 2, y1 = r.y + r.h - 2, ym = r.y + r.h / 2.0f, xm = r.x + r.w / 2.0f;
        fill_polygon(img, {{x0, y0}, {x1, y0}, {xm + 1, ym}, {x1, y1}, {x0, y1}, {xm - 1, ym}}, rgb(200, 220, 240, 220));
        fill_polygon(img, {{x0 + 3, y1 - 1}, {x1 - 3, y1 - 1}, {xm, ym + 3}}, rgb(230, 190, 90));
        fill_rect(img, {r.x + 1, r.y, r.w - 2, 2}, rgb(120, 80, 40));
        fill_rect(img, {r.x + 1, r.y + r.h - 2, r.w - 2, 2}, rgb(120, 80, 40));
        return;
    }
    if (style == "cloud")
    {
        Random rnd(seed);
        for (int i = 0; i < 14; ++i)
            radial_glow(img, r.x + rnd.between(r.w * 0.2f, r.w * 0.8f), r.y + rnd.between(r.h * 0.35f, r.h * 0.65f), rnd.between(r.h * 0.25f, r.h * 0.5f), rgb(250, 250, 255, 150), 1.2f);
        harden_alpha(img, 70);
        return;
    }
    if (style == "particles")
    {
        // Weather frames: columns 0, 1 snow; 2, 3 ether wind; rows vary.
        for (int j = 0; j < frames_y; ++j)
            for (int i = 0; i < frames_x; ++i)
            {
                Rect c{r.x + i * r.w, r.y + j * r.h, r.w, r.h};
                Rgba col = i < 2 ? rgb(250, 250, 255) : rgb(160, 255, 200);
                fill_circle(img, c.x + c.w / 2.0f, c.y + c.h / 2.0f, 1.0f + (j % 3) * 0.7f + (i % 2) * 0.5f, col);
            }
        return;
    }
    // Darkness drawn with an ordered dither: the pieces read as a soft
    // shade once the map view draws them half transparent.
    auto dark_dots = [&](Rect c, auto darkness) {
        static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                if (darkness(x + 0.5f, y + 0.5f) * 16.0f > bayer[y % 4][x % 4] + 0.5f)
                    img.set(c.x + x, c.y + y, rgb(6, 6, 10, 255));
    };
    auto fade = [](float distance, float band) { return std::clamp(1.0f - distance / band, 0.0f, 1.0f); };
    if (style == "mef_marks")
    {
        // The marks the map draws over cells, by frame: 0-3 ripples on
        // water (the wader's, growing), 4 a pair of footprints on the world
        // map, 5 and 6 footprints in snow, 7-9 and 10-13 the splashes of a
        // fishing line. The footprints are drawn turned towards the step
        // and fade as their turns run out.
        auto oval = [&](float cx, float cy, float rx, float ry, Rgba c) {
            for (int y = static_cast<int>(cy - ry); y <= static_cast<int>(cy + ry); ++y)
                for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx); ++x)
                {
                    const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
                    if (dx * dx + dy * dy <= 1.0f)
                        img.set(x, y, c);
                }
        };
        for (int f = 0; f < frames_x; ++f)
        {
            const float cx = r.x + f * r.w + r.w / 2.0f, cy = r.y + r.h / 2.0f;
            if (f <= 3)
            {
                ring(img, cx, cy, 5.0f + 4.0f * f, 1.5f, rgb(200, 230, 255, 200));
            }
            else if (f <= 6)
            {
                const Rgba ink = f == 4 ? rgb(70, 52, 34) : rgb(150, 165, 190);
                const float shift = f == 6 ? 3.0f : 0.0f;
                for (const float side : {-1.0f, 1.0f})
                {
                    const float px = cx + side * 5.0f + shift, py = cy + (side < 0 ? -5.0f : 5.0f);
                    oval(px, py, 2.5f, 5.0f, ink);
                    oval(px, py - 7.0f, 1.8f, 1.8f, ink);
                }
            }
            else
            {
                const int step = f <= 9 ? f - 7 : f - 10;
                ring(img, cx, cy, 4.0f + 3.0f * step, 1.2f, rgb(220, 240, 255, 220));
                for (int k = 0; k < 6; ++k)
                {
                    const float a = kPi / 3.0f * k + 0.3f * step;
                    fill_circle(img, cx + std::cos(a) * (8.0f + 3.0f * step), cy + std::sin(a) * (8.0f + 3.0f * step),
                                1.2f, rgb(235, 245, 255));
                }
            }
        }
        return;
    }
    if (style == "shade_frame")
    {
        // The soft edges of the cells in view beside dark cells: the grid
        // is one picture whose outer band is dark, cut into pieces, so a
        // piece of its top row darkens the top of a cell, of its left
        // column the left and so on ("band" pixels wide). With "corners",
        // the two columns right of a six-column frame hold the four corner
        // dots: (6, 0) lower right, (7, 0) lower left, (6, 1) upper right,
        // (7, 1) upper left.
        // With "frame=N" the frame takes the top-left N x N pieces, and
        // "ring_x", "ring_y" name one more piece dark on all four sides.
        const int corners = opt_int(o, "corners", 0);
        const int fx = opt_int(o, "frame", corners ? frames_x - 2 : frames_x);
        const int fy = opt_int(o, "frame", frames_y);
        const float band = static_cast<float>(opt_int(o, "band", r.w));
        auto ring = [&](Rect c) {
            const float fw = static_cast<float>(c.w), fh = static_cast<float>(c.h);
            dark_dots(c, [&](float x, float y) {
                return std::max({fade(x, band), fade(fw - x, band), fade(y, band), fade(fh - y, band)});
            });
        };
        ring({r.x, r.y, fx * r.w, fy * r.h});
        if (const int rx = opt_int(o, "ring_x", -1); rx >= 0)
            ring({r.x + rx * r.w, r.y + opt_int(o, "ring_y", 0) * r.h, r.w, r.h});
        if (corners)
        {
            const std::array<std::array<int, 4>, 4> dots = {{{6, 0, 1, 1}, {7, 0, 0, 1}, {6, 1, 1, 0}, {7, 1, 0, 0}}};
            for (const auto& [col, row, right, low] : dots)
            {
                const float cx0 = static_cast<float>(right * r.w), cy0 = static_cast<float>(low * r.h);
                dark_dots({r.x + col * r.w, r.y + row * r.h, r.w, r.h},
                          [&](float x, float y) { return fade(std::hypot(x - cx0, y - cy0), band); });
            }
        }
        return;
    }
    if (style == "shade_edges")
    {
        // The cells out of view, one piece a frame: dark, lit towards the
        // sides (or the corners) whose neighbours are in view. Sides: 1
        // left, 2 below, 4 above, 8 right; corners: 16 upper left, 32
        // lower right, 64 lower left, 128 upper right.
        static const int lit[18] = {0, 8, 1, 4, 2, 4 | 8, 4 | 1, 2 | 8, 2 | 1, 8 | 4 | 2, 1 | 4 | 8, 1 | 4 | 2, 1 | 2 | 8,
                                    128, 32, 64, 16, 16 | 32 | 64 | 128};
        const float band = r.w / 2.0f, w = static_cast<float>(r.w), h = static_cast<float>(r.h);
        for (int f = 0; f < frames_x; ++f)
        {
            const int m = lit[f % 18];
            dark_dots({r.x + f * r.w, r.y, r.w, r.h}, [&](float x, float y) {
                float light = 0;
                if (m & 1) light = std::max(light, fade(x, band));
                if (m & 8) light = std::max(light, fade(w - x, band));
                if (m & 4) light = std::max(light, fade(y, band));
                if (m & 2) light = std::max(light, fade(h - y, band));
                if (m & 16) light = std::max(light, fade(std::hypot(x, y), band));
                if (m & 32) light = std::max(light, fade(std::hypot(w - x, h - y), band));
                if (m & 64) light = std::max(light, fade(std::hypot(x, h - y), band));
                if (m & 128) light = std::max(light, fade(std::hypot(w - x, y), band));
                return 1.0f - light;
            });
        }
        return;
    }
    if (style == "slash" || style == "bash")
    {
        for (int f = 0; f < frames_x; ++f)
        {
            Rect c{r.x + f * r.w, r.y, r.w, r.h};
            float t = (f + 1.0f) / frames_x;
            if (style == "slash")
                line(img, c.x + 6, c.y + c.h - 6, c.x + 6 + (c.w - 12) * t, c.y + c.h - 6 - (c.h - 12) * t, 3.5f - 2 * t, rgb(255, 255, 255, static_cast<int>(255 * (1.2f - t * 0.6f))));
            else
            {
                ring(img, c.x + c.w / 2.0f, c.y + c.h / 2.0f, 4 + 16 * t, 3, rgb(255, 230, 160, static_cast<int>(255 * (1.1f - t * 0.7f))));
                fill_circle(img, c.x + c.w / 2.0f, c.y + c.h / 2.0f, 6 * (1 - t) + 1, rgb(255, 255, 220));
            }
        }
        return;
    }
    if (style == "star")
    {
        float c0 = r.x + r.w / 2.0f, c1 = r.y + r.h / 2.0f, rad = std::min(r.w, r.h) / 2.0f - 1;
        std::vector<std::pair<float, float>> p;
        for (int i = 0; i < 10; ++i)
        {
            float a = i * kPi / 5 - kPi / 2, rr = i % 2 ? rad * 0.45f : rad;
            p.emplace_back(c0 + std::cos(a) * rr, c1 + std::sin(a) * rr);
        }
        fill_polygon(img, p, color);
        return;
    }
    if (style == "card_front" || style == "card_back")
    {
        rounded_rect(img, r, 6, rgb(30, 24, 20));
        rounded_rect(img, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, 6, style == "card_front" ? rgb(248, 244, 234) : rgb(140, 40, 40));
        if (style == "card_back")
            for (int y = r.y + 6; y < r.y + r.h - 6; y += 6)
                for (int x = r.x + 6; x < r.x + r.w - 6; x += 6)
                    fill_circle(img, x + 3.0f, y + 3.0f, 1.5f, rgb(220, 180, 90));
        outline_rect(img, {r.x + 4, r.y + 4, r.w - 8, r.h - 8}, style == "card_front" ? rgb(200, 180, 140) : rgb(230, 200, 120));
        return;
    }
    if (style == "suits")
    {
        // Spades, hearts, diamonds, clubs, then the joker's star.
        for (int f = 0; f < frames_x; ++f)
        {
            Rect c{r.x + f * r.w, r.y, r.w, r.h};
            const int suit = f % 5;
            Rgba col = suit == 1 || suit == 2 ? rgb(200, 30, 30) : rgb(20, 20, 20);
            float x0 = c.x + c.w / 2.0f, y0 = c.y + c.h / 2.0f, s = c.w / 2.0f - 1;
            switch (suit)
            {
            case 0: // spade: a point upwards, two lobes below it, a stem
                fill_polygon(img, {{x0, y0 - s}, {x0 + s * 0.9f, y0 + s * 0.15f}, {x0 - s * 0.9f, y0 + s * 0.15f}}, col);
                fill_circle(img, x0 - s * 0.45f, y0 + s * 0.2f, s * 0.45f, col);
                fill_circle(img, x0 + s * 0.45f, y0 + s * 0.2f, s * 0.45f, col);
                fill_polygon(img, {{x0, y0 + s * 0.2f}, {x0 + s * 0.4f, y0 + s}, {x0 - s * 0.4f, y0 + s}}, col);
                break;
            case 1: // heart: two lobes on top, a point downwards
                fill_circle(img, x0 - s * 0.45f, y0 - s * 0.3f, s * 0.5f, col);
                fill_circle(img, x0 + s * 0.45f, y0 - s * 0.3f, s * 0.5f, col);
                fill_polygon(img, {{x0 - s * 0.93f, y0 - s * 0.15f}, {x0 + s * 0.93f, y0 - s * 0.15f}, {x0, y0 + s}}, col);
                break;
            case 2: // diamond
                fill_polygon(img, {{x0, y0 - s}, {x0 + s * 0.75f, y0}, {x0, y0 + s}, {x0 - s * 0.75f, y0}}, col);
                break;
            case 3: // club: three leaves and a stem
                fill_circle(img, x0, y0 - s * 0.45f, s * 0.42f, col);
                fill_circle(img, x0 - s * 0.48f, y0 + s * 0.1f, s * 0.42f, col);
                fill_circle(img, x0 + s * 0.48f, y0 + s * 0.1f, s * 0.42f, col);
                fill_polygon(img, {{x0, y0}, {x0 + s * 0.4f, y0 + s}, {x0 - s * 0.4f, y0 + s}}, col);
                break;
            default: // joker
                for (int i = 0; i < 5; ++i)
                {
                    float a = -kPi / 2 + i * 2 * kPi / 5;
                    line(img, x0, y0, x0 + std::cos(a) * s, y0 + std::sin(a) * s, 2.0f, rgb(160, 40, 170));
                }
                break;
            }
        }
        return;
    }
    if (style == "pips")
    {
        // Rank marks: frame n shows rank n + 1 (A, 2 to 10, J, Q, K), in
        // strokes on a grid of 4 x 6 units.
        static const char* const glyphs[] = {
            "0,6 2,0 4,6|1,4 3,4",                          // A
            "0,1 1,0 3,0 4,1 4,2 0,6 4,6",                  // 2
            "0,0 4,0 2,2 4,3 4,5 3,6 1,6 0,5",              // 3
            "3,6 3,0 0,4 4,4",                              // 4
            "4,0 0,0 0,2 3,2 4,3 4,5 3,6 0,6",              // 5
            "4,0 1,0 0,1 0,5 1,6 3,6 4,5 4,4 3,3 0,3",      // 6
            "0,0 4,0 1,6",                                  // 7
            "1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3", // 8
            "4,3 1,3 0,2 0,1 1,0 3,0 4,1 4,5 3,6 0,6",      // 9
            "",                                             // 10, drawn below
            "1,0 4,0|3,0 3,5 2,6 1,6 0,5",                  // J
            "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|2,4 4,6",  // Q
            "0,0 0,6|4,0 0,4|1,3 4,6",                      // K
        };
        auto strokes = [&](const char* g, float ox, float oy, float ux, float uy, Rgba col) {
            std::string spec = g;
            std::stringstream parts(spec);
            for (std::string part; std::getline(parts, part, '|');)
            {
                std::stringstream pts(part);
                float px = 0, py = 0;
                bool first = true;
                for (std::string pt; pts >> pt;)
                {
                    float x = 0, y = 0;
                    std::sscanf(pt.c_str(), "%f,%f", &x, &y);
                    if (!first)
                        line(img, ox + px * ux, oy + py * uy, ox + x * ux, oy + y * uy, 1.6f, col);
                    px = x, py = y, first = false;
                }
            }
        };
        for (int f = 0; f < frames_x; ++f)
        {
            Rect c{r.x + f * r.w, r.y, r.w, r.h};
            const int rank = f % 13;
            const Rgba ink = rgb(25, 25, 30);
            const float uy = (c.h - 4) / 6.0f;
            if (rank == 9)
            {
                // 10: a narrow one beside a narrow nought.
                strokes("0,1 1,0 1,6", c.x + 1.5f, c.y + 2.0f, 1.2f, uy, ink);
                strokes("1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0", c.x + 5.5f, c.y + 2.0f, (c.w - 8) / 4.0f, uy, ink);
            }
            else
                strokes(glyphs[rank], c.x + 3.0f, c.y + 2.0f, (c.w - 6) / 4.0f, uy, ink);
        }
        return;
    }
    if (style == "landscape" || style == "night" || style == "dusk" || style == "cave")
    {
        if (style == "landscape")
            landscape(img, r, rgb(110, 160, 220), rgb(230, 220, 190), rgb(70, 110, 70), seed, false);
        else if (style == "night")
            landscape(img, r, rgb(8, 10, 30), rgb(40, 40, 80), rgb(30, 36, 50), seed, true);
        else if (style == "dusk")
            landscape(img, r, rgb(60, 40, 90), rgb(240, 150, 90), rgb(60, 40, 50), seed, true);
        else
        {
            for (int y = 0; y < r.h; ++y)
                for (int x = 0; x < r.w; ++x)
                {
                    float n = fractal_noise(x / 60.0f, y / 60.0f, seed, 5);
                    img.set(r.x + x, r.y + y, shade(rgb(70, 60, 54), 0.3f + n));
                }
        }
        return;
    }
    if (style == "event")
    {
        event_subject(img, r, opt_str(o, "motif", "star"), seed);
        return;
    }
    if (style == "texture")
    {
        Rgba c = opt_color(o, "color", rgb(90, 80, 70));
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x)
            {
                float n = fractal_noise(x / 24.0f, y / 24.0f, seed, 4);
                img.set(r.x + x, r.y + y, shade(c, 0.7f + 0.6f * n));
            }
        return;
    }
    if (style == "emblem")
    {
        // A standing ornament on the key colour: the menus blend it faintly
        // behind their lists, so nothing of it may read as a box or a band.
        const Rgba c = opt_color(o, "color", kGold);
        const int motif = opt_int(o, "motif", 0);
        const float cx = r.x + r.w * 0.5f;
        const float top = r.y + r.h * 0.08f;
        const float bottom = r.y + r.h * 0.92f;
        const float cy = r.y + r.h * 0.42f;
        // Narrow: the menus centre it on their list, beside a text column.
        const float radius = r.w * 0.17f;
        line(img, cx, top, cx, bottom, 5, shade(c, 0.8f));
        fill_circle(img, cx, top, 9, c);
        fill_circle(img, cx, bottom, 9, c);
        ring(img, cx, cy, radius, 6, c);
        fill_polygon(img,
                     {{cx, cy - radius * 0.6f}, {cx + radius * 0.6f, cy}, {cx, cy + radius * 0.6f}, {cx - radius * 0.6f, cy}},
                     shade(c, 1.15f));
        if (motif % 2 == 1)
            line(img, cx - radius * 1.25f, cy, cx + radius * 1.25f, cy, 5, shade(c, 0.9f));
        if (motif >= 2)
            ring(img, cx, cy, radius * 1.25f, 3, shade(c, 0.7f));
        for (int i = 0; i < 4; ++i)
        {
            const float y = cy + radius + 24 + i * (bottom - cy - radius - 40) / 4;
            fill_circle(img, cx - 14, y, 7, shade(c, 0.9f));
            fill_circle(img, cx + 14, y + 12, 7, shade(c, 0.9f));
        }
        return;
    }
    if (style == "deco")
    {
        // A decorative corner piece: a gilded scroll with a jewel. With
        // "pin" it is only a pin of that size in the top-left corner, so
        // that what is drawn beside and below it stays readable.
        Rgba c = opt_color(o, "color", kGold);
        const int pin = opt_int(o, "pin", 0);
        const float size = pin > 0 ? static_cast<float>(pin) : static_cast<float>(std::min(r.w, r.h));
        const float cx = r.x + (pin > 0 ? size : static_cast<float>(r.w)) * 0.5f;
        const float cy = r.y + (pin > 0 ? size : static_cast<float>(r.h)) * 0.5f;
        for (int i = 0; i < 5; ++i)
            ring(img, cx, cy, size * (0.15f + 0.07f * i), 2, shade(c, 0.6f + 0.08f * i));
        fill_circle(img, cx, cy, size * 0.1f, opt_color(o, "jewel", rgb(200, 40, 60)));
        return;
    }
    if (style == "ripples")
    {
        for (int f = 0; f < frames_x; ++f)
        {
            Rect c{r.x + f * r.w, r.y, r.w, r.h};
            for (int i = 0; i < 3; ++i)
                // Thin and faint: the screen blends them again at 100 to
                // 200, and they pass over the menu and the credit lines.
                ring(img, c.x + c.w / 2.0f, c.y + c.h / 2.0f, c.w * (0.18f + 0.1f * i + 0.08f * f), 1.5f, rgb(220, 240, 255, 70 - 20 * i));
        }
        return;
    }
    throw std::runtime_error("unknown asset style " + style);
}

} // namespace

void generate_assets(Context& ctx, const std::string& data_file)
{
    const std::string path = ctx.data_dir + "/" + data_file;
    Image img;
    std::string file;
    Rgba key = rgb(0, 0, 0);
    bool png = false;
    auto flush = [&] {
        if (file.empty())
            return;
        if (png)
        {
            std::filesystem::path p = std::filesystem::path(ctx.out_dir) / "graphic" / file;
            std::filesystem::create_directories(p.parent_path());
            save_png(img, p.string());
        }
        else
            write_bmp(ctx, img, "graphic/" + file, key);
        file.clear();
    };
    int n = 0;
    for (const std::string& raw : read_lines(path))
    {
        ++n;
        std::string text = raw.substr(0, raw.find('#'));
        std::istringstream ss(text);
        std::vector<std::string> tok;
        Options o;
        for (std::string t; ss >> t;)
        {
            auto eq = t.find('=');
            if (eq != std::string::npos)
                o[t.substr(0, eq)] = t.substr(eq + 1);
            else
                tok.push_back(t);
        }
        if (tok.empty())
            continue;
        auto fail = [&](const std::string& what) { throw std::runtime_error(path + ":" + std::to_string(n) + ": " + what); };
        if (tok[0] == "file")
        {
            flush();
            if (tok.size() < 4)
                fail("file needs: name width height");
            file = tok[1];
            png = file.size() > 4 && file.substr(file.size() - 4) == ".png";
            img = Image(std::stoi(tok[2]), std::stoi(tok[3]));
            if (o.count("fill"))
                fill_rect(img, {0, 0, img.width(), img.height()}, opt_color(o, "fill", rgb(0, 0, 0)));
            key = rgb(0, 0, 0);
            continue;
        }
        if (tok[0] != "asset" || tok.size() < 7)
            fail("expected: asset id x y width height style");
        if (file.empty())
            fail("asset before any file line");
        Rect r{std::stoi(tok[2]), std::stoi(tok[3]), std::stoi(tok[4]), std::stoi(tok[5])};
        int cx = opt_int(o, "count_x", 1), cy = opt_int(o, "count_y", 1);
        if (r.x < 0 || r.y < 0 || r.x + r.w * cx > img.width() || r.y + r.h * cy > img.height())
            fail("asset " + tok[1] + " lies outside " + file);
        draw_style(ctx, img, tok[6], r, cx, cy, o, static_cast<std::uint32_t>(n * 7919));
    }
    flush();
}

} // namespace assetgen
