#pragma once

// The binary archive of the save files.
//
// A save file is a plain run of fields with no header, tag or checksum: the
// reader knows the layout. Integers are little-endian; a string is a 64-bit
// byte count and its bytes; a vector a 64-bit element count and its
// elements; an object id its 16 bytes; an item reference the 16-byte id of
// the item it names (all zero for none); a set of N bits a string of N
// characters "0"/"1", the highest bit first.
//
// One function describes a record for both directions: it calls the
// archive's field methods on the record's members in file order, and the
// OArchive writes them while the IArchive reads them back into the same
// members. Example:
//
//     template <typename Archive>
//     void serialize(Archive& ar, Buff& buff)
//     {
//         ar.int32(buff.id);
//         ar.int32(buff.power);
//         ar.int32(buff.turns);
//     }
//
// Reading checks every field against the bytes that remain: a file that ends
// early, a count or length that runs past its end, or a malformed bit set
// throws ArchiveError. Item references read are queued (OptionalRef::load_id)
// and connected by eobject::resolve_pending_ids once the items are read.
//
// Whole files are written with write_file (built in memory, then moved over
// the old file only once written completely) and read with read_file, which
// names the file in every error.

#include <bit>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/filesystem.hpp"
#include "game/core/eobject.hpp"

namespace quarn::serialization::binary
{

/// A save file that does not hold what its layout says.
class ArchiveError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};



/// A run of bytes that a file takes from memory as it lies there: it
/// belongs at offset `at` of the text an OArchive built beside it.
struct LentBytes
{
    std::size_t at;
    std::string_view bytes;
};



class OArchive
{
public:
    static constexpr bool is_reading = false;

    /// Runs of records of at least this many bytes are lent, not copied,
    /// by an archive that lends (a character's skill records, 9,600 bytes).
    static constexpr std::size_t lent_run_bytes = 4096;

    explicit OArchive(std::ostream& out)
        : _out(&out)
    {
    }

    /// Appends to `out` (far fewer steps a field than a stream takes, which
    /// counts for the many small fields of a map's characters).
    explicit OArchive(std::string& out)
        : _buffer(&out)
    {
    }

    /// Appends to `out`, save that runs of records of lent_run_bytes or more
    /// are noted in `lent` with the place in `out` where they belong and
    /// not copied: the file is `out` and those runs written together
    /// (write_bytes with both), while the runs still lie where they were.
    OArchive(std::string& out, std::vector<LentBytes>& lent)
        : _buffer(&out)
        , _lent(&lent)
    {
    }

    void bytes(const void* data, std::size_t n)
    {
        if (_buffer)
            _buffer->append(static_cast<const char*>(data), n);
        else
            _out->write(static_cast<const char*>(data), static_cast<std::streamsize>(n));
    }

    template <typename T>
        requires std::is_integral_v<T> || std::is_enum_v<T>
    void raw(const T& value)
    {
        static_assert(std::endian::native == std::endian::little);
        bytes(&value, sizeof(T));
    }

    void int32(const int& v)
    {
        raw(static_cast<std::int32_t>(v));
    }

    template <typename E>
        requires std::is_enum_v<E>
    void enum32(const E& v)
    {
        raw(static_cast<std::int32_t>(v));
    }

    void uint64(const std::uint64_t& v)
    {
        raw(v);
    }

    void int64(const std::int64_t& v)
    {
        raw(v);
    }

    void byte(const std::uint8_t& v)
    {
        raw(v);
    }

    void boolean(const bool& v)
    {
        byte(static_cast<std::uint8_t>(v ? 1 : 0));
    }

    void string(const std::string& s)
    {
        uint64(s.size());
        bytes(s.data(), s.size());
    }

    void id(const eobject::Id& id)
    {
        bytes(id.data, 16);
    }

    template <typename T>
    void ref(const eobject::OptionalRef<T>& r)
    {
        id(r ? r->object_id : eobject::Id{});
    }

    /// The int32 fields in order, in one append.
    void int32_run(std::initializer_list<int*> fields)
    {
        static_assert(std::endian::native == std::endian::little);
        char run[4 * 64];
        std::size_t n = 0;
        for (const int* f : fields)
        {
            if (n == sizeof(run))
            {
                bytes(run, n);
                n = 0;
            }
            const auto v = static_cast<std::int32_t>(*f);
            std::memcpy(run + n, &v, 4);
            n += 4;
        }
        bytes(run, n);
    }

