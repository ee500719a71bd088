// Character part sheets pcc_<part>_<n>.bmp: 128 x 198, four walking frames
// of 32 x 48 side by side, one row per facing (0 down, 1 left, 2 right,
// 3 up); key colour (43, 133, 133). The game stacks the parts and tints
// each by colour modulation, which only darkens a little: so every part is
// drawn in the plain colour of what it is (brown hair and leather, steel
// armour, a coloured shirt), with a darker rim that sets it off from the
// parts under it and from the floor. A part left untinted (a plain piece of
// armour) still shows as what it is and not as a pale grey shape.
#include "generator.hpp"

#include <cmath>
#include <algorithm>
#include <functional>
#include <string>

namespace assetgen
{

namespace
{

struct Pose
{
    int dir;     // 0 down, 1 left, 2 right, 3 up
    float step;  // leg swing, -1 .. 1
    float bob;   // body bob in pixels
    float ox;    // frame origin
    float oy;
};

using PartFn = std::function<void(Image&, const Pose&, int variant)>;

float side(const Pose& p) { return p.dir == 1 ? -1.0f : p.dir == 2 ? 1.0f : 0.0f; }

void legs(Image& img, const Pose& p, Rgba c, float top, float bottom, float width)
{
    float y0 = p.oy + top + p.bob, y1 = p.oy + bottom;
    if (p.dir == 0 || p.dir == 3)
    {
        line(img, p.ox + 13, y0, p.ox + 13 + p.step * 0.5f, y1 - std::max(0.0f, p.step) * 2, width, c);
        line(img, p.ox + 19, y0, p.ox + 19 - p.step * 0.5f, y1 - std::max(0.0f, -p.step) * 2, width, c);
    }
    else
    {
        line(img, p.ox + 16, y0, p.ox + 16 + p.step * 4, y1, width, c);
        line(img, p.ox + 16, y0, p.ox + 16 - p.step * 4, y1, width, shade(c, 0.85f));
    }
}

void torso(Image& img, const Pose& p, Rgba c, float top, float bottom, float half)
{
    float w = (p.dir == 1 || p.dir == 2) ? half * 0.7f : half;
    rounded_rect(img, {static_cast<int>(p.ox + 16 - w), static_cast<int>(p.oy + top + p.bob), static_cast<int>(2 * w), static_cast<int>(bottom - top)}, 2.5f, c);
}

void arms(Image& img, const Pose& p, Rgba c, float width, float from = 21, float to = 32)
{
    float y0 = p.oy + from + p.bob, y1 = p.oy + to + p.bob;
    if (p.dir == 0 || p.dir == 3)
    {
        line(img, p.ox + 9, y0, p.ox + 8 - p.step, y1, width, c);
        line(img, p.ox + 23, y0, p.ox + 24 + p.step, y1, width, c);
    }
    else
        line(img, p.ox + 16, y0, p.ox + 16 - p.step * 4 * side(p), y1, width, c);
}

void head(Image& img, const Pose& p, Rgba c, float r = 6.5f)
{
    fill_circle(img, p.ox + 16 + side(p), p.oy + 14 + p.bob, r, c);
}

void body(Image& img, const Pose& p, int v)
{
    static const Rgba skins[] = {rgb(240, 200, 170), rgb(225, 180, 145), rgb(200, 150, 110), rgb(150, 105, 75),
                                 rgb(110, 75, 55),   rgb(250, 220, 200), rgb(190, 200, 170), rgb(170, 170, 200),
                                 rgb(215, 175, 140), rgb(235, 190, 160)};
    Rgba skin = skins[(v - 1) % 10];
    legs(img, p, shade(skin, 0.92f), 31, 46, 3.2f);
    torso(img, p, skin, 20, 33, v % 2 ? 5.5f : 5.0f);
    arms(img, p, shade(skin, 0.95f), 2.6f);
    head(img, p, skin);
    fill_circle(img, p.ox + 16 + side(p) * 5, p.oy + 15 + p.bob, 1.2f, shade(skin, 0.8f)); // ear or cheek
}

void eyes(Image& img, const Pose& p, int v)
{
    Rgba iris = v % 3 == 0 ? rgb(60, 60, 90) : v % 3 == 1 ? rgb(40, 30, 30) : rgb(30, 70, 40);
    float y = p.oy + 14 + p.bob;
    if (p.dir == 0)
    {
        fill_rect(img, {static_cast<int>(p.ox + 12), static_cast<int>(y), 3, 2}, rgb(250, 250, 250));
        fill_rect(img, {static_cast<int>(p.ox + 18), static_cast<int>(y), 3, 2}, rgb(250, 250, 250));
        fill_rect(img, {static_cast<int>(p.ox + 13), static_cast<int>(y), 2, 2}, iris);
        fill_rect(img, {static_cast<int>(p.ox + 18), static_cast<int>(y), 2, 2}, iris);
    }
    else if (p.dir != 3)
        fill_rect(img, {static_cast<int>(p.ox + 16 + side(p) * 4), static_cast<int>(y), 2, 2}, iris);
}

const Rgba hair_colour = rgb(150, 105, 65);

void hair(Image& img, const Pose& p, int v)
{
    Rgba c = hair_colour;
    float cx = p.ox + 16 + side(p), cy = p.oy + 13 + p.bob;
    // The crown of the head; the face stays free in front and side views.
    Image cap(img.width(), img.height());
    fill_circle(cap, cx, cy - 2, 7.0f, c);
    int limit = p.dir == 3 ? img.height() : static_cast<int>(cy) - (p.dir == 0 ? 1 : 0);
    for (int y = 0; y < std::min(limit, img.height()); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (cap.get(x, y).a && (p.dir == 0 || p.dir == 3 || (x - cx) * side(p) < 2 || y < cy - 3))
                img.blend(x, y, cap.get(x, y));
    if (p.dir == 0 || p.dir == 3)
    {
        fill_rect(img, {static_cast<int>(cx - 7), static_cast<int>(cy - 3), 2, 8}, c);
        fill_rect(img, {static_cast<int>(cx + 5), static_cast<int>(cy - 3), 2, 8}, c);
    }
    if (v % 4 == 1) // spiky
        for (int i = -2; i <= 2; ++i)
            line(img, cx + i * 3, cy - 6, cx + i * 4, cy - 11, 2, c);
    if (v % 4 == 2) // bun
        fill_circle(img, cx - side(p) * 4, cy - 9, 3, c);
    if (p.dir == 3) // the back of the head
        fill_circle(img, cx, cy, 6.8f, c);
}

void hairbk(Image& img, const Pose& p, int v)
{
    if (v % 2 == 0)
        return; // short hair has no back layer; the file still exists
    Rgba c = shade(hair_colour, 0.9f);
    float len = 8 + (v % 5) * 3;
    rounded_rect(img, {static_cast<int>(p.ox + 9), static_cast<int>(p.oy + 12 + p.bob), 14, static_cast<int>(len)}, 4, c);
}

void subhair(Image& img, const Pose& p, int v)
{
    Rgba c = shade(hair_colour, 0.95f);
    if (p.dir == 3)
        return;
    float cx = p.ox + 16 + side(p) * 2, cy = p.oy + 19 + p.bob;
    if (v % 2)
        fill_polygon(img, {{cx - 4, cy - 1}, {cx + 4, cy - 1}, {cx, cy + 3 + v % 4}}, c); // beard
    else
        fill_rect(img, {static_cast<int>(cx - 6), static_cast<int>(p.oy + 9 + p.bob), 12, 2}, c); // fringe
}

void cloth(Image& img, const Pose& p, int v)
{
    static const Rgba shirts[] = {rgb(70, 110, 175), rgb(175, 70, 60), rgb(80, 140, 80), rgb(175, 145, 70),
                                  rgb(130, 85, 155), rgb(200, 195, 180)};
    Rgba c = shirts[(v - 1) % 6];
    torso(img, p, c, 20, 33 + (v % 3) * 2, 6.0f);
    arms(img, p, shade(c, 0.93f), 3.0f, 21, 26 + (v % 2) * 5);
    if (v % 4 == 3) // robe
        fill_polygon(img, {{p.ox + 10, p.oy + 32 + p.bob}, {p.ox + 22, p.oy + 32 + p.bob}, {p.ox + 24, p.oy + 44}, {p.ox + 8, p.oy + 44}}, c);
}

void pants(Image& img, const Pose& p, int v)
{
    legs(img, p, rgb(90, 85, 110), 31, 40 + (v % 3) * 2, 3.8f);
    torso(img, p, rgb(90, 85, 110), 30, 34, 5.5f);
}

void chest(Image& img, const Pose& p, int v)
{
    Rgba c = rgb(180, 185, 200);
    torso(img, p, c, 20, 32, 6.3f);
    line(img, p.ox + 16, p.oy + 21 + p.bob, p.ox + 16, p.oy + 31 + p.bob, 1, rgb(120, 125, 140));
    if (v % 2)
    {
        fill_circle(img, p.ox + 10, p.oy + 21 + p.bob, 2.6f, c);
        fill_circle(img, p.ox + 22, p.oy + 21 + p.bob, 2.6f, c);
    }
}

void legarmour(Image& img, const Pose& p, int v) { legs(img, p, rgb(115, 80, 55), 37, 46, 4.0f); (void)v; }

void belt(Image& img, const Pose& p, int v)
{
    torso(img, p, rgb(95, 65, 40), 30, 32, 6.2f);
    if (p.dir == 0)
        fill_rect(img, {static_cast<int>(p.ox + 15), static_cast<int>(p.oy + 30 + p.bob), 3, 2}, rgb(230, 200, 90));
    (void)v;
}

void glove(Image& img, const Pose& p, int v)
{
    Rgba c = rgb(130, 95, 65);
    if (p.dir == 0 || p.dir == 3)
    {
        fill_circle(img, p.ox + 8 - p.step, p.oy + 32 + p.bob, 2.2f, c);
        fill_circle(img, p.ox + 24 + p.step, p.oy + 32 + p.bob, 2.2f, c);
    }
    else
        fill_circle(img, p.ox + 16 - p.step * 4 * side(p), p.oy + 32 + p.bob, 2.2f, c);
    (void)v;
}

void mantle(Image& img, const Pose& p, int v)
{
    // The cape behind the body.
    Rgba c = rgb(140, 45, 50);
    float len = 38 + (v % 3) * 3;
    fill_polygon(img, {{p.ox + 10, p.oy + 19 + p.bob}, {p.ox + 22, p.oy + 19 + p.bob}, {p.ox + 25, p.oy + len}, {p.ox + 7, p.oy + len}}, c);
}

void mantlebk(Image& img, const Pose& p, int v)
{
    // The part of the cape in front: the whole cape seen from behind, the
    // collar otherwise.
    Rgba c = rgb(150, 50, 55);
    if (p.dir == 3)
        mantle(img, p, v);
    else
        fill_rect(img, {static_cast<int>(p.ox + 10), static_cast<int>(p.oy + 19 + p.bob), 12, 3}, c);
}

void etc(Image& img, const Pose& p, int v)
{
    Rgba c = rgb(215, 195, 120);
    float cx = p.ox + 16 + side(p), cy = p.oy + 13 + p.bob;
    switch (v % 4)
    {
    case 1: fill_polygon(img, {{cx - 8, cy - 5}, {cx + 8, cy - 5}, {cx, cy - 16}}, c); break; // pointed hat
    case 2: fill_circle(img, cx + 5, cy - 7, 2.5f, c); break;                                  // ribbon
    case 3: if (p.dir == 0) line(img, cx - 5, cy + 1, cx + 5, cy + 1, 1.5f, c); break;         // glasses
    default: ring(img, cx, cy - 7, 5, 1.5f, c); break;                                         // circlet
    }
}

void mount_back(Image& img, const Pose& p, int v)
{
    // The mount's body with the rider's seat; replaces the body layer.
    Rgba c = rgb(200, 180, 150);
    float y = p.oy + 30 + p.bob;
    if (p.dir == 1 || p.dir == 2)
        rounded_rect(img, {static_cast<int>(p.ox + 3), static_cast<int>(y), 26, 10}, 5, c);
    else
        rounded_rect(img, {static_cast<int>(p.ox + 9), static_cast<int>(y - 2), 14, 14}, 5, c);
    for (int i = 0; i < 4; ++i)
        line(img, p.ox + 7 + i * 6, y + 8, p.ox + 7 + i * 6 + p.step * (i % 2 ? 2 : -2), p.oy + 47, 2.5f, shade(c, 0.8f));
    // The rider's torso and head above the saddle.
    Rgba skin = rgb(235, 195, 165);
    torso(img, p, skin, 18, 31, 5.0f);
    head(img, p, skin);
    (void)v;
}

void mount_front(Image& img, const Pose& p, int v)
{
    Rgba c = rgb(205, 185, 155);
    if (p.dir == 1 || p.dir == 2)
        fill_circle(img, p.ox + 16 + side(p) * 13, p.oy + 28 + p.bob, 4, c);
    else if (p.dir == 0)
        fill_circle(img, p.ox + 16, p.oy + 36 + p.bob, 4, c);
    (void)v;
}

// Widens and lengthens the figure of a frame about the point between its
// feet (nearest pixel), so that the figure fills its 32 x 48 frame as the
// creatures fill their cells: 1.3 times as wide and 1.15 times as tall as
// the parts are laid out above.
void enlarge(Image& img)
{
    const Image before = img;
    const float cx = 16.0f, base = 47.0f, sx = 1.3f, sy = 1.15f;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
        {
            const int from_x = static_cast<int>(std::floor(cx + (x + 0.5f - cx) / sx));
            const int from_y = static_cast<int>(std::floor(base + (y + 0.5f - base) / sy));
            img.set(x, y, before.get(from_x, from_y));
        }
}

// Darkens the opaque pixels at the edge of a part (those next to a clear
// one), so that each part keeps its outline over the others.
void rim(Image& img)
{
    const Image before = img;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
        {
            const Rgba c = before.get(x, y);
            if (c.a == 0)
                continue;
            if (before.get(x - 1, y).a == 0 || before.get(x + 1, y).a == 0 || before.get(x, y - 1).a == 0 ||
                before.get(x, y + 1).a == 0)
                img.set(x, y, shade(c, 0.6f));
        }
}

} // namespace

void generate_parts(Context& ctx)
{
    const Rgba key = rgb(43, 133, 133);
    struct PartSet
    {
        const char* prefix;
        int count;
        PartFn fn;
    };
    const PartSet sets[] = {
        {"body", 10, body},       {"eye", 12, eyes},        {"hair", 16, hair},         {"hairbk", 16, hairbk},
        {"subhair", 8, subhair},  {"cloth", 12, cloth},     {"pants", 8, pants},        {"chest", 10, chest},
        {"leg", 6, legarmour},    {"belt", 4, belt},        {"glove", 4, glove},        {"mantle", 6, mantle},
        {"mantlebk", 6, mantlebk}, {"etc", 8, etc},         {"ridebk", 4, mount_back},  {"ride", 4, mount_front},
    };
    const float steps[] = {0.0f, 1.0f, 0.0f, -1.0f};
    const float bobs[] = {0.0f, -1.0f, 0.0f, -1.0f};
    for (const PartSet& s : sets)
        for (int v = 1; v <= s.count; ++v)
        {
            Image img(128, 198);
            for (int dir = 0; dir < 4; ++dir)
                for (int f = 0; f < 4; ++f)
                {
                    Image frame(32, 48);
                    s.fn(frame, Pose{dir, steps[f], bobs[f], 0, 0}, v);
                    harden_alpha(frame, 100);
                    enlarge(frame);
                    if (std::string(s.prefix) != "eye")
                        rim(frame); // eyes are too small to have an edge
                    img.draw(frame, 32 * f, 48 * dir);
                }
            write_bmp(ctx, img, std::string("graphic/pcc_") + s.prefix + "_" + std::to_string(v) + ".bmp", key);
        }
}

} // namespace assetgen
