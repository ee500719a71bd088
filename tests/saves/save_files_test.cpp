/*
 * Checks how save files are encoded, decoded and refused: number arrays, inventories, character
 * files and text lines. Most tests write known state, change or clear it in memory, read the file
 * back and compare. Faulty files are then fed to the same readers, which must throw and leave the
 * target as it was, and several tests require the error to name the file. Text arrays and the
 * inventory also go through the working-file table, where a file has to be registered before
 * arrayfile reads it.
 */
#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "app/fileutil.hpp"
#include "app/eobject_id_table.hpp"
#include "saves/save_files.hpp"
#include "save_fixture.hpp"

using namespace quarn;

namespace
{

// An empty fixture that only names the suite; the temporary folder and the clean game state come
// from SaveTest.
class SaveFiles : public quarn::testing::SaveTest
{
};

} // namespace

TEST_F(SaveFiles, ArraysHaveExactlyTheirSize)
{
    quarn_vector2<int> a;
    // The array has no size yet and grows to hold this element, while the file below still gets
    // all 3 x 800 numbers.
    a(2, 1) = 77;
    save_v2(tmp() / "a.s1", a, 3, 800);
    const auto bytes = slurp(tmp() / "a.s1");
    ASSERT_EQ(bytes.size(), 9600u);
    std::int32_t v;
    // Rows follow one another with the first index running fastest, so (2, 1) is number 1 * 3 + 2
    // = 5 and starts at byte 20.
    std::memcpy(&v, bytes.data() + 20, 4);
    EXPECT_EQ(v, 77);

    quarn_vector2<int> back;
    load_v2(tmp() / "a.s1", back, 3, 800);
    EXPECT_EQ(back(2, 1), 77);

    // A file of another size is refused and names itself; the array keeps
    // what it held.
    quarn_vector1<int> one;
    one(0) = 5;
    // Five numbers need 20 bytes; this file has 12.
    spit(tmp() / "short.s1", std::string(12, '\1'));
    try
    {
        load_v1(tmp() / "short.s1", one, 5);
        FAIL();
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string{e.what()}.find("short.s1"), std::string::npos);
    }
    EXPECT_EQ(one(0), 5);
    EXPECT_THROW(load_v1(tmp() / "missing.s1", one, 5), std::runtime_error);
}

TEST_F(SaveFiles, WordArrayDecodesIntoRowsAsTheyStand)
{
    // Shapes of the game's files, and ones shorter than the rows fetched
    // ahead while decoding.
    struct Shape
    {
        int n;
        int m;
    };
    // The 1 x 1 shape has a single row that is first and last at once, which the row size check
    // further down allows for.
    for (const auto [n, m] : {Shape{3, 800}, Shape{40, 500}, Shape{1, 1}, Shape{2, 9}, Shape{5, 17}})
    {
        SCOPED_TRACE(std::to_string(n) + " x " + std::to_string(m));
        std::string bytes(static_cast<std::size_t>(n) * m * 4, '\0');
        for (int j = 0; j < m; ++j)
        {
            for (int i = 0; i < n; ++i)
            {
                // No two elements share a value, since n stays far below 1000, and none is 0, so a
                // swapped index or a skipped element shows up.
                const std::int32_t v = 1000 * j + i + 1;
                std::memcpy(bytes.data() + (static_cast<std::size_t>(j) * n + i) * 4, &v, 4);
            }
        }
        // A longer first row keeps its end, a row past the file stays as
        // it was, the rows between are made.
        quarn_vector2<int> a;
        // These two writes shape the array before decoding: row 0 becomes n + 2 long, and m + 4
        // rows exist. For 3 x 800 that is a first row of 5 and 804 rows, both larger than the file
        // fills.
        a(n + 1, 0) = -7;
        a(0, m + 3) = -9;
        const auto rows_before = a.size();
        decode_v2(bytes, tmp() / "w.s1", a, n, m);
        for (int j = 0; j < m; ++j)
        {
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(a(i, j), 1000 * j + i + 1) << i << ", " << j;
        }
        EXPECT_EQ(a.row_size(0), static_cast<std::size_t>(n) + 2);
        EXPECT_EQ(a(n + 1, 0), -7);
        EXPECT_EQ(a(0, m + 3), -9);
        EXPECT_EQ(a.size(), rows_before);
        // Rows that had no length get exactly n elements. When m is 1 the last row is row 0, which
        // keeps its n + 2.
        EXPECT_EQ(a.row_size(static_cast<std::size_t>(m) - 1), static_cast<std::size_t>(m == 1 ? n + 2 : n));

        // An array without rows gets exactly the file's rows.
        quarn_vector2<int> fresh;
        decode_v2(bytes, tmp() / "w.s1", fresh, n, m);
        EXPECT_EQ(fresh.size(), static_cast<std::size_t>(m));
        EXPECT_EQ(fresh(n - 1, m - 1), 1000 * (m - 1) + n);

        // A file a word short is refused naming itself, the array as it was.
        a(0, 0) = 55;
        try
        {
            decode_v2(bytes.substr(4), tmp() / "w.s1", a, n, m);
            ADD_FAILURE();
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string{e.what()}.find("w.s1"), std::string::npos);
        }
        EXPECT_EQ(a(0, 0), 55);
    }
}

