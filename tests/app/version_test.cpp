/*
 * Checks the texts built from a Version and its binary form in a stream. The sample record has
 * distinct values in its fields, and the stream tests pass it through stored() to get the bytes
 * that read_from is then given, whole or cut short.
 */
#include <sstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "app/version.hpp"

using quarn::Version;

namespace
{

Version sample()
{
    return Version{0, 7, 5, 21, "0123abcd", "2001-02-03T04:05:06Z", "Linux-5.10.20"};
}

std::string stored(const Version& v)
{
    std::ostringstream out;
    v.write_to(out);
    return out.str();
}

} // namespace

TEST(Version, TextsOfTheRunningProgram)
{
    EXPECT_EQ(quarn::latest_version.short_string(), "0.7.5");
    EXPECT_EQ(quarn::latest_version.serial_id, 21);
    // rfind with position 0 can match only at the start, so this is a prefix test; the rest varies
    // with the build.
    EXPECT_EQ(
        quarn::latest_version.long_string().rfind("Quarn vantor version 0.7.5 (", 0), 0u);
    EXPECT_EQ(quarn::latest_version.timestamp.size(), 20u);
    EXPECT_EQ(quarn::latest_version.timestamp.back(), 'Z');
}

TEST(Version, TextForms)
{
    const auto v = sample();
    EXPECT_EQ(v.short_string(), "0.7.5");
    EXPECT_EQ((Version{1, 10, 0, 0, "", "", ""}.short_string()), "1.10.0");
    EXPECT_EQ(
        v.long_string(),
        "Quarn vantor version 0.7.5 (0123abcd), compiled on Linux-5.10.20 at "
        "2001-02-03T04:05:06Z");
    EXPECT_EQ(v.user_agent(), "Quarn_vantor/0.7.5+0123abcd (Linux-5.10.20)");
}

// Four 4-byte integers take 16 bytes, then each text follows its own 8-byte length: 16 + (8 + 8) +
// (8 + 20) + (8 + 13) = 81.
TEST(Version, StoredFormIsLittleEndianWithLengthPrefixedTexts)
{
    const auto bytes = stored(sample());
    ASSERT_EQ(bytes.size(), 81u);
    // The explicit size is needed because the literal holds zero bytes, at which the string would
    // otherwise end. The serial id 21 is stored as 0x15.
    EXPECT_EQ(bytes.substr(0, 16), std::string("\0\0\0\0\7\0\0\0\5\0\0\0\x15\0\0\0", 16));
    EXPECT_EQ(bytes.substr(16, 8), std::string("\x08\0\0\0\0\0\0\0", 8));
    EXPECT_EQ(bytes.substr(24, 8), "0123abcd");
    EXPECT_EQ(bytes.substr(32, 8), std::string("\x14\0\0\0\0\0\0\0", 8));
    EXPECT_EQ(bytes.substr(40, 20), "2001-02-03T04:05:06Z");
    EXPECT_EQ(bytes.substr(60, 8), std::string("\x0d\0\0\0\0\0\0\0", 8));
    EXPECT_EQ(bytes.substr(68), "Linux-5.10.20");
}

TEST(Version, RoundTripKeepsEveryField)
{
    // Covers both ends of the int range, a text too long for a 16-bit length and one with a zero
    // byte inside. The smallest int is written as a subtraction because 2147483648 does not fit an
    // int.
    const Version cases[] = {
        sample(),
        Version{-1, 2147483647, -2147483647 - 1, 0, "", "", ""},
        Version{3, 0, 1, 99, std::string(70000, 'r'), "t", std::string("a\0b", 3)},
    };
    for (const auto& v : cases)
    {
        std::istringstream in{stored(v)};
        Version read{};
        read.read_from(in);
        EXPECT_EQ(read, v);
    }
}

// The cuts fall inside the integers (0, 3, 15), the first length (20), the first text (30) and one
// byte before the end (80).
TEST(Version, ShortOrOversizedInputFailsAndLeavesTheRecord)
{
    const auto bytes = stored(sample());
    // Every cut short of the whole record.
    for (std::size_t size : {0u, 3u, 15u, 20u, 30u, 80u})
    {
        std::istringstream in{bytes.substr(0, size)};
        auto v = sample();
        // Differs from the 21 in the stream, so a read that stored the integers before failing on
        // a later field would show.
        v.serial_id = 7;
        EXPECT_THROW(v.read_from(in), std::runtime_error) << size;
        EXPECT_EQ(v.serial_id, 7) << size;
    }
    // A length field far beyond the input.
    auto huge = bytes.substr(0, 16) + std::string("\xff\xff\xff\xff\xff\xff\xff\x7f", 8) + "abc";
    // The length reads as 2^63 - 1 with three bytes behind it, and must give the same
    // runtime_error as a short record.
    std::istringstream in{huge};
    Version v{};
    EXPECT_THROW(v.read_from(in), std::runtime_error);
}
