// Procedural cell pictures for chips that no tile of the tile package fits.
#include "generator.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen
{

namespace
{

constexpr float kPi = 3.14159265f;

void card(Image& d, int, const Options& o, Context&)
{
    // A playing card with a window in which the game lays a small creature.
    Rgba edge = opt_color(o, "edge", rgb(120, 90, 40));
    rounded_rect(d, {9, 6, 30, 38}, 3, shade(edge, 0.6f));
    rounded_rect(d, {10, 7, 28, 36}, 3, rgb(238, 226, 196));
    outline_rect(d, {12, 9, 24, 32}, edge, 1);
    fill_rect(d, {14, 12, 20, 18}, rgb(60, 70, 90));
    vgradient(d, {14, 12, 20, 18}, rgb(90, 110, 140), rgb(40, 50, 70));
    fill_rect(d, {15, 33, 18, 2}, edge);
    fill_rect(d, {17, 37, 14, 1}, shade(edge, 0.8f));
}

void glass_case(Image& d, int, const Options&, Context&)
{
    // A display case drawn over a creature: a frame with a bright pane.
    int h = d.height();
    Rgba wood = rgb(130, 90, 50);
    fill_rect_blend(d, {6, 2, 36, h - 4}, rgb(170, 210, 235, 90));
    outline_rect(d, {5, 1, 38, h - 2}, wood, 3);
    fill_rect(d, {3, h - 8, 42, 6}, shade(wood, 0.8f));
    line(d, 12, 6, 20, 20, 2, rgb(255, 255, 255, 140));
    line(d, 16, 6, 22, 16, 1, rgb(255, 255, 255, 120));
}

void blood(Image& d, int k, const Options&, Context&)
{
    // Pools of blood, larger with each level.
    Random rnd(1000 + k);
    int drops = 2 + k * 3;
    float spread = 6.0f + k * 2.5f;
    Rgba c = rgb(120, 8, 10, 230);
    fill_circle(d, 24, 28, 2.0f + k * 1.3f, c);
    for (int i = 0; i < drops; ++i)
    {
        float a = rnd.between(0, 2 * kPi), r = rnd.between(2, spread);
        fill_circle(d, 24 + std::cos(a) * r, 28 + std::sin(a) * r * 0.7f, rnd.between(0.8f, 1.2f + k * 0.4f), c);
    }
    fill_circle(d, 22, 26, 1.0f + k * 0.3f, rgb(170, 30, 30, 200));
}

void debris(Image& d, int k, const Options&, Context&)
{
    // Scattered remains: bones, shards and dust.
    Random rnd(2000 + k);
    Rgba bone = rgb(220, 210, 180), dark = rgb(110, 100, 80);
    for (int i = 0; i < 3 + k; ++i)
    {
        float x = rnd.between(10, 38), y = rnd.between(20, 40), a = rnd.between(0, kPi), l = rnd.between(4, 9);
        line(d, x - std::cos(a) * l, y - std::sin(a) * l * 0.5f, x + std::cos(a) * l, y + std::sin(a) * l * 0.5f, 2.5f, dark);
        line(d, x - std::cos(a) * l, y - std::sin(a) * l * 0.5f, x + std::cos(a) * l, y + std::sin(a) * l * 0.5f, 1.5f, bone);
    }
    for (int i = 0; i < 6; ++i)
        fill_circle(d, rnd.between(8, 40), rnd.between(26, 42), rnd.between(0.8f, 1.8f), rgb(150, 140, 120));
}

void fog(Image& d, int k, const Options& o, Context&)
{
    // Unexplored ground: near-black with a faint cloudy texture.
    Rgba base = opt_color(o, "color", rgb(12, 12, 18));
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x)
        {
            float n = fractal_noise(x / 12.0f, y / 12.0f, 77 + k, 3);
            d.set(x, y, shade(base, 0.7f + n * 0.8f));
        }
}

void cloud(Image& d, int k, const Options& o, Context&)
{
    // A drifting bank of fog: overlapping pale puffs, lighter on top, with
    // a ragged noisy edge. The sheets keep no partial transparency, so the
    // softness is in the shading.
    Rgba c = opt_color(o, "color", rgb(214, 220, 228));
    const float w = static_cast<float>(d.width()), h = static_cast<float>(d.height());
    const float puffs[][3] = {{0.30f, 0.58f, 0.22f}, {0.52f, 0.46f, 0.26f}, {0.74f, 0.58f, 0.21f},
                              {0.42f, 0.68f, 0.22f}, {0.64f, 0.70f, 0.20f}, {0.20f, 0.70f, 0.15f}, {0.84f, 0.70f, 0.14f}};
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x)
        {
            float inside = 0.0f;
            for (const auto& p : puffs)
            {
                float dx = (x - p[0] * w) / (p[2] * w), dy = (y - p[1] * h) / (p[2] * h * 0.8f);
                inside = std::max(inside, 1.0f - std::sqrt(dx * dx + dy * dy));
            }
            float n = fractal_noise(x / 11.0f, y / 11.0f, 311 + k, 3);
            // Noise frays the puffs' edges inward only: outside every puff
            // stays clear.
            if (inside <= 0.0f || inside + (n - 0.5f) * 0.18f <= 0.0f)
                continue;
            float lit = 0.74f + 0.26f * (1.0f - y / h) + inside * 0.12f + (n - 0.5f) * 0.12f;
            d.set(x, y, shade(c, std::min(1.12f, lit)));
        }
}

