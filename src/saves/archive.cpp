#include "saves/archive.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "lua_env/replace_file.hpp"

namespace quarn::serialization::binary
{

namespace
{

// Reads the whole file at `path` into `data` from its start, which has
// `size` bytes of room already (a buffer kept from an earlier read needs
// no fresh room, nor clearing); `data` keeps its size, and the count of
// bytes read is returned.
std::size_t read_whole(const lib::filesystem::path& path, std::string& data)
{
    // One open, one look at the size and reads straight into the string
    // (a stream took a buffer, a locale and a look at the path of its own).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        throw std::runtime_error{"Could not open file at " + lib::filesystem::to_u8string(path)};
    }
    struct Closer
    {
        int fd;
        ~Closer()
        {
            ::close(fd);
        }
    } const closer{fd};
    const auto fail = [&] {
        return std::runtime_error{"Could not read file " + lib::filesystem::to_u8string(path)};
    };
    struct stat facts{};
    if (::fstat(fd, &facts) != 0)
    {
        throw fail();
    }
    // Read in one piece at the size the file has; whatever it gained since
    // is taken too.
    const auto size = facts.st_size > 0 ? static_cast<std::size_t>(facts.st_size) : 0;
    if (data.size() < size)
        data.resize(size);
    std::size_t done = 0;
    const auto read_some = [&](char* into, std::size_t room) {
        for (;;)
        {
            const auto n = ::read(fd, into, room);
            if (n >= 0)
                return static_cast<std::size_t>(n);
            if (errno != EINTR)
                throw fail();
        }
    };
    while (done < size)
    {
        const auto n = read_some(data.data() + done, size - done);
        if (n == 0)
            break;
        done += n;
    }
    if (done == size)
    {
        char more[4096];
        while (const auto n = read_some(more, sizeof more))
        {
            if (data.size() < done + n)
                data.resize(done + n);
            std::memcpy(data.data() + done, more, n);
            done += n;
        }
    }
    return done;
}

} // namespace

std::string read_file(const lib::filesystem::path& path)
{
    std::string data;
    data.resize(read_whole(path, data));
    return data;
}

std::string_view read_file_into(const lib::filesystem::path& path, std::string& buffer)
{
    const auto size = read_whole(path, buffer);
    return {buffer.data(), size};
}



void read_file(
    const lib::filesystem::path& path,
    const std::function<void(IArchive&)>& reader,
    bool whole)
{
    read_bytes(read_file(path), path, reader, whole);
}



void read_bytes(
    const std::string& data,
    const lib::filesystem::path& path,
    const std::function<void(IArchive&)>& reader,
    bool whole)
{
    IArchive ar{data};
    try
    {
        reader(ar);
    }
    catch (const ArchiveError& e)
    {
        throw std::runtime_error{
            "Damaged save file " + lib::filesystem::to_u8string(path) + ": " +
            e.what()};
    }
    if (whole && !ar.at_end())
    {
        throw std::runtime_error{
            "Damaged save file " + lib::filesystem::to_u8string(path) + ": " +
            std::to_string(ar.remaining()) + " bytes left over"};
    }
}



std::function<void()>& file_step_hook()
{
    static std::function<void()> hook;
    return hook;
}

void file_step()
{
    if (file_step_hook())
        file_step_hook()();
}



void write_bytes(
    const lib::filesystem::path& path,
    std::string_view content,
    const std::string& open_error)
{
    file_step();
    lua::replace_file(path, content, open_error);
}

void write_bytes(
    const lib::filesystem::path& path,
    std::string_view text,
    std::span<const LentBytes> lent)
{
    std::vector<std::string_view> pieces;
    pieces.reserve(2 * lent.size() + 1);
    std::size_t from = 0;
    for (const auto& run : lent)
    {
        pieces.push_back(text.substr(from, run.at - from));
        pieces.push_back(run.bytes);
        from = run.at;
    }
    pieces.push_back(text.substr(from));
    file_step();
    lua::replace_file(path, pieces, "Could not open file at ");
}



void write_file(
    const lib::filesystem::path& path,
    const std::function<void(OArchive&)>& writer)
{
    std::string out;
    OArchive ar{out};
    writer(ar);
    write_bytes(path, out);
}

} // namespace quarn::serialization::binary
