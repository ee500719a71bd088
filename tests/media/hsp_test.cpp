#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include <SDL.h>

#include "media/application.hpp"
#include "media/hsp.hpp"
#include "media/hsp_copy_plans.hpp"
#include "media/image.hpp"
#include "media/input.hpp"
#include "media/renderer.hpp"
#include "media/sdl_error.hpp"
#include "media_support.hpp"

namespace snail = quarn::snail;
namespace hsp = quarn::snail::hsp;
using quarn_test::opaque_bounds;
using quarn_test::read_buffer;
using snail::Color;

namespace
{
constexpr Color red{255, 0, 0, 255};
constexpr Color blue{0, 0, 255, 255};
constexpr Color clear{0, 0, 0, 0};

Color draw_color()
{
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(snail::_ptr, &r, &g, &b, &a);
    return {r, g, b, a};
}
} // namespace

TEST(Hsp, TitleMakesBufferZeroAtTheWindowSize)
{
    quarn_test::open_test_window();
    auto& app = snail::Application::instance();
    const auto& screen = hsp::detail::tex_buffers.at(0);
    EXPECT_EQ(screen.width, app.width());
    EXPECT_EQ(screen.height, app.height());
    EXPECT_EQ(hsp::ginfo(6), app.width());
    EXPECT_EQ(hsp::ginfo(11), app.height());
}

TEST(Hsp, BufferMakesClearsAndRecreates)
{
    quarn_test::open_test_window();
    hsp::buffer(5, 0, 0);
    EXPECT_EQ(hsp::ginfo(12), 1);
    EXPECT_EQ(hsp::ginfo(13), 1);

    hsp::buffer(5, 100, 50);
    hsp::gmode(5, 77);
    hsp::boxf(0, 0, 100, 50, red);
    SDL_Texture* texture = hsp::detail::tex_buffers.at(5).texture;
    // The same size again only clears, to the current draw colour.
    SDL_SetRenderDrawColor(snail::_ptr, 0, 0, 255, 255);
    hsp::buffer(5, 100, 50);
    EXPECT_EQ(hsp::detail::tex_buffers.at(5).texture, texture);
    EXPECT_EQ(hsp::detail::tex_buffers.at(5).mode, 5);
    EXPECT_EQ(hsp::detail::tex_buffers.at(5).alpha, 77);
    EXPECT_EQ(read_buffer(5).at(50, 25), blue);

    // Another size makes a fresh, transparent buffer with the start values.
    hsp::buffer(5, 64, 32);
    EXPECT_EQ(hsp::detail::tex_buffers.at(5).mode, 2);
    EXPECT_EQ(hsp::detail::tex_buffers.at(5).alpha, 255);
    EXPECT_EQ(read_buffer(5).at(10, 10), clear);
    EXPECT_EQ(draw_color(), clear);

    hsp::buffer(3, 64, 64);
    EXPECT_GE(hsp::detail::tex_buffers.size(), 4u);
    EXPECT_EQ(hsp::ginfo(3), 3);
    EXPECT_EQ(hsp::ginfo(12), 64);
    EXPECT_EQ(hsp::ginfo(22), 0);
}

TEST(Hsp, DeferredBufferGetsItsPixelsWhenFirstUsed)
{
    quarn_test::open_test_window();
    hsp::buffer(4, 8, 8);
    hsp::buffer_deferred(11, 30, 20);
    EXPECT_EQ(hsp::detail::tex_buffers.at(11).texture, nullptr);
    EXPECT_EQ(hsp::ginfo(3), 4);

    // Copied from before anything was drawn: it is transparent, and making
    // its pixels leaves the target and the draw colour alone.
    hsp::boxf(0, 0, 8, 8, red);
    SDL_SetRenderDrawColor(snail::_ptr, 0, 0, 255, 255);
    hsp::gmode(2, 255);
    hsp::gcopy(11, 0, 0, 8, 8, 0, 0);
    EXPECT_NE(hsp::detail::tex_buffers.at(11).texture, nullptr);
    EXPECT_EQ(read_buffer(4).at(3, 3), red);
    EXPECT_EQ(draw_color(), blue);

    hsp::buffer_deferred(12, 30, 20);
    hsp::gsel(12);
    EXPECT_EQ(hsp::ginfo(12), 30);
    hsp::boxf(0, 0, 30, 20, red);
    EXPECT_EQ(read_buffer(12).at(29, 19), red);

    // The selected buffer is made at once.
    hsp::buffer_deferred(12, 16, 16);
    EXPECT_NE(hsp::detail::tex_buffers.at(12).texture, nullptr);
    EXPECT_EQ(read_buffer(12).at(5, 5), clear);
}

TEST(Hsp, DeferredFillDrawsOnFirstUseAndLeavesTheDrawingStateAlone)
{
    quarn_test::open_test_window();
    hsp::buffer(4, 8, 8);
    int fills = 0;
    int selected_in_fill = -1;
    const auto fill = [&] {
        ++fills;
        selected_in_fill = hsp::ginfo(3);
        hsp::boxf(0, 0, 4, 4, red);
    };
    hsp::buffer_deferred(15, 16, 8, fill);
    EXPECT_EQ(fills, 0);
    EXPECT_EQ(hsp::detail::tex_buffers.at(15).texture, nullptr);

    // First read as the source of a copy, in the middle of drawing to 4.
    SDL_SetRenderDrawColor(snail::_ptr, 0, 0, 255, 255);
    snail::Application::instance().get_renderer()->set_blend_mode(snail::BlendMode::add);
    hsp::gmode(0, 255);
    hsp::gcopy(15, 0, 0, 8, 8, 0, 0);
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(selected_in_fill, 15);
    EXPECT_EQ(hsp::ginfo(3), 4);
    EXPECT_EQ(draw_color(), blue);
    EXPECT_EQ(read_buffer(4).at(1, 1), red);
    EXPECT_EQ(read_buffer(4).at(6, 6), clear);

    // Growing a buffer whose fill has not run yet keeps what it draws.
    hsp::buffer_deferred(16, 8, 8, fill);
    hsp::buffer_grow(16, 32, 8);
    EXPECT_EQ(fills, 2);
    EXPECT_EQ(selected_in_fill, 16);
    EXPECT_EQ(read_buffer(16).at(3, 3), red);
    EXPECT_EQ(hsp::ginfo(3), 4);

    // Remade before first use: the fill is dropped.
    hsp::buffer_deferred(17, 8, 8, fill);
    hsp::buffer(17, 8, 8);
    EXPECT_EQ(read_buffer(17).at(1, 1), clear);
    EXPECT_EQ(fills, 2);
    hsp::gmode(2, 255);
}

