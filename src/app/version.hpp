#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace quarn
{

// Identifies a build: version number, save format number and build texts.
struct Version
{
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t patch = 0;
    // Number of the save format; raised whenever saves need a migration step.
    std::int32_t serial_id = 0;
    // Short hash of the source revision.
    std::string revision;
    // Build date and time in UTC, e.g. 2001-02-03T04:05:06Z.
    std::string timestamp;
    // Build system name and release, e.g. Linux-5.4.0.
    std::string platform;

    // "0.7.5"
    std::string short_string() const;
    // "Quarn vantor version 0.7.5 (<revision>), compiled on <platform> at
    // <timestamp>"
    std::string long_string() const;
    // "Quarn_vantor/0.7.5+<revision> (<platform>)"
    std::string user_agent() const;

    // The stored form of version.s0: the four integers as 32-bit
    // little-endian values, then each string as a 64-bit little-endian byte
    // count and its bytes.
    void write_to(std::ostream& out) const;
    // Reads the stored form. Throws std::runtime_error when the input ends
    // early or a length runs past the end.
    void read_from(std::istream& in);

    bool operator==(const Version&) const = default;
};

// The running program.
extern const Version latest_version;

} // namespace quarn
