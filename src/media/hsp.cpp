#include "media/hsp.hpp"
#include "media/hsp_copy_plans.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string_view>
#include <tuple>

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QUARN_MIX_AVX2 1
#endif

#include "media/color_channels.hpp"
#include "media/application.hpp"
#include "media/image.hpp"
#include "media/renderer.hpp"
#include "media/sdl_error.hpp"
#include "media/surface.hpp"

namespace quarn::snail::hsp
{
namespace detail
{
bool mix_eight_at_a_time = true;
bool mix_sixteen_at_a_time = true;
int pixels_a_band = 64 * 1024;
bool plan_copies_on_any_renderer = false;
std::vector<TexBuffer> tex_buffers;
int current_buffer = 0;
SDL_Texture* tmp_buffer = nullptr;
SDL_Texture* tmp_buffer_slow = nullptr;
} // namespace detail

namespace font_detail
{
std::unordered_map<FontCacheKey, Font, FontCacheKeyHash> font_cache;

std::size_t FontCacheKeyHash::operator()(const FontCacheKey& key) const
{
    const std::size_t base = static_cast<std::size_t>(key.style + key.size * 100);
    return base ^ (std::hash<std::string>{}(key.path) << 1);
}
} // namespace font_detail

namespace
{
bool font_cache_finalizer_registered = false;
std::vector<bool> buffer_finalizer_registered;

Renderer& renderer()
{
    auto* renderer = Application::instance().get_renderer();
    if (!renderer)
        throw snail::detail::SDLError("The window is not open");
    return *renderer;
}

SDL_Texture* create_target_texture(int width, int height)
{
    return snail::detail::enforce_sdl_internal(
        SDL_CreateTexture(snail::_ptr, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
}

void register_font_cache_finalizer()
{
    if (font_cache_finalizer_registered)
        return;
    font_cache_finalizer_registered = true;
    Application::instance().register_finalizer([] { font_detail::font_cache.clear(); });
}

void register_buffer_finalizer(int id)
{
    const auto index = static_cast<std::size_t>(id);
    if (buffer_finalizer_registered.size() <= index)
        buffer_finalizer_registered.resize(index + 1, false);
    if (buffer_finalizer_registered[index])
        return;
    buffer_finalizer_registered[index] = true;
    // One finalizer per buffer id destroys whatever texture the id holds at
    // the end, so a texture replaced earlier is never destroyed twice.
    Application::instance().register_finalizer([index] {
        if (index < detail::tex_buffers.size() && detail::tex_buffers[index].texture)
        {
            SDL_DestroyTexture(detail::tex_buffers[index].texture);
            detail::tex_buffers[index].texture = nullptr;
        }
    });
}

void apply_copy_mode(int mode)
{
    switch (mode)
    {
    case 0: renderer().set_blend_mode(BlendMode::none); break;
    case 2: renderer().set_blend_mode(BlendMode::blend); break;
    case 5: renderer().set_blend_mode(BlendMode::add); break;
    default: break;
    }
}

// The last stamp given to a buffer's pixels (see write_stamp).
std::uint64_t last_stamp = 0;

void stamp(detail::TexBuffer& record)
{
    record.stamp = ++last_stamp;
}

// Runs `fill` with buffer `id` (whose pixels exist) selected. It may happen
// in the middle of drawing, so the selection, the target, the draw colour
// and the blend mode are left as they were.
void run_fill(int id, const std::function<void()>& fill, bool clear_first)
{
    auto& r = renderer();
    Uint8 red, green, blue, alpha;
    snail::detail::enforce_sdl(SDL_GetRenderDrawColor(r.ptr(), &red, &green, &blue, &alpha));
    SDL_Texture* previous_target = r.render_target();
    const BlendMode previous_mode = r.blend_mode();
    const int previous_buffer = detail::current_buffer;
    stamp(detail::tex_buffers.at(static_cast<std::size_t>(id)));
    r.set_render_target(detail::tex_buffers.at(static_cast<std::size_t>(id)).texture);
    if (clear_first)
    {
        r.set_draw_color({0, 0, 0, 0});
        r.clear();
    }
    if (fill)
    {
        detail::current_buffer = id;
        fill();
        detail::current_buffer = previous_buffer;
        r.set_blend_mode(previous_mode);
    }
    r.set_render_target(previous_target);
    r.set_draw_color({red, green, blue, alpha});
}

// Makes the texture of a buffer made by buffer_deferred, cleared, and runs
// its fill.
void make_deferred_pixels(int id)
{
    auto& record = detail::tex_buffers.at(static_cast<std::size_t>(id));
    record.texture = create_target_texture(record.width, record.height);
    // Taken out first: the fill selects this buffer, whose pixels now
    // exist, and a fill that throws is not run again.
    const auto fill = std::move(record.fill);
    record.fill = nullptr;
    run_fill(id, fill, true);
}

// Gives the buffer a new texture of `width` x `height` whose top left
// `kept_width` x `kept_height` holds the old pixels as they are (the new
// ones transparent). The old texture's colour and alpha modulation move to
// the new one, without acting on the copy; the render target and the draw
// colour stay.
void regrow_texture(detail::TexBuffer& record, int kept_width, int kept_height, int width, int height)
{
    SDL_Texture* texture = create_target_texture(width, height);
    auto& r = renderer();
    Uint8 red, green, blue, alpha;
    snail::detail::enforce_sdl(SDL_GetRenderDrawColor(r.ptr(), &red, &green, &blue, &alpha));
    Uint8 mod_r, mod_g, mod_b, mod_a;
    snail::detail::enforce_sdl(SDL_GetTextureColorMod(record.texture, &mod_r, &mod_g, &mod_b));
    snail::detail::enforce_sdl(SDL_GetTextureAlphaMod(record.texture, &mod_a));
    snail::detail::enforce_sdl(SDL_SetTextureColorMod(record.texture, 255, 255, 255));
    snail::detail::enforce_sdl(SDL_SetTextureAlphaMod(record.texture, 255));
    SDL_Texture* previous_target = r.render_target();
    r.set_render_target(texture);
    r.set_draw_color({0, 0, 0, 0});
    r.clear();
    r._copy_texture(record.texture, BlendMode::none, 0, 0, kept_width, kept_height, 0, 0, kept_width, kept_height);
    r.set_render_target(previous_target == record.texture ? texture : previous_target);
    r.set_draw_color({red, green, blue, alpha});
    snail::detail::enforce_sdl(SDL_SetTextureColorMod(texture, mod_r, mod_g, mod_b));
    snail::detail::enforce_sdl(SDL_SetTextureAlphaMod(texture, mod_a));
    SDL_DestroyTexture(record.texture);
    record.texture = texture;
    stamp(record);
}

// Replaces the pixels of a buffer that has only a part of them by pixels
// of `width` x `height` (at most its size), the part's pixels kept.
void grow_part(detail::TexBuffer& record, int width, int height)
{
    width = std::min(std::max(width, record.part_width), record.width);
    height = std::min(std::max(height, record.part_height), record.height);
    regrow_texture(record, record.part_width, record.part_height, width, height);
    const bool whole = width == record.width && height == record.height;
    record.part_width = whole ? 0 : width;
    record.part_height = whole ? 0 : height;
}

// Buffer `id` with all its pixels made.
detail::TexBuffer& buffer_of(int id)
{
    const auto index = static_cast<std::size_t>(id);
    if (!detail::tex_buffers.at(index).texture && detail::tex_buffers[index].width > 0)
        make_deferred_pixels(id);
    // Looked up again: a fill may have made more buffers.
    auto& record = detail::tex_buffers[index];
    if (record.part_width > 0)
        grow_part(record, record.width, record.height);
    return record;
}

// Buffer `id` with pixels made at least where the rectangle lies within it.
detail::TexBuffer& buffer_covering(int id, int x, int y, int width, int height)
{
    auto& record = detail::tex_buffers.at(static_cast<std::size_t>(id));
    if (record.texture && record.part_width > 0 && std::min(x + width, record.width) <= record.part_width &&
        std::min(y + height, record.height) <= record.part_height)
    {
        return record;
    }
    return buffer_of(id);
}

void set_texture_blend_mode(SDL_Texture* texture, BlendMode mode)
{
    switch (mode)
    {
    case BlendMode::none: snail::detail::enforce_sdl(SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE)); break;
    case BlendMode::blend: snail::detail::enforce_sdl(SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND)); break;
    case BlendMode::add: snail::detail::enforce_sdl(SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD)); break;
    default: break;
    }
}

// A blended copy with an alpha below 255 reads every pixel of its picture
// and mixes it in through the alpha: in software drawing several times the
// work of a blended fill, and the darkness over the map view is such copies,
// about a hundred small pictures in every frame. Where a part of the
// picture is all of one opaque colour, the copy draws there, pixel for
// pixel, what a blended fill of that colour at that alpha draws; where a
// part is all transparent, it leaves the destination as it is. So such a
// copy is drawn as fills of its one-coloured blocks, copies of its other
// blocks, and nothing over its transparent ones. The plan of a picture is
// kept while its buffer is not drawn into (its write stamp).
struct CopyPlan
{
    SDL_Texture* texture = nullptr;
    std::uint64_t stamp = 0;
    // False: the picture is drawn by one copy, as any other.
    bool split = false;
    struct Fill
    {
        Uint8 r;
        Uint8 g;
        Uint8 b;
        std::vector<SDL_Rect> rects;
    };
    // Rectangles relative to the picture's corner.
    std::vector<Fill> fills;
    std::vector<SDL_Rect> copies;
};

struct CopyPlanKey
{
    int source;
    int x;
    int y;
    int width;
    int height;