TEST(Hsp, DeferredGrowthRecordsSizeAndFillsUntilThePixelsAreMade)
{
    quarn_test::open_test_window();
    hsp::buffer(4, 8, 8);
    std::vector<int> order;
    const auto box_at = [&](int n) {
        return [&order, n] {
            order.push_back(n);
            hsp::boxf(n * 4, 0, 4, 4, n == 1 ? red : blue);
        };
    };
    hsp::buffer_deferred(18, 4, 4);
    hsp::buffer_grow_deferred(18, 12, 6, box_at(0));
    hsp::buffer_grow_deferred(18, 2, 2, box_at(1));
    hsp::buffer_grow_deferred(18, 1, 1, nullptr);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(hsp::detail::tex_buffers.at(18).texture, nullptr);
    EXPECT_EQ(hsp::buffer_size(18), std::pair(12, 6));

    // First use runs the fills in their order, into a buffer of the largest
    // size asked for.
    auto pixels = read_buffer(18);
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    EXPECT_EQ(pixels.width, 12);
    EXPECT_EQ(pixels.at(1, 1), blue);
    EXPECT_EQ(pixels.at(5, 1), red);
    EXPECT_EQ(pixels.at(9, 1), clear);

    // With pixels: grown as buffer_grow does and drawn into at once, the
    // selection and the draw colour kept.
    SDL_SetRenderDrawColor(snail::_ptr, 0, 0, 255, 255);
    hsp::buffer_grow_deferred(18, 16, 6, box_at(3));
    EXPECT_EQ(order.back(), 3);
    EXPECT_EQ(hsp::ginfo(3), 4);
    EXPECT_EQ(draw_color(), blue);
    pixels = read_buffer(18);
    EXPECT_EQ(pixels.width, 16);
    EXPECT_EQ(pixels.at(5, 1), red);
    EXPECT_EQ(pixels.at(13, 1), blue);

    // Never made: made as buffer_deferred does.
    hsp::buffer_grow_deferred(19, 5, 5, box_at(0));
    EXPECT_EQ(hsp::detail::tex_buffers.at(19).texture, nullptr);
    EXPECT_EQ(read_buffer(19).at(1, 1), blue);
    hsp::gmode(2, 255);
}

TEST(Hsp, GrowingABufferKeepsItsPixelsAndTheSelection)
{
    quarn_test::open_test_window();
    hsp::buffer(13, 10, 10);
    hsp::boxf(0, 0, 10, 10, red);
    hsp::buffer(4, 8, 8);
    SDL_SetRenderDrawColor(snail::_ptr, 0, 0, 255, 255);

    hsp::buffer_grow(13, 30, 5);
    EXPECT_EQ(hsp::detail::tex_buffers.at(13).width, 30);
    EXPECT_EQ(hsp::detail::tex_buffers.at(13).height, 10);
    EXPECT_EQ(hsp::ginfo(3), 4);
    EXPECT_EQ(draw_color(), blue);
    const auto pixels = read_buffer(13);
    EXPECT_EQ(pixels.at(9, 9), red);
    EXPECT_EQ(pixels.at(29, 9), clear);

    // Large enough already: nothing changes. Without pixels yet: made at
    // that size, the selection kept.
    const auto* texture = hsp::detail::tex_buffers.at(13).texture;
    hsp::buffer_grow(13, 20, 10);
    EXPECT_EQ(hsp::detail::tex_buffers.at(13).texture, texture);
    hsp::buffer_deferred(14, 1, 1);
    hsp::buffer_grow(14, 40, 24);
    EXPECT_NE(hsp::detail::tex_buffers.at(14).texture, nullptr);
    EXPECT_EQ(hsp::detail::tex_buffers.at(14).width, 40);
    EXPECT_EQ(hsp::ginfo(3), 4);
}

TEST(Hsp, AWriteStampChangesWithEveryWayOfDrawingIntoABufferAndNotWithReading)
{
    quarn_test::open_test_window();
    hsp::buffer(15, 16, 16);
    hsp::boxf(0, 0, 16, 16, red);
    hsp::buffer(16, 16, 16);
    hsp::buffer_deferred(17, 8, 8, [] { hsp::boxf(0, 0, 8, 8, blue); });
    auto stamp = hsp::write_stamp(15);
    EXPECT_NE(stamp, 0u);
    EXPECT_EQ(hsp::write_stamp(99), 0u);

    // Copied from, sized, tinted for a copy: the same pixels, the same stamp.
    hsp::gcopy(15, 0, 0, 16, 16, 0, 0);
    hsp::set_color_mod(10, 20, 30, 15);
    hsp::set_color_mod(255, 255, 255, 15);
    EXPECT_EQ(hsp::buffer_size(15), std::make_pair(16, 16));
    EXPECT_EQ(hsp::write_stamp(15), stamp);

    const auto changes = [&](const char* how, auto&& write) {
        write();
        EXPECT_NE(hsp::write_stamp(15), stamp) << how;
        stamp = hsp::write_stamp(15);
        hsp::gsel(16);
    };
    changes("selected", [] { hsp::gsel(15); });
    changes("remade", [] { hsp::buffer(15, 16, 16); });
    changes("grown", [] { hsp::buffer_grow(15, 32, 16); });
    changes("pixels put", [] {
        snail::Surface pixels{SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888)};
        EXPECT_TRUE(hsp::put_pixels(15, pixels, 0, 0, 2, 2, 0, 0));
    });
    changes("deferred", [] { hsp::buffer_deferred(15, 4, 4); });
    // A deferred buffer's stamp changes when its fill draws its pixels.
    const auto deferred = hsp::write_stamp(17);
    hsp::gcopy(17, 0, 0, 8, 8, 0, 0);
    EXPECT_NE(hsp::write_stamp(17), deferred);
    EXPECT_EQ(read_buffer(17).at(3, 3), blue);
}

namespace
{
std::pair<int, int> texture_size_of(int id)
{
    int w = 0, h = 0;
    SDL_QueryTexture(hsp::detail::tex_buffers.at(id).texture, nullptr, nullptr, &w, &h);
    return {w, h};
}
} // namespace

