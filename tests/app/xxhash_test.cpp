/*
 * Pins the 32-bit hash to fixed results for given inputs and seeds, and checks that 32-bit and
 * 64-bit hash values turn into big-endian bytes and back without loss.
 */
#include "app/xxhash.hpp"

#include <string>

#include <gtest/gtest.h>

TEST(Xxhash32, ReferenceValues)
{
    struct Case
    {
        std::string input;
        std::uint32_t seed;
        std::uint32_t expected;
    };
    // Shorter than 16 bytes, exactly 16 and longer (the four-lane stage),
    // with tails of every length and seeds that wrap around.
    const Case cases[] = {
        {"", 0, 0x02CC5D05U},
        {"", 1, 0x0B2CB792U},
        {"a", 0, 0x550D7456U},
        {"abc", 0, 0x32D153FFU},
        {"0123456789abcde", 0, 0x1DBDFA0FU},
        {"0123456789abcdef", 0, 0xC2C45B69U},
        {"0123456789abcdef", 0x9E3779B1U, 0x72E8FAF9U},
        {"0123456789abcdefg", 12345, 0x9BEEAE7BU},
        {"Nobody inspects the spammish repetition", 0, 0xE2293B2FU},
        {"Nobody inspects the spammish repetition", 20141025, 0xD6169C3BU},
        {"冒険者の名前", 0xFFFFFFFFU, 0xDE7DE647U},
    };
    for (const auto& c : cases)
    {
        // A mismatch doesn't stop the loop, so the message names the input and seed to tell the
        // cases apart.
        EXPECT_EQ(xxhash::xxhash32<char>(c.input, c.seed), c.expected)
            << '"' << c.input << "\" seed " << c.seed;
    }
}

TEST(Xxhash32, CanonicalFormIsBigEndian)
{
    // Four different bytes expose a wrong order: little-endian output would start with 0x04. The
    // round trip alone could not, since two conversions that both reverse the bytes would still
    // agree.
    const auto c32 = xxhash::hash2canonical(std::uint32_t{0x01020304});
    EXPECT_EQ(c32.digest[0], 0x01);
    EXPECT_EQ(c32.digest[1], 0x02);
    EXPECT_EQ(c32.digest[2], 0x03);
    EXPECT_EQ(c32.digest[3], 0x04);
    EXPECT_EQ(xxhash::canonical2hash(c32), 0x01020304U);

    const auto c64 = xxhash::hash2canonical(0x0102030405060708ULL);
    for (int i = 0; i < 8; ++i)
    {
        // The most significant byte comes first: digest[0] is 0x01 and digest[7] is 0x08.
        EXPECT_EQ(c64.digest[i], i + 1);
    }
    EXPECT_EQ(xxhash::canonical2hash(c64), 0x0102030405060708ULL);

    // A leading byte with its high bit set catches sign trouble: held as a signed 8-bit value,
    // 0xFF would compare as -1, not 255.
    const auto top = xxhash::hash2canonical(0xFF000000U);
    EXPECT_EQ(top.digest[0], 0xFF);
    EXPECT_EQ(xxhash::canonical2hash(top), 0xFF000000U);
}