    bool operator==(const CopyPlanKey&) const = default;
};

struct CopyPlanKeyHash
{
    std::size_t operator()(const CopyPlanKey& key) const noexcept
    {
        std::size_t h = static_cast<std::size_t>(key.source);
        for (const int n : {key.x, key.y, key.width, key.height})
            h = h * 1000003u ^ static_cast<std::size_t>(n);
        return h;
    }
};

std::unordered_map<CopyPlanKey, CopyPlan, CopyPlanKeyHash> copy_plans;

// Only software drawing gains: a graphics card blends a copy as fast as a
// fill, and reading a picture back from it waits for all it has queued.
bool draws_in_software(Renderer& r)
{
    static SDL_Renderer* asked = nullptr;
    static bool software = false;
    if (asked != r.ptr())
    {
        SDL_RendererInfo info;
        software = SDL_GetRendererInfo(r.ptr(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        asked = r.ptr();
    }
    return software;
}

// Larger pictures are read back to no gain (pictures of many colours), or
// cost more to read than to copy. The side of a block: small enough that
// the edges of the darkness pieces, which are dithered, leave most of a
// piece to fills.
constexpr int copy_plan_most_pixels = 96 * 96;
constexpr std::size_t copy_plans_most = 4096;
constexpr int copy_plan_block = 4;

// Reads the rectangle of `texture` and makes its plan: each block of the
// picture a fill (one opaque colour), nothing (transparent) or a copy;
// blocks of the same kind side by side joined into rows, and a row grown
// downwards where the block row below has the same one.
// Reads the width x height pixels at (x, y) of the texture as ARGB8888,
// row by row, into `pixels` (sized for them); false when the renderer
// cannot read them back.
bool read_texture_pixels(SDL_Texture* texture, int x, int y, int width, int height, std::vector<std::uint32_t>& pixels)
{
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    auto& r = renderer();
    SDL_Texture* previous_target = r.render_target();
    r.set_render_target(texture);
    const SDL_Rect area{x, y, width, height};
    const int read = SDL_RenderReadPixels(r.ptr(), &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
    r.set_render_target(previous_target);
    return read == 0;
}

void make_copy_plan(CopyPlan& plan, SDL_Texture* texture, int x, int y, int width, int height)
{
    plan.split = false;
    plan.fills.clear();
    plan.copies.clear();
    std::vector<std::uint32_t> pixels;
    if (!read_texture_pixels(texture, x, y, width, height, pixels))
        return;

    // A block's kind: 0 nothing, 1 a copy, 2 a fill of `colour`.
    struct Run
    {
        SDL_Rect rect;
        int kind;
        std::uint32_t colour;
    };
    const auto block_kind = [&](int bx, int by, int bw, int bh, std::uint32_t& colour) {
        const std::uint32_t first = pixels[static_cast<std::size_t>(by) * static_cast<std::size_t>(width) + static_cast<std::size_t>(bx)];
        const std::uint32_t alpha = first >> 24;
        for (int j = by; j < by + bh; ++j)
        {
            const std::uint32_t* line = pixels.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(width);
            for (int i = bx; i < bx + bw; ++i)
            {
                if (alpha == 0 ? (line[i] >> 24) != 0 : line[i] != first)
                    return 1;
            }
        }
        if (alpha == 0)
            return 0;
        colour = first & 0xffffffu;
        return alpha == 255 ? 2 : 1;
    };

    std::vector<Run> done;
    std::vector<Run> open;
    std::vector<Run> row;
    for (int by = 0; by < height; by += copy_plan_block)
    {
        const int bh = std::min(copy_plan_block, height - by);
        row.clear();
        for (int bx = 0; bx < width; bx += copy_plan_block)
        {
            const int bw = std::min(copy_plan_block, width - bx);
            std::uint32_t colour = 0;
            const int kind = block_kind(bx, by, bw, bh, colour);
            if (!row.empty() && row.back().kind == kind && (kind != 2 || row.back().colour == colour))
                row.back().rect.w += bw;
            else
                row.push_back({{bx, by, bw, bh}, kind, colour});
        }
        std::vector<Run> next_open;
        for (auto& run : row)
        {
            const auto above = std::find_if(open.begin(), open.end(), [&](const Run& o) {
                return o.kind == run.kind && o.colour == run.colour && o.rect.x == run.rect.x && o.rect.w == run.rect.w;
            });
            if (above != open.end())
            {
                run.rect.y = above->rect.y;
                run.rect.h += above->rect.h;
                open.erase(above);
            }
            next_open.push_back(run);
        }
        done.insert(done.end(), open.begin(), open.end());
        open.swap(next_open);
    }
    done.insert(done.end(), open.begin(), open.end());

    for (const auto& run : done)
    {
        if (run.kind == 1)
        {
            plan.copies.push_back(run.rect);
        }
        else if (run.kind == 2)
        {
            const auto r8 = static_cast<Uint8>(run.colour >> 16);
            const auto g8 = static_cast<Uint8>(run.colour >> 8);
            const auto b8 = static_cast<Uint8>(run.colour);
            auto fill = std::find_if(plan.fills.begin(), plan.fills.end(), [&](const CopyPlan::Fill& f) {
                return f.r == r8 && f.g == g8 && f.b == b8;
            });
            if (fill == plan.fills.end())
            {
                plan.fills.push_back({r8, g8, b8, {}});
                fill = plan.fills.end() - 1;
            }
            fill->rects.push_back(run.rect);
        }
    }
    // A picture that is all copies is one copy.
    plan.split = !(plan.fills.empty() && plan.copies.size() == 1 && plan.copies[0].w == width && plan.copies[0].h == height);
}

// Draws the unscaled copy of a picture of `source` by its plan, when the
// copy blends with an alpha below 255 and no colour modulation; false when
// it is to be drawn as one copy.
bool copy_by_plan(int source, SDL_Texture* texture, int src_x, int src_y, int width, int height, int dst_x, int dst_y)
{
    auto& r = renderer();
    const auto alpha = detail::current_tex_buffer().alpha;
    if (!(detail::plan_copies_on_any_renderer || draws_in_software(r)) || r.blend_mode() != BlendMode::blend || alpha == 255 || width <= 0 || height <= 0 ||
        width * height > copy_plan_most_pixels || src_x < 0 || src_y < 0)
        return false;
    const auto& source_record = detail::tex_buffers[static_cast<std::size_t>(source)];
    if (src_x + width > source_record.width || src_y + height > source_record.height)
        return false;
    Uint8 mod_r, mod_g, mod_b;
    snail::detail::enforce_sdl(SDL_GetTextureColorMod(texture, &mod_r, &mod_g, &mod_b));
    SDL_BlendMode draw_mode;
    snail::detail::enforce_sdl(SDL_GetRenderDrawBlendMode(r.ptr(), &draw_mode));
    if ((mod_r & mod_g & mod_b) != 255 || draw_mode != SDL_BLENDMODE_BLEND)
        return false;

    if (copy_plans.size() >= copy_plans_most)
        copy_plans.clear();
    auto& plan = copy_plans[{source, src_x, src_y, width, height}];
    if (plan.texture != texture || plan.stamp != source_record.stamp)
    {
        make_copy_plan(plan, texture, src_x, src_y, width, height);
        plan.texture = texture;
        plan.stamp = source_record.stamp;
    }
    if (!plan.split)
        return false;

    for (const auto& rect : plan.copies)
        r.render_image(texture, src_x + rect.x, src_y + rect.y, rect.w, rect.h, dst_x + rect.x, dst_y + rect.y);
    set_texture_blend_mode(texture, BlendMode::blend);
    if (plan.fills.empty())
        return true;
    Uint8 red, green, blue, previous_alpha;
    snail::detail::enforce_sdl(SDL_GetRenderDrawColor(r.ptr(), &red, &green, &blue, &previous_alpha));
    std::vector<SDL_Rect> rects;
    int filled = 0;
    for (const auto& fill : plan.fills)
    {
        rects = fill.rects;
        for (auto& rect : rects)
        {
            rect.x += dst_x;
            rect.y += dst_y;
        }
        r.set_draw_color({fill.r, fill.g, fill.b, alpha});
        filled = SDL_RenderFillRects(r.ptr(), rects.data(), static_cast<int>(rects.size()));
        if (filled != 0)
            break;
    }
    r.set_draw_color({red, green, blue, previous_alpha});
    snail::detail::enforce_sdl(filled);
    return true;
}

// Applies the destination's copy mode and alpha to a copy from the
// rectangle of `source`.
SDL_Texture* prepare_copy(int source, int x, int y, int width, int height)
{
    detail::set_blend_mode();
    SDL_Texture* texture = buffer_covering(source, x, y, width, height).texture;
    snail::detail::enforce_sdl(SDL_SetTextureAlphaMod(texture, detail::current_tex_buffer().alpha));
    return texture;
}

// The darkness over the map view is a batch of such copies, all at one
// alpha, of pictures with two kinds of pixels: transparent ones and opaque
// ones of one colour. An opaque pixel mixes its colour into the destination
// pixel as a blended fill of that colour at that alpha does (see CopyPlan); a
// transparent one leaves it as it is; where copies overlap, a pixel is mixed
// once for each. So in software drawing the batch is drawn into the target's
// pixels at once: the covered part of the target is read back, the opaque
// pixels of each copy are mixed through a table of what SDL's blended fill
// of the colour at the alpha makes of each channel value, and the part is
// written back. Any other batch, or a target or source that does not allow
// it, is drawn copy by copy.
struct PieceMask
{
    SDL_Texture* texture = nullptr;
    std::uint64_t stamp = 0;
    // False: a pixel neither transparent nor of the opaque colour.
    bool two_kinds = false;
    // The opaque colour, 0xffRRGGBB, when there are opaque pixels.
    std::uint32_t colour = 0;
    bool any_opaque = false;
    int width = 0;
    // 1 for an opaque pixel, 0 for a transparent one, row by row.
    std::vector<std::uint8_t> opaque;
};

std::unordered_map<CopyPlanKey, PieceMask, CopyPlanKeyHash> piece_masks;

void make_piece_mask(PieceMask& mask, SDL_Texture* texture, int x, int y, int width, int height)
{
    mask.two_kinds = false;
    mask.colour = 0;
    mask.any_opaque = false;
    mask.width = width;
    mask.opaque.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    std::vector<std::uint32_t> pixels;
    if (!read_texture_pixels(texture, x, y, width, height, pixels))
        return;
    for (std::size_t i = 0; i < pixels.size(); ++i)
    {
        const std::uint32_t p = pixels[i];
        if ((p >> 24) == 0)
            continue;
        if ((p >> 24) != 255 || (mask.any_opaque && p != mask.colour))
            return;
        mask.colour = p;
        mask.any_opaque = true;
        mask.opaque[i] = 1;
    }
    mask.two_kinds = true;
}

const PieceMask& piece_mask_of(int source, SDL_Texture* texture, int x, int y, int width, int height)
{
    if (piece_masks.size() >= copy_plans_most)
        piece_masks.clear();
    auto& mask = piece_masks[{source, x, y, width, height}];
    const auto& source_record = detail::tex_buffers[static_cast<std::size_t>(source)];
    if (mask.texture != texture || mask.stamp != source_record.stamp)
    {
        make_piece_mask(mask, texture, x, y, width, height);
        mask.texture = texture;
        mask.stamp = source_record.stamp;
    }
    return mask;
}

// What SDL's blended fill of `colour` at `alpha` makes of every value of
// each channel (alpha, red, green, blue), drawn by SDL's own software
// drawing on a strip of all 256 values.
struct ChannelTables
{
    std::array<std::array<std::uint8_t, 256>, 4> by_channel;
    // True when every channel c makes of v what k[c] + v * (255 - alpha) /
    // 255 (a whole number) makes, as SDL's fill does here: then the pixels
    // are mixed eight channels at a time.
    bool affine;
    std::array<std::uint8_t, 4> k;
};

const ChannelTables* fill_tables(std::uint32_t colour, std::uint8_t alpha)
{
    static std::unordered_map<std::uint64_t, ChannelTables> tables;
    const std::uint64_t key = (static_cast<std::uint64_t>(colour) << 8) | alpha;
    if (const auto it = tables.find(key); it != tables.end())
        return &it->second;
    SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!strip)
        return nullptr;
    auto* values = static_cast<std::uint32_t*>(strip->pixels);
    for (std::uint32_t v = 0; v < 256; ++v)
        values[v] = v << 24 | v << 16 | v << 8 | v;
    SDL_Renderer* drawing = SDL_CreateSoftwareRenderer(strip);
    const bool drawn = drawing && SDL_SetRenderDrawBlendMode(drawing, SDL_BLENDMODE_BLEND) == 0 &&
        SDL_SetRenderDrawColor(drawing, static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                               static_cast<Uint8>(colour), alpha) == 0 &&
        SDL_RenderFillRect(drawing, nullptr) == 0 && SDL_RenderFlush(drawing) == 0;
    if (drawing)
        SDL_DestroyRenderer(drawing);
    ChannelTables made{};
    for (std::size_t v = 0; v < 256; ++v)
        for (std::size_t c = 0; c < 4; ++c)
            made.by_channel[c][v] = static_cast<std::uint8_t>(values[v] >> (24 - 8 * c));
    SDL_FreeSurface(strip);
    if (!drawn)
        return nullptr;
    made.affine = true;
    for (std::size_t c = 0; c < 4; ++c)
    {
        made.k[c] = made.by_channel[c][0];
        for (std::uint32_t v = 0; v < 256; ++v)
            made.affine = made.affine && made.by_channel[c][v] == made.k[c] + v * (255u - alpha) / 255u;
    }
    return &tables.emplace(key, made).first->second;
}

#if defined(QUARN_MIX_AVX2)
// Sixteen channel values v (16 bits each) as k + v * (255 - alpha) / 255,
// the way mix_once below works it out.
__attribute__((target("avx2"))) inline __m256i mix_sixteen(__m256i v, __m256i scale, __m256i k)
{
    const __m256i x = _mm256_mullo_epi16(v, scale);
    return _mm256_add_epi16(
        k, _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8));
}

// The affine mix of mix_once below, eight pixels at a time, for processors
// with AVX2; the pixels mixed so far (a multiple of eight) are returned.
__attribute__((target("avx2"))) std::size_t
mix_by_eights(std::uint32_t* pixels, const std::uint8_t* opaque, std::size_t count, const ChannelTables& tables, std::uint8_t alpha)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i scale = _mm256_set1_epi16(static_cast<short>(255 - alpha));
    const auto [ka, kr, kg, kb] = tables.k;
    const __m256i k = _mm256_setr_epi16(kb, kg, kr, ka, kb, kg, kr, ka, kb, kg, kr, ka, kb, kg, kr, ka);
    constexpr std::uint64_t all_opaque = 0x0101010101010101u;
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        std::uint64_t eight = 0;
        std::memcpy(&eight, opaque + i, sizeof eight);
        if (eight == 0)
            continue;
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + i));
        // Unpacked and packed again within each half: the pixels keep their
        // places.
        __m256i mixed = _mm256_packus_epi16(
            mix_sixteen(_mm256_unpacklo_epi8(p, zero), scale, k), mix_sixteen(_mm256_unpackhi_epi8(p, zero), scale, k));
        if (eight != all_opaque)
        {
            const __m256i on = _mm256_cmpgt_epi32(
                _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(eight))), zero);
            mixed = _mm256_blendv_epi8(p, mixed, on);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + i), mixed);
    }
    return i;
}

