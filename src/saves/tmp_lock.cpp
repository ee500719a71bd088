/*
 * Takes an exclusive flock without waiting, so a held lock fails at once, and keeps the descriptor
 * open because closing it releases the lock.
 */
#include "saves/tmp_lock.hpp"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quarn
{

int acquire_folder_lock(const lib::filesystem::path& dir)
{
    const auto path = dir / working_folder_lock_name;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        throw std::runtime_error{
            "Could not open the lock file " +
            lib::filesystem::to_u8string(path) + ": " + std::strerror(errno)};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        // Saved first because close() may change errno, which picks the message below.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
        {
            throw std::runtime_error{
                "Another Quarn vantor is already running from this program "
                "folder (" + lib::filesystem::to_u8string(dir) +
                " is in use). Close it first."};
        }
        throw std::runtime_error{
            "Could not lock " + lib::filesystem::to_u8string(path) + ": " +
            std::strerror(error)};
    }
    return fd;
}



void lock_working_folder()
{
    static int fd = -1;
    // If locking throws, fd stays -1 and a later call tries again; after success the descriptor is
    // kept until the process ends.
    if (fd < 0)
    {
        fd = acquire_folder_lock(filesystem::dirs::tmp());
    }
}

} // namespace quarn