TEST_F(SaveFiles, InventoryFileRoundTripsAndRegistersItems)
{
    // An empty inventory still writes one zero byte for each of its 400 slots, so slot positions
    // are kept in the file.
    ctrl_file_tmp_inv_write("shop5.s2");
    EXPECT_EQ(slurp(tmp() / "shop5.s2"), std::string(400, '\0'));
    EXPECT_EQ(save_fs_status("shop5.s2"), FileStatus::added);

    auto a = put(g_inv.tmp(), 54, 3, 2);
    // Slot 399 is the last one, so its item ends the file and the cut made further down falls
    // inside it.
    auto b = put(g_inv.tmp(), 60, 1, 399);
    a->param1 = 11;
    const auto id_a = a->object_id;
    ctrl_file_tmp_inv_write("shop5.s2");
    const auto bytes = slurp(tmp() / "shop5.s2");
    g_inv.tmp().clear();

    ctrl_file_tmp_inv_read("shop5.s2");
    // Looking the item up by its old id shows that reading registers it again under that id, which
    // references from other records depend on.
    auto back = eobject::IdTable<Item>::instance().get(id_a);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->index, 2);
    EXPECT_EQ(back->number, 3);
    EXPECT_EQ(back->param1, 11);
    EXPECT_TRUE(g_inv.tmp().slot(399));

    // A file cut inside an item is refused before the inventory changes.
    spit(tmp() / "shop5.s2", bytes.substr(0, bytes.size() - 5));
    EXPECT_THROW(ctrl_file_tmp_inv_read("shop5.s2"), std::runtime_error);
    EXPECT_TRUE(g_inv.tmp().slot(2));
    EXPECT_TRUE(g_inv.tmp().slot(399));
}