bool has_avx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Thirty-two channel values of the same mix, for processors with AVX-512
// (its byte and word instructions).
__attribute__((target("avx512f,avx512bw,avx512vl"))) inline __m512i
mix_thirty_two(__m512i v, __m512i scale, __m512i k)
{
    const __m512i x = _mm512_mullo_epi16(v, scale);
    return _mm512_add_epi16(
        k, _mm512_srli_epi16(_mm512_add_epi16(_mm512_add_epi16(x, _mm512_set1_epi16(1)), _mm512_srli_epi16(x, 8)), 8));
}

bool has_avx512()
{
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl");
    return has;
}

// The mix of mix_once below over `rows` rows of a piece, each `count`
// pixels of its row of `pixels` (rows `pitch` pixels apart) marked by its
// row of `opaque` (rows `mask_pitch` apart), sixteen pixels at a time to
// the end of each row: the last pixels of a row are loaded and stored
// under a mask, and only the marked pixels are written.
__attribute__((target("avx512f,avx512bw,avx512vl"))) void mix_rows_by_sixteens(
    std::uint32_t* pixels,
    std::size_t pitch,
    const std::uint8_t* opaque,
    std::size_t mask_pitch,
    std::size_t count,
    int rows,
    const ChannelTables& tables,
    std::uint8_t alpha)
{
    const __m512i zero = _mm512_setzero_si512();
    const __m512i scale = _mm512_set1_epi16(static_cast<short>(255 - alpha));
    const auto [ka, kr, kg, kb] = tables.k;
    // Each pixel's four words: blue, green, red, alpha.
    const __m512i k = _mm512_set1_epi64(static_cast<long long>(
        std::uint64_t{kb} | std::uint64_t{kg} << 16 | std::uint64_t{kr} << 32 | std::uint64_t{ka} << 48));
    for (int row = 0; row < rows; ++row, pixels += pitch, opaque += mask_pitch)
    {
        for (std::size_t i = 0; i < count; i += 16)
        {
            const std::size_t left = count - i;
            const auto lanes = left >= 16 ? static_cast<__mmask16>(0xffff) : static_cast<__mmask16>((1u << left) - 1);
            const __m128i marks = _mm_maskz_loadu_epi8(lanes, opaque + i);
            const __mmask16 on = _mm_test_epi8_mask(marks, marks);
            if (on == 0)
                continue;
            const __m512i p = _mm512_maskz_loadu_epi32(on, pixels + i);
            // Unpacked and packed again within each quarter: the pixels
            // keep their places.
            const __m512i mixed = _mm512_packus_epi16(
                mix_thirty_two(_mm512_unpacklo_epi8(p, zero), scale, k), mix_thirty_two(_mm512_unpackhi_epi8(p, zero), scale, k));
            _mm512_mask_storeu_epi32(pixels + i, on, mixed);
        }
    }
}
#endif

// Mixes the pixels that `opaque` marks (a piece's opaque pixels as 1, the
// others 0), once, as `tables` makes their channels.
void mix_once(std::uint32_t* pixels, const std::uint8_t* opaque, std::size_t count, const ChannelTables& tables, std::uint8_t alpha)
{
    std::size_t i = 0;
#if defined(QUARN_MIX_AVX2)
    if (tables.affine && detail::mix_sixteen_at_a_time && detail::mix_eight_at_a_time && has_avx512())
    {
        mix_rows_by_sixteens(pixels, 0, opaque, 0, count, 1, tables, alpha);
        return;
    }
    if (tables.affine && detail::mix_eight_at_a_time && has_avx2())
        i += mix_by_eights(pixels + i, opaque + i, count - i, tables, alpha);
#endif
#if defined(__SSE2__)
    if (tables.affine)
    {
        // Four pixels at a time, each channel v as k + (x + 1 + x / 256) / 256
        // with x = v * (255 - alpha): that is v * (255 - alpha) / 255 for
        // every x up to 255 * 255.
        const __m128i zero = _mm_setzero_si128();
        const __m128i one = _mm_set1_epi16(1);
        const __m128i scale = _mm_set1_epi16(static_cast<short>(255 - alpha));
        const auto [ka, kr, kg, kb] = tables.k;
        const __m128i k = _mm_setr_epi16(kb, kg, kr, ka, kb, kg, kr, ka);
        const auto mix = [&](__m128i v) {
            const __m128i x = _mm_mullo_epi16(v, scale);
            return _mm_add_epi16(k, _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8));
        };
        for (; i + 4 <= count; i += 4)
        {
            // The four marks as four 32-bit lanes; four transparent pixels
            // of the piece leave theirs as they are.
            std::int32_t four = 0;
            std::memcpy(&four, opaque + i, sizeof four);
            if (four == 0)
                continue;
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
            const __m128i mixed = _mm_packus_epi16(mix(_mm_unpacklo_epi8(p, zero)), mix(_mm_unpackhi_epi8(p, zero)));
            if (four == 0x01010101)
            {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), mixed);
                continue;
            }
            const __m128i n = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero), zero);
            const __m128i on = _mm_cmpgt_epi32(n, zero);
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(pixels + i),
                _mm_or_si128(_mm_and_si128(on, mixed), _mm_andnot_si128(on, p)));
        }
    }
#endif
    const auto& [ta, tr, tg, tb] = tables.by_channel;
    for (; i < count; ++i)
    {
        if (opaque[i] == 0)
            continue;
        const std::uint32_t p = pixels[i];
        pixels[i] = std::uint32_t{ta[p >> 24]} << 24 | std::uint32_t{tr[(p >> 16) & 255]} << 16 |
            std::uint32_t{tg[(p >> 8) & 255]} << 8 | tb[p & 255];
    }
}

