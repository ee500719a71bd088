/*
 * Holds pictures as RGBA pixels with unmultiplied colour, moves them to and from files through
 * SDL, and resizes, recolours and draws on them in software. Soft-edged shapes work out a coverage
 * from 0 to 1 for each pixel centre and hand it to Image::blend() as opacity, so compositing and
 * clipping for them sit in that one place. Resizing and hue or grey changes return a new picture,
 * while the drawing functions change the one they are given. Noise comes from a hash of position
 * and seed, so equal arguments give equal pictures in any drawing order.
 */
#include "image.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen
{

// Negative sizes count as 0. The pixel count is taken from w_ and h_, so both must be declared
// before px_ in the class, and the cast widens the product before it can overflow an int.
Image::Image(int w, int h, Rgba fill)
    : w_(std::max(0, w)), h_(std::max(0, h)), px_(static_cast<std::size_t>(w_) * h_, fill)
{
}

// Puts c over the pixel already there. Positions outside the picture are ignored, which lets
// shapes run over the edge without checks of their own.
void Image::blend(int x, int y, Rgba c, float opacity)
{
    if (x < 0 || y < 0 || x >= w_ || y >= h_)
        return;
    float sa = (c.a / 255.0f) * std::clamp(opacity, 0.0f, 1.0f);
    if (sa <= 0.0f)
        return;
    Rgba& d = px_[static_cast<std::size_t>(y) * w_ + x];
    float da = d.a / 255.0f;
    // Resulting alpha: a half-covering colour over a half-covered pixel gives 0.5 + 0.5 * 0.5 =
    // 0.75.
    float oa = sa + da * (1.0f - sa);
    if (oa <= 0.0f)
    {
        d = {};
        return;
    }
    auto ch = [&](std::uint8_t s, std::uint8_t dd) {
        // Dividing by the new alpha keeps the stored colour unmultiplied. Over an empty pixel the
        // source colour comes out unchanged, so soft edges don't darken; 200 at half opacity over
        // an opaque 100 gives 150.
        float v = (s * sa + dd * da * (1.0f - sa)) / oa;
        return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
    };
    d = Rgba{ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), static_cast<std::uint8_t>(std::lround(oa * 255.0f))};
}

// The result has the size of r even where r reaches past the picture.
Image Image::crop(Rect r) const
{
    Image out(r.w, r.h);
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
            out.set(x, y, get(r.x + x, r.y + y));
    return out;
}

// Composites src, so its transparent pixels leave the target alone; paste() is the one that
// overwrites.
void Image::draw(const Image& src, int x, int y, float opacity)
{
    for (int j = 0; j < src.height(); ++j)
        for (int i = 0; i < src.width(); ++i)
        {
            Rgba c = src.get(i, j);
            if (c.a)
                blend(x + i, y + j, c, opacity);
        }
}

// Copies alpha along with colour, so transparent source pixels erase what was there.
void Image::paste(const Image& src, int x, int y)
{
    for (int j = 0; j < src.height(); ++j)
        for (int i = 0; i < src.width(); ++i)
            set(x + i, y + j, src.get(i, j));
}

Image load_png(const std::string& path)
{
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s)
        throw std::runtime_error("cannot load " + path + ": " + IMG_GetError());
    // RGBA32 names a byte order, not a word layout, so the bytes read below are r, g, b, a on any
    // machine.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    // The loaded surface is released before the check, so a failed conversion frees it as well.
    SDL_FreeSurface(s);
    if (!c)
        throw std::runtime_error("cannot convert " + path + ": " + SDL_GetError());
    Image img(c->w, c->h);
    for (int y = 0; y < c->h; ++y)
    {
        // Rows are pitch bytes apart, which may be more than 4 * w because of padding.
        const auto* row = static_cast<const std::uint8_t*>(c->pixels) + static_cast<std::ptrdiff_t>(y) * c->pitch;
        for (int x = 0; x < c->w; ++x)
            img.set(x, y, Rgba{row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]});
    }
    SDL_FreeSurface(c);
    return img;
}