TEST(Hsp, APartOfABufferHasPixelsUntilTheBufferIsUsedOutsideIt)
{
    quarn_test::open_test_window();
    hsp::buffer(4, 8, 8);
    hsp::boxf(0, 0, 8, 8, blue);
    hsp::buffer_deferred(21, 40, 30);

    // Drawn within its top left: pixels only there, the size unchanged.
    hsp::gsel_part(21, 10, 6);
    EXPECT_EQ(hsp::ginfo(3), 21);
    EXPECT_EQ(hsp::ginfo(12), 40);
    EXPECT_EQ(hsp::ginfo(13), 30);
    EXPECT_EQ(texture_size_of(21), std::pair(10, 15));
    hsp::boxf(0, 0, 10, 6, red);
    hsp::boxf(5, 3, 2, 2, clear);

    // Copies from within the part need no more of them.
    hsp::gsel(4);
    hsp::gmode(0, 255);
    SDL_SetRenderDrawColor(snail::_ptr, 0, 0, 255, 255);
    hsp::gcopy(21, 2, 1, 6, 4, 0, 0);
    EXPECT_EQ(texture_size_of(21), std::pair(10, 15));
    auto screen = read_buffer(4);
    EXPECT_EQ(screen.at(0, 0), red);
    EXPECT_EQ(screen.at(3, 2), clear);
    EXPECT_EQ(screen.at(7, 7), blue);

    // A copy reaching past it reads what a whole buffer would: the part's
    // pixels kept, transparent elsewhere; the selection and the draw colour
    // stay as they were.
    hsp::gcopy(21, 8, 0, 4, 4, 4, 4);
    EXPECT_EQ(texture_size_of(21), std::pair(40, 30));
    EXPECT_EQ(hsp::detail::tex_buffers.at(21).part_width, 0);
    EXPECT_EQ(hsp::ginfo(3), 4);
    EXPECT_EQ(draw_color(), blue);
    screen = read_buffer(4);
    EXPECT_EQ(screen.at(4, 4), red);
    EXPECT_EQ(screen.at(6, 4), clear);
    const auto whole = read_buffer(21);
    EXPECT_EQ(whole.at(9, 5), red);
    EXPECT_EQ(whole.at(6, 4), clear);
    EXPECT_EQ(whole.at(10, 5), clear);
    EXPECT_EQ(whole.at(39, 29), clear);
    hsp::gmode(2, 255);

    // A larger part grows the part; selecting the buffer plainly, or
    // selecting a buffer that has a fill, makes all of it.
    hsp::buffer_deferred(22, 40, 30);
    hsp::gsel_part(22, 10, 6);
    hsp::boxf(0, 0, 10, 6, red);
    hsp::gsel_part(22, 20, 4);
    EXPECT_EQ(texture_size_of(22), std::pair(20, 15));
    EXPECT_EQ(hsp::ginfo(3), 22);
    hsp::boxf(12, 0, 2, 2, blue);
    hsp::gsel(4);
    hsp::gsel(22);
    EXPECT_EQ(texture_size_of(22), std::pair(40, 30));
    const auto grown = read_buffer(22);
    EXPECT_EQ(grown.at(9, 5), red);
    EXPECT_EQ(grown.at(13, 1), blue);
    EXPECT_EQ(grown.at(15, 5), clear);
    hsp::buffer_deferred(23, 40, 30, [] { hsp::boxf(30, 20, 2, 2, red); });
    hsp::gsel_part(23, 10, 6);
    EXPECT_EQ(texture_size_of(23), std::pair(40, 30));
    EXPECT_EQ(read_buffer(23).at(31, 21), red);
    hsp::gsel(4);
}

TEST(Hsp, GinfoRejectsUnknownTypes)
{
    quarn_test::open_test_window();
    EXPECT_EQ(hsp::ginfo(0), 0);
    EXPECT_EQ(hsp::ginfo(21), 0);
    for (const int type : {16, 17, 18, -1, 24})
    {
        try
        {
            hsp::ginfo(type);
            ADD_FAILURE() << type;
        }
        catch (const std::logic_error& error)
        {
            EXPECT_STREQ(error.what(), "Bad ginfo type");
        }
    }
}

TEST(Hsp, GmodeClampsAlphaAndLeavesOtherModesAlone)
{
    auto& r = quarn_test::renderer();
    quarn_test::fresh_buffer(6, 8, 8);
    hsp::gmode(2, 300);
    EXPECT_EQ(hsp::detail::tex_buffers.at(6).alpha, 255);
    hsp::gmode(2, -5);
    EXPECT_EQ(hsp::detail::tex_buffers.at(6).alpha, 0);
    hsp::gmode(5, 10);
    EXPECT_EQ(r.blend_mode(), snail::BlendMode::add);
    hsp::gmode(3, 128);
    EXPECT_EQ(hsp::detail::tex_buffers.at(6).mode, 3);
    EXPECT_EQ(hsp::detail::tex_buffers.at(6).alpha, 128);
    EXPECT_EQ(r.blend_mode(), snail::BlendMode::add);
    hsp::gmode(0, 255);
    EXPECT_EQ(r.blend_mode(), snail::BlendMode::none);
}

TEST(Hsp, BoxfClearsWithTransparentBlackAndBlendsOtherColours)
{
    auto& r = quarn_test::renderer();
    quarn_test::fresh_buffer(6, 20, 20);
    hsp::boxf(red);
    hsp::boxf(5, 5, 5, 5, clear);
    EXPECT_EQ(r.blend_mode(), snail::BlendMode::none);
    hsp::boxf(0, 0, 5, 5, {0, 0, 255, 128});
    EXPECT_EQ(r.blend_mode(), snail::BlendMode::blend);
    const auto pixels = read_buffer(6);
    EXPECT_EQ(pixels.at(7, 7), clear);
    EXPECT_EQ(pixels.at(15, 15), red);
    const auto blended = pixels.at(2, 2);
    EXPECT_GT(blended.r, 100);
    EXPECT_GT(blended.b, 100);

    hsp::line(0, 19, 19, 19, blue);
    EXPECT_EQ(draw_color(), (Color{0, 0, 0, 255}));
    EXPECT_EQ(read_buffer(6).at(10, 19), blue);
}

// A box over the whole buffer takes a shortcut; its pixels and the state it
// leaves must be those of a box drawn piece by piece.
TEST(Hsp, BoxfOverTheWholeBufferGivesTheSamePixelsAsPiecewiseBoxes)
{
    auto& r = quarn_test::renderer();
    const Color sand{160, 145, 128, 255};
    const Color glass{0, 200, 0, 100};
    struct Case
    {
        int x, y, width, height;
        Color color;
    };
    const Case cases[] = {
        {0, 0, 20, 20, sand},
        {-3, -4, 40, 30, sand},
        {0, 0, 20, 20, clear},
        {0, 0, 20, 20, glass},
        {0, 0, 19, 20, sand},
    };
    for (const auto& c : cases)
    {
        quarn_test::fresh_buffer(6, 20, 20);
        hsp::boxf(blue);
        hsp::boxf(2, 2, 3, 3, {255, 0, 0, 90});
        hsp::boxf(c.x, c.y, c.width, c.height, c.color);
        const auto whole = read_buffer(6);
        const auto mode = r.blend_mode();
        const auto color = draw_color();

        quarn_test::fresh_buffer(7, 20, 20);
        hsp::boxf(blue);
        hsp::boxf(2, 2, 3, 3, {255, 0, 0, 90});
        const int left = std::max(c.x, 0);
        const int top = std::max(c.y, 0);
        const int right = std::min(c.x + c.width, 20);
        const int bottom = std::min(c.y + c.height, 20);
        hsp::boxf(left, top, right - left, 10 - top, c.color);
        hsp::boxf(left, 10, right - left, bottom - 10, c.color);
        const auto pieces = read_buffer(7);
        EXPECT_EQ(r.blend_mode(), mode);
        EXPECT_EQ(draw_color(), color);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(whole.at(x, y), pieces.at(x, y)) << "case " << (&c - cases) << " at " << x << "," << y;
    }
}

