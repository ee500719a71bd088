/*
 * Draws text into off-screen buffer 10, reads the pixels back and compares them with the
 * rectangles the renderer returned, then writes and rereads small pictures in temporary folders.
 * The renderer is shared by the whole process, so font, alignment, baseline and target outlive a
 * test; prepared() puts the first three back and clears the buffer, and is called again wherever
 * one drawing must not mix with the last. The picture tests make their files on the spot, some
 * byte by byte, and use SDL's own conversion as the reference for the direct pixel reader.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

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
    // Fetching the renderer opens the window on first use. Its settings may be left over from an
    // earlier test, which is why each one is set again below.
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
    // The byte length decides whether a text is cut at all: 299 bytes pass whole although they are
    // far wider than 100 columns, while 300 bytes are cut down to 100 columns.
    EXPECT_EQ(cut_long_text(std::string(299, 'a')).size(), 299u);
    EXPECT_EQ(cut_long_text(std::string(300, 'a')), std::string(100, 'a'));

    // Each kana takes 3 bytes in UTF-8 and counts as 2 columns, so 100 of them just reach the
    // 300-byte limit and 50 of them, 150 bytes, fill the 100 columns.
    std::string kana;
    for (int i = 0; i < 100; ++i)
        kana += "あ";
    ASSERT_EQ(kana.size(), 300u);
    EXPECT_EQ(cut_long_text(kana).size(), 50u * 3);

    // A wide character that would pass 100 columns is left out whole.
    const std::string mixed = std::string(99, 'a') + kana;
    // The 99 letters leave one column free and the next kana needs two, which would make 101.
    EXPECT_EQ(cut_long_text(mixed), std::string(99, 'a'));
}

// A text with nothing before its first zero byte (a damaged name, a mod's
// string) is as empty as "": it used to end the program with the font
// library's "Text has zero width" (a crash on bad input).
TEST(Renderer, EmptyTextDrawsNothing)
{
    auto& r = prepared();
    // The explicit length keeps all 4 bytes; built from the pointer alone, the string would stop
    // at the zero byte and repeat the first case.
    const std::string zero_first{"\0abc", 4};
    for (const auto& text : {std::string{}, zero_first})
    {
        // An empty text still reports the position it was asked for, with no size.
        EXPECT_EQ(r.render_text(text, 7, 9, {255, 255, 255, 255}), (snail::Rect{7, 9, 0, 0}));
        EXPECT_EQ(r.render_text_with_shadow(text, 7, 9, {255, 255, 255, 255}, {0, 0, 0, 255}), (snail::Rect{7, 9, 0, 0}));
        // The returned rectangles could be empty while something was drawn, so the buffer itself
        // is checked too.
        EXPECT_EQ(opaque_bounds(read_buffer(10)).width, 0);
    }
}

TEST(Renderer, AlignmentAndScaleMoveAndSizeTheText)
{
    auto& r = prepared();
    // With alignment and baseline at 0, x is the left edge; this unscaled size is the measure for
    // the two drawings below.
    const auto plain = r.render_text("Hello", 400, 100, {255, 255, 255, 255});
    ASSERT_GT(plain.width, 0);
    EXPECT_EQ(plain.x, 400);
    EXPECT_EQ(std::make_pair(plain.width, plain.height), r.calculate_text_size("Hello"));

    // Alignment 1 centres the text on x and baseline 2 puts its bottom edge on y. The half width
    // is an integer division, so an odd width of 41 moves the text left by 20.
    r.set_text_alignment(1);
    r.set_text_baseline(2);
    const auto centred = r.render_text("Hello", 400, 100, {255, 255, 255, 255});
    EXPECT_EQ(centred.x, 400 - plain.width / 2);
    EXPECT_EQ(centred.y, 100 - plain.height);

    // Alignment 2 ends the text at x and baseline 7 starts it at y. The scaled width must be used
    // for the shift: a text 40 wide becomes 80 at scale 2.0 and starts at 320, not 360.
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

    // Clears the plain drawing away, so that the second reading holds nothing but the shadowed
    // text.
    prepared();
    r.render_text_with_shadow("W", 50, 50, {255, 255, 255, 255}, {0, 0, 255, 255});
    const auto pixels = read_buffer(10);
    const auto shadow_bounds = opaque_bounds(pixels);
    // One pixel more on every side moves the origin by 1 but widens each dimension by 2.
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

TEST(Renderer, AKeptTextTextureFollowsTheFontColourAndQuality)
{
    // The renderer keeps the texture of a text it drew; drawing it again
    // alike gives the same pixels, and a change of font, colour or quality
    // draws anew.
    auto& r = prepared();
    r.render_text("Kept", 20, 20, {255, 255, 255, 255});
    const auto first = read_buffer(10);
    // The buffer is cleared and an equal font set, so the pixels read next can only come from the
    // second drawing.
    prepared();
    r.render_text("Kept", 20, 20, {255, 255, 255, 255});
    const auto again = read_buffer(10);
    EXPECT_EQ(opaque_bounds(again), opaque_bounds(first));
    bool same = true;
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x)
            same = same && first.at(x, y) == again.at(x, y);
    EXPECT_TRUE(same);

    // Measured while the font size is still 16. A texture kept from that size and wrongly reused
    // at 32 would not be wider.
    const auto small = r.calculate_text_size("Kept");
    r.set_font(snail::Font{quarn_test::test_font_path(), 32, snail::Font::normal});
    const auto large = r.render_text("Kept", 20, 20, {255, 255, 255, 255});
    EXPECT_GT(large.width, small.first);

    // Back to size 16, where the text was last drawn in white; colour is now the sole difference,
    // and a reused white texture would leave no pure red pixel.
    prepared();
    r.render_text("Kept", 20, 20, {255, 0, 0, 255});
    const auto red = read_buffer(10);
    bool red_found = false;
    for (int y = 0; y < red.height; ++y)
        for (int x = 0; x < red.width; ++x)
            red_found = red_found || red.at(x, y) == snail::Color{255, 0, 0, 255};
    EXPECT_TRUE(red_found);
}

TEST(Renderer, MultilineTextStepsByTheLineSkip)
{
    auto& r = prepared();
    const auto first = r.render_text("ab", 10, 10, {255, 255, 255, 255});
    // Drawn over the first text on purpose: only the returned sizes matter here, and the buffer is
    // cleared before pixels are looked at.
    const auto second_only = r.render_text("cd", 10, 10, {255, 255, 255, 255});

    prepared();
    // The newline at the end adds no third line, so the height is that of two lines and the width
    // that of the wider one.
    const auto both = r.render_multiline_text("ab\ncd\n", 10, 10, {255, 255, 255, 255});
    EXPECT_EQ(both.x, 10);
    EXPECT_EQ(both.y, 10);
    EXPECT_EQ(both.height, first.height + second_only.height);
    EXPECT_EQ(both.width, std::max(first.width, second_only.width));

    // Pixels below the first line's height show that the second line was really drawn lower, not
    // just counted in the returned rectangle.
    const auto bounds = opaque_bounds(read_buffer(10));
    EXPECT_GT(bounds.y + bounds.height, 10 + first.height);
}

TEST(Renderer, TextWithoutFontFails)
{
    // prepared() would set a usable font, so the buffer is set up by hand. The empty font stays
    // current afterwards, and a later test that draws text has to set its own.
    auto& r = quarn_test::renderer();
    quarn_test::fresh_buffer(10, 64, 64);
    r.set_font(snail::Font{});
    EXPECT_THROW(r.render_text("x", 0, 0, {255, 255, 255, 255}), snail::detail::SDLError);
    EXPECT_THROW(r.render_multiline_text("x\ny", 0, 0, {255, 255, 255, 255}), snail::detail::SDLError);
}

TEST(Renderer, ScreenshotNeedsABufferAsTarget)
{
    auto& r = quarn_test::renderer();
    // Unequal sides, so that a swapped width and height would show.
    quarn_test::fresh_buffer(10, 16, 8);
    const auto shot = r.take_screenshot();
    EXPECT_EQ(shot.ptr()->w, 16);
    EXPECT_EQ(shot.ptr()->h, 8);

    // A null target means the window itself, which take_screenshot refuses to read.
    r.set_render_target(nullptr);
    EXPECT_THROW(r.take_screenshot(), snail::detail::SDLError);
    // Selects a buffer again, because the null target would otherwise carry over to the next test.
    hsp::gsel(10);
}

TEST(Surface, SaveChoosesTheFormatByTheExactExtension)
{
    quarn_test::TempDir dir;
    snail::Surface surface{SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888)};

    // Reads the start of a file, where the format's signature stands. The written format is thus
    // judged by content and not by the name; bytes that a short file lacks stay zero.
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
        // Lower-case and upper-case extensions are accepted above, but mixed case is not folded
        // and counts as unknown. The message repeats the extension as given.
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
    // The folder does not exist and save does not create it, so this fails in SDL and not in the
    // choice of format.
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
    // The key has alpha 0 while the stored pixel has alpha 255, so the match must go by red, green
    // and blue alone.
    snail::Surface keyed{dir / "keyed.bmp", snail::Color{43, 133, 133, 0}, SDL_PIXELFORMAT_ARGB8888};
    const auto* pixels = static_cast<const std::uint32_t*>(keyed.ptr()->pixels);
    // Only the alpha of the keyed pixel is fixed by this test; the other pixel has to come through
    // unchanged, alpha included.
    EXPECT_EQ(pixels[0] >> 24, 0u);
    EXPECT_EQ(pixels[1], 0xFF102030u);

    try
    {
        snail::Surface missing{dir / "missing.png"};
        ADD_FAILURE() << "a missing picture was read";
    }
    catch (const snail::detail::SDLError& e)
    {
        // The error has to name the file, so that a player's report tells which picture is absent.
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

namespace
{
// A 24-bit BMP with the plain 40-byte header, written by hand so that the
// row order and the row padding are the test's to choose.
void write_bmp24(const boost::filesystem::path& path, int width, int height, bool top_down, std::size_t cut = 0)
{
    // Rows in a BMP are padded to a multiple of 4 bytes: width 1 gives 3 bytes and a stride of 4,
    // width 4 gives exactly 12, width 5 gives 15 and a stride of 16.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    // The pixels start at 54, after the 14-byte file header and the 40-byte picture header. The
    // vector starts zeroed, so header fields not set below, such as compression, and the row
    // padding are 0.
    std::vector<unsigned char> file(54 + stride * static_cast<std::size_t>(height));
    const auto le32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    le32(2, static_cast<std::uint32_t>(file.size()));
    le32(10, 54);
    le32(14, 40);
    le32(18, static_cast<std::uint32_t>(width));
    // A negative height marks rows stored from the top down.
    le32(22, static_cast<std::uint32_t>(top_down ? -height : height));
    // Low bytes of two 16-bit fields: one colour plane and 24 bits per pixel.
    file[26] = 1;
    file[28] = 24;
    for (int row = 0; row < height; ++row)
    {
        // Turns the row in the file into the row in the picture. With height 3 stored bottom-up,
        // file row 0 holds y = 2, so both orders describe the same picture.
        const int y = top_down ? row : height - 1 - row;
        for (int x = 0; x < width; ++x)
        {
            auto* bgr = &file[54 + stride * static_cast<std::size_t>(row) + 3 * static_cast<std::size_t>(x)];
            // Black and the teal key colour among other colours.
            const int kind = (x + 2 * y) % 4;
            // In the top row, x = 0 is kind 0 and black, x = 1 is kind 1 and teal, and x = 2 gets
            // (21, 2, 3). Colours that depend on x and y make a shifted or flipped row show up.
            const unsigned char r = kind == 0 ? 0 : kind == 1 ? 43 : static_cast<unsigned char>(10 * x + 1);
            const unsigned char g = kind == 0 ? 0 : kind == 1 ? 133 : static_cast<unsigned char>(20 * y + 2);
            const unsigned char b = kind == 0 ? 0 : kind == 1 ? 133 : static_cast<unsigned char>(x * y + 3);
            bgr[0] = b;
            bgr[1] = g;
            bgr[2] = r;
        }
    }
    // The headers above were filled in for the full size, so a cut file promises more pixels than
    // it holds. The cut must not exceed the file size.
    file.resize(file.size() - cut);
    std::ofstream{path.string(), std::ios::binary}.write(reinterpret_cast<const char*>(file.data()),
        static_cast<std::streamsize>(file.size()));
}

std::vector<std::uint32_t> pixels_of(const snail::Surface& surface)
{
    std::vector<std::uint32_t> pixels;
    const auto* s = surface.ptr();
    for (int y = 0; y < s->h; ++y)
    {
        // The pitch counts bytes and may exceed the visible row, so the step is made on a byte
        // pointer and just w pixels are copied. The surface must have 32-bit pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(s->pixels) + y * s->pitch);
        pixels.insert(pixels.end(), row, row + s->w);
    }
    return pixels;
}
} // namespace

TEST(Surface, TexturePixelsOfA24BitBmpAreThoseOfSdlsConversion)
{
    quarn_test::TempDir dir;
    const std::optional<snail::Color> keys[] = {
        std::nullopt, snail::Color{0, 0, 0, 255}, snail::Color{43, 133, 133, 255}};
    // Widths with every row padding, both row orders.
    for (int width = 1; width <= 5; ++width)
    {
        // Widths 1 to 5 have 1, 2, 3, 0 and 1 bytes of padding.
        for (const bool top_down : {false, true})
        {
            const auto file = dir / ("p" + std::to_string(width) + (top_down ? "t" : "b") + ".bmp");
            write_bmp24(file, width, 3, top_down);
            for (const auto& key : keys)
            {
                SCOPED_TRACE(file.string() + (key ? " keyed " + std::to_string(key->r) : " unkeyed"));
                // The same file is read once per key, so a result decoded for one key must not be
                // handed out for another.
                const auto read = snail::read_texture_pixels(file, key);
                const snail::Surface converted{file, key, SDL_PIXELFORMAT_ARGB8888};
                // Checked first and fatally, since pixels_of reads the data as 32-bit values.
                ASSERT_EQ(read.ptr()->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
                ASSERT_EQ(read.width(), width);
                ASSERT_EQ(read.height(), 3);
                EXPECT_EQ(pixels_of(read), pixels_of(converted));
            }
        }
    }
    // A file that ends before its pixels is left to SDL's reader, with its
    // outcome.
    write_bmp24(dir / "cut.bmp", 4, 3, false, 5);
    // Whether SDL accepts the 85 bytes left of 90 is up to the library, so the test finds out
    // first and then demands the same outcome from read_texture_pixels.
    bool sdl_reads_it = true;
    try
    {
        snail::Surface{dir / "cut.bmp", std::nullopt, SDL_PIXELFORMAT_ARGB8888};
    }
    catch (const snail::detail::SDLError&)
    {
        sdl_reads_it = false;
    }
    if (sdl_reads_it)
        EXPECT_NO_THROW(snail::read_texture_pixels(dir / "cut.bmp", std::nullopt));
    else
        EXPECT_THROW(snail::read_texture_pixels(dir / "cut.bmp", std::nullopt), snail::detail::SDLError);
}

TEST(Surface, APictureStaysDecodedFromItsSecondReadingOnUntilItsFileChanges)
{
    quarn_test::TempDir dir;
    const auto file = dir / "sheet.bmp";
    write_bmp24(file, 4, 3, false);
    // Read once (as the start-up's pictures are): not kept, so a second
    // reading decodes the file again...
    const auto first = snail::read_texture_pixels(file, std::nullopt);
    // The first surface is still alive here, so a different pointer proves a second decoding and
    // cannot be reused memory.
    const auto second = snail::read_texture_pixels(file, std::nullopt);
    EXPECT_NE(first.ptr(), second.ptr());
    EXPECT_EQ(pixels_of(first), pixels_of(second));
    // ...which is kept: the third is handed the same pixels.
    const auto third = snail::read_texture_pixels(file, std::nullopt);
    EXPECT_EQ(third.ptr(), second.ptr());
    // A file changed on disk is read again.
    write_bmp24(file, 5, 3, false);
    // The wider picture grows the file from 90 to 102 bytes, so it differs in size even if both
    // writes fall within one step of the file clock.
    const auto changed = snail::read_texture_pixels(file, std::nullopt);
    EXPECT_NE(changed.ptr(), second.ptr());
    EXPECT_EQ(changed.width(), 5);
}
