/*
 * Turns store entries into a byte record on a stream and rebuilds them from one. Both directions
 * rest on a pair of integer helpers that fix the byte order, and the length-prefixed texts are
 * built on those. The reader has to ask for the fields in exactly the order the writer puts them,
 * since the record holds no tags to find a field by. A read that comes up short throws with a
 * phrase for the missing part.
 */
#include "lua_env/mod_store_record.hpp"

#include <algorithm>
#include <cstdint>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <type_traits>

namespace quarn
{
namespace lua
{

namespace
{

// Bytes are read in pieces of this size, so a damaged length never makes
// the reader allocate more than the stream actually delivers.
constexpr std::size_t read_chunk = 64 * 1024;

// Shifts out the lowest byte first, so the layout does not depend on the host: 258 as a 32-bit
// value gives 02 01 00 00. The stream state is left for the caller to check.
template <typename T>
void put(std::ostream& out, T value)
{
    using U = std::make_unsigned_t<T>;
    auto bits = static_cast<U>(value);
    char bytes[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i)
    {
        bytes[i] = static_cast<char>(bits & 0xFF);
        bits = static_cast<U>(bits >> 8);
    }
    out.write(bytes, sizeof(T));
}

[[noreturn]] void truncated(const std::string& what)
{
    throw std::runtime_error{
        "mod store data is damaged: the record ends while reading " + what};
}

template <typename T>
T get(std::istream& in, const std::string& what)
{
    unsigned char bytes[sizeof(T)];
    in.read(reinterpret_cast<char*>(bytes), sizeof(T));
    if (!in || in.gcount() != static_cast<std::streamsize>(sizeof(T)))
        truncated(what);
    using U = std::make_unsigned_t<T>;
    // Starts at the last byte, the most significant one: 02 01 00 00 goes through 0, 0 and 1 and
    // ends at 1 * 256 + 2 = 258.
    U bits = 0;
    for (std::size_t i = sizeof(T); i > 0; --i)
        bits = static_cast<U>((bits << 8) | bytes[i - 1]);
    return static_cast<T>(bits);
}

std::string get_bytes(
    std::istream& in,
    std::uint64_t length,
    const std::string& what)
{
    std::string bytes;
    // A length of 150000 is read as 65536, 65536 and 18928 bytes; a length of 0 reads nothing and
    // gives an empty text.
    while (length > 0)
    {
        const auto piece = static_cast<std::size_t>(
            std::min<std::uint64_t>(length, read_chunk));
        const auto old_size = bytes.size();
        bytes.resize(old_size + piece);
        in.read(bytes.data() + old_size, static_cast<std::streamsize>(piece));
        if (!in || in.gcount() != static_cast<std::streamsize>(piece))
            truncated(what);
        length -= piece;
    }
    return bytes;
}

} // namespace



void write_mod_store_record(
    std::ostream& out,
    const std::vector<ModStoreRecordEntry>& entries)
{
    put<std::uint32_t>(out, static_cast<std::uint32_t>(entries.size()));
    for (const auto& entry : entries)
    {
        write_length_prefixed(out, entry.id);
        put<std::int32_t>(out, entry.version.major);
        put<std::int32_t>(out, entry.version.minor);
        put<std::int32_t>(out, entry.version.patch);
        write_length_prefixed(out, entry.data);
    }
    // Matters for an empty list, where only the count was put: with entries, each text write has
    // already checked the stream.
    if (!out)
    {
        throw std::runtime_error{"failed to write mod store data"};
    }
}



void write_length_prefixed(std::ostream& out, const std::string& text)
{
    put<std::uint64_t>(out, text.size());
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out)
        throw std::runtime_error{"failed to write mod store data"};
}



std::string read_length_prefixed(std::istream& in, const std::string& what)
{
    const auto length = get<std::uint64_t>(in, "the length of " + what);
    return get_bytes(in, length, what);
}



std::vector<ModStoreRecordEntry> read_mod_store_record(std::istream& in)
{
    const auto count = get<std::uint32_t>(in, "the number of mods");
    // Not reserved from the count, which is still unproven here; a count that is too large runs
    // into the end of the stream instead.
    std::vector<ModStoreRecordEntry> entries;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const auto n = std::to_string(i + 1);
        ModStoreRecordEntry entry;
        const auto id_length =
            get<std::uint64_t>(in, "the id length of entry " + n);
        entry.id = get_bytes(in, id_length, "the id of entry " + n);
        // Built once the id is known, so later errors can name the mod, while earlier ones have
        // only the entry's number, counted from 1.
        const std::string of = " of mod '" + entry.id + "'";
        entry.version.major = get<std::int32_t>(in, "the version" + of);
        entry.version.minor = get<std::int32_t>(in, "the version" + of);
        entry.version.patch = get<std::int32_t>(in, "the version" + of);
        const auto data_length =
            get<std::uint64_t>(in, "the store length" + of);
        entry.data = get_bytes(in, data_length, "the store" + of);
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace lua
} // namespace quarn
