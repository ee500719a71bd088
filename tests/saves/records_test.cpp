/*
 * Pins down the binary form of characters, cells and maps by writing a value, reading it back and
 * comparing the two. The first tests work on byte strings in memory: write gives the bytes, and
 * serialize reads them through an IArchive. The map tests go through files instead, with ctrl_file
 * moving the global map, cell, character, effect and name tables out and in again. Refused input
 * is tested as closely as accepted input, since a failed read has to leave the old grid in place.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "app/eobject_id_table.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "saves/chara_record.hpp"
#include "saves/ctrl_file.hpp"
#include "saves/map_record.hpp"
#include "saves/records.hpp"
#include "saves/save_files.hpp"
#include "save_fixture.hpp"

using namespace quarn;
using namespace quarn::serialization;
using namespace quarn::serialization::binary;

namespace
{

// Adds nothing to SaveTest; it gives these tests a suite name of their own, and the unnamed
// namespace keeps that name local.
class Records : public quarn::testing::SaveTest
{
};

} // namespace

// Exact sizes and one fixed offset are checked besides the round trip, because a layout change
// made alike in writer and reader would still round-trip while old saves became unreadable.
TEST_F(Records, CharacterHasItsFixedPartAndRoundTrips)
{
    Character c;
    c.obj_id = eobject::Id::generate();
    c.load_state(Character::State::alive);
    c.position = {3, 4};
    c.level = 12;
    c.furious = 5;
    c.skills[150].base_level = 40;
    c.buffs[2] = {7, 100, 30};
    c.gold = 50000;
    c.piety = 7;
    c.activity.type = 2;
    c.flags[0] = true;
    c.flags[967] = true;
    // The size worked out below counts 20 slots, so the vector is given that length explicitly.
    c.equipment_slots.resize(20);

    const auto bytes = write(c);
    // The fixed part with two empty strings, the vectors (10 growth buffs,
    // 20 equipment slots of 20 bytes, no actions, 16 buffs, 10 attribute
    // adjustments), the 1600 flags, the target and the 600 skills.
    const std::size_t fixed = 512 + 8 + 8;
    // Each vector is an 8-byte count followed by its elements, an empty one just the count: 48 +
    // 408 + 8 + 8 + 200 + 48 = 720. With 528 fixed bytes, 1608 for the flags (a count and one byte
    // per flag), 16 for the target and 9608 for the skills, the record takes 12480 bytes.
    const std::size_t vectors = (8 + 40) + (8 + 20 * 20) + 8 + 8 + (8 + 16 * 12) + (8 + 40);
    EXPECT_EQ(bytes.size(), fixed + vectors + 1608 + 16 + 8 + 600 * 16);
    std::int32_t gold;
    // Gold has to lie at byte 148 of the record: 16 + 48 + 16 + 8 + 60.
    std::memcpy(&gold, bytes.data() + 16 + 48 + 16 + 8 + 15 * 4, 4);
    EXPECT_EQ(gold, 50000);

    Character back;
    // Starting with 30 slots shows that reading replaces the vector: 20 must remain, neither 30
    // nor 50.
    back.equipment_slots.resize(30);
    IArchive in{bytes};
    serialize(in, back);
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(back.equipment_slots.size(), 20u);
    EXPECT_EQ(back.state(), Character::State::alive);
    EXPECT_EQ(back.flags, c.flags);
    EXPECT_EQ(back.level, 12);
    EXPECT_EQ(back.furious, 5);
    EXPECT_EQ(back.skills[150].base_level, 40);
    EXPECT_EQ(back.buffs[2], (Buff{7, 100, 30}));
    // Encoding the copy again also covers the written members that have no expectation of their
    // own.
    EXPECT_EQ(write(back), bytes);
    // Item ids queued while reading the copy would otherwise wait for items that this test never
    // loads.
    eobject::internal::_pending_ids<Item>().clear();
}

TEST_F(Records, CellIs44BytesAndTheGridChecksItsSize)
{
    Cell cell{1, 2, 3, 0x1122334455667788ull, 9, 10, 11, 12, 13};
    const auto bytes = write(cell);
    ASSERT_EQ(bytes.size(), 44u);
    Cell back;
    IArchive in{bytes};
    serialize(in, back);
    EXPECT_EQ(back, cell);

    CellData grid;
    grid.init(3, 2);
    grid.at(2, 1).chip = 5;
    const auto g = write(grid);
    // Width and height take 4 bytes each and the cell count 8, then come six cells: 16 + 264 = 280
    // bytes.
    ASSERT_EQ(g.size(), 4 + 4 + 8 + 6 * 44u);
    CellData read;
    IArchive gin{g};
    serialize(gin, read);
    EXPECT_EQ(read.at(2, 1).chip, 5);

    auto lying = g;
    // The first byte is the low byte of the width. Width 4 and height 2 call for 8 cells while the
    // count still says 6, so the read must throw before the 1 x 1 grid is replaced.
    lying[0] = 4; // width 4 with 6 cells
    CellData untouched;
    untouched.init(1, 1);
    IArchive lin{lying};
    EXPECT_THROW(serialize(lin, untouched), ArchiveError);
    EXPECT_EQ(untouched.width(), 1);
}

// Every field of a cell read with a map is checked; a value at its bound
// passes, one past it is refused naming the cell and the field, and the
// map stays as it was.
TEST_F(Records, ACellOutOfRangeIsRefusedNamingItsField)
{
    struct Case
    {
        void (*set)(Cell&);
        const char* refusal; // "" when the cell passes
    };
    // The item words hold 15-bit numbers side by side, so a shift of 30 or 45 reaches the third or
    // fourth, and each is held to 400 by itself. A word with bit 60 set passes even though its low
    // 15 bits are 32767. The last case has two faults and expects the chip to be named, which
    // fixes the order of the checks.
    const Case cases[] = {
        {[](Cell& c) { c.chip = 824; }, ""},
        {[](Cell& c) { c.chip = 825; }, "cell (1, 0) chip is 825, outside 0 to 824"},
        {[](Cell& c) { c.chip = -1; }, "cell (1, 0) chip is -1, outside 0 to 824"},
        {[](Cell& c) { c.remembered_chip = 825; }, "cell (1, 0) remembered_chip is 825, outside 0 to 824"},
        {[](Cell& c) { c.chara_plus_one = 245; }, ""},
        {[](Cell& c) { c.chara_plus_one = 246; }, "cell (1, 0) chara_plus_one is 246, outside 0 to 245"},
        {[](Cell& c) { c.mef_plus_one = 200; }, ""},
        {[](Cell& c) { c.mef_plus_one = 201; }, "cell (1, 0) mef_plus_one is 201, outside 0 to 200"},
        {[](Cell& c) { c.feat_word = -1; }, "cell (1, 0) feat_word is -1, outside 0 to 2147483647"},
        {[](Cell& c) { c.shown_items = 400ull << 45; }, ""},
        {[](Cell& c) { c.shown_items = 401ull << 30; }, "cell (1, 0) shown_items is 401, outside 0 to 400"},
        {[](Cell& c) { c.shown_items = (1ull << 60) | 0x7fff; }, ""},
        {[](Cell& c) { c.remembered_items = 401; }, "cell (1, 0) remembered_items is 401, outside 0 to 400"},
        {[](Cell& c) { c.chip = 900; c.remembered_items = 401; }, "cell (1, 0) chip is 900, outside 0 to 824"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.refusal);
        CellData grid;
        grid.init(2, 1);
        c.set(grid.at(1, 0));
        const auto bytes = write(grid);
        // The global grid starts 3 wide and the file's is 2 wide, so the width afterwards tells
        // whether the read took effect.
        cell_data.init(3, 3);
        IArchive in{bytes};
        if (*c.refusal == '\0')
        {
            saves::read_cells(in, 2, 1);
            EXPECT_EQ(cell_data.width(), 2);
            continue;
        }
        try
        {
            saves::read_cells(in, 2, 1);
            ADD_FAILURE() << "read";
        }
        catch (const ArchiveError& e)
        {
            EXPECT_EQ(std::string{e.what()}, c.refusal);
        }
        EXPECT_EQ(cell_data.width(), 3);
    }
}

TEST_F(Records, MapRoundTripsWithItsItemReferences)
{
    map_data.width = 4;
    map_data.height = 3;
    map_data.has_saved_mefs = 1;
    cell_data.init(4, 3);
    cell_data.at(3, 2).chip = 77;
    cell_data.at(1, 1).mef_plus_one = 2;
    mef(0, 1) = 5;
    mdatan(0) = "Cellar";
    cdata[60].load_state(Character::State::alive);
    cdata[60].alias = "the Guard";
    auto club = put(g_inv.by_index(60), 54, 1);
    auto coin = put(g_inv.ground(), 60, 9);
    // The club is now known both to the character's inventory and to an equipment slot; the slot's
    // reference is what has to be reconnected after loading.
    cdata[60].equipment_slots[0] = {5, club};
    const auto club_id = club->object_id;

    ctrl_file(FileOperation::map_write);
    ctrl_file(FileOperation2::map_items_write, "inv_7_101.s2");
    for (const auto* prefix : {"mdata_", "map_", "cdata_", "mef_", "cdatan_", "mdatan_", "mod_map_", "inv_"})
        EXPECT_EQ(save_fs_status(std::string{prefix} + "7_101.s2"), FileStatus::added) << prefix;

    // State is wiped so that the expectations below can be met from the files alone.
    reset_state();
    map_data = MapData{};
    cell_data.init(1, 1);
    mef(0, 1) = 0;
    mdatan(0).clear();

    ctrl_file(FileOperation::map_read);
    // The characters come in before the items they refer to, so references stay open after
    // map_read and are connected by map_items_read. Reading in the other order would leave them
    // unresolved.
    EXPECT_TRUE(will_resolve_object_reference());
    ctrl_file(FileOperation2::map_items_read, "inv_7_101.s2");
    EXPECT_FALSE(will_resolve_object_reference());
    EXPECT_EQ(map_data.width, 4);
    EXPECT_EQ(cell_data.at(3, 2).chip, 77);
    EXPECT_EQ(cell_data.at(1, 1).mef_plus_one, 2);
    EXPECT_EQ(mef(0, 1), 5);
    EXPECT_EQ(mdatan(0), "Cellar");
    EXPECT_EQ(cdata[60].alias, "the Guard");
    EXPECT_EQ(cdata[60].index, 60);
    ASSERT_TRUE(cdata[60].equipment_slots[0].equipment);
    EXPECT_EQ(cdata[60].equipment_slots[0].equipment->object_id, club_id);
    EXPECT_EQ(cdata[60].equipment_slots[0].equipment->inventory, &g_inv.by_index(60));
    EXPECT_EQ(inv_count(g_inv.ground()), 1);
    EXPECT_TRUE(eobject::internal::_pending_ids<Item>().empty());
}

TEST_F(Records, MapWithoutSavedEffectsOrWithABadSize)
{
    map_data.width = 2;
    map_data.height = 2;
    // With this flag at 0 the cell's effect number 3 must not survive: the read clears it to 0 and
    // sets the flag to 1.
    map_data.has_saved_mefs = 0;
    cell_data.init(2, 2);
    cell_data.at(0, 0).mef_plus_one = 3;
    ctrl_file(FileOperation::map_write);
    ctrl_file(FileOperation::map_read);
    EXPECT_EQ(cell_data.at(0, 0).mef_plus_one, 0);
    EXPECT_EQ(map_data.has_saved_mefs, 1);

    // A header with a size that is not positive or is oversized is refused
    // before the map changes.
    for (int bad : {0, -3, max_map_extent + 1})
    {
        SCOPED_TRACE(bad);
        quarn_vector1<int> header;
        header(0) = bad;
        header(1) = 2;
        // Only the header file is replaced; the other map files are still the good ones written
        // above, so the refusal can come from the size alone.
        save_v1(tmp() / "mdata_7_101.s2", header, 100);
        EXPECT_THROW(ctrl_file(FileOperation::map_read), std::runtime_error);
        EXPECT_EQ(cell_data.width(), 2);
    }
}
