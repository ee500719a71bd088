/*
 * Checks the byte format of the mod store record by driving its writer and reader through string
 * streams in memory. One helper turns entries into bytes and the other turns a failed read into
 * its message, so the tests can compare whole strings. They pin the exact layout, send entries out
 * and back, cut or alter good bytes to provoke read errors, and write to a stream that has already
 * failed.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "lua_env/mod_store_record.hpp"

using namespace quarn;
using namespace quarn::lua;

namespace
{

std::string write(const std::vector<ModStoreRecordEntry>& entries)
{
    std::ostringstream out;
    write_mod_store_record(out, entries);
    return out.str();
}

std::string read_error(const std::string& bytes)
{
    std::istringstream in{bytes};
    try
    {
        read_mod_store_record(in);
        // A read that succeeds returns this marker, so a missing error shows up as a mismatch in
        // the caller's comparison.
        return "<read>";
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
}

} // namespace

TEST(ModStoreRecord, LayoutIsLittleEndianAndLengthPrefixed)
{
    const auto bytes = write({{"core", semver::Version{0, 2, 6}, "{}"}});
    ASSERT_EQ(bytes.size(), 38u);
    // The length is given because the bytes hold zeros, at which a plain C string would end. It
    // adds up as 4 for the count, 8 + 4 for the id, 3 * 4 for the version and 8 + 2 for the data:
    // 38.
    const std::string expected{
        "\x01\x00\x00\x00"                 // count
        "\x04\x00\x00\x00\x00\x00\x00\x00" // id length
        "core"
        "\x00\x00\x00\x00"
        "\x02\x00\x00\x00"
        "\x06\x00\x00\x00"
        "\x02\x00\x00\x00\x00\x00\x00\x00" // data length
        "{}",
        38};
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(write({}), std::string("\0\0\0\0", 4));
}

TEST(ModStoreRecord, RoundTripsAnyBytes)
{
    const std::string data{"a\0b\xff", 4};
    const std::vector<ModStoreRecordEntry> entries{
        {"core", semver::Version{0, 2, 6}, ""},
        {std::string(300, 'x'), semver::Version{1, 0, 1}, data},
        {"big", semver::Version{9, 9, 9}, std::string(200000, 'z')},
    };
    std::istringstream in{write(entries)};
    const auto back = read_mod_store_record(in);
    ASSERT_EQ(back.size(), 3u);
    for (size_t i = 0; i < back.size(); ++i)
    {
        EXPECT_EQ(back[i].id, entries[i].id);
        EXPECT_EQ(back[i].version, entries[i].version);
        EXPECT_EQ(back[i].data, entries[i].data);
    }
    // Nothing after the record is consumed.
    std::istringstream more{write({}) + "tail"};
    read_mod_store_record(more);
    std::string rest;
    more >> rest;
    EXPECT_EQ(rest, "tail");
}

TEST(ModStoreRecord, DamagedRecordsFailClearly)
{
    const auto good = write({{"core", semver::Version{0, 2, 6}, "{}"}});
    EXPECT_EQ(
        read_error(""),
        "mod store data is damaged: the record ends while reading the number of mods");
    EXPECT_EQ(
        read_error(good.substr(0, 10)),
        "mod store data is damaged: the record ends while reading the id length of entry 1");
    // Bytes 16 to 27 hold the three version numbers, so a cut at 20 leaves just the first of them.
    EXPECT_EQ(
        read_error(good.substr(0, 20)),
        "mod store data is damaged: the record ends while reading the version of mod 'core'");
    EXPECT_EQ(
        read_error(good.substr(0, 37)),
        "mod store data is damaged: the record ends while reading the store of mod 'core'");

    // A length far beyond the bytes present fails without trusting it.
    std::string huge = good;
    // Bytes 28 to 35 are the data length. A low byte of 0xff and a high byte of 0x7f make it
    // 0x7f000000000000ff, still positive as a signed 64-bit number.
    huge[28] = '\xff';
    huge[35] = '\x7f';
    EXPECT_EQ(
        read_error(huge),
        "mod store data is damaged: the record ends while reading the store of mod 'core'");

    // More entries announced than present.
    std::string more = good;
    more[0] = '\x02';
    EXPECT_EQ(
        read_error(more),
        "mod store data is damaged: the record ends while reading the id length of entry 2");
}

TEST(ModStoreRecord, FailedWriteIsReported)
{
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    EXPECT_THROW(
        write_mod_store_record(out, {{"core", semver::Version{}, "{}"}}),
        std::runtime_error);
}
