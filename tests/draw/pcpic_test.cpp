/*
 * Checks how create_pcpic composes a character's sprite sheet from the part numbers in pcc, the
 * equipment worn and the colour rows in c_col. A test fills one slot of pcc, composes it, then
 * looks at the part numbers left in pcc or at the sheet's pixels. A pcc value is a colour row
 * times 1000 plus a part file's number, so 3005 means row 3 and file 5. Several tests first blank
 * out the other layers, so that an opaque pixel can only come from the layer in question. The
 * tables, the mount and the long-way switch are globals and must be set before the call that reads
 * them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/random.hpp"
#include "database/item_db.hpp"
#include "draw_support.hpp"
#include "game/draw/draw.hpp"
#include "game/draw/draw_pcpic_ways.hpp"
#include "game/draw/draw_seams.hpp"
#include "game/game_state_fixture.hpp"
#include "media/hsp.hpp"
#include "media/renderer.hpp"

using quarn::cdata;
using quarn::pcc;
namespace hsp = quarn::snail::hsp;

namespace
{
// Part numbers that no part file has: the layer is skipped.
constexpr int missing = 999;

// What drawing after a sprite's composition starts from.
struct DrawingState
{
    Uint8 colour[4];
    SDL_BlendMode blend;
    int selected;
    int sheet_mode;
    int sheet_alpha;

    // std::equal compares the colour arrays by value; == between two arrays would compare their
    // addresses.
    bool operator==(const DrawingState& o) const
    {
        return std::equal(colour, colour + 4, o.colour) && blend == o.blend && selected == o.selected &&
            sheet_mode == o.sheet_mode && sheet_alpha == o.sheet_alpha;
    }
};

// The sheet's pixels, read without selecting it (which would count as
// drawing into it).
std::vector<std::uint32_t> sheet_pixels(int sheet)
{
    SDL_Texture* texture = hsp::detail::tex_buffers.at(static_cast<std::size_t>(sheet)).texture;
    SDL_Texture* target = SDL_GetRenderTarget(quarn::snail::_ptr);
    // Holds exactly one sheet of 384 by 198 pixels. The row length passed to SDL below is in
    // bytes, four for a pixel, and has to match this width.
    std::vector<std::uint32_t> pixels(384 * 198);
    SDL_SetRenderTarget(quarn::snail::_ptr, texture);
    SDL_RenderReadPixels(quarn::snail::_ptr, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 384 * 4);
    // Puts back the target that was active before, so that the caller's next drawing does not land
    // in the sheet.
    SDL_SetRenderTarget(quarn::snail::_ptr, target);
    return pixels;
}

// Gathers the state from three places: colour and blend mode from the SDL renderer, the selected
// buffer from ginfo(3), and mode and alpha from the sheet's own record.
DrawingState drawing_state(int sheet)
{
    DrawingState state{};
    SDL_GetRenderDrawColor(quarn::snail::_ptr, &state.colour[0], &state.colour[1], &state.colour[2], &state.colour[3]);
    SDL_GetRenderDrawBlendMode(quarn::snail::_ptr, &state.blend);
    state.selected = hsp::ginfo(3);
    const auto& record = hsp::detail::tex_buffers.at(static_cast<std::size_t>(sheet));
    state.sheet_mode = record.mode;
    state.sheet_alpha = record.alpha;
    return state;
}

class PcpicTest : public quarn::testing::GameStateTest
{
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        quarn_test::open_test_window();
        // c_col holds 3 channels by 30 colour rows, pcc 30 entries by 10 slots. Both start
        // cleared, so a test begins without tints or parts.
        quarn::c_col.allocate_and_clear(3, 30);
        pcc.allocate_and_clear(30, 10);
    }

    void TearDown() override
    {
        // More than one test adds kind 5, with different appearances, so both tables are emptied
        // between them.
        quarn::the_item_db.storage.clear();
        quarn::the_item_db.legacy_id_table.clear();
        pcc = {};
        hsp::gsel(0);
        GameStateTest::TearDown();
    }

    // Every drawn part of slot 1 is missing but the given ones.
    static void only(std::initializer_list<std::pair<int, int>> parts, int slot = 1)
    {
        // The given parts are written last because they override these defaults. Entries 20 to 24
        // are set to 0 so that no hide flag is left over from an earlier call.
        for (int p = 1; p <= 16; ++p)
            pcc(p, slot) = missing;
        for (int p = 20; p <= 24; ++p)
            pcc(p, slot) = 0;
        for (const auto& [part, value] : parts)
            pcc(part, slot) = value;
    }

    // Registers a kind under its string id and links the number to that id. Both entries are
    // needed to get from an item's number to its category and appearance.
    static void add_kind(int legacy_id, int category, int appearance)
    {
        const quarn::data::InstanceId id{"core.kind" + std::to_string(legacy_id)};
        quarn::ItemData kind;
        kind.id = id;
        kind.legacy_id = legacy_id;
        kind.category = category;
        kind.appearance = appearance;
        quarn::the_item_db.storage.emplace(id, kind);
        quarn::the_item_db.legacy_id_table.emplace(legacy_id, id);
    }

    // Returns the box around the opaque pixels of the composed sprite; a width of 0 means that no
    // layer was drawn. The columns from 128 on are blanked in the copy only, since what lies there
    // would widen the box.
    static quarn::snail::Rect sprite_bounds(int slot)
    {
        auto pixels = quarn_test::read_buffer(quarn::pcpic_buffer(slot));
        EXPECT_EQ(pixels.width, 384);
        EXPECT_EQ(pixels.height, 198);
        // Only the composed sprite (columns 0 to 127).
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 128; x < pixels.width; ++x)
                pixels.data[static_cast<std::size_t>(y * pixels.width + x)] = 0;
        return quarn_test::opaque_bounds(pixels);
    }
};
} // namespace

TEST_F(PcpicTest, UnsetPartsGetTheDefaultLook)
{
    quarn::randomize(7);
    cdata[1].sex = 1;
    quarn::create_pcpic(cdata[1], false);
    EXPECT_EQ(pcc(15, 1), 2);
    EXPECT_EQ(pcc(14, 1), 8);
    // The colour is drawn at random, so only the last three digits are fixed: 7002 would be colour
    // row 7 with file 2. The loop below checks the range of the colour.
    EXPECT_EQ(pcc(1, 1) % 1000, 2);
    EXPECT_EQ(pcc(9, 1) % 1000, 1);
    EXPECT_EQ(pcc(7, 1) % 1000, 1);
    EXPECT_EQ(pcc(16, 1), 1);
    for (const int part : {1, 9, 7})
    {
        EXPECT_GE(pcc(part, 1) / 1000, 0);
        EXPECT_LE(pcc(part, 1) / 1000, 20);
    }
    // The second hair layer takes the hair's colour.
    EXPECT_EQ(pcc(10, 1) / 1000, pcc(1, 1) / 1000);
    EXPECT_GT(sprite_bounds(1).width, 0);
    EXPECT_EQ(hsp::ginfo(3), 0);
}

TEST_F(PcpicTest, PartFilesAreChosenByTheirLastThreeDigits)
{
    // Both values use colour row 2 and differ only in the file: 2015 gives 15, which exists, and
    // 2017 gives 17, which does not and leaves the sprite empty.
    only({{1, 2015}});
    quarn::create_pcpic(cdata[1], false);
    EXPECT_GT(sprite_bounds(1).width, 0);

    only({{1, 2017}});
    quarn::create_pcpic(cdata[1], false);
    EXPECT_EQ(sprite_bounds(1).width, 0);
}

TEST_F(PcpicTest, EquipmentPartsOnlyWithRefresh)
{
    auto armour = put(quarn::g_inv.for_chara(cdata[1]), 5, 1);
    armour->color = 4;
    cdata[1].equipment_slots[0].equipment = armour;
    // Body armour (category 16000, worn on the chest) whose kind has
    // appearance 0, which shows as 1.
    add_kind(5, 16000, 0);

    only({{2, 3005}, {4, 1}, {24, 0}});
    quarn::create_pcpic(cdata[1], false);
    EXPECT_EQ(pcc(2, 1), 3005);
    EXPECT_EQ(pcc(4, 1), 1);
    // The mantle is drawn only with refresh.
    EXPECT_EQ(sprite_bounds(1).width, 0);

    only({{4, 1}, {8, 2}, {20, 0}});
    quarn::create_pcpic(cdata[1], true);
    // Refresh overwrites the stored 3005 with the item's colour 4 times 1000 plus appearance 1.
    // Parts 4 and 8 have no equipment behind them and fall to 0.
    EXPECT_EQ(pcc(2, 1), 4001);
    EXPECT_EQ(pcc(4, 1), 0);
    EXPECT_EQ(pcc(8, 1), 0);
    EXPECT_GT(sprite_bounds(1).width, 0);

    // The hide flag of the chest leaves it out.
    only({{20, 1}});
    quarn::create_pcpic(cdata[1], true);
    EXPECT_EQ(sprite_bounds(1).width, 0);
}

TEST_F(PcpicTest, EquipmentPartsComeFromTheKindsAppearanceAndWhereItIsWorn)
{
    // Pairs of item category and expected part. The equipment slots are filled in this order, so
    // slot 0 gives part 4: the category decides the part, not the slot's index.
    const std::pair<int, int> worn[] = {{20000, 4}, {16000, 2}, {22000, 8}, {19000, 5}, {18000, 3}};
    int slot = 0;
    int kind = 10;
    for (const auto& [category, part] : worn)
    {
        add_kind(kind, category, 3);
        auto item = put(quarn::g_inv.for_chara(cdata[1]), kind, 1);
        item->color = 2;
        cdata[1].equipment_slots[static_cast<std::size_t>(slot++)].equipment = item;
        ++kind;
    }
    // A ring is worn where no part shows.
    add_kind(kind, 32000, 3);
    cdata[1].equipment_slots[static_cast<std::size_t>(slot)].equipment = put(quarn::g_inv.for_chara(cdata[1]), kind, 1);
    // Part 6 starts with a value so that the last check can tell a part cleared by refresh from
    // one that was never set.
    only({{6, 7}});
    quarn::create_pcpic(cdata[1], true);
    // Each item has colour 2 and its kind appearance 3, which makes 2 * 1000 + 3.
    for (const auto& [category, part] : worn)
        EXPECT_EQ(pcc(part, 1), 2003) << category;
    EXPECT_EQ(pcc(6, 1), 0);
}

TEST_F(PcpicTest, TheRidingPlayerShowsTheMountInsteadOfBodyPantsAndLegs)
{
    quarn::game_data.mount = 5;
    only({{7, 1}, {3, 1}}, 0);
    quarn::create_pcpic(cdata[0], false);
    EXPECT_EQ(sprite_bounds(0).width, 0) << "no pants while mounted, no mount part file set";

    // With the body set to a missing file and part 16 the only one left, opaque pixels here must
    // come from the mount.
    only({{16, 1}, {15, missing}}, 0);
    quarn::create_pcpic(cdata[0], false);
    const auto mounted = sprite_bounds(0);
    EXPECT_GT(mounted.width, 0);

    // Not riding: the body layer (missing here) and no mount.
    quarn::game_data.mount = 0;
    only({{16, 1}, {15, missing}}, 0);
    quarn::create_pcpic(cdata[0], false);
    EXPECT_EQ(sprite_bounds(0).width, 0);

    // Another slot never rides.
    quarn::game_data.mount = 5;
    only({{16, 1}, {15, missing}}, 2);
    quarn::create_pcpic(cdata[2], false);
    EXPECT_EQ(sprite_bounds(2).width, 0);
}

TEST_F(PcpicTest, PartsAreTintedByTheirColour)
{
    // Row 3 is the one that part value 3001 picks. A 255 takes the whole channel away, so red and
    // green must end at 0 while blue is left alone.
    quarn::c_col(0, 3) = 255;
    quarn::c_col(1, 3) = 255;
    only({{15, 3001}});
    quarn::create_pcpic(cdata[1], false);
    const auto pixels = quarn_test::read_buffer(quarn::pcpic_buffer(1));
    bool any = false;
    for (int y = 0; y < 198; ++y)
        for (int x = 0; x < 128; ++x)
        {
            const auto c = pixels.at(x, y);
            if (c.a == 0)
                continue;
            any = true;
            ASSERT_EQ(c.r, 0);
            ASSERT_EQ(c.g, 0);
        }
    // Guards against an empty sprite, for which the loop above would pass without checking a
    // single pixel.
    EXPECT_TRUE(any);
}

TEST_F(PcpicTest, PartsLaidTheShortWayGiveTheSheetOfTheLongWay)
{
    // Every colour row tints differently; the whole sheet is compared,
    // the loading and scratch columns too.
    for (int row = 0; row < 30; ++row)
        for (int channel = 0; channel < 3; ++channel)
            quarn::c_col(channel, row) = (row * 37 + channel * 91) % 256;
    auto armour = put(quarn::g_inv.for_chara(cdata[1]), 5, 1);
    armour->color = 6;
    cdata[1].equipment_slots[0].equipment = armour;
    add_kind(5, 16000, 2);

    // The switch is global, so it is set just for the one call and turned off again before the
    // sheet is read.
    const auto draw = [](int slot, bool long_way) {
        quarn::detail::pcpic_long_way_only = long_way;
        quarn::create_pcpic(cdata[slot], true);
        quarn::detail::pcpic_long_way_only = false;
        return quarn_test::read_buffer(quarn::pcpic_buffer(slot));
    };
    // A fixed seed keeps the part numbers the same from run to run, so a failing round can be
    // repeated.
    quarn::randomize(11);
    for (int round = 0; round < 6; ++round)
    {
        // Slot 0 rides in the odd rounds. Part numbers up to 12: some
        // files exist, some do not.
        const int slot = round % 2 == 0 ? 1 : 0;
        quarn::game_data.mount = round % 2;
        for (int p = 1; p <= 16; ++p)
            pcc(p, slot) = quarn::rnd(30) * 1000 + quarn::rnd(12) + 1;
        for (int p = 20; p <= 24; ++p)
            pcc(p, slot) = 0;
        const auto long_way = draw(slot, true);
        const auto short_way = draw(slot, false);
        // The sizes must agree before the loop indexes both sheets with one counter.
        ASSERT_EQ(long_way.data.size(), short_way.data.size());
        int differing = 0;
        for (std::size_t i = 0; i < long_way.data.size(); ++i)
            differing += long_way.data[i] != short_way.data[i];
        EXPECT_EQ(differing, 0) << "round " << round;
        // Two empty sheets would also be equal, so the sprite has to contain something.
        EXPECT_GT(sprite_bounds(slot).width, 0) << "round " << round;
        EXPECT_EQ(hsp::ginfo(3), 0);
    }
    quarn::game_data.mount = 0;
}

TEST_F(PcpicTest, ASpriteComposedAgainIsTheSameUntilItsSheetOrAPartsColourChanges)
{
    for (int row = 0; row < 30; ++row)
        for (int channel = 0; channel < 3; ++channel)
            quarn::c_col(channel, row) = (row * 53 + channel * 29) % 256;
    quarn::randomize(5);
    for (int p = 1; p <= 16; ++p)
        pcc(p, 1) = quarn::rnd(30) * 1000 + quarn::rnd(12) + 1;
    for (int p = 20; p <= 24; ++p)
        pcc(p, 1) = 0;
    const int sheet = quarn::pcpic_buffer(1);
    // Returns the sheet's pixels after a composition. They are read through sheet_pixels because
    // selecting the sheet would count as drawing into it and spoil the next comparison.
    const auto compose = [] {
        // Other drawing between two compositions leaves another state.
        hsp::gsel(2);
        hsp::boxf(0, 0, 1, 1, {10, 20, 30, 40});
        hsp::gmode(5, 100);
        quarn::create_pcpic(cdata[1], false);
        return sheet_pixels(quarn::pcpic_buffer(1));
    };
    const auto composed_long_way = [&] {
        quarn::detail::pcpic_long_way_only = true;
        auto pixels = compose();
        quarn::detail::pcpic_long_way_only = false;
        return pixels;
    };

    const auto first = compose();
    const auto state = drawing_state(sheet);
    EXPECT_EQ(compose(), first);
    // The drawing in compose changed colour, mode and selected buffer in between, so equal states
    // show that composing sets them itself, even when the sprite is unchanged.
    EXPECT_TRUE(drawing_state(sheet) == state);

    // Drawn into, the sheet gets its sprite back.
    hsp::gsel(sheet);
    hsp::boxf(0, 0, 128, 198, {255, 255, 255, 255});
    EXPECT_EQ(compose(), first);
    EXPECT_TRUE(drawing_state(sheet) == state);

    // A colour row of a part changed: the part is tinted anew.
    const int row = pcc(15, 1) / 1000;
    quarn::c_col(0, static_cast<std::size_t>(row)) = (quarn::c_col(0, static_cast<std::size_t>(row)) + 128) % 256;
    const auto recoloured = compose();
    EXPECT_NE(recoloured, first);
    // Being different is not enough: the new sheet must also equal one composed entirely the long
    // way with the changed row.
    EXPECT_EQ(recoloured, composed_long_way());
}