// The file has no alpha, so key stands for transparent. Pixels below alpha 128 become key, and the
// others are written as fully solid colour.
void save_bmp(const Image& img, const std::string& path, Rgba key)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.width(), img.height(), 24, SDL_PIXELFORMAT_RGB24);
    if (!s)
        throw std::runtime_error(std::string("cannot create surface: ") + SDL_GetError());
    for (int y = 0; y < img.height(); ++y)
    {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < img.width(); ++x)
        {
            Rgba c = img.get(x, y);
            // A solid pixel that happens to equal key would read as a hole, so it is nudged away
            // from it. With a black key it becomes (4, 0, 6), and channels of 128 or more move
            // down instead, which avoids wrapping round.
            if (c.a < 128)
                c = key;
            else if (c.r == key.r && c.g == key.g && c.b == key.b)
                c.b = static_cast<std::uint8_t>(key.b < 128 ? key.b + 6 : key.b - 6), c.r = static_cast<std::uint8_t>(key.r < 128 ? key.r + 4 : key.r - 4);
            row[3 * x] = c.r;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.b;
        }
    }
    // The result is kept so that the surface is freed on failure too, before the throw.
    int rc = SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0)
        throw std::runtime_error("cannot write " + path + ": " + SDL_GetError());
}

// Keeps alpha as it is and uses the same byte order as load_png(), so it needs no key colour.
void save_png(const Image& img, const std::string& path)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.width(), img.height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s)
        throw std::runtime_error(std::string("cannot create surface: ") + SDL_GetError());
    for (int y = 0; y < img.height(); ++y)
    {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < img.width(); ++x)
        {
            Rgba c = img.get(x, y);
            row[4 * x] = c.r;
            row[4 * x + 1] = c.g;
            row[4 * x + 2] = c.b;
            row[4 * x + 3] = c.a;
        }
    }
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0)
        throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
}

