// Effect and animation sheets: frame strips of spells, blows, activities,
// fishing and the card art. Every frame is drawn in code, except the card
// art and activity props, which borrow sprites of the tile package.
#include "generator.hpp"

#include <cmath>

namespace assetgen
{

namespace
{

constexpr float kPi = 3.14159265f;

// A burst: a glowing core with rays and sparks, grown by t in [0, 1].
void burst(Image& img, Rect c, float t, Rgba col, std::uint32_t seed, int rays = 10)
{
    // The radius comes from the shorter side less one pixel, so a 192 x 96 rectangle gives 47,
    // centred in the wide cell.
    float cx = c.x + c.w / 2.0f, cy = c.y + c.h / 2.0f, rad = std::min(c.w, c.h) / 2.0f - 1;
    // Full strength holds until t = 0.7, then runs out in a straight line: 0.5 at t = 0.85 and 0
    // at t = 1. A burst at t = 1 therefore draws nothing, which makes the last frame of a sheet
    // that counts up to 1 the moment the light has gone out.
    float fade = t < 0.7f ? 1.0f : 1.0f - (t - 0.7f) / 0.3f;
    radial_glow(img, cx, cy, rad * (0.35f + 0.65f * t), rgb(col.r, col.g, col.b, static_cast<int>(230 * fade)), 1.3f);
    Random rnd(seed);
    // Rays start at the centre and reach between half and all of rad * t, so they lengthen with
    // the burst while the core below shrinks.
    for (int i = 0; i < rays; ++i)
    {
        float a = rnd.between(0, 2 * kPi), l = rad * t * rnd.between(0.5f, 1.0f);
        line(img, cx, cy, cx + std::cos(a) * l, cy + std::sin(a) * l, 1.5f, rgb(255, 255, 255, static_cast<int>(200 * fade)));
    }
    fill_circle(img, cx, cy, rad * 0.25f * (1 - t) + 1.5f, rgb(255, 255, 240, static_cast<int>(255 * fade)));
    // This cuts the alpha of the whole sheet, not just of c. Cells already cut hold only 0 or 255
    // and stay as they are, but soft pixels drawn earlier by the caller become hard too. At full
    // strength the glow passes 90 only within about half of its radius, so the visible disc is
    // smaller than the glow.
    harden_alpha(img, 90);
}

Image strip(int frames, int fw, int fh, int rows = 1)
{
    return Image(frames * fw, fh * rows);
}

void bolt_frame(Image& img, Rect c, float t)
{
    // A grey-white streak (tinted by the element colour in game).
    float cx = c.x + c.w / 2.0f, cy = c.y + c.h / 2.0f;
    // len is the extent along each axis: 24 at t = 0 and 8 at t = 0.8. The wide grey line goes
    // first so that the narrow white one lies on it as a bright core.
    float len = 20 * (1 - t) + 4;
    line(img, cx - len / 2, cy + len / 2, cx + len / 2, cy - len / 2, 7 * (1 - t) + 2, rgb(200, 200, 200));
    line(img, cx - len / 2, cy + len / 2, cx + len / 2, cy - len / 2, 3 * (1 - t) + 1, rgb(255, 255, 255));
}

} // namespace

// Each block builds one or two sheets in memory and writes them, and no block reads the result of
// another. Frame sizes and cell positions are fixed numbers here, so whatever cuts the sheets has
// to use the same ones.
void generate_effects(Context& ctx)
{
    const Rgba white = rgb(240, 240, 240);
    // Activity pictures: 144 x 96 frames of a small scene each.
    struct Activity
    {
        const char* file;
        int frames;
        Rgba ground;
        int prop_x, prop_y; // a sprite of main.png region
    };
    const Activity acts[] = {{"anime1.bmp", 5, rgb(90, 80, 70), 0, 60},
                             {"anime2.bmp", 3, rgb(50, 90, 140), 0, 540},
                             {"anime3.bmp", 3, rgb(70, 110, 60), 0, 410},
                             {"anime4.bmp", 4, rgb(110, 90, 60), 0, 690}};
    for (const Activity& a : acts)
    {
        Image img = strip(a.frames, 144, 96);
        // The region must yield at least one sprite, because the frame loop takes an index modulo
        // the number found.
        const auto& props = ctx.tiles.blobs("main", {a.prop_x, a.prop_y, 1024, 30});
        for (int f = 0; f < a.frames; ++f)
        {
            // The sky fills the whole cell first. The ground then replaces rows 60 to 95, and prop
            // and dots go on top, so this order has to stay.
            Rect c{f * 144, 0, 144, 96};
            vgradient(img, c, rgb(140, 170, 210), rgb(200, 210, 220));
            // Noise is sampled at the x of the cell, not of the sheet, so the ground stands still
            // from frame to frame. Its range of 0 to 1 gives a brightness factor of 0.8 to 1.2.
            for (int y = 60; y < 96; ++y)
                for (int x = 0; x < 144; ++x)
                    img.set(c.x + x, y, shade(a.ground, 0.8f + 0.4f * fractal_noise(x / 10.0f, y / 10.0f, 5, 3)));
            // At most the first three sprites are used in turn, so five frames show 0, 1, 2, 0, 1
            // when there are enough of them.
            Image prop = fit_sprite(props[static_cast<std::size_t>(f % 3) % props.size()], 48, 48, 1.5f, true);
            // Odd frames shift the prop 6 px right and 6 px up, which makes it jerk to and fro.
            img.draw(prop, c.x + 48 + (f % 2) * 6, 30 - (f % 2) * 6);
            // Frame f gets f + 1 dots in a row, and the row jumps in height: y is 70, 65, 60, 66,
            // 61 for frames 0 to 4.
            for (int i = 0; i < f + 1; ++i)
                fill_circle(img, c.x + 40 + i * 14.0f, 70 - (f * 5 % 11), 2.5f, shade(a.ground, 1.4f));
        }
        write_bmp(ctx, img, std::string("graphic/") + a.file);
    }

    // Ball: ten 96 px blasts on top, ten 48 px cell flames below.
    {
        Image img(960, 144);
        for (int i = 0; i < 10; ++i)
        {
            burst(img, {96 * i, 0, 96, 96}, (i + 1) / 10.0f, white, 100 + i, 14);
            burst(img, {48 * i, 96, 48, 48}, 0.4f + 0.06f * i, white, 200 + i, 6);
        }
        write_bmp(ctx, img, "graphic/anime5.bmp");
    }
    // Bolt segments (five ageing frames) and breath (six frames).
    {
        Image img(240, 48);
        for (int i = 0; i < 5; ++i)
            bolt_frame(img, {48 * i, 0, 48, 48}, i / 5.0f);
        write_bmp(ctx, img, "graphic/anime6.bmp");
        Image br(288, 48);
        for (int i = 0; i < 6; ++i)
            burst(br, {48 * i, 0, 48, 48}, 0.3f + i * 0.12f, white, 300 + i, 5);
        write_bmp(ctx, br, "graphic/anime7.bmp");
    }
    // Single-spot animations: 96 x 96 frames.
    struct Spot
    {
        const char* file;
        int frames;
        Rgba col;
    };
    const Spot spots[] = {{"anime8.bmp", 5, rgb(255, 230, 140)},  {"anime10.bmp", 8, rgb(160, 120, 255)},
                          {"anime11.bmp", 5, rgb(120, 220, 255)}, {"anime14.bmp", 6, rgb(255, 150, 200)},
                          {"anime15.bmp", 5, rgb(180, 255, 160)}, {"anime28.bmp", 5, rgb(255, 60, 40)}};
    for (const Spot& s : spots)
    {
        Image img = strip(s.frames, 96, 96);
        for (int f = 0; f < s.frames; ++f)
        {
            Rect c{96 * f, 0, 96, 96};
            // Seeds depend on frame and frame count only, so the sheets of five frames share 555
            // to 559 and differ in colour alone.
            burst(img, c, (f + 1.0f) / s.frames, s.col, 400 + f + s.frames * 31, 12);
            // For five frames the radius grows 10, 16, 22, 28, 34. The burst is gone in the last
            // frame, which leaves this ring alone.
            ring(img, c.x + 48.0f, c.y + 48.0f, 10 + 30.0f * f / s.frames, 2, rgb(s.col.r, s.col.g, s.col.b, 220));
        }
        write_bmp(ctx, img, std::string("graphic/") + s.file);
    }
    // Element bursts: six 96 px frames each.
    const std::pair<const char*, Rgba> elements[] = {
        {"anime18.bmp", rgb(255, 240, 90)},  {"anime19.bmp", rgb(150, 210, 255)}, {"anime20.bmp", rgb(255, 120, 40)},
        {"anime21.bmp", rgb(120, 60, 160)},  {"anime22.bmp", rgb(200, 40, 40)},   {"anime23.bmp", rgb(255, 140, 230)},
        {"anime24.bmp", rgb(220, 220, 255)}, {"anime25.bmp", rgb(200, 80, 255)},  {"anime26.bmp", rgb(255, 230, 160)},
        {"anime27.bmp", rgb(90, 220, 70)}};
    for (const auto& [file, col] : elements)
    {
        Image img = strip(6, 96, 96);
        // Red is part of the seed, so elements of equal red, such as the four with 255, use the
        // same seeds.
        for (int f = 0; f < 6; ++f)
            burst(img, {96 * f, 0, 96, 96}, (f + 1) / 6.0f, col, 500 + f + col.r, 10);
        write_bmp(ctx, img, std::string("graphic/") + file);
    }
    // Nuclear blast sheet.
    {
        // The rows in use start at y = 0 (glows), 192 (clouds), 288 (small bursts) and 408
        // (ellipses); 408 + 48 gives the height of 456.
        Image img(384, 456);
        radial_glow(img, 48, 48, 46, rgb(255, 240, 200), 1.2f);  // (0, 0) flash
        radial_glow(img, 144, 48, 46, rgb(255, 180, 90), 1.5f);  // (96, 0) core
        for (int k = 0; k < 2; ++k)
        {
            // Noise of 0.45 or less leaves a hole, which gives the cloud its ragged shape. The
            // burst over it has a glow alpha of at most 76, below the cut of 90, so it mostly
            // tints pixels the cloud has already set.
            Rect c{192 * k, 192, 96, 80};
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x)
                {
                    float n = fractal_noise(x / 14.0f, y / 14.0f, 40 + k, 4);
                    if (n > 0.45f)
                        img.set(c.x + x, c.y + y, mix(rgb(120, 90, 70), rgb(250, 200, 120), n));
                }
            burst(img, {192 * k, 192, 96, 96}, 0.9f, rgb(255, 160, 60), 600 + k, 16); // mushroom cloud
        }
        for (int k = 0; k < 3; ++k)
            burst(img, {96 * k, 288, 96, 48}, 0.6f + 0.2f * k, rgb(255, 200, 120), 700 + k, 8);
        // Flat ellipses with half axes of 96 and 24, pale in the middle and orange at the rim. The
        // second is shifted 0.2 towards orange, and mix() clamps the sum where it passes 1.
        for (int k = 0; k < 2; ++k)
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 192; ++x)
                {
                    float d = std::hypot((x - 96) / 96.0f, (y - 24) / 24.0f);
                    if (d < 1)
                        img.set(192 * k + x, 408 + y, mix(rgb(255, 250, 220), rgb(240, 120, 40), d + 0.2f * k));
                }
        write_bmp(ctx, img, "graphic/anime9.bmp");
    }
    // Miracle: descending lights (row 0) and glows (row 1).
    {
        Image img(960, 192);
        for (int f = 0; f < 10; ++f)
        {
            Rect c{96 * f, 0, 96, 96};
            // The column has alpha 150, which the next burst turns into 255 as it hardens the
            // sheet.
            fill_rect_blend(img, {c.x + 36, c.y, 24, 96}, rgb(255, 250, 200, 150));
            burst(img, {c.x, c.y + 20, 96, 76}, 0.3f + 0.07f * f, rgb(255, 250, 190), 800 + f, 6);
            burst(img, {96 * f, 96, 96, 96}, 0.2f + 0.08f * f, rgb(255, 240, 150), 900 + f, 8);
        }
        write_bmp(ctx, img, "graphic/anime12.bmp");
    }
    // Gene engineering: columns of light, five frames, two rows.
    {
        Image img(480, 192);
        for (int f = 0; f < 5; ++f)
            for (int row = 0; row < 2; ++row)
            {
                Rect c{96 * f, 96 * row, 96, 96};
                // The column narrows around a fixed middle: x 30 and width 36 at first, x 38 and
                // width 20 at last, both centred on 48.
                fill_rect_blend(img, {c.x + 30 + f * 2, c.y, 36 - f * 4, 96}, rgb(120, 255, 200, 170));
                if (row == 1)
                    burst(img, c, 0.5f + 0.1f * f, rgb(120, 255, 220), 1000 + f, 8);
            }
        write_bmp(ctx, img, "graphic/anime13.bmp");
    }
    // Ragnarok flames (foot and top) and meteors with impacts.
    {
        Image img(960, 192);
        for (int f = 0; f < 10; ++f)
        {
            float t = (f + 1) / 10.0f;
            for (int part = 0; part < 2; ++part)
            {
                Rect c{96 * f, 96 * part, 96, 96};
                for (int y = 0; y < 96; ++y)
                    for (int x = 0; x < 96; ++x)
                    {
                        // Height damps the flame. It runs from 0.5 down to almost 0 in part 0 and
                        // from 1 down to almost 0 in part 1, so flames thin out sooner towards the
                        // top of part 1.
                        float hgt = part ? 1.0f - y / 96.0f : 1.0f - (y + 96) / 192.0f;
                        // Adding f to the noise row moves the pattern up by 12 px a frame, so the
                        // flames seem to rise.
                        float n = fractal_noise(x / 12.0f, (y + part * 96) / 12.0f + f, 77, 4);
                        // The flame tapers to the sides of the cell, and the sine lets it swell
                        // until t = 0.5 and die at t = 1, where no pixel passes 0.25.
                        float v = n * (1.0f - std::fabs(x - 48) / 48.0f) * std::sin(t * kPi) * 1.6f - hgt * 0.5f;
                        if (v > 0.25f)
                            img.set(c.x + x, c.y + y, mix(rgb(200, 40, 10), rgb(255, 230, 120), std::min(1.0f, v)));
                    }
            }
        }
        write_bmp(ctx, img, "graphic/anime16.bmp");
        Image met(1152, 192);
        for (int k = 0; k < 9; ++k)
        {
            // Trail and place are the same in all nine cells; just the head shrinks, from radius
            // 12 to 8.
            Rect c{96 * k, 0, 96, 96};
            line(met, c.x + 80.0f, c.y + 8.0f, c.x + 40.0f, c.y + 60.0f, 10, rgb(255, 160, 60, 200));
            fill_circle(met, c.x + 38.0f, c.y + 62.0f, 12 - k * 0.5f, rgb(255, 220, 140));
        }
        for (int k = 0; k < 6; ++k)
            burst(met, {192 * k, 96, 192, 96}, (k + 1) / 6.0f, rgb(255, 140, 40), 1100 + k, 16);
        write_bmp(ctx, met, "graphic/anime17.bmp");
    }
    // Fishing: float bobbing (0 to 143) and the fish (144 and 192).
    {
        Image img(240, 48);
        for (int f = 0; f < 3; ++f)
        {
            // The ripple widens 6, 10, 14 while the float sinks one pixel a frame.
            ring(img, 48 * f + 24.0f, 30.0f, 6.0f + 4 * f, 1.5f, rgb(220, 240, 255));
            fill_circle(img, 48 * f + 24.0f, 26.0f + f, 4, rgb(230, 40, 40));
            fill_circle(img, 48 * f + 24.0f, 23.0f + f, 2.5f, rgb(250, 250, 250));
        }
        const auto& fish = ctx.tiles.blobs("main", {0, 410, 1024, 32});
        for (int f = 0; f < 2; ++f)
        {
            Image flip = fit_sprite(hue_shift(fish[static_cast<std::size_t>(6 + f) % fish.size()], 180.0f), 48, 48, 1.5f, false);
            img.draw(flip, 144 + 48 * f, 0);
        }
        write_bmp(ctx, img, "graphic/fishing.bmp");
    }
    // Card art: 72 x 96 cells, 22 a row, a creature on a framed field.
    {
        Image img(1584, 1152);
        const auto& beasts = ctx.tiles.blobs("player", {0, 1060, 1024, 660});
        for (int n = 0; n < 22 * 12; ++n)
        {
            // 22 columns of 72 px and 12 rows of 96 px fill the sheet exactly, so the three
            // numbers change together.
            Rect c{(n % 22) * 72, (n / 22) * 96, 72, 96};
            // hue_shift() works on pictures, hence the one-pixel image. Steps of 37 degrees share
            // no factor with 360, so no hue angle comes twice among the 264 cards.
            Rgba bg = hue_shift(Image(1, 1, rgb(90, 120, 160)), n * 37.0f).get(0, 0);
            vgradient(img, {c.x + 2, c.y + 2, 68, 92}, shade(bg, 1.2f), shade(bg, 0.6f));
            outline_rect(img, {c.x + 2, c.y + 2, 68, 92}, rgb(210, 180, 110), 2);
            // The 64 px box is centred across the 72 px cell and ends at y = 84, clear of the
            // frame's inner edge at 92.
            Image spr = fit_sprite(beasts[static_cast<std::size_t>(n * 3) % beasts.size()], 64, 64, 2.0f, true);
            img.draw(spr, c.x + 4, c.y + 20);
        }
        write_bmp(ctx, img, "graphic/card0.bmp");
    }
}

} // namespace assetgen
