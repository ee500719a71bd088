#include <gtest/gtest.h>

#include "draw_support.hpp"
#include "game/draw/draw_tinted_buffers.hpp"
#include "media/hsp.hpp"

using quarn::TintedBuffers;
using quarn::snail::Color;
namespace hsp = quarn::snail::hsp;

namespace
{
class TintedBuffersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        quarn_test::fresh_buffer(22, 64, 32);
        hsp::boxf({200, 100, 50, 255});
        quarn_test::fresh_buffer(23, 16, 16);
        hsp::boxf({255, 255, 255, 255});
    }
    void TearDown() override
    {
        tinted.clear();
        hsp::gsel(0);
    }

    TintedBuffers tinted;
};
} // namespace

TEST_F(TintedBuffersTest, ACopyIsMadeEmptyAtTheSourceSizeWhenFirstAskedFor)
{
    tinted.reserve_tinted_buffer(22);
    tinted.reserve_tinted_buffer(23);
    // Reserving only numbers the copies and reads the sizes.
    EXPECT_EQ(hsp::ginfo(3), 23);
    EXPECT_TRUE(hsp::detail::tex_buffers.size() <= 30 || hsp::detail::tex_buffers[30].width != 64);

    hsp::gsel(0);
    EXPECT_EQ(tinted.tinted_buffer_of(22), 30);
    EXPECT_EQ(tinted.tinted_buffer_of(23), 31);
    EXPECT_EQ(hsp::ginfo(3), 0);
    EXPECT_EQ(hsp::detail::tex_buffers.at(30).width, 64);
    EXPECT_EQ(hsp::detail::tex_buffers.at(30).height, 32);

    // The stored colour is (0, 0, 0, 0): asking for it again draws nothing
    // unless forced.
    EXPECT_FALSE(tinted.tint(22, {0, 0, 0, 0}, false));
    EXPECT_EQ(quarn_test::read_buffer(30).at(5, 5).a, 0);
    hsp::gmode(0);
    EXPECT_TRUE(tinted.tint(22, {0, 0, 0, 0}, true));
    EXPECT_TRUE(quarn_test::same_colour(quarn_test::read_buffer(30).at(5, 5), {0, 0, 0, 255}));
}

TEST_F(TintedBuffersTest, TintMultipliesTheSourceAndLeavesItUnchanged)
{
    tinted.reserve_tinted_buffer(23);
    hsp::gsel(*tinted.tinted_buffer_of(23));
    hsp::gmode(0);
    EXPECT_TRUE(tinted.tint(23, {145, 145, 145, 255}, false));
    // Every opaque colour reports a change, also the same one twice.
    EXPECT_TRUE(tinted.tint(23, {145, 145, 145, 255}, false));
    EXPECT_EQ(hsp::ginfo(3), 30);
    EXPECT_TRUE(quarn_test::same_colour(quarn_test::read_buffer(30).at(3, 3), {145, 145, 145, 255}));

    // The source's modulation is reset: copying it elsewhere is untinted.
    quarn_test::fresh_buffer(24, 16, 16);
    hsp::gcopy(23, 0, 0, 16, 16, 0, 0);
    EXPECT_TRUE(quarn_test::same_colour(quarn_test::read_buffer(24).at(3, 3), {255, 255, 255, 255}));
}

TEST_F(TintedBuffersTest, ClearForgetsTheCopies)
{
    tinted.reserve_tinted_buffer(22);
    tinted.clear();
    EXPECT_EQ(hsp::detail::tex_buffers.at(30).width, 1);
    EXPECT_EQ(tinted.next_index(), 0);
    try
    {
        tinted.tint(22, {255, 255, 255, 255}, true);
        FAIL() << "tint without reservation must throw";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Attempted to tint buffer 22, but no tinted buffer was reserved first.");
    }
    tinted.reserve_tinted_buffer(23);
    EXPECT_EQ(tinted.tinted_buffer_of(23), 30);
}

TEST_F(TintedBuffersTest, APageKeepsItsCopiesInTwoLightsAndRelightsTheOlder)
{
    const Color dusk{145, 145, 145, 255};
    const Color indoors{250, 250, 250, 255};
    const Color night{100, 100, 100, 255};
    tinted.reserve_tinted_buffer(23);
    const auto light = [&](const Color& colour) {
        if (tinted.use_light(23, colour, 1))
            return false;
        hsp::gsel(*tinted.tinted_buffer_of(23));
        hsp::gmode(0);
        tinted.tint(23, colour, false);
        hsp::gsel(0);
        tinted.note_light(23, colour, 1);
        return true;
    };
    // Seen as the map draws it: copied from, which leaves the copy as it is
    // (reading a buffer's pixels selects it, and a selected copy counts as
    // drawn into).
    const auto drawn = [&] {
        quarn_test::fresh_buffer(24, 16, 16);
        hsp::gmode(0);
        hsp::gcopy(*tinted.tinted_buffer_of(23), 0, 0, 16, 16, 0, 0);
        hsp::gsel(0);
        return quarn_test::read_buffer(24).at(3, 3);
    };

    EXPECT_TRUE(light(dusk));
    EXPECT_EQ(tinted.tinted_buffer_of(23), 30);
    EXPECT_FALSE(light(dusk));
    // Another light: a second copy, the first kept.
    EXPECT_TRUE(light(indoors));
    EXPECT_EQ(tinted.tinted_buffer_of(23), TintedBuffers::last_buffer);
    EXPECT_TRUE(quarn_test::same_colour(drawn(), indoors));
    // Back and forth: nothing is drawn again, each copy shows its light.
    EXPECT_FALSE(light(dusk));
    EXPECT_EQ(tinted.tinted_buffer_of(23), 30);
    EXPECT_TRUE(quarn_test::same_colour(drawn(), dusk));
    EXPECT_FALSE(light(indoors));
    EXPECT_TRUE(quarn_test::same_colour(drawn(), indoors));
    // A third light relights the copy lit longest ago (dusk's).
    EXPECT_TRUE(light(night));
    EXPECT_EQ(tinted.tinted_buffer_of(23), 30);
    EXPECT_TRUE(quarn_test::same_colour(drawn(), night));
    EXPECT_FALSE(light(indoors));
    EXPECT_TRUE(light(dusk));

    // Copies reserved up to the second copy's number take it back; the
    // page's first copy keeps its number and its light.
    hsp::gsel(0);
    for (int source = 0; source < 9; ++source)
        tinted.reserve_tinted_buffer(source == 0 ? 22 : 100 + source);
    EXPECT_EQ(hsp::ginfo(3), 0);
    EXPECT_EQ(tinted.tinted_buffer_of(23), 30);
    EXPECT_TRUE(tinted.holds_light(23, dusk, 1));
    EXPECT_FALSE(tinted.use_light(23, indoors, 1));
    EXPECT_EQ(tinted.tinted_buffer_of(23), 30);
}