    /// The text of the set, highest bit first (as to_string('0', '1')),
    /// made from its words: a character's 1,600 flags are mostly clear.
    template <std::size_t N>
    void bits(const std::bitset<N>& set)
    {
        const auto put_ones = [&](char* text) {
            // The set bits only, found word by word.
            const std::bitset<N> low_word{~0ull};
            for (std::size_t at = 0; at < N; at += 64)
            {
                std::uint64_t word = ((set >> at) & low_word).to_ullong();
                while (word != 0)
                {
                    text[N - 1 - at - static_cast<std::size_t>(std::countr_zero(word))] = '1';
                    word &= word - 1;
                }
            }
        };
        if (_buffer)
        {
            uint64(N);
            const auto at = _buffer->size();
            _buffer->append(N, '0');
            put_ones(_buffer->data() + at);
            return;
        }
        std::string text(N, '0');
        put_ones(text.data());
        string(text);
    }

    /// The element count, then `element(ar, e)` for each element.
    template <typename T, typename F>
    void vector(const std::vector<T>& v, std::size_t, F&& element)
    {
        uint64(v.size());
        for (auto& e : v)
        {
            element(*this, const_cast<T&>(e));
        }
    }

    /// The count, then the elements as they lie in memory (the same bytes
    /// as each written by int32).
    void int32_vector(const std::vector<int>& v)
    {
        static_assert(sizeof(int) == 4 && std::endian::native == std::endian::little);
        uint64(v.size());
        bytes(v.data(), v.size() * 4);
    }

    /// The element count, then the elements as they lie in memory: for
    /// records that are nothing but int32 fields in their stored order
    /// (little-endian, as `raw` writes them), the same bytes as `vector`
    /// writing each field.
    template <typename T>
        requires std::is_trivially_copyable_v<T> && std::is_standard_layout_v<T>
    void int32_records(const std::vector<T>& v)
    {
        static_assert(sizeof(T) % 4 == 0 && alignof(T) == 4);
        static_assert(std::endian::native == std::endian::little);
        uint64(v.size());
        const auto n = v.size() * sizeof(T);
        if (_lent && n >= lent_run_bytes)
        {
            _lent->push_back({_buffer->size(), {reinterpret_cast<const char*>(v.data()), n}});
            return;
        }
        bytes(v.data(), n);
    }

private:
    std::ostream* _out = nullptr;
    std::string* _buffer = nullptr;
    std::vector<LentBytes>* _lent = nullptr;
};



class IArchive
{
public:
    static constexpr bool is_reading = true;

    /// Reads from `data`, which must outlive the archive.
    explicit IArchive(std::string_view data)
        : _data(data)
    {
    }

    std::size_t remaining() const noexcept
    {
        return _data.size() - _pos;
    }

    bool at_end() const noexcept
    {
        return _pos == _data.size();
    }

    std::size_t position() const noexcept
    {
        return _pos;
    }

    void bytes(void* data, std::size_t n)
    {
        if (n > remaining())
            fail_at_end();
        // An empty run may come with no buffer at all.
        if (n == 0)
            return;
        std::memcpy(data, _data.data() + _pos, n);
        _pos += n;
    }

    template <typename T>
        requires std::is_integral_v<T> || std::is_enum_v<T>
    void raw(T& value)
    {
        bytes(&value, sizeof(T));
    }

    void int32(int& v)
    {
        std::int32_t x;
        raw(x);
        v = x;
    }

    template <typename E>
        requires std::is_enum_v<E>
    void enum32(E& v)
    {
        std::int32_t x;
        raw(x);
        v = static_cast<E>(x);
    }

    void uint64(std::uint64_t& v)
    {
        raw(v);
    }

    void int64(std::int64_t& v)
    {
        raw(v);
    }

    void byte(std::uint8_t& v)
    {
        raw(v);
    }

    void boolean(bool& v)
    {
        std::uint8_t b;
        byte(b);
        v = b != 0;
    }

    void string(std::string& s)
    {
        const auto n = count(1);
        s.resize(n);
        bytes(s.data(), n);
    }

    void id(eobject::Id& id)
    {
        bytes(id.data, 16);
    }

    /// Queues the reference for resolution; the handle itself is unchanged
    /// until then.
    template <typename T>
    void ref(eobject::OptionalRef<T>& r)
    {
        eobject::Id saved;
        id(saved);
        r.load_id(saved);
    }

