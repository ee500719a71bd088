// Small RGBA image type and the drawing helpers the generators share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen
{

struct Rgba
{
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

inline constexpr Rgba rgb(int r, int g, int b, int a = 255)
{
    return Rgba{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(a)};
}

struct Rect
{
    int x = 0, y = 0, w = 0, h = 0;
};

class Image
{
public:
    Image() = default;
    Image(int w, int h, Rgba fill = {});

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ == 0 || h_ == 0; }

    Rgba get(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= w_ || y >= h_)
            return {};
        return px_[static_cast<std::size_t>(y) * w_ + x];
    }
    void set(int x, int y, Rgba c)
    {
        if (x < 0 || y < 0 || x >= w_ || y >= h_)
            return;
        px_[static_cast<std::size_t>(y) * w_ + x] = c;
    }
    // Source-over blend of c (with its alpha scaled by `opacity`).
    void blend(int x, int y, Rgba c, float opacity = 1.0f);

    Image crop(Rect r) const;
    // Draws `src` at (x, y) with alpha blending.
    void draw(const Image& src, int x, int y, float opacity = 1.0f);
    // Copies `src` at (x, y) replacing pixels, alpha included.
    void paste(const Image& src, int x, int y);

    std::vector<Rgba>& pixels() { return px_; }
    const std::vector<Rgba>& pixels() const { return px_; }

private:
    int w_ = 0, h_ = 0;
    std::vector<Rgba> px_;
};

// Loading and saving through SDL2 / SDL2_image.
Image load_png(const std::string& path);
// 24-bit BMP; pixels whose alpha is below 128 become `key`, and opaque
// pixels that happen to equal `key` are nudged so they stay visible.
void save_bmp(const Image& img, const std::string& path, Rgba key = rgb(0, 0, 0));
void save_png(const Image& img, const std::string& path);

// Resampling. `smooth_resize` doubles the picture with an edge-keeping 2x
// filter first, then area-averages down (premultiplied alpha), so 32 px
// pixel art reaches 48 px without the uneven rows of nearest-neighbour.
Image smooth_resize(const Image& src, int w, int h);
Image nearest_resize(const Image& src, int w, int h);
// Alpha below the threshold becomes 0, above it 255.
void harden_alpha(Image& img, int threshold = 110);
// Bounding box of pixels with alpha > 0 (w = 0 when none).
Rect opaque_bounds(const Image& img);

// Colour helpers.
Rgba mix(Rgba a, Rgba b, float t);
Rgba shade(Rgba c, float f);
Image hue_shift(const Image& src, float degrees, float sat = 1.0f, float val = 1.0f);
Image grey_levels(const Image& src, float contrast = 1.0f);

// Shapes, all anti-aliased where it matters, alpha blended.
void fill_rect(Image& img, Rect r, Rgba c);
void fill_rect_blend(Image& img, Rect r, Rgba c);
void vgradient(Image& img, Rect r, Rgba top, Rgba bottom);
void hgradient(Image& img, Rect r, Rgba left, Rgba right);
void outline_rect(Image& img, Rect r, Rgba c, int thickness = 1);
void bevel_rect(Image& img, Rect r, Rgba light, Rgba dark, int thickness = 1);
void fill_circle(Image& img, float cx, float cy, float radius, Rgba c);
void ring(Image& img, float cx, float cy, float radius, float width, Rgba c);
void radial_glow(Image& img, float cx, float cy, float radius, Rgba c, float falloff = 2.0f);
void line(Image& img, float x0, float y0, float x1, float y1, float width, Rgba c);
void fill_polygon(Image& img, const std::vector<std::pair<float, float>>& pts, Rgba c);
void rounded_rect(Image& img, Rect r, float radius, Rgba c);
// Cheap value noise in [0, 1], deterministic from the seed.
float value_noise(float x, float y, std::uint32_t seed);
float fractal_noise(float x, float y, std::uint32_t seed, int octaves = 4);
// Adds per-pixel grain of +/- amount to the opaque pixels of `r`.
void grain(Image& img, Rect r, int amount, std::uint32_t seed);
// A dark one-pixel outline around opaque shapes (for readable sprites).
void add_outline(Image& img, Rgba c);

// A deterministic random source for the generators.
class Random
{
public:
    explicit Random(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint32_t next()
    {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return static_cast<std::uint32_t>(s_ >> 11);
    }
    int range(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    float unit() { return static_cast<float>(next() & 0xFFFFFF) / static_cast<float>(0x1000000); }
    float between(float a, float b) { return a + (b - a) * unit(); }

private:
    std::uint64_t s_;
};

} // namespace assetgen