TEST(Hsp, GcopyClipsTheDestinationAgainstTheSource)
{
    quarn_test::open_test_window();
    quarn_test::fresh_buffer(1, 32, 32);
    hsp::boxf(red);
    quarn_test::fresh_buffer(2, 200, 200);
    hsp::gcopy(1, -10, 0, 32, 32, 100, 100, -1, -1);
    EXPECT_EQ(opaque_bounds(read_buffer(2)), (snail::Rect{110, 100, 22, 32}));

    // Running off the right and bottom edges shrinks the destination too.
    quarn_test::fresh_buffer(2, 200, 200);
    hsp::gcopy(1, 16, 24, 32, 32, 10, 10);
    EXPECT_EQ(opaque_bounds(read_buffer(2)), (snail::Rect{10, 10, 16, 8}));

    // Stretching keeps working inside the source.
    quarn_test::fresh_buffer(2, 200, 200);
    hsp::gcopy(1, 0, 0, 16, 16, 0, 0, 64, 32);
    EXPECT_EQ(opaque_bounds(read_buffer(2)), (snail::Rect{0, 0, 64, 32}));
}

TEST(Hsp, GcopyUsesTheDestinationsModeAndAlpha)
{
    quarn_test::open_test_window();
    quarn_test::fresh_buffer(1, 8, 8);
    hsp::boxf(red);
    quarn_test::fresh_buffer(2, 8, 8);
    hsp::boxf(blue);
    hsp::gmode(2, 128);
    hsp::gcopy(1, 0, 0, 8, 8, 0, 0);
    const auto mixed = read_buffer(2).at(4, 4);
    EXPECT_GT(mixed.r, 100);
    EXPECT_GT(mixed.b, 100);

    hsp::gmode(0, 255);
    hsp::gcopy(1, 0, 0, 8, 8, 0, 0);
    EXPECT_EQ(read_buffer(2).at(4, 4), red);

    hsp::set_color_mod(0, 300, -4, 1);
    hsp::gcopy(1, 0, 0, 8, 8, 0, 0);
    EXPECT_EQ(read_buffer(2).at(4, 4), (Color{0, 0, 0, 255}));
    hsp::set_color_mod(255, 255, 255, 1);
}

namespace
{
// Buffer `id` holding the pixels `at(x, y)` gives (0xAARRGGBB).
template <typename At>
void buffer_of_pixels(int id, int width, int height, At at)
{
    quarn_test::fresh_buffer(id, width, height);
    snail::Surface pixels{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)};
    for (int y = 0; y < height; ++y)
    {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels.ptr()->pixels) + y * pixels.ptr()->pitch);
        for (int x = 0; x < width; ++x)
            row[x] = at(x, y);
    }
    ASSERT_TRUE(hsp::put_pixels(id, pixels, 0, 0, width, height, 0, 0));
}

// A destination of many colours and alphas (0xAARRGGBB).
std::uint32_t ground(int x, int y)
{
    return (static_cast<std::uint32_t>((x * 37 + y * 11) % 256) << 24) | (static_cast<std::uint32_t>(x * 8 % 256) << 16) |
        (static_cast<std::uint32_t>(y * 12 % 256) << 8) | static_cast<std::uint32_t>((x * y) % 256);
}

// A picture of opaque pixels of many colours and transparent ones, the
// same shape for every `seed` in other colours.
std::uint32_t opaque_or_clear(int seed, int x, int y)
{
    if ((x * 7 + y * 3 + seed) % 11 == 0)
        return 0x00000000u;
    return 0xff000000u | static_cast<std::uint32_t>((x * 9 + seed) % 256) << 16 | static_cast<std::uint32_t>(y * 15 % 256) << 8 |
        static_cast<std::uint32_t>((x + y) * 5 % 256);
}
} // namespace

TEST(Hsp, ABlendedCopyWithAlphaDrawsWhatOneCopyDrawsOverEveryKindOfPicture)
{
    quarn_test::open_test_window();
    // Software drawing splits the copy into fills and copies; on the test
    // display's renderer too, so that the split is checked wherever it runs.
    hsp::detail::plan_copies_on_any_renderer = true;
    // A picture of 30 x 22: a flat block of one colour, a dithered band of
    // that colour and transparency, a second colour, half-transparent
    // pixels, a transparent corner and blocks cut by its edges.
    constexpr int w = 30;
    constexpr int h = 22;
    const auto picture = [](int x, int y) -> std::uint32_t {
        if (x < 12)
            return 0xff0a0606u;
        if (x < 19)
            return (x + y) % 2 ? 0xff0a0606u : 0x00000000u;
        if (y < 8)
            return 0xff203040u;
        if (y < 12)
            return x == 25 ? 0x80ffffffu : 0xff203040u;
        return x < 26 ? 0x00123456u : 0xff0a0606u;
    };
    const auto check = [&](int alpha, int dst_x, int dst_y, const char* what) {
        buffer_of_pixels(21, 40, 30, ground);
        buffer_of_pixels(22, 40, 30, ground);
        hsp::gsel(21);
        hsp::gmode(2, alpha);
        hsp::gcopy(20, 0, 0, w, h, dst_x, dst_y);
        // The same copy made with SDL alone.
        hsp::gsel(22);
        SDL_Texture* texture = hsp::detail::tex_buffers.at(20).texture;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(alpha));
        const SDL_Rect src{0, 0, w, h};
        const SDL_Rect dst{dst_x, dst_y, w, h};
        ASSERT_EQ(SDL_RenderCopy(snail::_ptr, texture, &src, &dst), 0);
        SDL_SetTextureAlphaMod(texture, 255);
        EXPECT_EQ(read_buffer(21).data, read_buffer(22).data) << what << ", alpha " << alpha;
        hsp::gmode(2, 255);
    };
    buffer_of_pixels(20, w, h, picture);
    for (const int alpha : {1, 77, 200, 254, 255})
        check(alpha, 5, 4, "inside");
    check(128, -3, 12, "running off the left and bottom edges");
    check(128, 5, 4, "again, as planned");

    // Drawn into, the picture is read again: a flat picture now.
    hsp::gsel(20);
    hsp::gmode(0, 255);
    hsp::boxf(0, 0, w, h, {90, 10, 200, 255});
    check(128, 5, 4, "after drawing into the picture");
    // And half-transparent all over.
    hsp::gsel(20);
    hsp::gmode(0, 255);
    hsp::boxf(0, 0, w, h, {0, 0, 0, 0});
    hsp::boxf(0, 0, w, h, {90, 10, 200, 100});
    ASSERT_EQ(read_buffer(20).at(3, 3).a, 100);
    check(128, 5, 4, "half-transparent picture");
    hsp::gsel(0);
    hsp::detail::plan_copies_on_any_renderer = false;
}

