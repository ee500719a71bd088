/*
 * Checks the binary save archive: the bytes an OArchive writes have a fixed layout, and an
 * IArchive must turn them back into equal values. Most tests write to a string in memory, compare
 * the bytes, then read them into a fresh object. Item references need a further step, because
 * reading only queues their ids and a separate call resolves them. The remaining tests go through
 * real files in a temporary folder, for whole-file reading and for writing text together with runs
 * of records that were not copied into it.
 */
#include <fstream>
#include <sstream>

#include <boost/filesystem.hpp>

#include <gtest/gtest.h>

#include <random>

#include "app/eobject_id_table.hpp"
#include "saves/records.hpp"
#include "save_fixture.hpp"

using namespace quarn;
using namespace quarn::serialization;
using namespace quarn::serialization::binary;

namespace
{

class Archive : public quarn::testing::SaveTest
{
};

} // namespace

TEST_F(Archive, ItemRoundTripsByteForByte)
{
    auto item = put(g_inv.ground(), 54, 3);
    item->value = 1200;
    item->quality = Quality::great;
    item->pos = {4, 9};
    item->curse_state = CurseState::blessed;
    item->param4 = -7;
    item->turn = 99;
    item->set_flag(ItemFlag::is_precious);
    item->set_flag(ItemFlag::is_handmade);
    item->enchantments[0] = {10023, 150};

    // The size expected below adds up to 16 + 124 + 4 + 8 + 120 = 272 bytes, so adding a saved
    // field to Item means changing this sum and the offset of the flag word.
    const auto bytes = write(*item);
    // id, 31 int32, the flag word, then 15 enchantment pairs.
    ASSERT_EQ(bytes.size(), 16u + 31 * 4 + 4 + 8 + 15 * 8);
    EXPECT_EQ(bytes.substr(0, 16), std::string(reinterpret_cast<const char*>(item->object_id.data), 16));
    std::int32_t flags;
    // The flag word starts at byte 16 + 31 * 4 = 140. It is copied out because a char buffer
    // cannot be read through an int32 pointer without breaking aliasing and alignment rules.
    std::memcpy(&flags, bytes.data() + 16 + 31 * 4, 4);
    // The two flags set above are bits 5 and 17, giving 32 + 131072 = 131104. Renumbering ItemFlag
    // would change what existing saves mean.
    EXPECT_EQ(flags, (1 << 5) | (1 << 17));

    Item back;
    IArchive in{bytes};
    serialize(in, back);
    // Nothing may be left over: a reader that skips a trailing field would otherwise go unnoticed
    // here.
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(write(back), bytes);
    // Equal bytes alone would also result if reader and writer mixed up two members in the same
    // way, so two values are checked by name.
    EXPECT_EQ(back.param4, -7);
    EXPECT_EQ(back.enchantments[0], (Enchantment{10023, 150}));
}

TEST_F(Archive, BitSetIsItsTextHighestBitFirst)
{
    // Bit i lands at character 1599 - i: bit 1598 becomes the second character and bit 0 the last.
    // The 1608 bytes are an 8-byte count and 1600 characters.
    std::bitset<1600> bits;
    bits[0] = true;
    bits[1598] = true;
    std::ostringstream out;
    OArchive ar{out};
    ar.bits(bits);
    const auto bytes = out.str();
    ASSERT_EQ(bytes.size(), 1608u);
    EXPECT_EQ(bytes.substr(8), "01" + std::string(1597, '0') + "1");

    std::bitset<1600> back;
    IArchive in{bytes};
    in.bits(back);
    EXPECT_EQ(back, bits);
}