// Mixes `rows` rows of a piece as mix_once mixes one, the rows of
// `pixels` `pitch` pixels apart and those of `opaque` `mask_pitch` apart.
void mix_rows(std::uint32_t* pixels, std::size_t pitch, const std::uint8_t* opaque, std::size_t mask_pitch,
              std::size_t count, int rows, const ChannelTables& tables, std::uint8_t alpha)
{
#if defined(QUARN_MIX_AVX2)
    if (tables.affine && detail::mix_sixteen_at_a_time && detail::mix_eight_at_a_time && has_avx512())
    {
        mix_rows_by_sixteens(pixels, pitch, opaque, mask_pitch, count, rows, tables, alpha);
        return;
    }
#endif
    for (int row = 0; row < rows; ++row)
        mix_once(pixels + static_cast<std::size_t>(row) * pitch, opaque + static_cast<std::size_t>(row) * mask_pitch,
                 count, tables, alpha);
}

// A piece of the darkness where it lies on the target.
struct PlacedPiece
{
    const PieceMask* mask;
    int x;
    int y;
};

// The darkness batch made ready to be mixed in memory: its pieces with
// opaque pixels that cover the target, the table of their colour at the
// batch's alpha.
struct PiecesPlan
{
    std::vector<PlacedPiece> placed;
    const ChannelTables* tables = nullptr;
    std::uint8_t alpha = 0;
};

// The part of the target that a batch covers, as its edges.
struct Covered
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool any = false;

    void add(int x0, int y0, int x1, int y1)
    {
        if (x0 >= x1 || y0 >= y1)
            return;
        left = any ? std::min(left, x0) : x0;
        top = any ? std::min(top, y0) : y0;
        right = any ? std::max(right, x1) : x1;
        bottom = any ? std::max(bottom, y1) : y1;
        any = true;
    }
};

// The corners (left, top, right, bottom) of the part of a copy's
// destination that lies on a target of the size; empty when right <= left
// or bottom <= top.
std::array<int, 4> on_target(const Copy& c, int target_width, int target_height)
{
    return {std::max(c.dst_x, 0), std::max(c.dst_y, 0), std::min(c.dst_x + c.width, target_width),
            std::min(c.dst_y + c.height, target_height)};
}

// The source texture of a copy made ready, when the copy lies inside its
// source picture and draws it without a colour modulation: what a batch
// mixed in memory can stand for; null otherwise.
SDL_Texture* plain_copy_texture(const Copy& c)
{
    SDL_Texture* texture = prepare_copy(c.source, c.src_x, c.src_y, c.width, c.height);
    const auto& source_record = detail::tex_buffers[static_cast<std::size_t>(c.source)];
    if (c.src_x + c.width > source_record.width || c.src_y + c.height > source_record.height)
        return nullptr;
    Uint8 mod_r, mod_g, mod_b;
    snail::detail::enforce_sdl(SDL_GetTextureColorMod(texture, &mod_r, &mod_g, &mod_b));
    if ((mod_r & mod_g & mod_b) != 255)
        return nullptr;
    return texture;
}

// Checks the copies as a batch of darkness pieces and makes them ready,
// adding what they cover to `covered`; false when they are to be drawn
// copy by copy. Once it is true, every source is left as a copy leaves it.
bool plan_pieces(const std::vector<Copy>& copies, int target_width, int target_height, PiecesPlan& plan,
                 Covered& covered)
{
    auto& r = renderer();
    const auto& target = detail::current_tex_buffer();
    const auto alpha = target.alpha;
    if (!draws_in_software(r) || target.mode != 2 || alpha == 255)
        return false;
    plan.placed.reserve(copies.size());
    plan.alpha = alpha;
    std::vector<SDL_Texture*> textures;
    std::uint32_t colour = 0;
    bool colour_seen = false;
    Covered mine;
    for (const auto& c : copies)
    {
        if (c.source == detail::current_buffer || c.width <= 0 || c.height <= 0 ||
            c.width * c.height > copy_plan_most_pixels || c.src_x < 0 || c.src_y < 0)
            return false;
        SDL_Texture* texture = plain_copy_texture(c);
        if (!texture)
            return false;
        const auto& mask = piece_mask_of(c.source, texture, c.src_x, c.src_y, c.width, c.height);
        if (!mask.two_kinds)
            return false;
        textures.push_back(texture);
        if (!mask.any_opaque)
            continue;
        if (colour_seen && mask.colour != colour)
            return false;
        colour = mask.colour;
        colour_seen = true;
        const auto [x0, y0, x1, y1] = on_target(c, target_width, target_height);
        if (x0 >= x1 || y0 >= y1)
            continue;
        mine.add(x0, y0, x1, y1);
        plan.placed.push_back({&mask, c.dst_x, c.dst_y});
    }
    plan.tables = colour_seen ? fill_tables(colour, alpha) : nullptr;
    if (colour_seen && !plan.tables)
        return false;
    for (SDL_Texture* texture : textures)
        set_texture_blend_mode(texture, BlendMode::blend);
    if (mine.any)
    {
        covered.add(mine.left, mine.top, mine.right, mine.bottom);
    }
    return true;
}

// SDL's additive copy at an alpha modulation, in its software drawing,
// makes every colour channel of a destination pixel the channel plus a
// term, at most 255, and keeps the pixel's alpha; the term is a function
// of the source pixel's alpha and the channel's value there. What it adds
// for each alpha and value, drawn by SDL itself: a picture of every alpha
// (row) and value (column) copied onto black gives the terms, and copied
// onto two other grounds shows that the rule holds for each channel.
struct AddTables
{
    // By alpha * 256 + value.
    std::array<std::uint8_t, 256 * 256> term;
};

const AddTables* add_tables(std::uint8_t alpha)
{
    static std::array<std::unique_ptr<AddTables>, 256> made;
    static std::array<bool, 256> tried{};
    if (tried[alpha])
        return made[alpha].get();
    tried[alpha] = true;
    // The channels of the picture differ, so that each is checked apart.
    const auto source = [](std::uint32_t a, std::uint32_t v) {
        return a << 24 | v << 16 | (255 - v) << 8 | (v ^ 0x55u);
    };
    std::vector<std::uint32_t> picture(256 * 256);
    for (std::uint32_t a = 0; a < 256; ++a)
        for (std::uint32_t v = 0; v < 256; ++v)
            picture[a * 256 + v] = source(a, v);
    std::vector<std::uint32_t> drawn(256 * 256);
    const auto draw = [&](std::uint32_t ground) {
        std::fill(drawn.begin(), drawn.end(), ground);
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(
            drawn.data(), 256, 256, 32, 256 * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!target)
            return false;
        SDL_Renderer* drawing = SDL_CreateSoftwareRenderer(target);
        SDL_Texture* texture = drawing ? SDL_CreateTexture(drawing, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 256, 256)
                                       : nullptr;
        const bool done = texture && SDL_UpdateTexture(texture, nullptr, picture.data(), 256 * 4) == 0 &&
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD) == 0 && SDL_SetTextureAlphaMod(texture, alpha) == 0 &&
            SDL_RenderCopy(drawing, texture, nullptr, nullptr) == 0 && SDL_RenderFlush(drawing) == 0;
        if (texture)
            SDL_DestroyTexture(texture);
        if (drawing)
            SDL_DestroyRenderer(drawing);
        SDL_FreeSurface(target);
        return done;
    };
    auto tables = std::make_unique<AddTables>();
    if (!draw(0))
        return nullptr;
    for (std::size_t i = 0; i < drawn.size(); ++i)
        tables->term[i] = static_cast<std::uint8_t>(drawn[i] >> 16);
    const auto rule = [&](std::uint32_t ground) {
        for (std::uint32_t a = 0; a < 256; ++a)
        {
            for (std::uint32_t v = 0; v < 256; ++v)
            {
                const std::uint32_t s = source(a, v);
                std::uint32_t want = ground & 0xff000000u;
                for (int shift = 0; shift < 24; shift += 8)
                {
                    const std::uint32_t sum = ((ground >> shift) & 255u) + tables->term[a * 256 + ((s >> shift) & 255u)];
                    want |= std::min(sum, 255u) << shift;
                }
                if (drawn[a * 256 + v] != want)
                    return false;
            }
        }
        return true;
    };
    if (!rule(0) || !draw(0x5ac86401u) || !rule(0x5ac86401u) || !draw(0xff01fe80u) || !rule(0xff01fe80u))
        return nullptr;
    made[alpha] = std::move(tables);
    return made[alpha].get();
}

// The pixels of a rectangle of a picture that additive copies are made
// from, from its top row down as far as asked so far (a cloud cut by the
// bottom of the view is a rectangle of the same picture with fewer rows).
// Read back again when the picture's buffer may have been drawn into (the
// clouds' buffer is drawn into elsewhere in every frame); the number of
// the pixels changes only when they do.
struct AddedSource
{
    SDL_Texture* texture = nullptr;
    std::uint64_t stamp = 0;
    int rows = 0;
    bool read = false;
    std::uint64_t pixels_number = 0;
    std::vector<std::uint32_t> pixels;
};

// What an additive copy at an alpha of such pixels adds to each pixel
// under it, as pixels (the terms of its red, green and blue; alpha 0),
// made anew when the source's pixels change or have more rows.
struct AddedTerms
{
    std::uint64_t pixels_number = 0;
    std::vector<std::uint32_t> terms;
};

struct AddedPicture
{
    AddedSource source;
    std::unordered_map<int, AddedTerms> by_alpha;
};

// Keyed by the picture's rows, whatever the height copied: a cut copy and a
// whole one of the same picture share their terms.
std::unordered_map<CopyPlanKey, AddedPicture, CopyPlanKeyHash> added_pictures;
constexpr std::size_t added_pictures_most = 64;
std::uint64_t last_pixels_number = 0;