TEST(Hsp, ABatchOfDarknessPiecesDrawsWhatItsCopiesDrawOneAfterAnother)
{
    quarn_test::open_test_window();
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(snail::_ptr, &info), 0);
    if ((info.flags & SDL_RENDERER_SOFTWARE) == 0)
        GTEST_SKIP() << "a batch is drawn at once only in software drawing";
    // A sheet of pieces of the darkness' two kinds of pixels: a flat
    // piece, a dithered one, one with a hole, an empty one; beside them a
    // piece of another colour and a half-transparent one.
    constexpr std::uint32_t dark = 0xff0a0606u;
    const auto sheet = [](int x, int y) -> std::uint32_t {
        const int piece = x / 16;
        const int px = x % 16;
        switch (piece)
        {
        case 0: return dark;
        case 1: return (px + y) % 2 ? dark : 0x00000000u;
        case 2: return px > 4 && px < 10 && y > 3 && y < 9 ? 0x00ffffffu : dark;
        case 3: return 0x00000000u;
        case 4: return px < 8 ? dark : 0xff203040u;
        default: return px < 8 ? dark : 0x80000000u;
        }
    };
    buffer_of_pixels(20, 96, 16, sheet);
    const auto piece = [](int n, int x, int y) { return hsp::Copy{20, 16 * n, 0, 16, 16, x, y}; };
    const auto check = [&](const std::vector<hsp::Copy>& copies, int alpha, const char* what) {
        buffer_of_pixels(21, 40, 30, ground);
        buffer_of_pixels(22, 40, 30, ground);
        hsp::gsel(21);
        hsp::gmode(2, alpha);
        hsp::gcopy_all(copies);
        hsp::gmode(2, 255);
        // The same copies made with SDL alone, one after another.
        hsp::gsel(22);
        SDL_Texture* texture = hsp::detail::tex_buffers.at(20).texture;
        ASSERT_EQ(SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND), 0);
        ASSERT_EQ(SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(alpha)), 0);
        for (const auto& c : copies)
        {
            const SDL_Rect src{c.src_x, c.src_y, c.width, c.height};
            const SDL_Rect dst{c.dst_x, c.dst_y, c.width, c.height};
            ASSERT_EQ(SDL_RenderCopy(snail::_ptr, texture, &src, &dst), 0);
        }
        SDL_SetTextureAlphaMod(texture, 255);
        EXPECT_EQ(read_buffer(21).data, read_buffer(22).data) << what << ", alpha " << alpha;
    };
    // Overlapping pieces are mixed in once for each; pieces running off
    // every edge of the target are cut.
    const std::vector<hsp::Copy> darkness{
        piece(0, 2, 2), piece(1, 10, 2), piece(2, 18, 6), piece(3, 4, 12), piece(0, 12, 10), piece(1, 12, 10),
        piece(2, -6, -5), piece(0, 30, 22), piece(1, 33, -8)};
    // Where the processor mixes sixteen or eight pixels at a time, eight
    // and four at a time give the same.
    for (const int widest : {16, 8, 4})
    {
        hsp::detail::mix_sixteen_at_a_time = widest == 16;
        hsp::detail::mix_eight_at_a_time = widest >= 8;
        for (const int alpha : {0, 1, 77, 128, 200, 254})
            check(darkness, alpha,
                  widest == 16 ? "darkness pieces"
                  : widest == 8 ? "darkness pieces, eight pixels at a time"
                                : "darkness pieces, four pixels at a time");
    }
    hsp::detail::mix_sixteen_at_a_time = true;
    hsp::detail::mix_eight_at_a_time = true;
    // Pieces side by side that do not overlap, as the darkness lies one
    // piece a cell, some running off the edges.
    std::vector<hsp::Copy> one_a_cell;
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
            one_a_cell.push_back(piece((row + column) % 4, 16 * column - 6, 16 * row - 5));
    }
    for (const int alpha : {1, 128, 254})
        check(one_a_cell, alpha, "pieces one a cell");
    // Read back, mixed and written back in bands of seven rows, and of one,
    // that cut through the pieces.
    for (const int band : {40 * 7, 1})
    {
        hsp::detail::pixels_a_band = band;
        check(darkness, 128, band == 1 ? "darkness pieces, a row at a time" : "darkness pieces, seven rows at a time");
        check(one_a_cell, 77, band == 1 ? "pieces one a cell, a row at a time" : "pieces one a cell, seven rows at a time");
    }
    hsp::detail::pixels_a_band = 64 * 1024;
    check({piece(3, 5, 5)}, 128, "only transparent pixels");
    // Batches that are drawn copy by copy draw the same.
    auto two_colours = darkness;
    two_colours.push_back(piece(4, 8, 8));
    check(two_colours, 128, "a piece of two colours");
    auto half_transparent = darkness;
    half_transparent.insert(half_transparent.begin() + 2, piece(5, 8, 8));
    check(half_transparent, 128, "a half-transparent piece");
    check(darkness, 255, "at full alpha");

    // Drawn into, the sheet's pieces are read again.
    hsp::gsel(20);
    hsp::gmode(0, 255);
    hsp::boxf(0, 0, 16, 16, {0, 0, 0, 0});
    check(darkness, 128, "after drawing into the sheet");
    hsp::gsel(0);
}

