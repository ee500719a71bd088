/*
 * Writes the new content to a sibling file and then renames that over the target, so whoever opens
 * the target finds the old content or the new, not a half-written mix. The single-text form passes
 * its text on as a list of one piece. After a failed write, close or rename the temporary file is
 * discarded before the error is thrown.
 */
#include "lua_env/replace_file.hpp"

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <boost/filesystem/operations.hpp>

namespace quarn
{
namespace lua
{

namespace
{

// Writes the pieces in order to `fd`, as many at a time as one call takes;
// false when a write fails.
bool write_pieces(int fd, std::span<const std::string_view> pieces)
{
    // Linux takes at most 1024 parts in one writev call, so this stays within the limit.
    constexpr std::size_t pieces_a_call = 512;
    std::vector<iovec> parts;
    parts.reserve(std::min(pieces.size(), pieces_a_call));
    std::size_t next = 0;
    while (next < pieces.size() || !parts.empty())
    {
        while (parts.size() < pieces_a_call && next < pieces.size())
        {
            const auto piece = pieces[next++];
            // An empty piece is left out, so each part holds at least one byte and a result of 0
            // from the call means no progress.
            if (!piece.empty())
                parts.push_back({const_cast<char*>(piece.data()), piece.size()});
        }
        if (parts.empty())
            break;
        const auto n = ::writev(fd, parts.data(), static_cast<int>(parts.size()));
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return false;
        // Drop what was written; a piece written in part keeps its rest.
        auto left = static_cast<std::size_t>(n);
        // With parts of 10 and 20 bytes and 15 written, the first is dropped, and the second goes
        // on at offset 5 with 15 bytes left.
        std::size_t done = 0;
        while (done < parts.size() && left >= parts[done].iov_len)
            left -= parts[done++].iov_len;
        parts.erase(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(done));
        if (left > 0)
        {
            parts.front().iov_base = static_cast<char*>(parts.front().iov_base) + left;
            parts.front().iov_len -= left;
        }
    }
    return true;
}

} // namespace

void replace_file(
    const lib::filesystem::path& target,
    std::string_view content,
    const std::string& open_error)
{
    replace_file(target, std::span<const std::string_view>{&content, 1}, open_error);
}

void replace_file(
    const lib::filesystem::path& target,
    std::span<const std::string_view> pieces,
    const std::string& open_error)
{
    const auto target_text = lib::filesystem::to_u8string(target);
    auto temporary = target;
    // Appended to the full name, so the file lies in the target's folder, as a rename cannot cross
    // file systems; the process id keeps two processes apart.
    temporary += lib::filesystem::from_u8string(
        ".tmp" + std::to_string(::getpid()));

    const auto discard = [&] {
        boost::system::error_code ignored;
        boost::filesystem::remove(temporary, ignored);
    };

    // Created as a stream creates it (read and write for all, less the
    // umask).
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        throw std::runtime_error{open_error + target_text};
    const bool written = write_pieces(fd, pieces);
    // Closed whether or not the writing worked, and the result counts because a file system may
    // report a write error only here.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed)
    {
        discard();
        throw std::runtime_error{"failed to write file: " + target_text};
    }

    boost::system::error_code ec;
    boost::filesystem::rename(temporary, target, ec);
    if (ec)
    {
        discard();
        throw std::runtime_error{
            "failed to replace file: " + target_text + " (" + ec.message() +
            ")"};
    }
}

} // namespace lua
} // namespace quarn