// The good bytes are taken first, then the slots get different values, so both a partial read and
// a missing one can be told apart. Every faulty file must leave records, name lines and pending
// ids alone before the good file is finally accepted.
TEST_F(SaveFiles, ACharacterFileIsCheckedWholeBeforeAnySlotChanges)
{
    auto sword = put(g_inv.pc(), 54, 1);
    for (int s = 0; s < 4; ++s)
    {
        cdata[s].load_state(Character::State::alive);
        cdata[s].gold = 100 + s;
        cdata[s].skills[150].base_level = 10 + s;
        cdata[s].flags[960 + s] = true;
    }
    cdata[1].ai_item = sword;
    cdata[1].equipment_slots[3].equipment = sword;
    const auto good = encode_charas(cdata, 0, 4);
    // The size of the first three records is also the offset at which the fourth one starts.
    const auto last_record = encode_charas(cdata, 0, 3).size();
    const auto find_last = [&](const std::string& bytes) {
        const std::uint64_t flag_count = 1600;
        // Searching backwards for the 8-byte count of 1600 finds the flags of the last record,
        // wherever strings of varying length have moved them.
        return bytes.rfind(std::string(reinterpret_cast<const char*>(&flag_count), 8));
    };

    // What the slots hold meanwhile, and the name line that no record holds.
    for (int s = 0; s < 4; ++s)
    {
        cdata[s].gold = 7;
        cdata[s].ai_item.reset();
        cdata[s].equipment_slots[3].equipment.reset();
        cdata[s].basename = "kept " + std::to_string(s);
    }
    // Comparing against this encoding checks all four slots at once. The basename is not part of
    // it and has its own check.
    const auto held = encode_charas(cdata, 0, 4);
    auto& pending = eobject::internal::_pending_ids<Item>();
    const auto pending_before = pending.size();

    // Each fault in the last record, or after it.
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // The first cut falls 100 bytes into the last record, inside its fixed part, the second 5
    // bytes before the end, among the skills. Cases 3 to 5 are completed below, as their bytes
    // have to be patched or encoded first.
    std::vector<Case> cases{
        {"unexpected end of data", good.substr(0, last_record + 100)},
        {"runs past the end", good.substr(0, good.size() - 5)},
        {"bytes left over", good + "x"},
        {"malformed bit set", good},
        {"runs past the end", good},
        {"character 3 enemy_id is 777", ""},
    };
    // Skips the 8-byte count and spoils the byte of flag 100 in the last record.
    cases[3].bytes[find_last(good) + 8 + 100] = '2';
    const std::uint64_t huge = 1'000'000'000ull;
    // The skills close the record, so their count lies 8 bytes before the 600 entries of 16 bytes.
    // A count of a billion has to be refused by comparing it with the bytes that are left.
    std::memcpy(cases[4].bytes.data() + good.size() - cdata[3].skills.records().size() * sizeof(Ability) - 8, &huge, 8);
    {
        const int target = cdata[3].enemy_id;
        // The value is changed only while encoding, then put back, so that the slots still match
        // the held encoding.
        cdata[3].enemy_id = 777;
        cases[5].bytes = encode_charas(cdata, 0, 4);
        cdata[3].enemy_id = target;
    }
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        try
        {
            decode_charas(c.bytes, tmp() / "cdata.s1", cdata, 0, 4);
            ADD_FAILURE() << "read";
        }
        catch (const std::runtime_error& e)
        {
            const std::string text = e.what();
            EXPECT_NE(text.find("Damaged save file"), std::string::npos) << text;
            EXPECT_NE(text.find("cdata.s1"), std::string::npos) << text;
            EXPECT_NE(text.find(c.what), std::string::npos) << text;
        }
        EXPECT_EQ(encode_charas(cdata, 0, 4), held);
        EXPECT_EQ(cdata[3].basename, "kept 3");
        // Item ids from a refused file must not be queued, or a later resolve would work on
        // references that belong to no loaded character.
        EXPECT_EQ(pending.size(), pending_before);
    }

    // A whole file: every record in its slot, the name lines as they were,
    // and the references connected to the slots' own members.
    decode_charas(good, tmp() / "cdata.s1", cdata, 0, 4);
    // Decoding only queues the item references; they point to the sword after this call. The sword
    // stayed in the player's inventory, so its id can still be found.
    eobject::resolve_pending_ids<Item>();
    EXPECT_EQ(encode_charas(cdata, 0, 4), good);
    for (int s = 0; s < 4; ++s)
    {
        EXPECT_EQ(cdata[s].index, s);
        EXPECT_EQ(cdata[s].gold, 100 + s);
        EXPECT_EQ(cdata[s].skills[150].base_level, 10 + s);
        EXPECT_TRUE(cdata[s].flags[960 + s]);
        EXPECT_EQ(cdata[s].basename, "kept " + std::to_string(s));
    }
    EXPECT_EQ(cdata[1].ai_item, sword);
    EXPECT_EQ(cdata[1].equipment_slots[3].equipment, sword);
    EXPECT_FALSE(cdata[2].ai_item);
}

