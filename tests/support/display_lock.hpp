#pragma once

// The shared virtual X server of the tests gives the keyboard focus to every
// window that opens on it, so a window of one test process takes the keys
// another test sends to its own program. Every test process that opens a
// real window first takes a lock named after the display and keeps it until
// the process ends; other test processes wait for it.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace quarn::testing
{

inline void hold_display_for_this_process(const std::string& display)
{
    static const int fd = [&] {
        std::string name = "/tmp/quarn-xvfb-lock";
        for (const char ch : display)
            name += ch == ':' || ch == '/' ? '_' : ch;
        const int opened = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (opened >= 0)
        {
            while (::flock(opened, LOCK_EX) != 0 && errno == EINTR)
            {
            }
        }
        return opened;
    }();
    (void)fd;
}

} // namespace quarn::testing