TEST(Hsp, AdditiveCopiesBeforeTheDarknessDrawWhatTheirCopiesDrawOneAfterAnother)
{
    quarn_test::open_test_window();
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(snail::_ptr, &info), 0);
    if ((info.flags & SDL_RENDERER_SOFTWARE) == 0)
        GTEST_SKIP() << "the copies are added in memory only in software drawing";
    // Two clouds of every alpha and many colours side by side (the second
    // at x 45), some pixels transparent; beside them two darkness pieces,
    // a flat one and a dithered one.
    constexpr std::uint32_t dark = 0xff0a0606u;
    const auto sheet = [](int x, int y) -> std::uint32_t {
        if (x >= 90)
            return x < 106 || (x + y) % 2 ? dark : 0x00000000u;
        const int seed = x < 45 ? 0 : 101;
        const std::uint32_t a = (x * 13 + y * 29 + seed) % 256;
        if (x % 45 >= 40 || (x * 5 + y) % 17 == 0)
            return 0x00000000u;
        return a << 24 | static_cast<std::uint32_t>((x * 6 + seed) % 256) << 16 |
            static_cast<std::uint32_t>((y * 13 + seed) % 256) << 8 | static_cast<std::uint32_t>((x * y * 3) % 256);
    };
    buffer_of_pixels(23, 122, 20, sheet);
    const auto cloud = [](int n, int x, int y, int alpha, int rows = 20) {
        return hsp::AddedCopy{{23, 45 * n, 0, 40, rows, x, y}, alpha};
    };
    const auto piece = [](int n, int x, int y) { return hsp::Copy{23, 90 + 16 * n, 0, 16, 16, x, y}; };
    const auto check = [&](const std::vector<hsp::AddedCopy>& added, const std::vector<hsp::Copy>& copies, int alpha,
                           const char* what) {
        buffer_of_pixels(21, 40, 30, ground);
        buffer_of_pixels(22, 40, 30, ground);
        hsp::gsel(21);
        hsp::gmode(2, alpha);
        hsp::gcopy_all(copies, added);
        // The target's copy mode and alpha stay as they were set.
        EXPECT_EQ(hsp::detail::tex_buffers.at(21).mode, 2) << what;
        EXPECT_EQ(hsp::detail::tex_buffers.at(21).alpha, alpha) << what;
        hsp::gmode(2, 255);
        // The same copies made with SDL alone, one after another.
        hsp::gsel(22);
        SDL_Texture* texture = hsp::detail::tex_buffers.at(23).texture;
        const auto copy = [&](const hsp::Copy& c) {
            const SDL_Rect src{c.src_x, c.src_y, c.width, c.height};
            const SDL_Rect dst{c.dst_x, c.dst_y, c.width, c.height};
            ASSERT_EQ(SDL_RenderCopy(snail::_ptr, texture, &src, &dst), 0);
        };
        ASSERT_EQ(SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD), 0);
        for (const auto& a : added)
        {
            ASSERT_EQ(SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(a.alpha)), 0);
            copy(a.copy);
        }
        ASSERT_EQ(SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND), 0);
        ASSERT_EQ(SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(alpha)), 0);
        for (const auto& c : copies)
            copy(c);
        SDL_SetTextureAlphaMod(texture, 255);
        EXPECT_EQ(read_buffer(21).data, read_buffer(22).data) << what << ", alpha " << alpha;
    };
    // A cloud cut to fewer rows, then the whole of it at the same alpha:
    // the first one's terms are made again with more rows.
    check({cloud(0, 5, 3, 128, 6), cloud(0, 1, 12, 128)}, {}, 128, "a cloud cut, then whole");
    // The world map's alphas and others; clouds overlapping, running off
    // every edge of the target, and cut to fewer rows (so that the sums
    // reach 255 over the ground's bright values).
    std::vector<hsp::AddedCopy> clouds;
    for (int i = 0; i < 12; ++i)
        clouds.push_back(cloud(i % 2, i * 7 - 20, i * 4 - 9, 7 + 2 * i, i % 3 == 2 ? 11 : 20));
    clouds.push_back(cloud(0, 3, 5, 0));
    clouds.push_back(cloud(1, 2, 8, 255));
    clouds.push_back(cloud(0, 1, 12, 128));
    clouds.push_back(cloud(1, 10, 25, 200, 4));
    const std::vector<hsp::Copy> darkness{piece(0, 2, 2), piece(1, 10, 2), piece(0, 12, 10), piece(1, 12, 10),
                                          piece(0, -6, -5), piece(1, 30, 22)};
    check(clouds, {}, 128, "clouds alone");
    check(clouds, darkness, 77, "clouds and darkness");
    for (const int band : {40 * 7, 1})
    {
        hsp::detail::pixels_a_band = band;
        check(clouds, darkness, 128, band == 1 ? "clouds and darkness, a row at a time" : "seven rows at a time");
    }
    hsp::detail::pixels_a_band = 64 * 1024;
    // The darkness drawn copy by copy, the clouds still added first.
    check(clouds, darkness, 255, "darkness at full alpha");
    check({cloud(0, 45, 40, 29)}, darkness, 128, "a cloud outside the target");
    // Pictures whose colours are modulated are drawn by SDL.
    hsp::set_color_mod(200, 255, 120, 23);
    check(clouds, darkness, 128, "modulated colours");
    hsp::set_color_mod(255, 255, 255, 23);

    // Drawn into, the clouds' pixels are read again.
    hsp::gsel(23);
    hsp::gmode(0, 255);
    hsp::boxf(0, 0, 20, 10, {250, 240, 230, 200});
    check(clouds, darkness, 128, "after drawing into the clouds");
    hsp::gsel(0);
}

TEST(Hsp, CopiesOfOnePictureMovedAlikeDrawWhatTheyDrawOneAfterAnother)
{
    quarn_test::open_test_window();
    // Drawn as rows of joined rectangles in software drawing; on the test
    // display's renderer too, so that the joining is checked wherever it runs.
    hsp::detail::plan_copies_on_any_renderer = true;
    const auto picture = [](int x, int y) { return opaque_or_clear(0, x, y); };
    // Dots of 5 x 5 pixels three apart, so that each overlaps its
    // neighbours on every side, all moved by (dx, dy); some cells left out,
    // as the minimap leaves out the cells not yet seen.
    const auto dots = [](int dx, int dy) {
        std::vector<hsp::Copy> copies;
        for (int y = 0; y < 5; ++y)
        {
            for (int x = 0; x < 7; ++x)
            {
                if ((x + 2 * y) % 5 != 4)
                    copies.push_back({20, 3 * x, 3 * y, 5, 5, 3 * x + dx, 3 * y + dy});
            }
        }
        return copies;
    };
    const auto check = [&](const std::vector<hsp::Copy>& copies, int mode, const char* what) {
        buffer_of_pixels(21, 40, 30, ground);
        buffer_of_pixels(22, 40, 30, ground);
        hsp::gsel(21);
        hsp::gmode(mode, 255);
        hsp::gcopy_all(copies);
        hsp::gmode(2, 255);
        // The same copies made with SDL alone, one after another.
        hsp::gsel(22);
        SDL_Texture* texture = hsp::detail::tex_buffers.at(20).texture;
        ASSERT_EQ(SDL_SetTextureBlendMode(texture, mode == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND), 0);
        for (const auto& c : copies)
        {
            const SDL_Rect src{c.src_x, c.src_y, c.width, c.height};
            const SDL_Rect dst{c.dst_x, c.dst_y, c.width, c.height};
            ASSERT_EQ(SDL_RenderCopy(snail::_ptr, texture, &src, &dst), 0);
        }
        EXPECT_EQ(read_buffer(21).data, read_buffer(22).data) << what << ", mode " << mode;
    };
    buffer_of_pixels(20, 24, 18, picture);
    check(dots(6, 4), 2, "blended at full alpha");
    check(dots(6, 4), 0, "replacing");
    check(dots(20, 17), 2, "running off the target's edges");
    auto apart = dots(6, 4);
    apart[3].dst_x += 1;
    check(apart, 2, "one moved by another distance");

    // Drawn into, the picture is read again: with a half-transparent pixel
    // where dots overlap, a pixel copied twice is not as one copied once.
    hsp::gsel(20);
    hsp::gmode(2, 255);
    hsp::boxf(4, 4, 1, 1, {200, 100, 50, 128});
    check(dots(6, 4), 2, "a pixel drawn into the picture");
    buffer_of_pixels(20, 24, 18, [&](int x, int y) { return x == 4 && y == 4 ? 0x80c86432u : picture(x, y); });
    check(dots(6, 4), 2, "a half-transparent pixel");
    check(dots(6, 4), 0, "a half-transparent pixel, replacing");
    hsp::gsel(0);
    hsp::detail::plan_copies_on_any_renderer = false;
}

