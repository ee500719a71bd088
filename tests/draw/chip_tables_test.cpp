/*
 * Feeds small hand-made databases to the chip and portrait initialisers and checks where each
 * record ends up. A record's picture is filed with the loader under its key, and a numbered chip
 * also gets an entry in the global table at the index of its number. The tests therefore look
 * pictures up both ways, by number and by key. Loader pages and tables outlive a test, so the
 * fixture clears the pages before and after each one and resets the tables at the end.
 */
#include <gtest/gtest.h>

#include "database/chip_db.hpp"
#include "database/portrait_db.hpp"
#include "draw_support.hpp"
#include "game/draw/draw.hpp"
#include "ui/draw_pic_loader.hpp"
#include "game/state/variables.hpp"
#include "media/hsp.hpp"

using quarn::Extent;
using quarn::PictureKey;
using quarn::data::InstanceId;
namespace hsp = quarn::snail::hsp;

namespace
{
class ChipTablesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        quarn_test::open_test_window();
        quarn::inf_tiles = 48;
        quarn_test::write_bmp(dir / "a.bmp", 48, 48, {200, 10, 10, 255});
        quarn::draw_clear_loaded_chips();
    }
    void TearDown() override
    {
        quarn::draw_clear_loaded_chips();
        quarn::item_chips.assign(825, {});
        quarn::chara_chips.assign(925, {});
        hsp::gsel(0);
    }

    // Builds an item record whose stack height equals its number, so a table entry can be traced
    // to its record. Without own_file the file path stays empty and the rectangle refers to the
    // shared sheet.
    quarn::ItemChipData item(const char* id, int legacy_id, int x = 0, bool own_file = false)
    {
        quarn::ItemChipData record;
        record.id = InstanceId{id};
        record.legacy_id = legacy_id;
        record.rect = Extent{x, 0, 48, 48, 48, 0};
        record.chip.key = PictureKey{std::string{"core.item_chip#"} + id};
        record.chip.stack_height = legacy_id;
        if (own_file)
            record.filepath = dir / "a.bmp";
        return record;
    }

    quarn_test::TempDir dir;
};
} // namespace

TEST_F(ChipTablesTest, TheItemTableGrowsToTheHighestNumber)
{
    quarn::ItemChipDB db;
    for (const auto& record : {item("core.a", 900, 0), item("core.b", 3, 48)})
        db.storage.emplace(record.id, record);
    quarn::initialize_item_chips(db);
    // Number 900 needs the indices 0 to 900, hence 901 entries.
    EXPECT_EQ(quarn::item_chips.size(), 901u);
    EXPECT_EQ(quarn::item_chips[900].key, PictureKey{"core.item_chip#core.a"});
    EXPECT_EQ(quarn::item_chips[900].stack_height, 900);
    EXPECT_EQ(quarn::draw_get_rect_item(3), quarn::draw_get_rect("core.item_chip#core.b"));

    quarn::ItemChipDB next;
    // 901 is the first index past the table just built, the tightest case for growing by one.
    const auto edge = item("core.c", 901, 96);
    next.storage.emplace(edge.id, edge);
    quarn::initialize_item_chips(next);
    EXPECT_EQ(quarn::item_chips.size(), 902u);
}

TEST_F(ChipTablesTest, OwnFilesArePlacedFirstAndTheSheetFillsTheRoomLeft)
{
    quarn::ItemChipDB db;
    for (const auto& record : {item("core.f1", 1, 0, true), item("core.f2", 2, 0, true), item("core.s", 4, 96)})
        db.storage.emplace(record.id, record);
    quarn::initialize_item_chips(db);
    const auto f1 = quarn::draw_get_rect_item(1);
    const auto f2 = quarn::draw_get_rect_item(2);
    const auto s = quarn::draw_get_rect_item(4);
    // Stops the test here if a lookup failed, since the rectangles are dereferenced below.
    ASSERT_TRUE(f1 && f2 && s);
    // The files take a 1024 x 1024 page from its top left; the sheet's
    // rectangle goes beside them, since that page has room.
    ASSERT_EQ(quarn::loader.buffers().size(), 1u);
    EXPECT_EQ(quarn::loader.buffers()[0].width, 1024);
    EXPECT_EQ(f1->buffer, 20);
    EXPECT_EQ(f2->buffer, 20);
    EXPECT_EQ(s->buffer, 20);
    // The sum is 0 when all three lie in the top row, and it does not matter which of the two
    // files was placed first.
    EXPECT_EQ(f1->y + f2->y + s->y, 0);
    // Two files of 48 pixels side by side take x 0 to 95, so the next free column is 96.
    EXPECT_EQ(s->x, 96);
}

TEST_F(ChipTablesTest, ChipsWithoutANumberAreFiledButNotTabled)
{
    quarn::CharaChipDB db;
    quarn::CharaChipData record;
    record.id = InstanceId{"core.nameless"};
    // -1 stands for no number. Used as an index it would fall outside the table, so the record
    // must be passed over there while its picture is still filed.
    record.legacy_id = -1;
    record.rect = Extent{48, 0, 48, 48, 48, 0};
    record.chip = quarn::CharaChip{PictureKey{"core.chara_chip#core.nameless"}, 16};
    db.storage.emplace(record.id, record);
    EXPECT_NO_THROW(quarn::initialize_chara_chips(db));
    EXPECT_EQ(quarn::chara_chips.size(), 925u);
    EXPECT_TRUE(quarn::draw_get_rect("core.chara_chip#core.nameless"));
}

TEST_F(ChipTablesTest, PortraitsAreFiledByKey)
{
    quarn::PortraitDB db;
    quarn::PortraitData face{
        InstanceId{"core.man1"}, PictureKey{"core.portrait#core.man1"}, Extent{80, 112, 80, 112, 80, 0}, {}};
    // The file is 48 x 48 although the rectangle says 80 x 112, so the width found below shows
    // which of the two counts.
    quarn::PortraitData own{
        InstanceId{"core.own"}, PictureKey{"core.portrait#core.own"}, Extent{0, 0, 80, 112, 80, 0}, dir / "a.bmp"};
    db.storage.emplace(face.id, face);
    db.storage.emplace(own.id, own);
    quarn::initialize_portraits(db);
    // Portraits are asked for by their bare id, while the record's key carries the
    // "core.portrait#" prefix.
    const auto e = quarn::draw_get_rect_portrait("core.man1");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->width, 80);
    EXPECT_EQ(e->height, 112);
    const auto o = quarn::draw_get_rect_portrait("core.own");
    ASSERT_TRUE(o);
    EXPECT_EQ(o->width, 48) << "a portrait file keeps its size in its page";
    EXPECT_FALSE(quarn::draw_get_rect_portrait("core.nobody"));
}
