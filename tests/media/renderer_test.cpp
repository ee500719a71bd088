#include <gtest/gtest.h>

#include <fstream>

#include <SDL.h>

#include "media/font.hpp"
#include "media/hsp.hpp"
#include "media/renderer.hpp"
#include "media/sdl_error.hpp"
#include "media/surface.hpp"
#include "media_support.hpp"

namespace snail = quarn::snail;
namespace hsp = quarn::snail::hsp;
using quarn_test::opaque_bounds;
using quarn_test::read_buffer;

namespace
{
// A fresh transparent buffer with the test font current and the alignment
// back at its start values.
snail::Renderer& prepared(int width = 640, int height = 200)
{
    auto& r = quarn_test::renderer();
    quarn_test::fresh_buffer(10, width, height);
    r.set_font(snail::Font{quarn_test::test_font_path(), 16, snail::Font::normal});
    r.set_text_alignment(0);
    r.set_text_baseline(0);
    return r;
}
} // namespace

TEST(Renderer, LongTextsAreCutByDisplayWidth)
{
    using snail::detail::cut_long_text;
    EXPECT_EQ(cut_long_text(std::string(299, 'a')).size(), 299u);
    EXPECT_EQ(cut_long_text(std::string(300, 'a')), std::string(100, 'a'));

    std::string kana;
    for (int i = 0; i < 100; ++i)
        kana += "あ";
    ASSERT_EQ(kana.size(), 300u);
    EXPECT_EQ(cut_long_text(kana).size(), 50u * 3);

    // A wide character that would pass 100 columns is left out whole.
    const std::string mixed = std::string(99, 'a') + kana;
    EXPECT_EQ(cut_long_text(mixed), std::string(99, 'a'));
}

TEST(Renderer, EmptyTextDrawsNothing)
{
    auto& r = prepared();
    EXPECT_EQ(r.render_text("", 7, 9, {255, 255, 255, 255}), (snail::Rect{7, 9, 0, 0}));
    EXPECT_EQ(opaque_bounds(read_buffer(10)).width, 0);
}

TEST(Renderer, AlignmentAndScaleMoveAndSizeTheText)
{
    auto& r = prepared();
    const auto plain = r.render_text("Hello", 400, 100, {255, 255, 255, 255});
    ASSERT_GT(plain.width, 0);
    EXPECT_EQ(plain.x, 400);
    EXPECT_EQ(std::make_pair(plain.width, plain.height), r.calculate_text_size("Hello"));

    r.set_text_alignment(1);
    r.set_text_baseline(2);
    const auto centred = r.render_text("Hello", 400, 100, {255, 255, 255, 255});
    EXPECT_EQ(centred.x, 400 - plain.width / 2);
    EXPECT_EQ(centred.y, 100 - plain.height);

    r.set_text_alignment(2);
    r.set_text_baseline(7);
    const auto right = r.render_text("Hello", 400, 100, {255, 255, 255, 255}, 2.0);
    EXPECT_EQ(right.width, plain.width * 2);
    EXPECT_EQ(right.height, plain.height * 2);
    EXPECT_EQ(right.x, 400 - right.width);
    EXPECT_EQ(right.y, 100);
}

TEST(Renderer, ShadowSurroundsTheTextByOnePixel)
{
    auto& r = prepared();
    r.render_text("W", 50, 50, {255, 255, 255, 255});
    const auto text_bounds = opaque_bounds(read_buffer(10));

    prepared();
    r.render_text_with_shadow("W", 50, 50, {255, 255, 255, 255}, {0, 0, 255, 255});
    const auto pixels = read_buffer(10);
    const auto shadow_bounds = opaque_bounds(pixels);
    EXPECT_EQ(shadow_bounds.x, text_bounds.x - 1);
    EXPECT_EQ(shadow_bounds.y, text_bounds.y - 1);
    EXPECT_EQ(shadow_bounds.width, text_bounds.width + 2);
    EXPECT_EQ(shadow_bounds.height, text_bounds.height + 2);
    // The edge is shadow, the text is drawn on top of it.
    bool white_found = false;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            white_found = white_found || pixels.at(x, y) == snail::Color{255, 255, 255, 255};
    EXPECT_TRUE(white_found);
}

TEST(Renderer, MultilineTextStepsByTheLineSkip)
{
    auto& r = prepared();
    const auto first = r.render_text("ab", 10, 10, {255, 255, 255, 255});
    const auto second_only = r.render_text("cd", 10, 10, {255, 255, 255, 255});

    prepared();
    const auto both = r.render_multiline_text("ab\ncd\n", 10, 10, {255, 255, 255, 255});
    EXPECT_EQ(both.x, 10);
    EXPECT_EQ(both.y, 10);
    EXPECT_EQ(both.height, first.height + second_only.height);
    EXPECT_EQ(both.width, std::max(first.width, second_only.width));

    const auto bounds = opaque_bounds(read_buffer(10));
    EXPECT_GT(bounds.y + bounds.height, 10 + first.height);
}