TEST(Hsp, ABatchOfCopiesAndBoxesDrawsWhatItsStepsDrawOneAfterAnother)
{
    quarn_test::open_test_window();
    // Drawn in the program's memory in software drawing; on the test
    // display's renderer too, so that it is checked wherever it runs.
    hsp::detail::plan_copies_on_any_renderer = true;
    // Two pictures of opaque pixels of many colours and transparent ones.
    const auto picture = [](int seed) { return [seed](int x, int y) { return opaque_or_clear(seed, x, y); }; };
    // Dots of 5 x 5 pixels three apart, each from its own place of one of
    // the two pictures, and a shade over every third, as the minimap draws
    // a map; some run off the target's edges.
    const auto dots = [](int dx, int dy) {
        std::vector<hsp::Step> steps;
        for (int y = 0; y < 6; ++y)
        {
            for (int x = 0; x < 8; ++x)
            {
                steps.push_back({{18 + (x + y) % 2, x % 5, y % 4, 5, 5, 3 * x + dx, 3 * y + dy}});
                if ((x + y) % 3 == 0)
                    steps.push_back({{0, 0, 0, 5, 5, 3 * x + dx, 3 * y + dy}, true, {0, 0, 0, 100}});
            }
        }
        return steps;
    };
    // `mode` is the target's copy mode while the steps are drawn.
    const auto check = [&](const std::vector<hsp::Step>& steps, const char* what, int mode = 2) {
        const auto drawing_state = [] {
            SDL_BlendMode blend;
            SDL_GetRenderDrawBlendMode(snail::_ptr, &blend);
            return std::pair{draw_color(), blend};
        };
        buffer_of_pixels(21, 40, 30, ground);
        buffer_of_pixels(22, 40, 30, ground);
        hsp::gsel(21);
        hsp::gmode(mode, 255);
        hsp::gdraw_all(steps);
        const auto at_once = drawing_state();
        // The same steps drawn one by one.
        hsp::gsel(22);
        hsp::gmode(mode, 255);
        for (const auto& step : steps)
        {
            const auto& c = step.copy;
            if (step.fill)
                hsp::boxf(c.dst_x, c.dst_y, c.width, c.height, step.colour);
            else
                hsp::gcopy(c.source, c.src_x, c.src_y, c.width, c.height, c.dst_x, c.dst_y);
        }
        EXPECT_EQ(read_buffer(21).data, read_buffer(22).data) << what;
        EXPECT_EQ(at_once, drawing_state()) << what;
    };
    buffer_of_pixels(18, 16, 12, picture(0));
    buffer_of_pixels(19, 16, 12, picture(4));
    check(dots(2, 3), "dots and shades");
    check(dots(20, 17), "running off the target's edges");
    auto boxes = dots(2, 3);
    boxes.insert(boxes.begin() + 5, {{0, 0, 0, 9, 7, 4, 4}, true, {200, 40, 90, 255}});
    boxes.insert(boxes.begin() + 9, {{0, 0, 0, 6, 6, 10, 2}, true, {0, 0, 0, 0}});
    boxes.push_back({{0, 0, 0, 12, 8, 1, 1}, true, {255, 255, 255, 10}});
    check(boxes, "an opaque box, a clearing box and a faint one");
    // Boxes alone are drawn so whatever the target's copy mode (the shades
    // of the map's walls, drawn while the floors replace pixels); copies
    // that replace pixels, transparent ones too, are drawn one by one.
    std::vector<hsp::Step> shades;
    for (int n = 0; n < 7; ++n)
        shades.push_back({{0, 0, 0, 14, 6 + n, 6 * n - 4, 4 * n}, true, {0, 0, 0, static_cast<std::uint8_t>(9 + 16 * n)}});
    check(shades, "faint boxes, overlapping and running off the edges, while the target replaces", 0);
    check(dots(2, 3), "copies while the target replaces", 0);

    // A picture drawn into is read again; with a half-transparent pixel the
    // steps are drawn one by one.
    buffer_of_pixels(19, 16, 12, [&](int x, int y) { return x == 3 && y == 2 ? 0x80c86432u : picture(4)(x, y); });
    check(dots(2, 3), "a half-transparent pixel");
    hsp::set_color_mod(120, 255, 255, 18);
    check(dots(2, 3), "a tinted picture");
    hsp::set_color_mod(255, 255, 255, 18);
    hsp::gsel(0);
    hsp::detail::plan_copies_on_any_renderer = false;
}

TEST(Hsp, CopyWithinOneBufferGoesThroughAScratchTexture)
{
    quarn_test::open_test_window();
    // Each scratch texture is made when first asked for, then reused; the
    // one for smaller copies grows to the largest asked of it.
    const auto size_of = [](SDL_Texture* texture) {
        int w = 0;
        int h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        return std::pair(w, h);
    };
    SDL_Texture* const slow = hsp::detail::get_tmp_buffer(1100, 600);
    SDL_Texture* const fast = hsp::detail::get_tmp_buffer(32, 32);
    ASSERT_NE(slow, nullptr);
    ASSERT_NE(fast, nullptr);
    EXPECT_NE(slow, fast);
    EXPECT_EQ(slow, hsp::detail::tmp_buffer_slow);
    EXPECT_EQ(fast, hsp::detail::tmp_buffer);
    EXPECT_EQ(hsp::detail::get_tmp_buffer(600, 1100), slow);
    EXPECT_EQ(hsp::detail::get_tmp_buffer(100, 128), fast);
    EXPECT_GE(size_of(fast).first, 100);
    SDL_Texture* const grown = hsp::detail::get_tmp_buffer(1024, 200);
    EXPECT_EQ(size_of(grown), std::pair(1024, 256));
    EXPECT_EQ(hsp::detail::get_tmp_buffer(10, 256), grown);
    EXPECT_EQ(size_of(hsp::detail::get_tmp_buffer(300, 1024)), std::pair(1024, 1024));

    quarn_test::fresh_buffer(12, 64, 32);
    hsp::boxf(0, 0, 16, 16, red);
    hsp::gcopy(12, 0, 0, 16, 16, 40, 10);
    const auto pixels = read_buffer(12);
    EXPECT_EQ(pixels.at(8, 8), red);
    EXPECT_EQ(pixels.at(48, 20), red);
    EXPECT_EQ(pixels.at(30, 20), clear);
    EXPECT_EQ(hsp::ginfo(3), 12);
}

TEST(Hsp, GrotateTurnsClockwiseAboutTheCentre)
{
    quarn_test::open_test_window();
    quarn_test::fresh_buffer(1, 20, 10);
    hsp::boxf(0, 0, 10, 10, red);
    hsp::boxf(10, 0, 10, 10, blue);
    quarn_test::fresh_buffer(2, 100, 100);
    hsp::grotate(1, 0, 0, 20, 10, 50, 50, std::numbers::pi / 2);
    const auto pixels = read_buffer(2);
    // The left half ends on top, the right half below.
    EXPECT_EQ(pixels.at(50, 43), red);
    EXPECT_EQ(pixels.at(50, 57), blue);
    EXPECT_EQ(pixels.at(40, 50), clear);
}

TEST(Hsp, MesUsesTheMultilinePathOnlyForLongTexts)
{
    auto& r = quarn_test::renderer();
    hsp::font(16, 0, quarn_test::test_font_path());
    quarn_test::fresh_buffer(10, 640, 200);
    hsp::mes(0, 0, "abc\ndef", {255, 255, 255, 255});
    const auto short_text = opaque_bounds(read_buffer(10));

    quarn_test::fresh_buffer(10, 640, 200);
    hsp::mes(0, 0, "abcdefghijklmnopqrstuvw\nx", {255, 255, 255, 255});
    const auto long_text = opaque_bounds(read_buffer(10));
    EXPECT_LT(short_text.y + short_text.height, 20);
    EXPECT_GT(long_text.y + long_text.height, 20);

    // Tabs become four spaces.
    quarn_test::fresh_buffer(10, 640, 200);
    hsp::mes(0, 0, "\tx", {255, 255, 255, 255});
    EXPECT_EQ(opaque_bounds(read_buffer(10)).x, opaque_bounds([&] {
                  quarn_test::fresh_buffer(10, 640, 200);
                  hsp::mes(0, 0, "    x", {255, 255, 255, 255});
                  return read_buffer(10);
              }()).x);
    (void)r;
}