// Null when the terms cannot be made (read back or drawn by SDL).
const AddedTerms* added_terms_of(int source, SDL_Texture* texture, int x, int y, int width, int height, std::uint8_t alpha)
{
    auto& picture = added_pictures[{source, x, y, width, 0}];
    auto& from = picture.source;
    const auto& source_record = detail::tex_buffers[static_cast<std::size_t>(source)];
    if (from.texture != texture || from.stamp != source_record.stamp || from.rows < height)
    {
        static std::vector<std::uint32_t> pixels;
        const int rows = std::max(height, from.rows);
        const bool read = read_texture_pixels(texture, x, y, width, rows, pixels);
        if (!read || !from.read || pixels != from.pixels)
        {
            from.pixels.swap(pixels);
            from.pixels_number = ++last_pixels_number;
        }
        from.texture = texture;
        from.stamp = source_record.stamp;
        from.rows = rows;
        from.read = read;
    }
    const AddTables* tables = add_tables(alpha);
    if (!from.read || !tables)
        return nullptr;
    auto& terms = picture.by_alpha[alpha];
    if (terms.pixels_number != from.pixels_number)
    {
        terms.terms.resize(from.pixels.size());
        for (std::size_t i = 0; i < from.pixels.size(); ++i)
        {
            const std::uint32_t p = from.pixels[i];
            const std::uint8_t* by_value = tables->term.data() + static_cast<std::size_t>(p >> 24) * 256;
            terms.terms[i] = std::uint32_t{by_value[(p >> 16) & 255u]} << 16 |
                std::uint32_t{by_value[(p >> 8) & 255u]} << 8 | by_value[p & 255u];
        }
        terms.pixels_number = from.pixels_number;
    }
    return &terms;
}

// An additive copy cut to the target: the part from (x0, y0) to (x1, y1),
// `terms` pointing at the term of its top left pixel, the terms' rows
// `pitch` apart.
struct PlacedTerms
{
    const std::uint32_t* terms;
    std::size_t pitch;
    int x0;
    int y0;
    int x1;
    int y1;
};

// Adds `count` terms of each of `rows` rows into the pixels, each channel
// at most 255 (the terms' alpha is 0: the pixels keep theirs).
void add_rows(std::uint32_t* pixels, std::size_t pitch, const std::uint32_t* terms, std::size_t terms_pitch,
              std::size_t count, int rows)
{
    for (int row = 0; row < rows; ++row, pixels += pitch, terms += terms_pitch)
    {
        std::size_t i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= count; i += 4)
        {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
            const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(terms + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_adds_epu8(p, t));
        }
#endif
        for (; i < count; ++i)
        {
            std::uint32_t sum = 0;
            for (int shift = 0; shift < 32; shift += 8)
                sum |= std::min(((pixels[i] >> shift) & 255u) + ((terms[i] >> shift) & 255u), 255u) << shift;
            pixels[i] = sum;
        }
    }
}

// Checks the additive copies and makes them ready, adding what they cover
// to `covered`; false, having drawn nothing, when they are to be drawn copy
// by copy. Once it is true, every source and the target's copy mode are
// left as the copies leave them.
bool plan_added(const std::vector<AddedCopy>& added, int target_width, int target_height, std::vector<PlacedTerms>& placed,
                Covered& covered)
{
    if (added.empty() || !draws_in_software(renderer()))
        return false;
    auto& target = detail::current_tex_buffer();
    const int mode = target.mode;
    const std::uint8_t alpha = target.alpha;
    std::vector<SDL_Texture*> textures;
    Covered mine;
    const auto plan = [&] {
        for (const auto& a : added)
        {
            const auto& c = a.copy;
            if (c.source == detail::current_buffer || c.source < 0 ||
                static_cast<std::size_t>(c.source) >= detail::tex_buffers.size() || c.width <= 0 || c.height <= 0 ||
                c.src_x < 0 || c.src_y < 0)
                return false;
            gmode(5, a.alpha);
            SDL_Texture* texture = plain_copy_texture(c);
            if (!texture)
                return false;
            const auto* terms =
                added_terms_of(c.source, texture, c.src_x, c.src_y, c.width, c.height, detail::current_tex_buffer().alpha);
            if (!terms)
                return false;
            textures.push_back(texture);
            const auto [x0, y0, x1, y1] = on_target(c, target_width, target_height);
            if (x0 >= x1 || y0 >= y1)
                continue;
            const auto pitch = static_cast<std::size_t>(c.width);
            placed.push_back({terms->terms.data() + static_cast<std::size_t>(y0 - c.dst_y) * pitch +
                                  static_cast<std::size_t>(x0 - c.dst_x),
                              pitch, x0, y0, x1, y1});
            mine.add(x0, y0, x1, y1);
        }
        return true;
    };
    // The first pass reads back and makes what is not yet kept; the
    // second, with everything kept, takes the terms where they stay for
    // the batch (a later copy of the same picture with more rows would
    // make an earlier one's terms anew).
    if (added_pictures.size() >= added_pictures_most)
        added_pictures.clear();
    bool planned = plan();
    if (planned)
    {
        placed.clear();
        textures.clear();
        mine = {};
        planned = plan();
    }
    // Reading a picture back may leave another render target.
    gsel(detail::current_buffer);
    if (!planned)
    {
        gmode(mode, alpha);
        placed.clear();
        return false;
    }
    // As the copies leave them: each source's alpha modulation is already
    // that of its last copy, and the copies set their blend mode; the
    // target's copy mode is then set again.
    for (SDL_Texture* texture : textures)
        set_texture_blend_mode(texture, BlendMode::add);
    if (mine.any)
        covered.add(mine.left, mine.top, mine.right, mine.bottom);
    gmode(mode, alpha);
    return true;
}

// Reads back the covered part of the target, adds the additive copies'
// terms into it, mixes the darkness pieces in and writes it back, a band
// of rows at a time, each band small enough to stay in the processor's
// cache from its reading to its writing, where the whole part (a few MiB)
// went out to memory between the three.
void mix_in_bands(SDL_Texture* target_texture, const Covered& covered, const std::vector<PlacedTerms>& added,
                  const PiecesPlan* pieces)
{
    auto& r = renderer();
    const SDL_Rect bounds{covered.left, covered.top, covered.right - covered.left, covered.bottom - covered.top};
    const int right = covered.right;
    const int bottom = covered.bottom;
    const auto w = static_cast<std::size_t>(bounds.w);
    const int band_rows = std::max(1, detail::pixels_a_band / bounds.w);
    static std::vector<std::uint32_t> pixels;
    pixels.resize(w * static_cast<std::size_t>(std::min(band_rows, bounds.h)));
    const auto at = [&](int x, int y, int top) {
        return pixels.data() + static_cast<std::size_t>(y - top) * w + static_cast<std::size_t>(x - bounds.x);
    };
    stamp(detail::current_tex_buffer());
    for (int top = bounds.y; top < bottom; top += band_rows)
    {
        const SDL_Rect band{bounds.x, top, bounds.w, std::min(band_rows, bottom - top)};
        const int end = band.y + band.h;
        // The target's drawing still queued is done by the first read.
        snail::detail::enforce_sdl(
            SDL_RenderReadPixels(r.ptr(), &band, SDL_PIXELFORMAT_ARGB8888, pixels.data(), band.w * 4));
        // The additive copies first, as they are drawn first; their sums
        // do not depend on their order.
        for (const auto& a : added)
        {
            const int y0 = std::max(a.y0, top);
            const int y1 = std::min(a.y1, end);
            if (y0 < y1)
                add_rows(at(a.x0, y0, top), w, a.terms + static_cast<std::size_t>(y0 - a.y0) * a.pitch, a.pitch,
                         static_cast<std::size_t>(a.x1 - a.x0), y1 - y0);
        }
        // Every piece mixes the same table into its opaque pixels, so a
        // pixel under k pieces comes out mixed k times whatever their
        // order: each piece is mixed in straight from its mask.
        if (pieces)
        {
            for (const auto& p : pieces->placed)
            {
                const int rows = static_cast<int>(p.mask->opaque.size()) / p.mask->width;
                const int x0 = std::max(p.x, bounds.x);
                const int x1 = std::min(p.x + p.mask->width, right);
                const int y0 = std::max({p.y, bounds.y, top});
                const int y1 = std::min({p.y + rows, bottom, end});
                if (x1 <= x0 || y0 >= y1)
                    continue;
                mix_rows(at(x0, y0, top), w,
                         p.mask->opaque.data() + static_cast<std::size_t>(y0 - p.y) * static_cast<std::size_t>(p.mask->width) +
                             static_cast<std::size_t>(x0 - p.x),
                         static_cast<std::size_t>(p.mask->width), static_cast<std::size_t>(x1 - x0), y1 - y0,
                         *pieces->tables, pieces->alpha);
            }
        }
        snail::detail::enforce_sdl(SDL_UpdateTexture(target_texture, &band, pixels.data(), band.w * 4));
    }
}

// The target the batches above draw into in memory, with its size; null
// when it is not the current buffer's texture.
SDL_Texture* memory_target(int& width, int& height)
{
    SDL_Texture* target_texture = renderer().render_target();
    if (!target_texture || target_texture != detail::current_tex_buffer().texture)
        return nullptr;
    snail::detail::enforce_sdl(SDL_QueryTexture(target_texture, nullptr, nullptr, &width, &height));
    return target_texture;
}

// Draws the darkness batch at once as described above; false, having
// drawn nothing, when it is to be drawn copy by copy.
bool draw_pieces_at_once(const std::vector<Copy>& copies)
{
    int target_width = 0;
    int target_height = 0;
    SDL_Texture* target_texture = memory_target(target_width, target_height);
    PiecesPlan pieces;
    Covered covered;
    if (!target_texture || !plan_pieces(copies, target_width, target_height, pieces, covered))
        return false;
    if (covered.any)
        mix_in_bands(target_texture, covered, {}, &pieces);
    return true;
}


// Copies of one picture, each to where its rectangle lies moved by the
// same distance, that replace pixels or blend them at full alpha, from
// pixels each either opaque or transparent: every pixel of the target that
// several copies cover gets the same source pixel from each, and copying
// such a pixel twice leaves what copying it once leaves. So the copies of
// one row of rectangles that meet or overlap are drawn as one (the
// minimap's dots, thousands on a large map, are such copies). Whether a
// picture has pixels of only those two kinds is read back once and kept
// while its buffer is not drawn into.
struct TwoAlphasNote
{
    SDL_Texture* texture = nullptr;
    std::uint64_t stamp = 0;
    bool two_alphas = false;
};