    /// The int32 fields in order: read at once when the data holds them
    /// all, else field by field, to fail where the first one does not fit.
    void int32_run(std::initializer_list<int*> fields)
    {
        static_assert(std::endian::native == std::endian::little);
        if (remaining() < 4 * fields.size())
        {
            for (int* f : fields)
                int32(*f);
            return;
        }
        const char* p = _data.data() + _pos;
        for (int* f : fields)
        {
            std::int32_t v;
            std::memcpy(&v, p, 4);
            *f = v;
            p += 4;
        }
        _pos += 4 * fields.size();
    }

    /// A string of N characters '0' and '1', the first the highest bit,
    /// read where it lies (a character has 1,600 of them in every map file),
    /// eight characters at a time.
    template <std::size_t N>
    void bits(std::bitset<N>& set)
    {
        static_assert(std::endian::native == std::endian::little);
        const auto n = count(1);
        const char* text = _data.data() + _pos;
        _pos += n;
        bool well_formed = n == N;
        std::bitset<N> read;
        std::size_t i = 0;
        for (; well_formed && i + 8 <= N; i += 8)
        {
            std::uint64_t word;
            std::memcpy(&word, text + i, 8);
            // Each of the eight bytes '0' (0x30) or '1' (0x31).
            if ((word & 0xFEFEFEFEFEFEFEFEull) != 0x3030303030303030ull)
            {
                well_formed = false;
                break;
            }
            for (std::uint64_t ones = word & 0x0101010101010101ull; ones != 0; ones &= ones - 1)
                read.set(N - 1 - (i + static_cast<std::size_t>(std::countr_zero(ones)) / 8));
        }
        for (; well_formed && i < N; ++i)
        {
            if (text[i] == '1')
                read.set(N - 1 - i);
            else if (text[i] != '0')
                well_formed = false;
        }
        if (!well_formed)
        {
            throw ArchiveError{
                "malformed bit set at byte " + std::to_string(_pos)};
        }
        set = read;
    }

    /// Replaces the vector: reads the count (each element at least
    /// `min_element_size` bytes), sizes the vector to it with fresh
    /// elements (dropped elements release what they held) and reads each
    /// element in place.
    template <typename T, typename F>
    void vector(std::vector<T>& v, std::size_t min_element_size, F&& element)
    {
        const auto n = count(min_element_size);
        v.resize(n);
        for (auto& e : v)
        {
            e = T{};
        }
        for (auto& e : v)
        {
            element(*this, e);
        }
    }

    /// The count, then the elements in one copy (the count is checked
    /// against what is left, so that either all are there or none is read).
    void int32_vector(std::vector<int>& v)
    {
        static_assert(sizeof(int) == 4 && std::endian::native == std::endian::little);
        const auto n = count(4);
        v.resize(n);
        bytes(v.data(), n * 4);
    }

    /// Reads what OArchive::int32_records wrote: the same as `vector`
    /// reading each int32 field of each record in order, in one copy.
    template <typename T>
        requires std::is_trivially_copyable_v<T> && std::is_standard_layout_v<T>
    void int32_records(std::vector<T>& v)
    {
        static_assert(sizeof(T) % 4 == 0 && alignof(T) == 4);
        static_assert(std::endian::native == std::endian::little);
        const auto n = count(sizeof(T));
        v.resize(n);
        bytes(v.data(), n * sizeof(T));
    }

protected:
    // A count of items of at least `unit` bytes each, checked against what
    // is left.
    std::size_t count(std::size_t unit)
    {
        std::uint64_t n;
        uint64(n);
        if (unit > 0 && n > remaining() / unit)
            fail_count(n);
        return static_cast<std::size_t>(n);
    }

    // The refusals, kept out of line: the field reads are small enough to
    // be inlined where a record is read (a character's record reads some
    // hundred fields one at a time, a map file some 200 records).
    [[noreturn, gnu::cold, gnu::noinline]] void fail_at_end() const
    {
        throw ArchiveError{
            "unexpected end of data at byte " + std::to_string(_pos)};
    }

    [[noreturn, gnu::cold, gnu::noinline]] void fail_count(std::uint64_t n) const
    {
        throw ArchiveError{
            "count " + std::to_string(n) + " runs past the end at byte " +
            std::to_string(_pos)};
    }

    // Passes over `n` bytes that the caller has checked are there.
    void skip_checked(std::size_t n) noexcept
    {
        _pos += n;
    }

    const char* here() const noexcept
    {
        return _data.data() + _pos;
    }

private:
    std::string_view _data;
    std::size_t _pos = 0;
};



