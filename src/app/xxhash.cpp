/*
 * Computes xxHash32 over a byte range and converts 32-bit and 64-bit hashes to and from byte
 * arrays. Input of 16 bytes or more first runs through four accumulators in stripes; the rest is
 * folded in as words and then single bytes, and a final mix spreads the bits. The arithmetic is
 * unsigned, so overflow wraps as the algorithm needs. Constants, rotations and order belong to the
 * algorithm, and altering one gives a different hash.
 */
#include "app/xxhash.hpp"

namespace xxhash
{

namespace
{

constexpr std::uint32_t prime1 = 0x9E3779B1U;
constexpr std::uint32_t prime2 = 0x85EBCA77U;
constexpr std::uint32_t prime3 = 0xC2B2AE3DU;
constexpr std::uint32_t prime4 = 0x27D4EB2FU;
constexpr std::uint32_t prime5 = 0x165667B1U;

// r must lie between 1 and 31, because shifting a 32-bit value by 32 is undefined.
constexpr std::uint32_t rotl(std::uint32_t x, int r)
{
    return (x << r) | (x >> (32 - r));
}

// Lanes are read as little-endian words whatever the processor, byte by
// byte so that unaligned input is fine.
std::uint32_t read32(const unsigned char* p)
{
    // Each byte is widened before its shift; as a plain int, p[3] << 24 could reach the sign bit.
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) |
        (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

std::uint32_t mix_lane(std::uint32_t acc, std::uint32_t lane)
{
    acc += lane * prime2;
    acc = rotl(acc, 13);
    return acc * prime1;
}

} // namespace



std::uint32_t
xxhash32_bytes(const void* data, std::size_t size, std::uint32_t seed)
{
    const auto* p = static_cast<const unsigned char*>(data);
    const auto* const end = p + size;
    std::uint32_t h;

    if (size >= 16)
    {
        std::uint32_t v1 = seed + prime1 + prime2;
        std::uint32_t v2 = seed + prime2;
        std::uint32_t v3 = seed;
        std::uint32_t v4 = seed - prime1;
        // Formed only when 16 bytes exist, so it never points before data. With 40 bytes it is
        // offset 24: the loop runs at 0 and 16, and 8 bytes remain.
        const auto* const last_stripe = end - 16;
        do
        {
            v1 = mix_lane(v1, read32(p));
            v2 = mix_lane(v2, read32(p + 4));
            v3 = mix_lane(v3, read32(p + 8));
            v4 = mix_lane(v4, read32(p + 12));
            p += 16;
        } while (p <= last_stripe);
        h = rotl(v1, 1) + rotl(v2, 7) + rotl(v3, 12) + rotl(v4, 18);
    }
    else
    {
        h = seed + prime5;
    }

    // The length enters modulo 2^32.
    h += static_cast<std::uint32_t>(size);

    // At most 15 bytes are left here; 7 of them make one word and three single bytes.
    while (end - p >= 4)
    {
        h += read32(p) * prime3;
        h = rotl(h, 17) * prime4;
        p += 4;
    }
    while (p < end)
    {
        h += std::uint32_t{*p} * prime5;
        h = rotl(h, 11) * prime1;
        ++p;
    }

    // Multiplication carries influence only towards higher bits; the shifts bring it back down to
    // the low ones.
    h ^= h >> 15;
    h *= prime2;
    h ^= h >> 13;
    h *= prime3;
    h ^= h >> 16;
    return h;
}



XXH32_canonical_t hash2canonical(std::uint32_t hash)
{
    XXH32_canonical_t canonical;
    for (int i = 0; i < 4; ++i)
    {
        // 0x11223344 is shifted by 24, 16, 8 and 0, giving 11 22 33 44 on any processor.
        canonical.digest[i] =
            static_cast<unsigned char>(hash >> (8 * (3 - i)));
    }
    return canonical;
}



std::uint32_t canonical2hash(const XXH32_canonical_t& canonical)
{
    std::uint32_t hash = 0;
    for (auto byte : canonical.digest)
    {
        // Earlier bytes move up as later ones arrive, which undoes hash2canonical.
        hash = (hash << 8) | byte;
    }
    return hash;
}



XXH64_canonical_t hash2canonical(unsigned long long hash)
{
    XXH64_canonical_t canonical;
    for (int i = 0; i < 8; ++i)
    {
        canonical.digest[i] =
            static_cast<unsigned char>(hash >> (8 * (7 - i)));
    }
    return canonical;
}



unsigned long long canonical2hash(const XXH64_canonical_t& canonical)
{
    unsigned long long hash = 0;
    for (auto byte : canonical.digest)
    {
        hash = (hash << 8) | byte;
    }
    return hash;
}

} // namespace xxhash
