#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace xxhash
{

// A 32-bit hash as four bytes, most significant first.
struct XXH32_canonical_t
{
    unsigned char digest[4];
};

// A 64-bit hash as eight bytes, most significant first.
struct XXH64_canonical_t
{
    unsigned char digest[8];
};

// xxHash32 of `size` bytes at `data`.
std::uint32_t xxhash32_bytes(
    const void* data,
    std::size_t size,
    std::uint32_t seed);

// xxHash32 of the bytes of `s` as stored (UTF-8 for the program's text).
template <typename Char>
std::uint32_t xxhash32(const std::basic_string<Char>& s, std::uint32_t seed)
{
    return xxhash32_bytes(s.data(), s.size() * sizeof(Char), seed);
}

XXH32_canonical_t hash2canonical(std::uint32_t hash);
std::uint32_t canonical2hash(const XXH32_canonical_t& canonical);

XXH64_canonical_t hash2canonical(unsigned long long hash);
unsigned long long canonical2hash(const XXH64_canonical_t& canonical);

} // namespace xxhash