namespace
{

bool same(Rgba a, Rgba b)
{
    // Alpha counts too: two fully transparent pixels with different hidden colours are not the
    // same to scale2x().
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The classic edge-keeping 2x magnification of pixel art.
Image scale2x(const Image& s)
{
    Image o(s.width() * 2, s.height() * 2);
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
        {
            Rgba p = s.get(x, y);
            // The neighbours are a above, b right, c left and d below.
            Rgba a = s.get(x, y - 1), b = s.get(x + 1, y), c = s.get(x - 1, y), d = s.get(x, y + 1);
            Rgba e0 = p, e1 = p, e2 = p, e3 = p;
            // A corner takes its neighbours' colour only if the two that meet there agree and
            // opposite neighbours differ. With red above and left and blue right and below, the
            // top left quarter turns red, the bottom right blue, and the other two keep p. This
            // smooths diagonals without inventing colours.
            if (!same(c, b) && !same(a, d))
            {
                if (same(c, a))
                    e0 = a;
                if (same(a, b))
                    e1 = b;
                if (same(d, c))
                    e2 = c;
                if (same(b, d))
                    e3 = d;
            }
            o.set(2 * x, 2 * y, e0);
            o.set(2 * x + 1, 2 * y, e1);
            o.set(2 * x, 2 * y + 1, e2);
            o.set(2 * x + 1, 2 * y + 1, e3);
        }
    return o;
}

// Averages the source area that each target pixel covers, with partly covered pixels counted in
// part. From 5 to 2 columns, the first target takes columns 0 and 1 whole and half of column 2.
Image area_resize(const Image& s, int w, int h)
{
    Image o(w, h);
    if (s.empty() || w <= 0 || h <= 0)
        return o;
    double fx = static_cast<double>(s.width()) / w, fy = static_cast<double>(s.height()) / h;
    for (int y = 0; y < h; ++y)
    {
        double y0 = y * fy, y1 = (y + 1) * fy;
        for (int x = 0; x < w; ++x)
        {
            double x0 = x * fx, x1 = (x + 1) * fx;
            double r = 0, g = 0, b = 0, a = 0, wsum = 0;
            for (int sy = static_cast<int>(y0); sy < static_cast<int>(std::ceil(y1)); ++sy)
            {
                // The share of this source row inside the target pixel. Rounding can leave a row
                // at the end with no overlap, and that one is skipped.
                double wy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
                if (wy <= 0)
                    continue;
                for (int sx = static_cast<int>(x0); sx < static_cast<int>(std::ceil(x1)); ++sx)
                {
                    double wx = std::min<double>(sx + 1, x1) - std::max<double>(sx, x0);
                    if (wx <= 0)
                        continue;
                    Rgba c = s.get(sx, sy);
                    double wgt = wx * wy, al = c.a / 255.0;
                    // Colour is weighted by alpha, so the hidden colour of transparent pixels
                    // can't bleed into edges. Half red 200 and half empty sums to 100 over an
                    // alpha of 0.5, which gives 200 again at half alpha.
                    r += c.r * al * wgt;
                    g += c.g * al * wgt;
                    b += c.b * al * wgt;
                    a += al * wgt;
                    wsum += wgt;
                }
            }
            // With nothing visible under it there is no colour to divide out, so the pixel stays
            // as created.
            if (a <= 1e-9 || wsum <= 0)
                continue;
            o.set(x, y, Rgba{static_cast<std::uint8_t>(std::clamp(r / a, 0.0, 255.0)),
                             static_cast<std::uint8_t>(std::clamp(g / a, 0.0, 255.0)),
                             static_cast<std::uint8_t>(std::clamp(b / a, 0.0, 255.0)),
                             static_cast<std::uint8_t>(std::clamp(a / wsum * 255.0, 0.0, 255.0))});
        }
    }
    return o;
}

} // namespace

Image smooth_resize(const Image& src, int w, int h)
{
    // An empty picture has to leave here: doubling 0 never reaches the target, and the loop below
    // would not end.
    if (src.empty())
        return Image(w, h);
    Image big = src;
    // Enlarges until one side is at least twice the target, then averages down, which keeps edges
    // crisp but soft-stepped. From 48 to 64 px square it goes 48, 96, 192 and then shrinks by 3.
    // The width limit stops further doubling of large pictures.
    while (big.width() < w * 2 && big.height() < h * 2 && big.width() < 2048)
        big = scale2x(big);
    return area_resize(big, w, h);
}

Image nearest_resize(const Image& src, int w, int h)
{
    Image o(w, h);
    if (src.empty())
        return o;
    // Integer division repeats or drops whole pixels: from 3 to 6 columns the sources are 0, 0, 1,
    // 1, 2, 2. As x stays below w, the index stays below the source width.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            o.set(x, y, src.get(x * src.width() / w, y * src.height() / h));
    return o;
}

// Works on the entire picture and leaves colour alone. An alpha equal to the threshold counts as
// solid, and a second pass with a threshold from 1 to 255 changes nothing.
void harden_alpha(Image& img, int threshold)
{
    for (auto& p : img.pixels())
        p.a = p.a >= threshold ? 255 : 0;
}

Rect opaque_bounds(const Image& img)
{
    // The bounds start inside out so that the first visible pixel sets all four. If x1 is still -1
    // there was none, and the rectangle returned is empty.
    int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.get(x, y).a)
            {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return {};
    // Both ends are inclusive, hence the + 1: a lone pixel at (3, 4) gives {3, 4, 1, 1}.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Rgba mix(Rgba a, Rgba b, float t)
{
    // Callers may pass a t outside 0 to 1 and get the nearer end colour. Alpha is mixed like the
    // other channels.
    t = std::clamp(t, 0.0f, 1.0f);
    auto m = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Rgba shade(Rgba c, float f)
{
    // Channels are clipped one by one, so strong brightening shifts the hue: (240, 120, 60) at 1.2
    // gives 255, 144, 72.
    auto s = [f](std::uint8_t x) { return static_cast<std::uint8_t>(std::clamp(x * f, 0.0f, 255.0f)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

namespace
{

void to_hsv(Rgba c, float& h, float& s, float& v)
{
    float r = c.r / 255.0f, g = c.g / 255.0f, b = c.b / 255.0f;
    float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0;
    // Greys have no hue and get 0, which also avoids dividing by d. In the red case the + 6 keeps
    // the result positive: -0.5 becomes 5.5, or 330 degrees.
    if (d <= 0)
        h = 0;
    else if (mx == r)
        h = 60.0f * std::fmod((g - b) / d + 6.0f, 6.0f);
    else if (mx == g)
        h = 60.0f * ((b - r) / d + 2.0f);
    else
        h = 60.0f * ((r - g) / d + 4.0f);
}

Rgba from_hsv(float h, float s, float v, std::uint8_t a)
{
    // Accepts hues from -360 upwards and wraps them into one turn.
    h = std::fmod(h + 360.0f, 360.0f);
    // c is the strongest channel's share, x the middle one's and m the grey added to all. Hue 210
    // at full s and v gives x = 0.5 in sector 3, so the colour is (0, 128, 255).
    float c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    int k = static_cast<int>(h / 60.0f) % 6;
    switch (k)
    {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
    }
    return rgb(std::lround((r + m) * 255), std::lround((g + m) * 255), std::lround((b + m) * 255), a);
}

} // namespace

// Turns the hue and scales saturation and brightness, with alpha kept. Greys have no saturation,
// so turning the hue leaves them grey.
Image hue_shift(const Image& src, float degrees, float sat, float val)
{
    Image o = src;
    for (auto& p : o.pixels())
    {
        if (!p.a)
            continue;
        float h, s, v;
        to_hsv(p, h, s, v);
        p = from_hsv(h + degrees, std::clamp(s * sat, 0.0f, 1.0f), std::clamp(v * val, 0.0f, 1.0f), p.a);
    }
    return o;
}

Image grey_levels(const Image& src, float contrast)
{
    Image o = src;
    for (auto& p : o.pixels())
    {
        // Weighted brightness from 0 to 1, then stretched around the middle: with contrast 2, 0.75
        // becomes 1 and 0.25 becomes 0. The output runs from 70 to 255.
        float l = (0.3f * p.r + 0.59f * p.g + 0.11f * p.b) / 255.0f;
        l = std::clamp(0.5f + (l - 0.5f) * contrast, 0.0f, 1.0f);
        // Parts are tinted by colour modulation later: keep them bright.
        auto v = static_cast<std::uint8_t>(std::lround(70 + 185 * l));
        p = Rgba{v, v, v, p.a};
    }
    return o;
}

// Replaces pixels together with their alpha, so a transparent colour clears the area;
// fill_rect_blend() draws over it.
void fill_rect(Image& img, Rect r, Rgba c)
{
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            img.set(x, y, c);
}

void fill_rect_blend(Image& img, Rect r, Rgba c)
{
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            img.blend(x, y, c);
}

void vgradient(Image& img, Rect r, Rgba top, Rgba bottom)
{
    for (int y = 0; y < r.h; ++y)
    {
        // Dividing by h - 1 lets the last row reach the bottom colour exactly. A single row takes
        // the top colour instead of dividing by 0.
        Rgba c = mix(top, bottom, r.h > 1 ? static_cast<float>(y) / (r.h - 1) : 0.0f);
        for (int x = 0; x < r.w; ++x)
            img.blend(r.x + x, r.y + y, c);
    }
}

void hgradient(Image& img, Rect r, Rgba left, Rgba right)
{
    for (int x = 0; x < r.w; ++x)
    {
        Rgba c = mix(left, right, r.w > 1 ? static_cast<float>(x) / (r.w - 1) : 0.0f);
        for (int y = 0; y < r.h; ++y)
            img.blend(r.x + x, r.y + y, c);
    }
}

void outline_rect(Image& img, Rect r, Rgba c, int t)
{
    fill_rect_blend(img, {r.x, r.y, r.w, t}, c);
    fill_rect_blend(img, {r.x, r.y + r.h - t, r.w, t}, c);
    // The side bars leave out the rows of the top and bottom bars, so a translucent colour isn't
    // blended twice in the corners.
    fill_rect_blend(img, {r.x, r.y + t, t, r.h - 2 * t}, c);
    fill_rect_blend(img, {r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

void bevel_rect(Image& img, Rect r, Rgba light, Rgba dark, int t)
{
    // Each pass draws a ring one pixel further in. The spans meet without overlapping: light takes
    // the top right and bottom left corners, dark the bottom right one.
    for (int i = 0; i < t; ++i)
    {
        fill_rect_blend(img, {r.x + i, r.y + i, r.w - 2 * i, 1}, light);
        fill_rect_blend(img, {r.x + i, r.y + i + 1, 1, r.h - 2 * i - 1}, light);
        fill_rect_blend(img, {r.x + i + 1, r.y + r.h - 1 - i, r.w - 2 * i - 1, 1}, dark);
        fill_rect_blend(img, {r.x + r.w - 1 - i, r.y + i + 1, 1, r.h - 2 * i - 2}, dark);
    }
}

void fill_circle(Image& img, float cx, float cy, float radius, Rgba c)
{
    int x0 = static_cast<int>(std::floor(cx - radius - 1)), x1 = static_cast<int>(std::ceil(cx + radius + 1));
    int y0 = static_cast<int>(std::floor(cy - radius - 1)), y1 = static_cast<int>(std::ceil(cy + radius + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Coverage falls from 1 to 0 across one pixel around the edge: for radius 5, a centre
            // at distance 4.5 counts fully, at 5 half and at 5.5 not at all.
            float cov = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            if (cov > 0)
                img.blend(x, y, c, cov);
        }
}

void ring(Image& img, float cx, float cy, float radius, float width, Rgba c)
{
    int r = static_cast<int>(radius + width + 2);
    for (int y = static_cast<int>(cy) - r; y <= static_cast<int>(cy) + r; ++y)
        for (int x = static_cast<int>(cx) - r; x <= static_cast<int>(cx) + r; ++x)
        {
            // Distance from the circle line itself, so the band lies half inside and half outside
            // radius: width 2 at radius 10 spans 9 to 11.
            float d = std::fabs(std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius);
            float cov = std::clamp(width / 2 - d + 0.5f, 0.0f, 1.0f);
            if (cov > 0)
                img.blend(x, y, c, cov);
        }
}

// Opacity falls from the centre to 0 at radius, which must be above 0. A larger falloff gathers
// the light inwards: halfway out, 1 leaves 0.5 and 1.3 about 0.41.
void radial_glow(Image& img, float cx, float cy, float radius, Rgba c, float falloff)
{
    int r = static_cast<int>(radius + 1);
    for (int y = static_cast<int>(cy) - r; y <= static_cast<int>(cy) + r; ++y)
        for (int x = static_cast<int>(cx) - r; x <= static_cast<int>(cx) + r; ++x)
        {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
            // Besides limiting the glow to a disc, this keeps a negative base out of std::pow().
            if (d >= 1)
                continue;
            img.blend(x, y, c, std::pow(1 - d, falloff));
        }
}

void line(Image& img, float x0, float y0, float x1, float y1, float width, Rgba c)
{
    float minx = std::min(x0, x1) - width, maxx = std::max(x0, x1) + width;
    float miny = std::min(y0, y1) - width, maxy = std::max(y0, y1) + width;
    float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    for (int y = static_cast<int>(miny); y <= static_cast<int>(maxy); ++y)
        for (int x = static_cast<int>(minx); x <= static_cast<int>(maxx); ++x)
        {
            float px = x + 0.5f, py = y + 0.5f;
            // Finds the nearest point of the segment. Clamping t gives the line round ends, and a
            // line of no length becomes a dot.
            float t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0f, 1.0f) : 0.0f;
            float d = std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
            float cov = std::clamp(width / 2 - d + 0.5f, 0.0f, 1.0f);
            if (cov > 0)
                img.blend(x, y, c, cov);
        }
}

void fill_polygon(Image& img, const std::vector<std::pair<float, float>>& pts, Rgba c)
{
    if (pts.size() < 3)
        return;
    float miny = pts[0].second, maxy = pts[0].second;
    for (auto& p : pts)
        miny = std::min(miny, p.second), maxy = std::max(maxy, p.second);
    // Four sub-rows per pixel row give soft enough edges.
    for (int y = static_cast<int>(miny); y <= static_cast<int>(maxy); ++y)
    {
        // Coverage is gathered over the four sub-rows and blended once, since four separate blends
        // would compose wrongly at shared pixels.
        std::vector<float> cover(static_cast<std::size_t>(img.width() + 2), 0.0f);
        for (int sub = 0; sub < 4; ++sub)
        {
            float sy = y + (sub + 0.5f) / 4.0f;
            std::vector<float> xs;
            for (std::size_t i = 0; i < pts.size(); ++i)
            {
                auto a = pts[i], b = pts[(i + 1) % pts.size()];
                // One end counts and the other doesn't, so a corner exactly on the sample row
                // isn't taken twice and crossings stay paired. Level edges never match, which
                // keeps the division below from meeting 0.
                if ((a.second <= sy && b.second > sy) || (b.second <= sy && a.second > sy))
                    xs.push_back(a.first + (sy - a.second) / (b.second - a.second) * (b.first - a.first));
            }
            std::sort(xs.begin(), xs.end());
            // Sorted crossings bound the inside in pairs, so areas enclosed twice by a
            // self-crossing outline stay empty.
            for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
                for (int x = std::max(0, static_cast<int>(xs[i])); x <= std::min(img.width() - 1, static_cast<int>(xs[i + 1])); ++x)
                {
                    // End pixels count by the width covered: a span from 2.3 to 4.6 adds 0.7, 1
                    // and 0.6 to pixels 2, 3 and 4, each divided by 4.
                    float l = std::max<float>(x, xs[i]), r = std::min<float>(x + 1, xs[i + 1]);
                    if (r > l)
                        cover[static_cast<std::size_t>(x)] += (r - l) / 4.0f;
                }
        }
        for (int x = 0; x < img.width(); ++x)
            if (cover[static_cast<std::size_t>(x)] > 0)
                img.blend(x, y, c, std::min(1.0f, cover[static_cast<std::size_t>(x)]));
    }
}

void rounded_rect(Image& img, Rect r, float radius, Rgba c)
{
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
        {
            float px = x + 0.5f, py = y + 0.5f;
            // qx and qy measure how far the pixel lies outside the rectangle shrunk by radius.
            // Only in the corners are both above 0, and there the distance rounds the shape.
            float qx = std::max({r.x + radius - px, 0.0f, px - (r.x + r.w - radius)});
            float qy = std::max({r.y + radius - py, 0.0f, py - (r.y + r.h - radius)});
            float d = std::hypot(qx, qy);
            float cov = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            // Without a radius the formula would give the inside just 0.5, so square corners are
            // filled outright.
            if (radius <= 0)
                cov = 1;
            if (cov > 0)
                img.blend(x, y, c, cov);
        }
}

namespace
{
float hash01(int x, int y, std::uint32_t seed)
{
    // Unsigned arithmetic wraps by definition, so negative coordinates and overflow are fine here.
    // The low 24 bits fit a float exactly and give 0 to 1, both included.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}
} // namespace

float value_noise(float x, float y, std::uint32_t seed)
{
    // floor() rather than a plain cast keeps cells of equal size across 0: -0.5 belongs to cell
    // -1.
    int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    float fx = x - xi, fy = y - yi;
    // This curve flattens at both ends (0.25 becomes about 0.16), so the slope doesn't jump where
    // cells meet.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = hash01(xi, yi, seed), b = hash01(xi + 1, yi, seed);
    float c = hash01(xi, yi + 1, seed), d = hash01(xi + 1, yi + 1, seed);
    return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}

float fractal_noise(float x, float y, std::uint32_t seed, int octaves)
{
    float sum = 0, amp = 0.5f, norm = 0;
    // Each octave has about twice the detail and half the weight. The factor 2.03 instead of 2
    // keeps the grids from lining up. Four octaves weigh 0.9375 in total, and dividing by that
    // keeps the result within 0 to 1, so octaves must be at least 1.
    for (int i = 0; i < octaves; ++i)
    {
        sum += amp * value_noise(x, y, seed + static_cast<std::uint32_t>(i) * 101u);
        norm += amp;
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    return sum / norm;
}

void grain(Image& img, Rect r, int amount, std::uint32_t seed)
{
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
        {
            Rgba c = img.get(x, y);
            if (!c.a)
                continue;
            // One offset serves all three channels, so brightness varies but not tint: a hash of
            // 0.75 with amount 10 adds 5.
            int d = static_cast<int>((hash01(x, y, seed) * 2 - 1) * amount);
            auto f = [d](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v + d, 0, 255)); };
            img.set(x, y, Rgba{f(c.r), f(c.g), f(c.b), c.a});
        }
}

void add_outline(Image& img, Rgba c)
{
    // Neighbours are read from a copy, as outline pixels just set would otherwise count as sprite
    // and spread on. The outline falls on transparent pixels inside the picture, so a sprite
    // touching the border gets none there.
    Image src = img;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
        {
            if (src.get(x, y).a)
                continue;
            if (src.get(x - 1, y).a || src.get(x + 1, y).a || src.get(x, y - 1).a || src.get(x, y + 1).a)
                img.set(x, y, c);
        }
}

} // namespace assetgen