std::unordered_map<CopyPlanKey, TwoAlphasNote, CopyPlanKeyHash> two_alphas_notes;

// Draws the batch as said above; false, having drawn nothing, when it is
// to be drawn copy by copy.
bool draw_runs_at_once(const std::vector<Copy>& copies)
{
    auto& r = renderer();
    const bool replaces = r.blend_mode() == BlendMode::none;
    if (copies.size() < 2 || !(detail::plan_copies_on_any_renderer || draws_in_software(r)) ||
        !(replaces || (r.blend_mode() == BlendMode::blend && detail::current_tex_buffer().alpha == 255)))
        return false;
    const int source = copies.front().source;
    const int dx = copies.front().dst_x - copies.front().src_x;
    const int dy = copies.front().dst_y - copies.front().src_y;
    if (source == detail::current_buffer)
        return false;
    const auto& source_record = detail::tex_buffers.at(static_cast<std::size_t>(source));
    int left = copies.front().src_x;
    int top = copies.front().src_y;
    int right = left;
    int bottom = top;
    for (const auto& c : copies)
    {
        if (c.source != source || c.dst_x - c.src_x != dx || c.dst_y - c.src_y != dy || c.width <= 0 || c.height <= 0 ||
            c.src_x < 0 || c.src_y < 0 || c.src_x + c.width > source_record.width || c.src_y + c.height > source_record.height)
            return false;
        left = std::min(left, c.src_x);
        top = std::min(top, c.src_y);
        right = std::max(right, c.src_x + c.width);
        bottom = std::max(bottom, c.src_y + c.height);
    }
    const int width = right - left;
    const int height = bottom - top;
    if (width * height > copy_plan_most_pixels * 4)
        return false;
    SDL_Texture* texture = prepare_copy(source, left, top, width, height);
    Uint8 mod_r, mod_g, mod_b;
    snail::detail::enforce_sdl(SDL_GetTextureColorMod(texture, &mod_r, &mod_g, &mod_b));
    if ((mod_r & mod_g & mod_b) != 255)
        return false;
    if (!replaces)
    {
        if (two_alphas_notes.size() >= copy_plans_most)
            two_alphas_notes.clear();
        auto& note = two_alphas_notes[{source, left, top, width, height}];
        if (note.texture != texture || note.stamp != source_record.stamp)
        {
            std::vector<std::uint32_t> pixels;
            note.two_alphas = read_texture_pixels(texture, left, top, width, height, pixels) &&
                std::all_of(pixels.begin(), pixels.end(), opaque_or_clear);
            note.texture = texture;
            note.stamp = source_record.stamp;
        }
        if (!note.two_alphas)
            return false;
    }

    // Rows of rectangles of one top and height, each in order of its left
    // edge, joined where they meet.
    std::vector<SDL_Rect> rects;
    rects.reserve(copies.size());
    for (const auto& c : copies)
        rects.push_back({c.src_x, c.src_y, c.width, c.height});
    std::sort(rects.begin(), rects.end(), [](const SDL_Rect& a, const SDL_Rect& b) {
        return std::tie(a.y, a.h, a.x) < std::tie(b.y, b.h, b.x);
    });
    std::size_t i = 0;
    while (i < rects.size())
    {
        SDL_Rect run = rects[i];
        std::size_t j = i + 1;
        for (; j < rects.size() && rects[j].y == run.y && rects[j].h == run.h && rects[j].x <= run.x + run.w; ++j)
            run.w = std::max(run.w, rects[j].x + rects[j].w - run.x);
        r.render_image(texture, run.x, run.y, run.w, run.h, run.x + dx, run.y + dy);
        i = j;
    }
    return true;
}

// The pixels of a whole buffer read back, kept while the buffer is not
// drawn into: the map pages that the minimap's dots are copied from are
// not drawn into once made.
struct KeptPixels
{
    SDL_Texture* texture = nullptr;
    std::uint64_t stamp = 0;
    int width = 0;
    std::vector<std::uint32_t> pixels;
};

std::unordered_map<int, KeptPixels> kept_pixels;

const KeptPixels* kept_pixels_of(int source)
{
    auto& record = buffer_of(source);
    auto& kept = kept_pixels[source];
    if (kept.texture != record.texture || kept.stamp != record.stamp || kept.width != record.width ||
        kept.pixels.size() != static_cast<std::size_t>(record.width) * static_cast<std::size_t>(record.height))
    {
        kept.texture = nullptr;
        if (!read_texture_pixels(record.texture, 0, 0, record.width, record.height, kept.pixels))
            return nullptr;
        kept.texture = record.texture;
        kept.stamp = record.stamp;
        kept.width = record.width;
    }
    return &kept;
}

// Draws the steps as said at gdraw_all; false, having drawn nothing, when
// they are to be drawn one by one. A copy blended at full alpha leaves an
// opaque pixel of its picture as it is and the destination under a
// transparent one; a box replaces (opaque, or clearing) or mixes its
// colour in as SDL's blended fill does (the channel tables).
bool draw_steps_in_memory(const std::vector<Step>& steps)
{
    auto& r = renderer();
    const auto& target = detail::current_tex_buffer();
    SDL_Texture* target_texture = r.render_target();
    // The target's copy mode and alpha act on copies only: boxes alone are
    // drawn so whatever they are.
    const bool copies = std::any_of(steps.begin(), steps.end(), [](const Step& step) { return !step.fill; });
    if (steps.empty() || !(detail::plan_copies_on_any_renderer || draws_in_software(r)) ||
        (copies && (target.mode != 2 || target.alpha != 255)) || !target_texture || target_texture != target.texture)
        return false;
    int target_width = 0;
    int target_height = 0;
    snail::detail::enforce_sdl(SDL_QueryTexture(target_texture, nullptr, nullptr, &target_width, &target_height));

    // Each step checked, with what it draws from.
    struct Planned
    {
        const KeptPixels* picture = nullptr;
        const ChannelTables* tables = nullptr;
        std::uint32_t colour = 0;
    };
    std::vector<Planned> planned(steps.size());
    std::unordered_map<int, const KeptPixels*> pictures;
    int left = target_width;
    int top = target_height;
    int right = 0;
    int bottom = 0;
    // Making a source's pixels or reading them back may leave another
    // render target: the target is selected again before drawing either
    // way.
    const auto plan = [&] {
        for (std::size_t n = 0; n < steps.size(); ++n)
        {
            const auto& step = steps[n];
            const auto& c = step.copy;
            if (c.width <= 0 || c.height <= 0)
                return false;
            if (step.fill)
            {
                const auto& colour = step.colour;
                planned[n].colour = std::uint32_t{colour.a} << 24 | std::uint32_t{colour.r} << 16 |
                    std::uint32_t{colour.g} << 8 | colour.b;
                if (colour.a != 255 && colour != Color{0, 0, 0, 0})
                {
                    if (colour.a == 0)
                        return false;
                    planned[n].tables = fill_tables(0xff000000u | (planned[n].colour & 0xffffffu), colour.a);
                    if (!planned[n].tables)
                        return false;
                }
            }
            else
            {
                if (c.source == detail::current_buffer || c.source < 0 ||
                    static_cast<std::size_t>(c.source) >= detail::tex_buffers.size() || c.src_x < 0 || c.src_y < 0)
                    return false;
                const auto& source_record = detail::tex_buffers[static_cast<std::size_t>(c.source)];
                if (c.src_x + c.width > source_record.width || c.src_y + c.height > source_record.height ||
                    !source_record.texture)
                    return false;
                Uint8 mod_r, mod_g, mod_b;
                snail::detail::enforce_sdl(SDL_GetTextureColorMod(source_record.texture, &mod_r, &mod_g, &mod_b));
                if ((mod_r & mod_g & mod_b) != 255)
                    return false;
                auto found = pictures.find(c.source);
                if (found == pictures.end())
                    found = pictures.emplace(c.source, kept_pixels_of(c.source)).first;
                const KeptPixels* picture = found->second;
                if (!picture)
                    return false;
                for (int y = c.src_y; y < c.src_y + c.height; ++y)
                {
                    const std::uint32_t* row = picture->pixels.data() +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(picture->width);
                    if (!std::all_of(row + c.src_x, row + c.src_x + c.width, opaque_or_clear))
                        return false;
                }
                planned[n].picture = picture;
            }
            left = std::min(left, std::max(c.dst_x, 0));
            top = std::min(top, std::max(c.dst_y, 0));
            right = std::max(right, std::min(c.dst_x + c.width, target_width));
            bottom = std::max(bottom, std::min(c.dst_y + c.height, target_height));
        }
        return true;
    };
    const bool planned_all = plan();
    if (!pictures.empty())
        gsel(detail::current_buffer);
    if (!planned_all || left >= right || top >= bottom)
        return false;
    const SDL_Rect bounds{left, top, right - left, bottom - top};
    const auto w = static_cast<std::size_t>(bounds.w);
    // Kept from batch to batch: every pixel of it is read before use, and
    // a fresh one would be cleared and faulted in every time.
    static std::vector<std::uint32_t> pixels;
    pixels.resize(w * static_cast<std::size_t>(bounds.h));
    // The target's drawing still queued is done by the read.
    snail::detail::enforce_sdl(
        SDL_RenderReadPixels(r.ptr(), &bounds, SDL_PIXELFORMAT_ARGB8888, pixels.data(), bounds.w * 4));
    std::vector<std::uint8_t> on;
    for (std::size_t n = 0; n < steps.size(); ++n)
    {
        const auto& c = steps[n].copy;
        const int x0 = std::max(c.dst_x, left);
        const int x1 = std::min(c.dst_x + c.width, right);
        const int y0 = std::max(c.dst_y, top);
        const int y1 = std::min(c.dst_y + c.height, bottom);
        if (x0 >= x1 || y0 >= y1)
            continue;
        const auto span = static_cast<std::size_t>(x1 - x0);
        for (int y = y0; y < y1; ++y)
        {
            std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y - top) * w + static_cast<std::size_t>(x0 - left);
            const auto& plan = planned[n];
            if (!steps[n].fill)
            {
                const std::uint32_t* from = plan.picture->pixels.data() +
                    static_cast<std::size_t>(c.src_y + y - c.dst_y) * static_cast<std::size_t>(plan.picture->width) +
                    static_cast<std::size_t>(c.src_x + x0 - c.dst_x);
                for (std::size_t i = 0; i < span; ++i)
                {
                    if (from[i] >> 24)
                        row[i] = from[i];
                }
            }
            else if (plan.tables)
            {
                // Every pixel of the box is mixed: a row of ones, grown as
                // wide as the widest box.
                if (on.size() < span)
                    on.resize(span, 1);
                mix_once(row, on.data(), span, *plan.tables, steps[n].colour.a);
            }
            else
            {
                std::fill(row, row + span, plan.colour);
            }
        }
    }
    stamp(detail::current_tex_buffer());
    snail::detail::enforce_sdl(SDL_UpdateTexture(target_texture, &bounds, pixels.data(), bounds.w * 4));
    // As the last step leaves the renderer: a box its colour and blend mode.
    const auto& last = steps.back();
    if (last.fill)
    {
        r.set_draw_color(last.colour);
        r.set_blend_mode(last.colour == Color{0, 0, 0, 0} ? BlendMode::none : BlendMode::blend);
    }
    else
    {
        detail::set_blend_mode();
    }
    return true;
}
} // namespace