void particle(Image& d, int k, const Options& o, Context&)
{
    Rgba c = opt_color(o, "color", rgb(200, 20, 20));
    float r = opt_float(o, "radius", 9.0f);
    fill_circle(d, 24, 24, r, shade(c, 0.7f));
    fill_circle(d, 22, 22, r * 0.7f, c);
    fill_circle(d, 20, 20, r * 0.25f, mix(c, rgb(255, 255, 255), 0.6f));
    (void)k;
}

void orb(Image& d, int, const Options& o, Context&)
{
    Rgba c = opt_color(o, "color", rgb(255, 230, 120));
    radial_glow(d, 24, 24, 22, rgb(c.r, c.g, c.b, 200), 1.6f);
    fill_circle(d, 24, 24, 7, mix(c, rgb(255, 255, 255), 0.5f));
}

void spark(Image& d, int k, const Options& o, Context&)
{
    Rgba c = opt_color(o, "color", rgb(255, 240, 160));
    int rays = opt_int(o, "rays", 8);
    radial_glow(d, 24, 24, 14, rgb(c.r, c.g, c.b, 180), 1.5f);
    for (int i = 0; i < rays; ++i)
    {
        float a = i * 2 * kPi / rays + k * 0.3f;
        float l = (i % 2 ? 12.0f : 20.0f);
        line(d, 24, 24, 24 + std::cos(a) * l, 24 + std::sin(a) * l, 2.0f, c);
    }
    fill_circle(d, 24, 24, 3.5f, rgb(255, 255, 255));
}

void bolt(Image& d, int, const Options& o, Context&)
{
    // A projectile pointing up and to the right, as thrown items are drawn.
    Rgba c = opt_color(o, "color", rgb(230, 230, 230));
    line(d, 12, 36, 36, 12, 3, shade(c, 0.6f));
    line(d, 12, 36, 36, 12, 1.6f, c);
    fill_polygon(d, {{36, 12}, {30, 14}, {34, 18}}, c);
}

void hole(Image& d, int, const Options& o, Context&)
{
    // The bare ground under an uprooted tree, a dug hole or the like.
    Rgba c = opt_color(o, "color", rgb(60, 45, 30));
    fill_circle(d, 24, 30, 12, shade(c, 0.7f));
    fill_circle(d, 24, 29, 9, shade(c, 0.4f));
}

void plate(Image& d, int k, const Options& o, Context&)
{
    // A round plaque with a simple emblem (used as an icon).
    Rgba c = opt_color(o, "color", rgb(190, 160, 90));
    fill_circle(d, 24, 24, 18, shade(c, 0.55f));
    fill_circle(d, 24, 24, 16, c);
    ring(d, 24, 24, 12, 1.5f, shade(c, 0.6f));
    for (int i = 0; i < 3 + k % 5; ++i)
    {
        float a = i * 2 * kPi / (3 + k % 5) - kPi / 2;
        fill_circle(d, 24 + std::cos(a) * 7, 24 + std::sin(a) * 7, 2.2f, shade(c, 0.45f));
    }
}

} // namespace

const std::map<std::string, Drawer>& drawers()
{
    static const std::map<std::string, Drawer> table = [] {
        std::map<std::string, Drawer> t{
            {"card", card},       {"glass_case", glass_case}, {"blood", blood}, {"debris", debris},
            {"fog", fog},         {"cloud", cloud},           {"particle", particle},
            {"orb", orb},         {"spark", spark},           {"bolt", bolt},   {"hole", hole},
            {"plate", plate},
        };
        add_thing_drawers(t);
        return t;
    }();
    return table;
}

} // namespace assetgen
