// Portraits: graphic/face1.bmp, 80 x 112 cells, 16 a row, 8 rows; cell n
// lies at ((n % 16) * 80, (n / 16) * 112). Each portrait is a person put
// together from the player doll's parts in player.png (a bare body with its
// head, a robe or a coat of armour, a head of hair, pointed ears for the
// elven folk), shown from the chest up, magnified on a painted backdrop
// inside a frame. The table (pictures.txt, category `portrait`, source
// `doll`) chooses the parts of every portrait:
//
//   body=1..6     the bare body (6 wears a grey beard)
//   skin=V        skin brightness (1 as drawn; 0.6 dark, 0.8 tanned)
//   cloth=robe:K  robe K (0..11) or armour:K (0..11); none without
//   hair=A0..A9 or B0..B8, a hair piece; none without
//   ears          pointed ears (elves)
//   bg=H          the backdrop's hue in degrees
//
// The class figures (category `class`) are the same dolls standing at full
// length, with `held=COL,ROW`: the item of main.png at that tile (a
// weapon, a staff, a tool), small in the figure's hand; and `helm=COL,ROW`
// the same for a head covering.
#include "generator.hpp"
#include "pictures.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace assetgen
{

namespace
{

// Where the parts lie in player.png.
constexpr int kBodyTop = 1782;                  // a body's top row, its head
constexpr int kBodyX[] = {11, 33, 55, 77, 99, 121}; // head centre of each bare body
constexpr int kRobeY = 1906, kRobeH = 28;       // the robes' row
constexpr int kArmourY = 1936, kArmourH = 18;   // the coats of armour
struct HairPiece
{
    int x, y, w, h;
};
constexpr HairPiece kHairA[] = {{817, 2025, 6, 10}, {823, 2025, 7, 10}, {829, 2025, 6, 10}, {835, 2025, 6, 12}, {841, 2025, 5, 10},
                                {847, 2025, 7, 10}, {853, 2025, 7, 10}, {863, 2025, 9, 10}, {874, 2025, 9, 11}, {885, 2025, 10, 9}};
constexpr HairPiece kHairB[] = {{817, 2036, 7, 10}, {823, 2036, 6, 10}, {829, 2036, 5, 12}, {835, 2037, 6, 11}, {841, 2036, 7, 9},
                                {847, 2036, 7, 9},  {854, 2036, 9, 9},  {864, 2035, 9, 9},  {874, 2036, 8, 10}};

// The opaque pixels of a rectangle of the sheet.
Image part(Context& ctx, Rect r)
{
    return ctx.tiles.sheet("player").crop(r);
}

struct Doll
{
    Image img;       // 32 x 32
    int head_x = 16; // the head's centre column
    int head_top = 2;
};

Doll compose_doll(Context& ctx, const PictureEntry& e)
{
    const Options& o = e.opts;
    auto fail = [&](const std::string& what) {
        throw std::runtime_error("pictures.txt:" + std::to_string(e.line) + ": " + e.category + " " + e.id + ": " + what);
    };
    Doll d;
    d.img = Image(32, 32);
    const int body = opt_int(o, "body", 1);
    if (body < 1 || body > 6)
        fail("body is 1 to 6");
    const int cx = kBodyX[body - 1];
    Image b = part(ctx, {cx - 10, kBodyTop, 21, 30});
    const float skin = opt_float(o, "skin", 1.0f);
    if (skin != 1.0f)
        b = hue_shift(b, opt_float(o, "skinhue", 0.0f), 1.0f, skin);
    d.img.draw(b, 16 - 10, 2);
    // Find the head: the topmost opaque rows of the body.
    Rect bb = opaque_bounds(d.img);
    if (bb.w == 0)
        fail("no body");
    d.head_top = bb.y;
    int sum = 0, count = 0;
    for (int y = bb.y; y < bb.y + 3; ++y)
        for (int x = 0; x < 32; ++x)
            if (d.img.get(x, y).a > 0)
                sum += x, ++count;
    d.head_x = count ? (sum + count / 2) / count : 16;
    const Image bare = d.img;

    const std::string cloth = opt_str(o, "cloth", "");
    if (!cloth.empty())
    {
        auto colon = cloth.find(':');
        if (colon == std::string::npos)
            fail("cloth is robe:K or armour:K");
        const std::string kind = cloth.substr(0, colon);
        const int k = std::stoi(cloth.substr(colon + 1));
        if (k < 0 || k > 11)
            fail("cloth number is 0 to 11");
        Image c;
        if (kind == "robe")
            c = part(ctx, {k * 16, kRobeY, 16, kRobeH});
        else if (kind == "armour")
            c = part(ctx, {k * 16 + 1, kArmourY, 16, kArmourH});
        else
            fail("unknown cloth " + kind);
        Rect cb = opaque_bounds(c);
        if (cb.w == 0)
            fail("no cloth at " + cloth);
        c = c.crop(cb);
        // The collar sits at the neck, the shoulders on the body's.
        d.img.draw(c, d.head_x - cb.w / 2, d.head_top + 7);
    }
    const std::string hair = opt_str(o, "hair", "");
    if (!hair.empty())
    {
        const int k = std::stoi(hair.substr(1));
        const HairPiece* hp = nullptr;
        if (hair[0] == 'A' && k >= 0 && k < 10)
            hp = &kHairA[k];
        if (hair[0] == 'B' && k >= 0 && k < 9)
            hp = &kHairB[k];
        if (!hp)
            fail("unknown hair " + hair);
        Image h = part(ctx, {hp->x, hp->y, hp->w, hp->h});
        Rect hb = opaque_bounds(h);
        if (hb.w == 0)
            fail("no hair at " + hair);
        h = h.crop(hb);
        d.img.draw(h, d.head_x - hb.w / 2, d.head_top - 1);
        // The face stays clear of the hair that frames it.
        for (int y = d.head_top + 2; y <= d.head_top + 6; ++y)
            for (int x = d.head_x - 2; x <= d.head_x + 2; ++x)
                if (bare.get(x, y).a > 0)
                    d.img.set(x, y, bare.get(x, y));
    }
    return d;
}

// An item sprite of main.png shrunk to fit `size` px.
Image small_item(Context& ctx, const PictureEntry& e, const std::string& key, int size)
{
    int c = 0, r = 0;
    if (std::sscanf(opt_str(e.opts, key, "").c_str(), "%d,%d", &c, &r) != 2)
        throw std::runtime_error("pictures.txt:" + std::to_string(e.line) + ": " + key + " is COL,ROW");
    Image it = ctx.tiles.tile_at("main", c * 32 + 16, r * 32 + 16);
    Rect b = opaque_bounds(it);
    if (b.w == 0)
        throw std::runtime_error("pictures.txt:" + std::to_string(e.line) + ": no item at main " + std::to_string(c) + "," + std::to_string(r));
    it = it.crop(b);
    const float s = std::min(1.0f, static_cast<float>(size) / std::max(b.w, b.h));
    return nearest_resize(it, std::max(1, static_cast<int>(b.w * s + 0.5f)), std::max(1, static_cast<int>(b.h * s + 0.5f)));
}

} // namespace

Image doll_figure(Context& ctx, const PictureEntry& e)
{
    Doll d = compose_doll(ctx, e);
    if (e.opts.count("helm"))
    {
        Image h = small_item(ctx, e, "helm", 9);
        d.img.draw(h, d.head_x - h.width() / 2, std::max(0, d.head_top - 2));
    }
    if (e.opts.count("held"))
    {
        // Held at the figure's right side (the viewer's left), the grip at
        // the hand.
        Image h = small_item(ctx, e, "held", opt_int(e.opts, "heldsize", 16));
        d.img.draw(h, std::max(0, d.head_x - 6 - h.width()), std::min(32 - h.height(), d.head_top + 16 - h.height() / 2));
    }
    return d.img;
}

void generate_portraits(Context& ctx)
{
    const int cols = 16, rows = 8;
    Image sheet(80 * cols, 112 * rows);
    const auto table = read_picture_table(ctx.data_dir + "/pictures.txt");
    std::vector<const PictureEntry*> by_cell(cols * rows, nullptr);
    for (const PictureEntry* e : entries_for_sheet(table, "face1.bmp"))
    {
        if (e->cell >= cols * rows)
            throw std::runtime_error("pictures.txt:" + std::to_string(e->line) + ": portrait cell " + std::to_string(e->cell) + " lies outside face1.bmp");
        if (e->source[0] != "doll")
            throw std::runtime_error("pictures.txt:" + std::to_string(e->line) + ": a portrait is a doll");
        by_cell[static_cast<std::size_t>(e->cell)] = e;
    }
    for (int n = 0; n < cols * rows; ++n)
    {
        const PictureEntry* e = by_cell[static_cast<std::size_t>(n)];
        if (!e)
            throw std::runtime_error("pictures.txt: no portrait for cell " + std::to_string(n) + " of face1.bmp");
        Image cell(80, 112);
        Image tone = hue_shift(Image(1, 1, rgb(120, 90, 70)), opt_float(e->opts, "bg", n * 29.0f), 0.7f);
        Rgba bg = tone.get(0, 0);
        vgradient(cell, {0, 0, 80, 112}, shade(bg, 1.3f), shade(bg, 0.45f));
        radial_glow(cell, 40, 44, 46, rgb(255, 250, 230, 90), 1.5f);
        const Doll doll = compose_doll(ctx, *e);
        // The bust: the head and the chest, 14 x 18 pixels of the doll,
        // magnified five times.
        const int s = 5, bx = doll.head_x - 7, by = doll.head_top - 2;
        Image big = nearest_resize(doll.img.crop({bx, by, 14, 18}), 14 * s, 18 * s);
        const int ox = (80 - 14 * s) / 2, oy = 112 - 18 * s - 3;
        cell.draw(big, ox, oy);
        const Rgba skin = doll.img.get(doll.head_x, doll.head_top + 4);
        const float hx = ox + static_cast<float>(doll.head_x - bx) * s, ht = static_cast<float>(oy + (doll.head_top - by) * s);
        if (e->opts.count("ears"))
        {
            // Pointed ears beside the head.
            for (int side : {-1, 1})
            {
                float ex = hx + side * 3.0f * s, ey = ht + 3.5f * s;
                fill_polygon(cell, {{ex, ey}, {ex + side * 2.8f * s, ey - 2.4f * s}, {ex, ey + 1.6f * s}}, shade(skin, 0.45f));
                fill_polygon(cell, {{ex, ey + 0.4f * s}, {ex + side * 2.2f * s, ey - 1.7f * s}, {ex, ey + 1.2f * s}}, skin);
            }
        }
        // Eyes and a mouth on the face.
        for (int side : {-1, 1})
        {
            fill_rect(cell, {static_cast<int>(hx + side * 1.2f * s - 3), static_cast<int>(ht + 3.2f * s), 6, 4}, rgb(245, 245, 240));
            fill_rect(cell, {static_cast<int>(hx + side * 1.2f * s - 1), static_cast<int>(ht + 3.2f * s), 3, 4}, rgb(40, 30, 30));
        }
        fill_rect(cell, {static_cast<int>(hx - 3), static_cast<int>(ht + 5.6f * s), 6, 2}, shade(skin, 0.6f));
        for (int i = 0; i < 3; ++i)
            outline_rect(cell, {i, i, 80 - 2 * i, 112 - 2 * i}, i == 1 ? rgb(200, 170, 100) : rgb(70, 50, 30));
        for (auto& p : cell.pixels())
            p.a = 255; // portraits are opaque pictures
        sheet.paste(cell, (n % cols) * 80, (n / cols) * 112);
    }
    write_bmp(ctx, sheet, "graphic/face1.bmp");
}

} // namespace assetgen