/// Reads a file as IArchive does, failing where and as it fails, for a first
/// pass that checks a whole file before anything of it goes into the game.
/// It keeps less of what it reads: the elements of int32 vectors and of
/// int32 records are passed over (their vectors get the count read, with
/// elements left as they were or default), a bit set is only checked for
/// its form, and references are read but not queued. A check after it may
/// look at every other field and at every vector's size.
class CheckingIArchive : public IArchive
{
public:
    using IArchive::IArchive;

    template <typename T>
    void ref(eobject::OptionalRef<T>&)
    {
        eobject::Id saved;
        id(saved);
    }

    template <std::size_t N>
    void bits(std::bitset<N>&)
    {
        static_assert(std::endian::native == std::endian::little);
        const auto n = count(1);
        const char* text = here();
        skip_checked(n);
        bool well_formed = n == N;
        std::size_t i = 0;
        for (; well_formed && i + 8 <= N; i += 8)
        {
            std::uint64_t word;
            std::memcpy(&word, text + i, 8);
            well_formed = (word & 0xFEFEFEFEFEFEFEFEull) == 0x3030303030303030ull;
        }
        for (; well_formed && i < N; ++i)
            well_formed = text[i] == '0' || text[i] == '1';
        if (!well_formed)
        {
            throw ArchiveError{
                "malformed bit set at byte " + std::to_string(position())};
        }
    }

    /// The count, then each element read in place (elements are not reset
    /// first: `element` reads every field the check looks at).
    template <typename T, typename F>
    void vector(std::vector<T>& v, std::size_t min_element_size, F&& element)
    {
        v.resize(count(min_element_size));
        for (auto& e : v)
        {
            element(*this, e);
        }
    }

    void int32_vector(std::vector<int>& v)
    {
        const auto n = count(4);
        v.resize(n);
        skip_checked(n * 4);
    }

    template <typename T>
        requires std::is_trivially_copyable_v<T> && std::is_standard_layout_v<T>
    void int32_records(std::vector<T>& v)
    {
        static_assert(sizeof(T) % 4 == 0 && alignof(T) == 4);
        const auto n = count(sizeof(T));
        v.resize(n);
        skip_checked(n * sizeof(T));
    }
};



/// The whole file. Throws std::runtime_error "Could not open file at " +
/// path when it cannot be opened, and a message naming the file when it
/// cannot be read.
std::string read_file(const lib::filesystem::path& path);

/// The same into `buffer`, which is only grown: a buffer kept for files of
/// a size read again and again (a map's characters, at every map entry)
/// needs neither fresh memory nor clearing. The bytes read are its first
/// ones, as the view returned shows.
std::string_view read_file_into(const lib::filesystem::path& path, std::string& buffer);

/// Reads the file and hands an archive over its bytes to `reader`. Every
/// failure throws std::runtime_error naming the file. With `whole` the
/// reader must use up the file exactly.
void read_file(
    const lib::filesystem::path& path,
    const std::function<void(IArchive&)>& reader,
    bool whole = true);

/// The same over the file's bytes; `path` names the file in messages.
void read_bytes(
    const std::string& data,
    const lib::filesystem::path& path,
    const std::function<void(IArchive&)>& reader,
    bool whole = true);

/// Builds the file in memory with `writer`, then replaces the file at
/// `path` as a whole (temporary file in the same folder, checked, renamed).
/// Throws std::runtime_error "Could not open file at " + path when the file
/// cannot be created, and a message naming it when writing fails; the old
/// file is then left as it was.
void write_file(
    const lib::filesystem::path& path,
    const std::function<void(OArchive&)>& writer);

/// write_file with ready bytes and the error text for a file that cannot be
/// created.
void write_bytes(
    const lib::filesystem::path& path,
    std::string_view content,
    const std::string& open_error = "Could not open file at ");

/// write_bytes with the text that an OArchive built and the runs it lent,
/// each put in its place: the same file as the text with the runs copied
/// in.
void write_bytes(
    const lib::filesystem::path& path,
    std::string_view text,
    std::span<const LentBytes> lent);

/// Called before every step that changes a save on disk (each file
/// replaced, copied or removed, each folder renamed). A hook for tests
/// only, empty in the game: a save cut short between two of its steps (a
/// crash, a full disk) must leave a save that still loads, and only a test
/// that throws from here can stop the save at each of those points.
std::function<void()>& file_step_hook();

/// Runs the hook.
void file_step();

} // namespace quarn::serialization::binary