TEST(Hsp, FontCacheTellsFilesApart)
{
    auto& r = quarn_test::renderer();
    const std::string a = quarn_test::test_font_path();
    const std::string b = "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf";
    hsp::font(14, 0, a);
    const auto before = hsp::font_detail::font_cache.size();
    hsp::font(14, 0, b);
    EXPECT_EQ(hsp::font_detail::font_cache.size(), before + 1);
    EXPECT_EQ(r.font().path(), b);
    const auto cached = hsp::font_detail::font_cache.size();
    hsp::font(14, 0, a);
    EXPECT_EQ(r.font().path(), a);
    EXPECT_EQ(hsp::font_detail::font_cache.size(), cached);
    hsp::font(15, 1, a);
    EXPECT_EQ(r.font().size(), 15);
    EXPECT_EQ(r.font().style(), 1);

    EXPECT_THROW(hsp::font(20, 0, "/nonexistent/font.ttf"), snail::detail::SDLError);
    EXPECT_EQ(r.font().size(), 15);
    EXPECT_EQ(hsp::font_detail::font_cache.size(), cached + 1);
}

TEST(Hsp, PicloadDrawsOpaqueAndCanResizeTheBuffer)
{
    auto& r = quarn_test::renderer();
    quarn_test::TempDir dir;
    {
        snail::Surface picture{SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_ARGB8888)};
        SDL_FillRect(picture.ptr(), nullptr, 0x80FF0000);
        picture.save(dir / "half.png");
    }
    snail::Image image{dir / "half.png"};
    quarn_test::fresh_buffer(7, 100, 100);
    hsp::boxf(blue);
    r.set_blend_mode(snail::BlendMode::add);
    hsp::picload(image, 5, 5, false);
    EXPECT_EQ(r.blend_mode(), snail::BlendMode::add);
    EXPECT_EQ(read_buffer(7).at(10, 10), (Color{255, 0, 0, 128}));

    hsp::picload(image, 0, 0, true);
    EXPECT_EQ(hsp::ginfo(12), 30);
    EXPECT_EQ(hsp::ginfo(13), 20);
}

TEST(Hsp, RedrawPresentsBufferZeroAndKeepsTheTarget)
{
    quarn_test::open_test_window();
    quarn_test::fresh_buffer(4, 10, 10);
    hsp::redraw();
    EXPECT_EQ(SDL_GetRenderTarget(snail::_ptr), hsp::detail::tex_buffers.at(4).texture);
    EXPECT_EQ(draw_color(), (Color{0, 0, 0, 255}));
}

namespace
{
using quarn_test::key_down;
using quarn_test::key_up;

// One frame of a text-input box: the events, then the tick and the box's
// update as `await` does them.
struct BoxDriver
{
    snail::Input& input = snail::Input::instance();

    void frame()
    {
        input._update();
        hsp::mesbox_detail::message_boxes.back()->update();
    }
};
} // namespace

TEST(MessageBox, HeldBackspaceErasesOnItsSchedule)
{
    std::string text = "abcdef";
    hsp::mesbox(text, 1, true);
    BoxDriver box;
    key_down(box.input, SDLK_BACKSPACE);
    std::vector<int> erased_at;
    for (int frame = 0; frame < 20; ++frame)
    {
        const auto before = text.size();
        box.frame();
        if (text.size() < before)
            erased_at.push_back(frame);
    }
    EXPECT_EQ(erased_at, (std::vector<int>{0, 16, 18}));
    EXPECT_EQ(text, "abc");

    // Letting go restarts the schedule; a multi-byte character goes whole.
    key_up(box.input, SDLK_BACKSPACE);
    box.frame();
    text += "日本";
    key_down(box.input, SDLK_BACKSPACE);
    box.frame();
    EXPECT_EQ(text, "abc日");
    key_up(box.input, SDLK_BACKSPACE);
    box.frame();
    hsp::onkey_0();
    EXPECT_TRUE(hsp::mesbox_detail::message_boxes.empty());
}

TEST(MessageBox, TextModeKeysAndPaste)
{
    std::string text;
    hsp::mesbox(text, 1, true);
    BoxDriver box;

    box.input._handle_event(quarn_test::text_event("hé"));
    box.frame();
    EXPECT_EQ(text, "hé");

    key_down(box.input, SDLK_RETURN);
    box.frame();
    box.frame();
    key_up(box.input, SDLK_RETURN);
    EXPECT_EQ(text, "hé\n");

    key_down(box.input, SDLK_ESCAPE);
    key_up(box.input, SDLK_ESCAPE);
    box.frame();
    box.frame();
    EXPECT_EQ(text, "hé\n\t");

    quarn_test::open_test_window();
    ASSERT_EQ(SDL_SetClipboardText("x\r\ny"), 0);
    text.clear();
    key_down(box.input, SDLK_LCTRL);
    key_down(box.input, SDLK_v);
    box.frame();
    key_up(box.input, SDLK_v);
    key_up(box.input, SDLK_LCTRL);
    box.frame();
    EXPECT_EQ(text, "x\ny");

    // While an input method composes, only its committed text arrives.
    SDL_TextEditingEvent editing{};
    editing.type = SDL_TEXTEDITING;
    box.input._handle_event(editing);
    key_down(box.input, SDLK_ESCAPE);
    box.frame();
    key_up(box.input, SDLK_ESCAPE);
    EXPECT_EQ(text, "x\ny");
    box.input._handle_event(quarn_test::text_event("語"));
    box.frame();
    EXPECT_EQ(text, "x\ny語");
    hsp::onkey_0();
}

TEST(MessageBox, LineModeRepeatsEnterByTheKeyWait)
{
    std::string line;
    hsp::mesbox(line, 3, false);
    BoxDriver box;
    key_down(box.input, SDLK_RETURN);
    for (int frame = 0; frame < 7; ++frame)
        box.frame();
    key_up(box.input, SDLK_RETURN);
    box.frame();
    EXPECT_EQ(line, "\n\n\n");

    // A key wait of 0 counts as 1 instead of dividing by zero.
    std::string other;
    hsp::mesbox(other, 0, false);
    key_down(box.input, SDLK_KP_ENTER);
    box.frame();
    box.frame();
    key_up(box.input, SDLK_KP_ENTER);
    box.frame();
    EXPECT_EQ(other, "\n\n");
    EXPECT_EQ(line, "\n\n\n");
    hsp::onkey_0();
    hsp::onkey_0();
}

TEST(MessageBox, AwaitPumpsAndFeedsTheTopBox)
{
    quarn_test::open_test_window();
    std::string text;
    hsp::mesbox(text, 1, true);
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::snprintf(event.text.text, sizeof(event.text.text), "%s", "q");
    SDL_PushEvent(&event);
    const auto start = hsp::timeGetTime();
    hsp::await(20);
    hsp::await(20);
    EXPECT_EQ(text, "q");
    EXPECT_GE(hsp::timeGetTime() - start, 19u);
    hsp::onkey_0();
    hsp::await(0);
}
