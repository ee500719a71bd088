// A picture file from outside the graphic folder (a mod's image.png) on the
// game's own platform: read once, drawn stretched into the selected buffer,
// and refused with a warning when the file is no picture.

#include <gtest/gtest.h>

#include <fstream>

#include <SDL.h>

#include "media/media_support.hpp"
#include "media/surface.hpp"
#include "ui/sdl_platform.hpp"

namespace
{

namespace hsp = quarn::snail::hsp;

// A 4 x 4 picture of one opaque colour, written as PNG.
void write_png(const boost::filesystem::path& file, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    SDL_Surface* raw = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(raw, nullptr);
    SDL_FillRect(raw, nullptr, SDL_MapRGBA(raw->format, r, g, b, 255));
    quarn::snail::Surface(raw).save(file);
}

TEST(SdlPicture, AReadPictureIsDrawnStretchedAndAFileThatIsNoPictureIsRefused)
{
    quarn_test::TempDir dir;
    const auto good = dir.path() / "image.png";
    const auto bad = dir.path() / "broken.png";
    write_png(good, 200, 40, 20);
    std::ofstream(bad.string()) << "no picture";

    quarn::ui::SdlPlatform platform;
    quarn_test::fresh_buffer(9, 64, 64);
    ASSERT_TRUE(platform.load_picture(good.string()));
    platform.draw_picture(good.string(), 8, 8, 48, 48);
    auto pixels = quarn_test::read_buffer(9);
    EXPECT_EQ(quarn_test::opaque_bounds(pixels), (quarn::snail::Rect{8, 8, 48, 48}));
    const auto inside = pixels.at(31, 31);
    EXPECT_EQ(inside.r, 200);
    EXPECT_EQ(inside.g, 40);
    EXPECT_EQ(inside.b, 20);

    // Another file than the one read, or a file that is no picture, draws
    // nothing.
    quarn_test::fresh_buffer(9, 64, 64);
    platform.draw_picture(bad.string(), 8, 8, 48, 48);
    EXPECT_FALSE(platform.load_picture(bad.string()));
    platform.draw_picture(bad.string(), 8, 8, 48, 48);
    platform.draw_picture(good.string(), 8, 8, 48, 48);
    EXPECT_EQ(quarn_test::opaque_bounds(quarn_test::read_buffer(9)).width, 0);
    hsp::gsel(0);
}

} // namespace