TEST(Renderer, TextWithoutFontFails)
{
    auto& r = quarn_test::renderer();
    quarn_test::fresh_buffer(10, 64, 64);
    r.set_font(snail::Font{});
    EXPECT_THROW(r.render_text("x", 0, 0, {255, 255, 255, 255}), snail::detail::SDLError);
    EXPECT_THROW(r.render_multiline_text("x\ny", 0, 0, {255, 255, 255, 255}), snail::detail::SDLError);
}

TEST(Renderer, ScreenshotNeedsABufferAsTarget)
{
    auto& r = quarn_test::renderer();
    quarn_test::fresh_buffer(10, 16, 8);
    const auto shot = r.take_screenshot();
    EXPECT_EQ(shot.ptr()->w, 16);
    EXPECT_EQ(shot.ptr()->h, 8);

    r.set_render_target(nullptr);
    EXPECT_THROW(r.take_screenshot(), snail::detail::SDLError);
    hsp::gsel(10);
}

TEST(Surface, SaveChoosesTheFormatByTheExactExtension)
{
    quarn_test::TempDir dir;
    snail::Surface surface{SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888)};

    auto first_bytes = [](const boost::filesystem::path& path) {
        std::ifstream in(path.string(), std::ios::binary);
        std::string bytes(4, '\0');
        in.read(bytes.data(), 4);
        return bytes;
    };

    surface.save(dir / "a.jpeg");
    EXPECT_EQ(first_bytes(dir / "a.jpeg").substr(0, 2), "\xFF\xD8");
    surface.save(dir / "a.PNG");
    EXPECT_EQ(first_bytes(dir / "a.PNG"), "\x89PNG");
    surface.save(dir / "a.bmp");
    EXPECT_EQ(first_bytes(dir / "a.bmp").substr(0, 2), "BM");

    try
    {
        surface.save(dir / "a.Png");
        FAIL() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Unknown image file format: .Png");
    }
    try
    {
        surface.save(dir / "noextension");
        FAIL() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "File extension is required to determine image file format.");
    }
    EXPECT_THROW(surface.save(dir / "missing" / "a.png"), snail::detail::SDLError);
}

TEST(Surface, KeyColourBecomesTransparent)
{
    quarn_test::TempDir dir;
    {
        snail::Surface source{SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888)};
        auto* pixels = static_cast<std::uint32_t*>(source.ptr()->pixels);
        pixels[0] = 0xFF2B8585; // (43, 133, 133)
        pixels[1] = 0xFF102030;
        source.save(dir / "keyed.bmp");
    }
    snail::Surface keyed{dir / "keyed.bmp", snail::Color{43, 133, 133, 0}, SDL_PIXELFORMAT_ARGB8888};
    const auto* pixels = static_cast<const std::uint32_t*>(keyed.ptr()->pixels);
    EXPECT_EQ(pixels[0] >> 24, 0u);
    EXPECT_EQ(pixels[1], 0xFF102030u);

    try
    {
        snail::Surface missing{dir / "missing.png"};
        ADD_FAILURE() << "a missing picture was read";
    }
    catch (const snail::detail::SDLError& e)
    {
        EXPECT_NE(std::string{e.what()}.find((dir / "missing.png").string()), std::string::npos) << e.what();
    }
}

TEST(Surface, PictureSizeComesFromTheHeaderOrTheWholeFile)
{
    quarn_test::TempDir dir;
    // 32-bit pictures get SDL's longer BMP header, 24-bit ones the usual
    // 40-byte one; a JPEG is measured by reading it.
    snail::Surface wide{SDL_CreateRGBSurfaceWithFormat(0, 7, 3, 32, SDL_PIXELFORMAT_ARGB8888)};
    snail::Surface tall{SDL_CreateRGBSurfaceWithFormat(0, 2, 9, 24, SDL_PIXELFORMAT_BGR24)};
    wide.save(dir / "wide.bmp");
    wide.save(dir / "wide.png");
    wide.save(dir / "wide.jpg");
    tall.save(dir / "tall.bmp");
    EXPECT_EQ(snail::read_picture_size(dir / "wide.bmp"), std::pair(7, 3));
    EXPECT_EQ(snail::read_picture_size(dir / "wide.png"), std::pair(7, 3));
    EXPECT_EQ(snail::read_picture_size(dir / "wide.jpg"), std::pair(7, 3));
    EXPECT_EQ(snail::read_picture_size(dir / "tall.bmp"), std::pair(2, 9));
    EXPECT_THROW(snail::read_picture_size(dir / "missing.bmp"), snail::detail::SDLError);
}