// The text is made and read a word at a time: every pattern gives what
// to_string and the bitset's own reading of it give, and a character other
// than '0' or '1' anywhere is refused.
TEST_F(Archive, BitSetsOfEveryPatternMakeTheirTextAndReadItBack)
{
    // Written to a stream and appended to a string (behind a field already
    // there), the same text.
    const auto text_of = [](const std::bitset<1600>& bits) {
        std::ostringstream out;
        OArchive ar{out};
        ar.bits(bits);
        // The one-byte prefix also moves the text to another offset in the string, so writing by
        // words must not depend on where the text starts.
        std::string appended = "x";
        OArchive after{appended};
        after.bits(bits);
        EXPECT_EQ(appended, "x" + out.str());
        return out.str();
    };
    // A fixed seed gives the same patterns on each run, so a failing round can be repeated.
    std::mt19937 random{7};
    for (int round = 0; round < 50; ++round)
    {
        std::bitset<1600> bits;
        // Round 0 flips nothing and tests the empty set; round 49 makes 392 flips. An index drawn
        // twice is cleared again, so fewer bits may be set.
        for (int i = 0; i < round * 8; ++i)
            bits.flip(random() % 1600);
        const auto bytes = text_of(bits);
        ASSERT_EQ(bytes.substr(8), bits.to_string('0', '1'));
        std::bitset<1600> back;
        IArchive in{bytes};
        in.bits(back);
        EXPECT_EQ(back, bits);
    }
    std::bitset<1600> all;
    all.set();
    EXPECT_EQ(text_of(all).substr(8), std::string(1600, '1'));

    const std::uint64_t count = 1600;
    // With eight characters to a word, 0 and 7 are the ends of the first word, 8 starts the
    // second, 800 starts one in the middle and 1599 ends the last.
    for (const std::size_t at : {0u, 7u, 8u, 800u, 1599u})
    {
        // '/' and '2' are the direct neighbours of '0' and '1'. 0xB0 and 0xB1 are '0' and '1' with
        // the top bit set, which a test of the low bits alone would let through.
        for (const char bad : {'/', '2', '\xB0', '\xB1', '\0'})
        {
            std::string bytes(reinterpret_cast<const char*>(&count), 8);
            bytes += std::string(1600, '1');
            bytes[8 + at] = bad;
            std::bitset<1600> kept;
            IArchive in{bytes};
            EXPECT_THROW(in.bits(kept), ArchiveError) << "at " << at << ", byte " << int(static_cast<unsigned char>(bad));
            // The other 1599 characters are all '1', so any part stored before the bad one was
            // found would show up here.
            EXPECT_TRUE(kept.none());
        }
    }
}

TEST_F(Archive, DamagedDataIsRefusedWithoutChangingTheField)
{
    // Makes the 8-byte length prefix in the machine's own byte order, as the archive stores it.
    const auto count = [](std::uint64_t n) {
        return std::string(reinterpret_cast<const char*>(&n), 8);
    };
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // Each entry breaks one rule. The vector claims 10^12 elements, about 4 TB of int32, so the
    // count has to be checked against the remaining bytes before memory is reserved; a failed
    // allocation would not be an ArchiveError.
    const Case cases[] = {
        {"int cut short", std::string("\x01\x02", 2)},
        {"string longer than the data", count(10) + "abc"},
        {"vector count past the end", count(1'000'000'000'000ull)},
        {"bit set of other characters", count(1600) + std::string(1599, '0') + "2"},
        {"bit set too short", count(3) + "101"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        IArchive in{c.bytes};
        std::string s = "kept";
        std::vector<int> v{5};
        std::bitset<1600> bits;
        bits[3] = true;
        int i = 42;
        // The first entry, 2 bytes long, is the only one under 8 bytes and goes to int32. The
        // others are told apart by the first word of their label, so rewording a label can send it
        // to another reader.
        EXPECT_THROW(
            {
                if (c.bytes.size() < 8)
                    in.int32(i);
                else if (std::string{c.what}.starts_with("string"))
                    in.string(s);
                else if (std::string{c.what}.starts_with("vector"))
                    in.int32_vector(v);
                else
                    in.bits(bits);
            },
            ArchiveError);
        EXPECT_EQ(i, 42);
        EXPECT_EQ(s, "kept");
        EXPECT_EQ(bits.count(), 1u);
    }
}

TEST_F(Archive, ItemReferencesAreQueuedAndResolvedByTheirIds)
{
    auto item = put(g_inv.pc(), 54, 1);
    // A reference takes 16 bytes, the object's id, and an empty one is written as 16 zero bytes.
    OptionalItemRef ref = item;
    OptionalItemRef none;
    std::ostringstream out;
    OArchive ar{out};
    ar.ref(ref);
    ar.ref(none);
    const auto bytes = out.str();
    ASSERT_EQ(bytes.size(), 32u);
    EXPECT_EQ(bytes.substr(16), std::string(16, '\0'));

    OptionalItemRef a;
    // Starts out filled, so that the empty reference read into it has something to clear.
    OptionalItemRef b = item;
    IArchive in{bytes};
    in.ref(a);
    in.ref(b);
    EXPECT_FALSE(a); // untouched until resolution
    // Looks up the queued ids and fills in the references. Both a and b must still exist at this
    // point, and the item must still be alive to be found.
    eobject::resolve_pending_ids<Item>();
    EXPECT_EQ(a, item);
    EXPECT_FALSE(b);
}

TEST_F(Archive, AFileIsReadWholeAndAMissingOneIsNamed)
{
    // Each % becomes a random hex digit, so parallel runs do not share a folder.
    const auto dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("archive-%%%%%%%%");
    boost::filesystem::create_directories(dir);
    // Larger than any stream buffer, every byte value.
    std::string big(300000, '\0');
    // 7 is odd, so i * 7 modulo 256 passes through all 256 byte values before it repeats.
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read.
    std::ofstream{(dir / "big.s2").string(), std::ios::binary} << big;
    std::ofstream{(dir / "empty.s2").string(), std::ios::binary};
    EXPECT_EQ(read_file(dir / "big.s2"), big);
    EXPECT_EQ(read_file(dir / "empty.s2"), "");
    // Into a kept buffer: each file's bytes, a smaller one after a larger
    // one too (the buffer keeps its size, the view is the file's).
    std::string buffer;
    // The result refers to the buffer's contents, so each one is compared before the next call
    // reuses the buffer.
    EXPECT_EQ(read_file_into(dir / "big.s2", buffer), big);
    std::ofstream{(dir / "small.s2").string(), std::ios::binary} << "small";
    EXPECT_EQ(read_file_into(dir / "small.s2", buffer), "small");
    EXPECT_EQ(read_file_into(dir / "empty.s2", buffer), "");
    EXPECT_EQ(read_file_into(dir / "big.s2", buffer), big);
    EXPECT_THROW(read_file_into(dir / "missing.s2", buffer), std::runtime_error);
    try
    {
        read_file(dir / "missing.s2");
        ADD_FAILURE() << "a missing file was read";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string{e.what()}.find("missing.s2"), std::string::npos);
    }
    boost::filesystem::remove_all(dir);
}