namespace detail
{
TexBuffer& current_tex_buffer()
{
    // As selected: with all its pixels, or with the part gsel_part made.
    auto& record = tex_buffers.at(static_cast<std::size_t>(current_buffer));
    return record.texture ? record : buffer_of(current_buffer);
}

SDL_Texture* get_tmp_buffer(int width, int height)
{
    if (width > 1024 || height > 1024)
    {
        if (!tmp_buffer_slow)
        {
            auto& app = Application::instance();
            tmp_buffer_slow = create_target_texture(std::max(app.width(), 1024), std::max(app.height(), 1024));
        }
        return tmp_buffer_slow;
    }
    // Only as large as the copies need so far, in steps of 128, so that
    // the small copies of the interface do not make a 4 MiB texture.
    const auto step_up = [](int n) { return std::clamp((n + 127) / 128 * 128, 128, 1024); };
    int made_width = 0;
    int made_height = 0;
    if (tmp_buffer)
        snail::detail::enforce_sdl(SDL_QueryTexture(tmp_buffer, nullptr, nullptr, &made_width, &made_height));
    if (!tmp_buffer || made_width < width || made_height < height)
    {
        const int new_width = std::max(made_width, step_up(width));
        const int new_height = std::max(made_height, step_up(height));
        SDL_Texture* larger = create_target_texture(new_width, new_height);
        if (tmp_buffer)
            SDL_DestroyTexture(tmp_buffer);
        tmp_buffer = larger;
    }
    return tmp_buffer;
}

void set_blend_mode()
{
    apply_copy_mode(current_tex_buffer().mode);
}

void setup_buffers()
{
    auto& app = Application::instance();
    app.register_finalizer([] {
        if (tmp_buffer)
            SDL_DestroyTexture(tmp_buffer);
        if (tmp_buffer_slow)
            SDL_DestroyTexture(tmp_buffer_slow);
        tmp_buffer = nullptr;
        tmp_buffer_slow = nullptr;
    });
}
} // namespace detail

void title(const std::string& title, const std::string& display_mode, Window::FullscreenMode fullscreen_mode)
{
    auto& app = Application::instance();
    app.initialize(title);
    if (display_mode != "__unknown__")
    {
        if (!display_mode.empty())
            app.set_display_mode(display_mode);
        app.set_fullscreen_mode(fullscreen_mode);
    }
    detail::setup_buffers();
    register_font_cache_finalizer();
    buffer(0, app.width(), app.height());
}

void buffer(int id, int width, int height)
{
    if (width == 0)
        width = 1;
    if (height == 0)
        height = 1;

    auto& tex_buffers = detail::tex_buffers;
    const auto index = static_cast<std::size_t>(id);
    if (tex_buffers.size() <= index)
        tex_buffers.resize(index + 1);

    auto& record = tex_buffers[index];
    if (record.texture && record.width == width && record.height == height && record.part_width == 0)
    {
        gsel(id);
        renderer().clear();
        return;
    }

    SDL_Texture* texture = create_target_texture(width, height);
    if (record.texture)
    {
        if (detail::current_buffer == id)
            renderer().set_render_target(nullptr);
        SDL_DestroyTexture(record.texture);
    }
    record = detail::TexBuffer{texture, width, height, 255, 0, 0, 2, nullptr};
    register_buffer_finalizer(id);

    auto& r = renderer();
    SDL_Texture* previous_target = r.render_target();
    r.set_render_target(texture);
    r.set_draw_color({0, 0, 0, 0});
    r.clear();
    r.set_render_target(previous_target);

    gsel(id);
}

void buffer_deferred(int id, int width, int height)
{
    buffer_deferred(id, width, height, nullptr);
}

void buffer_deferred(int id, int width, int height, std::function<void()> fill)
{
    auto& tex_buffers = detail::tex_buffers;
    const auto index = static_cast<std::size_t>(id);
    if (id == 0 || id == detail::current_buffer)
    {
        // The buffer being drawn to needs its pixels now.
        buffer(id, width, height);
        if (fill)
            fill();
        return;
    }
    if (tex_buffers.size() <= index)
        tex_buffers.resize(index + 1);
    auto& record = tex_buffers[index];
    if (record.texture)
        SDL_DestroyTexture(record.texture);
    record = detail::TexBuffer{nullptr, std::max(width, 1), std::max(height, 1), 255, 0, 0, 2, std::move(fill)};
    stamp(record);
    register_buffer_finalizer(id);
}

void buffer_grow(int id, int width, int height)
{
    auto& tex_buffers = detail::tex_buffers;
    const auto index = static_cast<std::size_t>(id);
    // A deferred buffer with a fill keeps what the fill draws.
    if (index < tex_buffers.size() && !tex_buffers[index].texture && tex_buffers[index].fill)
        buffer_of(id);
    if (index >= tex_buffers.size() || !tex_buffers[index].texture)
    {
        const int previous = detail::current_buffer;
        buffer(id, width, height);
        if (previous != id)
            gsel(previous);
        return;
    }
    auto& record = buffer_of(id);
    if (record.width >= width && record.height >= height)
        return;
    width = std::max(width, record.width);
    height = std::max(height, record.height);
    regrow_texture(record, record.width, record.height, width, height);
    record.width = width;
    record.height = height;
}

void buffer_grow_deferred(int id, int width, int height, std::function<void()> fill)
{
    auto& tex_buffers = detail::tex_buffers;
    const auto index = static_cast<std::size_t>(id);
    if (index >= tex_buffers.size() || (!tex_buffers[index].texture && tex_buffers[index].width <= 0))
    {
        buffer_deferred(id, width, height, std::move(fill));
        return;
    }
    auto& record = tex_buffers[index];
    if (record.texture)
    {
        buffer_of(id);
        buffer_grow(id, width, height);
        if (fill)
            run_fill(id, fill, false);
        return;
    }
    record.width = std::max(record.width, width);
    record.height = std::max(record.height, height);
    if (!fill)
        return;
    if (!record.fill)
    {
        record.fill = std::move(fill);
        return;
    }
    // After the fills given before, in their order.
    record.fill = [first = std::move(record.fill), then = std::move(fill)] {
        first();
        then();
    };
}

std::pair<int, int> buffer_size(int id)
{
    const auto index = static_cast<std::size_t>(id);
    if (index >= detail::tex_buffers.size())
        return {0, 0};
    return {detail::tex_buffers[index].width, detail::tex_buffers[index].height};
}

void gsel(int id)
{
    detail::current_buffer = id;
    auto& record = buffer_of(id);
    stamp(record);
    renderer().set_render_target(record.texture);
}

std::uint64_t write_stamp(int id)
{
    const auto index = static_cast<std::size_t>(id);
    return index < detail::tex_buffers.size() ? detail::tex_buffers[index].stamp : 0;
}

namespace
{
// The side of a part that holds `wanted` pixels of a side of `whole`: the
// whole halved as often as it stays even and at least `wanted`. A copy
// scaled from the part then samples the same pixels as from the whole:
// the texture coordinates differ from the whole's by a power of two, which
// floating point carries exactly.
int part_side(int whole, int wanted)
{
    int side = whole;
    while (side % 2 == 0 && side / 2 >= wanted)
        side /= 2;
    return side;
}

// Parts only where copies pick the nearest pixel: with smoothing asked for
// (SDL's scale-quality hint), a copy at a part's edge would blend with
// what lies beyond it, which the whole buffer has and the part does not.
bool parts_sample_as_the_whole()
{
    const char* quality = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
    return !quality || std::string_view{quality} == "0" || std::string_view{quality} == "nearest";
}
} // namespace

void gsel_part(int id, int width, int height)
{
    auto& record = detail::tex_buffers.at(static_cast<std::size_t>(id));
    const int part_width = part_side(record.width, std::max(width, 1));
    const int part_height = part_side(record.height, std::max(height, 1));
    const bool smaller = part_width < record.width || part_height < record.height;
    if (!record.texture && record.width > 0 && !record.fill && smaller && parts_sample_as_the_whole())
    {
        record.texture = create_target_texture(part_width, part_height);
        record.part_width = part_width;
        record.part_height = part_height;
        run_fill(id, nullptr, true);
    }
    else if (record.texture && record.part_width > 0 &&
        (part_width > record.part_width || part_height > record.part_height))
    {
        grow_part(record, part_width, part_height);
    }
    else if (!record.texture)
    {
        // Its fill may make more buffers: the record is looked up again.
        gsel(id);
        return;
    }
    detail::current_buffer = id;
    stamp(record);
    renderer().set_render_target(record.texture);
}

void gmode(int mode, int alpha)
{
    auto& record = detail::current_tex_buffer();
    record.mode = mode;
    detail::set_blend_mode();
    record.alpha = clamp_channel(alpha);
}

void set_color_mod(int r, int g, int b, int id)
{
    auto& record = id == -1 ? detail::current_tex_buffer() : buffer_of(id);
    snail::detail::enforce_sdl(
        SDL_SetTextureColorMod(record.texture, clamp_channel(r), clamp_channel(g), clamp_channel(b)));
}