// The map's character file is written with the skill records taken from
// the characters where they lie, and read into a buffer kept from the
// file read before: the same bytes as the records encoded whole, and a
// shorter or a longer file after a full one is still judged by its own
// bytes.
TEST_F(SaveFiles, ACharacterFileIsWrittenAndReadAsItsRecordsEncodedWhole)
{
    for (int s = 0; s < 4; ++s)
    {
        cdata[s].load_state(Character::State::alive);
        // Portraits of 0, 5, 10 and 15 characters give the four records different lengths, so an
        // offset computed from a fixed record size would fail.
        cdata[s].portrait = std::string(static_cast<std::size_t>(s) * 5, 'p');
        cdata[s].gold = 100 + s;
        for (int k = 0; k < 600; k += 7)
            cdata[s].skills[k].experience = 1000 * s + k;
        cdata[s].buffs[1].id = 3 + s;
    }
    const auto file = tmp() / "cdata_test.s2";
    const auto whole = encode_charas(cdata, 0, 4);
    save_charas(file, cdata, 0, 4);
    EXPECT_EQ(slurp(file), whole);

    // Clearing the gold makes sure the comparison below depends on the load.
    for (int s = 0; s < 4; ++s)
        cdata[s].gold = 0;
    load_charas(file, cdata, 0, 4);
    EXPECT_EQ(encode_charas(cdata, 0, 4), whole);

    // Puts the given bytes in the file and expects a refusal whose text contains the given words.
    // The slots must still encode to the full file, so the calls can follow one another.
    const auto refused = [&](const std::string& bytes, const char* what) {
        SCOPED_TRACE(what);
        spit(file, bytes);
        try
        {
            load_charas(file, cdata, 0, 4);
            ADD_FAILURE() << "read";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string{e.what()}.find(what), std::string::npos) << e.what();
        }
        EXPECT_EQ(encode_charas(cdata, 0, 4), whole);
    };
    refused(whole.substr(0, whole.size() - 1), "runs past the end");
    refused(whole + "x", "bytes left over");
    spit(file, encode_charas(cdata, 0, 2));
    // This file is half as long as the ones before it. Bytes left in the kept buffer must not
    // count as its content, or the read would report leftovers; slots 2 and 3 are not touched.
    load_charas(file, cdata, 0, 2);
    EXPECT_EQ(encode_charas(cdata, 0, 4), whole);
}

TEST_F(SaveFiles, TextLinesAreTheLinesOfTheLineReader)
{
    // The samples cover a missing last line break, blank lines, CRLF endings, and a byte order
    // mark that is whole, cut short or not at the start.
    const std::string texts[] = {"", "a", "a\n", "a\n\n", "\n", "a\r\nb\r\n", "a\nb", "\xEF\xBB\xBF", "\xEF\xBB\xBF" "x\ny\n", "\xEF\xBBx\n", "x\xEF\xBB\xBF\n"};
    for (const auto& text : texts)
    {
        SCOPED_TRACE(::testing::PrintToString(text));
        spit(tmp() / "lines.s1", text);
        std::vector<std::string> expected;
        // The expected lines come from the line reader itself, so reading from disk and from a set
        // held in memory are both bound to its treatment of these cases.
        for (const auto& line : fileutil::ByLineReader{tmp() / "lines.s1"})
            expected.push_back(line);
        EXPECT_EQ(read_lines(tmp() / "lines.s1"), expected);
        auto held = SaveFileSet::in_memory(tmp());
        held.write("lines.s1", text);
        EXPECT_EQ(held.lines("lines.s1"), expected);
    }
    EXPECT_THROW(read_lines(tmp() / "missing.s1"), std::runtime_error);
    // A directory in place of a file has to throw as well, not pass for an empty file.
    EXPECT_THROW(read_lines(tmp()), std::runtime_error);
}

TEST_F(SaveFiles, TextArraysHaveTheirLineCounts)
{
    spit(tmp() / "mdatan_7_101.s2", "North Gate\n");
    // Without this entry in the table the file would count as absent and the names would be
    // emptied, as the last case below shows.
    save_fs_add("mdatan_7_101.s2");
    mdatan(1) = "old";
    arrayfile(true, "mdatan", tmp() / "mdatan_7_101.s2");
    EXPECT_EQ(mdatan(0), "North Gate");
    // The file has a single line, so the second name is emptied and the old one does not linger.
    EXPECT_EQ(mdatan(1), "");

    cdata[3].alias = "the Bold";
    arrayfile(false, "cdatan1", tmp() / "cdatan.s1");
    const auto text = slurp(tmp() / "cdatan.s1");
    // The line count is fixed at 570 however many characters have names; empty names still take a
    // line, which keeps each name at its position.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 570);
    EXPECT_EQ(save_fs_status("cdatan.s1"), FileStatus::added);

    cdata[3].alias.clear();
    // Five surplus lines follow the expected 570. They are tolerated, and the alias still comes
    // from its own line.
    spit(tmp() / "cdatan.s1", text + "1\n2\n3\n4\n5\n");
    arrayfile(true, "cdatan1", tmp() / "cdatan.s1");
    EXPECT_EQ(cdata[3].alias, "the Bold");

    // Not in the working-file table: empty names.
    qname(4) = "old";
    arrayfile(true, "qname", tmp() / "qname.s1");
    EXPECT_EQ(qname(4), "");
}
