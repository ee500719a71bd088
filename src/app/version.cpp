/*
 * Builds the version record of the running program, formats it as text and moves such records to
 * and from a binary stream. write_to and read_from mirror each other field by field through two
 * pairs of helpers, so a change of order or width on one side must be made on the other and makes
 * records already stored unreadable. Reading reports short input by an exception, while writing
 * leaves a failure to the stream's own state.
 */
#include "app/version.hpp"

#include <array>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <utility>

#ifndef QUARN_BUILD_REVISION
// The build may define each of these three as a string literal; the fallbacks let the code compile
// when it does not.
#define QUARN_BUILD_REVISION "unknown"
#endif
#ifndef QUARN_BUILD_TIMESTAMP
#define QUARN_BUILD_TIMESTAMP "1970-01-01T00:00:00Z"
#endif
#ifndef QUARN_BUILD_PLATFORM
#define QUARN_BUILD_PLATFORM "unknown"
#endif

namespace quarn
{

// The values are assigned by position in the order Version declares its members, so 21 is
// serial_id. Reordering the integers there would shift these numbers without a compile error.
const Version latest_version{
    0,
    7,
    5,
    21,
    QUARN_BUILD_REVISION,
    QUARN_BUILD_TIMESTAMP,
    QUARN_BUILD_PLATFORM,
};



std::string Version::short_string() const
{
    return std::to_string(major) + "." + std::to_string(minor) + "." +
        std::to_string(patch);
}

std::string Version::long_string() const
{
    return "Quarn vantor version " + short_string() + " (" + revision +
        "), compiled on " + platform + " at " + timestamp;
}

std::string Version::user_agent() const
{
    return "Quarn_vantor/" + short_string() + "+" + revision + " (" + platform +
        ")";
}



namespace
{

template <std::size_t N, typename T>
void write_le(std::ostream& out, T value)
{
    // N is spelled out at the call and checked against the type, so that changing a field's type
    // fails to compile instead of changing the stored layout.
    static_assert(sizeof(T) == N);
    std::array<char, N> bytes{};
    // A negative value is sign-extended to 64 bits, but only its low N bytes go out: -2 in four
    // bytes is FE FF FF FF.
    auto bits = static_cast<std::uint64_t>(value);
    for (auto& b : bytes)
    {
        b = static_cast<char>(bits & 0xFF);
        bits >>= 8;
    }
    out.write(bytes.data(), N);
}

template <std::size_t N>
std::uint64_t read_le(std::istream& in)
{
    std::array<unsigned char, N> bytes{};
    in.read(reinterpret_cast<char*>(bytes.data()), N);
    if (in.gcount() != static_cast<std::streamsize>(N))
    {
        throw std::runtime_error{"Version record ends early"};
    }
    std::uint64_t value = 0;
    // The last byte read is the most significant and goes in first: 15 00 00 00 (hexadecimal)
    // gives 21.
    for (std::size_t i = N; i-- > 0;)
    {
        value = (value << 8) | bytes[i];
    }
    return value;
}

void write_string(std::ostream& out, const std::string& s)
{
    write_le<8>(out, static_cast<std::uint64_t>(s.size()));
    out.write(s.data(), static_cast<std::streamsize>(s.size()));
}

std::string read_string(std::istream& in)
{
    const auto length = read_le<8>(in);
    // Read in bounded pieces, so that a length field larger than the input
    // fails at the end of the input instead of reserving its size up front.
    constexpr std::uint64_t chunk = 64 * 1024;
    std::string s;
    std::uint64_t remaining = length;
    while (remaining > 0)
    {
        // A length of 150000 is read as pieces of 65536, 65536 and 18928 bytes.
        const auto piece = remaining < chunk ? remaining : chunk;
        const auto old_size = s.size();
        s.resize(old_size + piece);
        in.read(s.data() + old_size, static_cast<std::streamsize>(piece));
        if (in.gcount() != static_cast<std::streamsize>(piece))
        {
            throw std::runtime_error{
                "Version record ends early: a text of " +
                std::to_string(length) + " bytes is cut short"};
        }
        remaining -= piece;
    }
    return s;
}

} // namespace



void Version::write_to(std::ostream& out) const
{
    write_le<4>(out, major);
    write_le<4>(out, minor);
    write_le<4>(out, patch);
    write_le<4>(out, serial_id);
    write_string(out, revision);
    write_string(out, timestamp);
    write_string(out, platform);
}

void Version::read_from(std::istream& in)
{
    const auto read_int = [&] {
        // The low 32 bits are reinterpreted as signed, so FE FF FF FF comes back as -2.
        return static_cast<std::int32_t>(
            static_cast<std::uint32_t>(read_le<4>(in)));
    };
    // Filled aside, so that a failed read leaves this record as it was.
    Version v;
    v.major = read_int();
    v.minor = read_int();
    v.patch = read_int();
    v.serial_id = read_int();
    v.revision = read_string(in);
    v.timestamp = read_string(in);
    v.platform = read_string(in);
    *this = std::move(v);
}

} // namespace quarn