// Runs lent to the archive are written in their places: many more than one
// write call takes, empty ones, one at the very start and one at the end.
TEST_F(Archive, LentRunsAreWrittenWhereTheyBelong)
{
    const auto dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("archive-%%%%%%%%");
    boost::filesystem::create_directories(dir);
    struct Record
    {
        int a, b;
    };
    std::vector<std::vector<Record>> runs;
    std::mt19937 random{11};
    // Every seventh run is empty. The others hold at least lent_run_bytes / 8 records of 8 bytes,
    // which is the size from which a run is lent instead of copied.
    for (int i = 0; i < 1200; ++i)
        runs.emplace_back(i % 7 == 0 ? 0 : OArchive::lent_run_bytes / 8 + random() % 300, Record{i, -i});
    // Run 0 came out empty above and is replaced, so the output can start with a lent run. First
    // and last run have exactly the smallest lent size.
    runs.front().assign(OArchive::lent_run_bytes / 8, Record{1, 2});
    runs.back().assign(OArchive::lent_run_bytes / 8, Record{3, 4});

    std::string copied;
    OArchive whole{copied};
    std::string text;
    std::vector<LentBytes> lent;
    // This archive leaves large runs in their vectors and only notes them in `lent`, so `runs`
    // must not change until write_bytes is done.
    OArchive lending{text, lent};
    for (std::size_t i = 0; i < runs.size(); ++i)
    {
        // Both archives get the same calls; the plain copy is the reference for the file. Run 0
        // has no number before it, so that nothing precedes it.
        for (auto* ar : {&whole, &lending})
        {
            if (i != 0)
                ar->int32(static_cast<int>(i));
            ar->int32_records(runs[i]);
        }
    }
    // Of 1200 runs 172 are empty by the rule above, and run 0 is then filled, which leaves 1029 to
    // lend.
    EXPECT_GT(lent.size(), 1000u);
    EXPECT_LT(text.size(), copied.size() / 10);
    write_bytes(dir / "lent.s2", text, lent);
    EXPECT_EQ(read_file(dir / "lent.s2"), copied);

    // Nothing is left behind where the file cannot be made.
    try
    {
        write_bytes(dir / "missing" / "lent.s2", text, lent);
        ADD_FAILURE() << "written into a missing folder";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ(std::string{e.what()}, "Could not open file at " + (dir / "missing" / "lent.s2").string());
    }
    boost::filesystem::remove_all(dir);
}