int ginfo(int type)
{
    auto& app = Application::instance();
    switch (type)
    {
    case 3: return detail::current_buffer;
    case 6:
    case 10: return app.width();
    case 7:
    case 11: return app.height();
    case 12: return detail::current_tex_buffer().width;
    case 13: return detail::current_tex_buffer().height;
    case 22: return detail::current_tex_buffer().x;
    case 23: return detail::current_tex_buffer().y;
    case 16:
    case 17:
    case 18: throw std::logic_error("Bad ginfo type");
    default:
        if (type < 0 || type > 23)
            throw std::logic_error("Bad ginfo type");
        return 0;
    }
}

void boxf(int x, int y, int width, int height, const Color& color)
{
    auto& r = renderer();
    r.set_draw_color(color);
    // A fully transparent black box clears; any other colour blends.
    const bool replaces = color == Color{0, 0, 0, 0};
    r.set_blend_mode(replaces ? BlendMode::none : BlendMode::blend);
    // A box that replaces every pixel of the buffer (it covers the whole
    // buffer and is opaque or clears) is a clear of the buffer: the same
    // pixels, without a shaded pass over them.
    if (replaces || color.a == 255)
    {
        if (SDL_Texture* target = r.render_target())
        {
            int target_width = 0;
            int target_height = 0;
            snail::detail::enforce_sdl(SDL_QueryTexture(target, nullptr, nullptr, &target_width, &target_height));
            if (x <= 0 && y <= 0 && width > 0 && height > 0 && x + width >= target_width &&
                y + height >= target_height)
            {
                r.clear();
                return;
            }
        }
    }
    r.fill_rect(x, y, width, height);
}

void boxf(const Color& color)
{
    const auto& record = detail::current_tex_buffer();
    boxf(0, 0, record.width, record.height, color);
}

void line(int x1, int y1, int x2, int y2, const Color& color)
{
    auto& r = renderer();
    r.set_draw_color(color);
    r.render_line(x1, y1, x2, y2);
    r.set_draw_color({0, 0, 0, 255});
}

void mes(int x, int y, const std::string& text, const Color& color)
{
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text)
    {
        if (c == '\t')
            shown += "    ";
        else
            shown += c;
    }
    auto& r = renderer();
    if (shown.size() > 24)
        r.render_multiline_text(shown, x, y, color);
    else
        r.render_text(shown, x, y, color, 1.0);
}

void font(int size, int style, const std::string& path)
{
    auto& r = renderer();
    const auto& current = r.font();
    if (current.is_open() && current.size() == size && current.style() == style && current.path() == path)
        return;

    font_detail::FontCacheKey key{size, style, path};
    auto it = font_detail::font_cache.find(key);
    if (it == font_detail::font_cache.end())
    {
        Font opened{path, size, style};
        register_font_cache_finalizer();
        it = font_detail::font_cache.emplace(std::move(key), std::move(opened)).first;
    }
    r.set_font(it->second);
}

void picload(const snail::Image& image, int x, int y, bool resize)
{
    if (resize)
        buffer(detail::current_buffer, image.width(), image.height());
    else if (detail::current_tex_buffer().part_width > 0)
        gsel(detail::current_buffer);
    auto& r = renderer();
    const BlendMode previous = r.blend_mode();
    r.set_blend_mode(BlendMode::none);
    r.render_image(image, x, y);
    r.set_blend_mode(previous);
}

bool put_pixels(int id, const snail::Surface& surface, int src_x, int src_y, int width, int height, int dst_x, int dst_y)
{
    SDL_Surface* pixels = surface.ptr();
    auto& record = buffer_covering(id, dst_x, dst_y, width, height);
    const auto inside = [](int x, int y, int w, int h, int limit_w, int limit_h) {
        return x >= 0 && y >= 0 && w > 0 && h > 0 && x <= limit_w - w && y <= limit_h - h;
    };
    if (pixels->format->format != SDL_PIXELFORMAT_ARGB8888 || !inside(src_x, src_y, width, height, pixels->w, pixels->h) ||
        !inside(dst_x, dst_y, width, height, record.width, record.height))
    {
        return false;
    }
    // Drawing into the buffer may still wait in the renderer's queue, and
    // the pixels are written at once: what waits is done first.
    snail::detail::enforce_sdl(SDL_RenderFlush(renderer().ptr()));
    snail::detail::enforce_sdl(SDL_LockSurface(pixels));
    const auto* first = static_cast<const std::uint8_t*>(pixels->pixels) +
        static_cast<std::ptrdiff_t>(src_y) * pixels->pitch + static_cast<std::ptrdiff_t>(src_x) * 4;
    const SDL_Rect dst{dst_x, dst_y, width, height};
    stamp(record);
    const int result = SDL_UpdateTexture(record.texture, &dst, first, pixels->pitch);
    SDL_UnlockSurface(pixels);
    snail::detail::enforce_sdl(result);
    return true;
}

void gcopy(int source, int src_x, int src_y, int src_width, int src_height, int dst_x, int dst_y, int dst_width, int dst_height)
{
    SDL_Texture* texture = prepare_copy(source, src_x, src_y, src_width, src_height);
    if (dst_width == -1)
        dst_width = src_width;
    if (dst_height == -1)
        dst_height = src_height;

    // The destination shrinks with the part of the source that does not
    // exist, so a copy running off the source's edge keeps a 1:1 scale.
    const auto& source_record = detail::tex_buffers[static_cast<std::size_t>(source)];
    if (src_x < 0)
    {
        dst_width += src_x;
        dst_x -= src_x;
    }
    if (src_y < 0)
    {
        dst_height += src_y;
        dst_y -= src_y;
    }
    if (src_x + src_width > source_record.width)
        dst_width -= src_x + src_width - source_record.width;
    if (src_y + src_height > source_record.height)
        dst_height -= src_y + src_height - source_record.height;

    auto& r = renderer();
    if (source != detail::current_buffer)
    {
        if (dst_width == src_width && dst_height == src_height &&
            copy_by_plan(source, texture, src_x, src_y, src_width, src_height, dst_x, dst_y))
            return;
        r.render_image(texture, src_x, src_y, src_width, src_height, dst_x, dst_y, dst_width, dst_height);
        return;
    }

    SDL_Texture* scratch = detail::get_tmp_buffer(dst_width, dst_height);
    r.set_render_target(scratch);
    if (source >= 10)
        r.set_draw_color({0, 0, 0, 0});
    r.clear();
    r.render_image(texture, src_x, src_y, src_width, src_height, 0, 0, dst_width, dst_height);
    gsel(source);
    r.render_image(scratch, 0, 0, dst_width, dst_height, dst_x, dst_y);
}

void gcopy_all(const std::vector<Copy>& copies)
{
    if (copies.empty() || draw_pieces_at_once(copies) || draw_runs_at_once(copies))
        return;
    for (const auto& c : copies)
        gcopy(c.source, c.src_x, c.src_y, c.width, c.height, c.dst_x, c.dst_y);
}

void gcopy_all(const std::vector<Copy>& copies, const std::vector<AddedCopy>& added)
{
    int target_width = 0;
    int target_height = 0;
    SDL_Texture* target_texture = memory_target(target_width, target_height);
    std::vector<PlacedTerms> placed;
    Covered covered;
    if (!target_texture || !plan_added(added, target_width, target_height, placed, covered))
    {
        const auto& target = detail::current_tex_buffer();
        const int mode = target.mode;
        const int alpha = target.alpha;
        for (const auto& a : added)
        {
            const auto& c = a.copy;
            gmode(5, a.alpha);
            gcopy(c.source, c.src_x, c.src_y, c.width, c.height, c.dst_x, c.dst_y);
        }
        gmode(mode, alpha);
        gcopy_all(copies);
        return;
    }
    PiecesPlan pieces;
    const bool with_pieces = plan_pieces(copies, target_width, target_height, pieces, covered);
    if (covered.any)
        mix_in_bands(target_texture, covered, placed, with_pieces ? &pieces : nullptr);
    if (!with_pieces)
        gcopy_all(copies);
}

void gdraw_all(const std::vector<Step>& steps)
{
    if (draw_steps_in_memory(steps))
        return;
    for (const auto& step : steps)
    {
        const auto& c = step.copy;
        if (step.fill)
            boxf(c.dst_x, c.dst_y, c.width, c.height, step.colour);
        else
            gcopy(c.source, c.src_x, c.src_y, c.width, c.height, c.dst_x, c.dst_y);
    }
}

void grotate(
    int source,
    int src_x,
    int src_y,
    int src_width,
    int src_height,
    int center_x,
    int center_y,
    int dst_width,
    int dst_height,
    double angle)
{
    SDL_Texture* texture = prepare_copy(source, src_x, src_y, src_width, src_height);
    const SDL_Rect src{src_x, src_y, src_width, src_height};
    const SDL_Rect dst{center_x - dst_width / 2, center_y - dst_height / 2, dst_width, dst_height};
    auto& r = renderer();
    set_texture_blend_mode(texture, r.blend_mode());
    snail::detail::enforce_sdl(
        SDL_RenderCopyEx(r.ptr(), texture, &src, &dst, angle * 180.0 / std::numbers::pi, nullptr, SDL_FLIP_NONE));
}

void grotate(int source, int src_x, int src_y, int src_width, int src_height, int center_x, int center_y, double angle)
{
    grotate(source, src_x, src_y, src_width, src_height, center_x, center_y, src_width, src_height, angle);
}

void redraw()
{
    if (detail::tex_buffers.empty() || !detail::tex_buffers[0].texture)
        return;
    auto* renderer = Application::instance().get_renderer();
    if (!renderer)
        return;

    SDL_Texture* previous_target = renderer->render_target();
    renderer->set_render_target(nullptr);
    renderer->set_draw_color({0, 0, 0, 255});
    renderer->clear();
    renderer->render_image(detail::tex_buffers[0].texture, 0, 0);
    renderer->present();
    renderer->set_render_target(previous_target);
}

void pump_events()
{
    Application::instance().proc_event();
    if (!mesbox_detail::message_boxes.empty())
        mesbox_detail::message_boxes.back()->update();
}

void await(int ms)
{
    pump_events();
    Application::instance().wait(ms);
}

std::uint32_t timeGetTime()
{
    return SDL_GetTicks();
}
} // namespace quarn::snail::hsp
