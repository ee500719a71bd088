#include "app/backtrace.hpp"

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

extern char** environ;

// Everything below the handler's entry runs inside a signal handler: no
// allocation, no stdio, no locks. Buffers are static and prepared by
// setup_backtrace.

namespace
{

constexpr int handled_signals[] = {SIGINT, SIGILL, SIGFPE, SIGSEGV, SIGTERM, SIGABRT};
constexpr int handled_signal_count = sizeof(handled_signals) / sizeof(handled_signals[0]);
constexpr int max_frames = 128;
constexpr std::size_t command_buffer_size = 2482;
constexpr std::size_t line_buffer_size = 1035;
constexpr std::size_t path_buffer_size = 1025;

struct sigaction previous_actions[handled_signal_count];

// backtrace_symbols_fd writes here; the handler reads it back.
int symbols_fd = -1;
char symbols_buffer[64 * 1024];
const char* frame_texts[max_frames];

// How backtrace_symbols names the executable, and how far from its linked
// addresses it is loaded (zero for one linked at a fixed address).
char exe_module[path_buffer_size];
std::uintptr_t exe_base = 0;

// The symboliser, found on PATH by setup_backtrace; empty when missing.
char symboliser_path[path_buffer_size];
char exe_path[path_buffer_size];
// The frame addresses for the symboliser, one NUL-terminated text each.
char command_buffer[command_buffer_size];
char* symboliser_argv[6 + max_frames + 1];
char line_buffer[line_buffer_size];



void write_bytes(int fd, const char* data, std::size_t size)
{
    while (size > 0)
    {
        const auto written = ::write(fd, data, size);
        if (written < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void write_text(int fd, const char* text)
{
    write_bytes(fd, text, std::strlen(text));
}

void write_blanks(int fd, int count)
{
    static const char blanks[] = "                                ";
    while (count > 0)
    {
        const int piece = count < 32 ? count : 32;
        write_bytes(fd, blanks, static_cast<std::size_t>(piece));
        count -= piece;
    }
}

// Decimal text of value into buffer (at least 24 bytes); returns its length.
std::size_t format_decimal(long value, char* buffer)
{
    char digits[24];
    std::size_t n = 0;
    const bool negative = value < 0;
    unsigned long magnitude =
        negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do
    {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    std::size_t length = 0;
    if (negative)
    {
        buffer[length++] = '-';
    }
    while (n > 0)
    {
        buffer[length++] = digits[--n];
    }
    buffer[length] = '\0';
    return length;
}

// The "%p" form: "0x" and lowercase hexadecimal, "(nil)" for zero.
std::size_t format_pointer(std::uintptr_t value, char* buffer)
{
    if (value == 0)
    {
        std::memcpy(buffer, "(nil)", 6);
        return 5;
    }
    char digits[2 * sizeof(value)];
    std::size_t n = 0;
    while (value > 0)
    {
        digits[n++] = "0123456789abcdef"[value & 0xF];
        value >>= 4;
    }
    std::size_t length = 0;
    buffer[length++] = '0';
    buffer[length++] = 'x';
    while (n > 0)
    {
        buffer[length++] = digits[--n];
    }
    buffer[length] = '\0';
    return length;
}

// The hexadecimal number after "(+0x" in a symbol text.
bool offset_in_symbol_text(const char* text, std::uintptr_t& offset)
{
    const char* mark = std::strstr(text, "(+0x");
    if (!mark)
    {
        return false;
    }
    std::uintptr_t value = 0;
    bool any = false;
    for (const char* p = mark + 4;; ++p)
    {
        int digit;
        if ('0' <= *p && *p <= '9')
            digit = *p - '0';
        else if ('a' <= *p && *p <= 'f')
            digit = *p - 'a' + 10;
        else if ('A' <= *p && *p <= 'F')
            digit = *p - 'A' + 10;
        else
            break;
        value = (value << 4) | static_cast<std::uintptr_t>(digit);
        any = true;
    }
    offset = value;
    return any;
}

// Whether a symbol text ("module(symbol+0x12)[0x...]", or "module[0x...]"
// for a frame without a symbol in an executable linked at a fixed address)
// names the executable.
bool is_executable_frame(const char* text)
{
    if (exe_module[0] == '\0')
    {
        return false;
    }
    const char* end = std::strpbrk(text, "([");
    if (!end)
    {
        return false;
    }
    const auto length = static_cast<std::size_t>(end - text);
    return length == std::strlen(exe_module) && std::strncmp(text, exe_module, length) == 0;
}

// Fills frame_texts from the symbol texts of the frames. False (errno set)
// when they cannot be obtained.
bool read_symbol_texts(void* const* frames, int count)
{
    if (symbols_fd < 0)
    {
        errno = EBADF;
        return false;
    }
    if (::ftruncate(symbols_fd, 0) != 0 || ::lseek(symbols_fd, 0, SEEK_SET) != 0)
    {
        return false;
    }
    ::backtrace_symbols_fd(frames, count, symbols_fd);
    if (::lseek(symbols_fd, 0, SEEK_SET) != 0)
    {
        return false;
    }
    std::size_t size = 0;
    while (size < sizeof(symbols_buffer) - 1)
    {
        const auto got = ::read(symbols_fd, symbols_buffer + size, sizeof(symbols_buffer) - 1 - size);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            break;
        size += static_cast<std::size_t>(got);
    }
    symbols_buffer[size] = '\0';

    char* p = symbols_buffer;
    for (int j = 0; j < count; ++j)
    {
        if (*p == '\0')
        {
            // Cut off by the buffer's size.
            frame_texts[j] = "??";
            continue;
        }
        frame_texts[j] = p;
        char* newline = std::strchr(p, '\n');
        if (!newline)
        {
            p += std::strlen(p);
            continue;
        }
        *newline = '\0';
        p = newline + 1;
    }
    return true;
}

// Reads one line of the symboliser's output into line_buffer, keeping its
// newline. A line longer than the buffer is cut, and the rest of it is
// dropped so that the next read starts at the next line. False at the end.
bool read_line(int fd)
{
    // Room for the text, its newline and the terminator.
    constexpr std::size_t max_text = line_buffer_size - 2;
    std::size_t length = 0;
    bool any = false;
    for (;;)
    {
        char c;
        const auto got = ::read(fd, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        any = true;
        if (c == '\n')
        {
            line_buffer[length++] = '\n';
            break;
        }
        if (length < max_text)
            line_buffer[length++] = c;
    }
    line_buffer[length] = '\0';
    return any;
}

void restore_previous_actions()
{
    for (int i = 0; i < handled_signal_count; ++i)
    {
        ::sigaction(handled_signals[i], &previous_actions[i], nullptr);
    }
}

bool find_executable_path()
{
    const auto length = ::readlink("/proc/self/exe", exe_path, sizeof(exe_path));
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof(exe_path))
    {
        return false;
    }
    exe_path[length] = '\0';
    return true;
}

pid_t fork_process()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Unlike fork, runs no atfork handlers: safe in a signal handler.
    return ::_Fork();
#else
    return ::fork();
#endif
}

// Starts the symboliser on the executable frames' addresses; returns the
// read end of its output, or -1.
int start_symboliser(const std::uintptr_t* addresses, const bool* symbolised, int count, pid_t& child)
{
    int argc = 0;
    symboliser_argv[argc++] = const_cast<char*>("addr2line");
    symboliser_argv[argc++] = const_cast<char*>("-f");
    symboliser_argv[argc++] = const_cast<char*>("-C");
    symboliser_argv[argc++] = const_cast<char*>("-e");
    symboliser_argv[argc++] = exe_path;
    std::size_t used = 0;
    for (int j = 0; j < count; ++j)
    {
        if (!symbolised[j])
            continue;
        char text[24];
        const auto length = format_pointer(addresses[j], text);
        if (used + length + 1 > command_buffer_size)
            break;
        std::memcpy(command_buffer + used, text, length + 1);
        symboliser_argv[argc++] = command_buffer + used;
        used += length + 1;
    }
    symboliser_argv[argc] = nullptr;

    int fds[2];
    if (::pipe(fds) != 0)
    {
        return -1;
    }
    child = fork_process();
    if (child < 0)
    {
        ::close(fds[0]);
        ::close(fds[1]);
        return -1;
    }
    if (child == 0)
    {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        const int null_fd = ::open("/dev/null", O_RDWR);
        if (null_fd >= 0)
        {
            ::dup2(null_fd, STDIN_FILENO);
            ::dup2(null_fd, STDERR_FILENO);
        }
        ::execve(symboliser_path, symboliser_argv, environ);
        ::_exit(127);
    }
    ::close(fds[1]);
    return fds[0];
}

void print_frame_line(int j, std::uintptr_t address, const char* text, std::size_t text_length)
{
    char number[24];
    const auto number_length = format_decimal(j, number);
    write_bytes(STDOUT_FILENO, number, number_length);
    write_blanks(STDOUT_FILENO, 3 - static_cast<int>(number_length));
    write_text(STDOUT_FILENO, " ");
    char pointer[24];
    const auto pointer_length = format_pointer(address, pointer);
    write_blanks(STDOUT_FILENO, 18 - static_cast<int>(pointer_length));
    write_bytes(STDOUT_FILENO, pointer, pointer_length);
    write_text(STDOUT_FILENO, " ");
    write_bytes(STDOUT_FILENO, text, text_length);
    write_text(STDOUT_FILENO, "\n");
}

void handle_signal(int signal_number)
{
    void* frames[max_frames];
    const int count = ::backtrace(frames, max_frames);
    const int saved_errno_on_failure = read_symbol_texts(frames, count) ? 0 : (errno ? errno : EIO);

    char number[24];
    format_decimal(signal_number, number);
    write_text(STDOUT_FILENO, "Received signal ");
    write_text(STDOUT_FILENO, number);
    write_text(STDOUT_FILENO, ": ");
    const char* description = ::sigdescr_np(signal_number);
    write_text(STDOUT_FILENO, description ? description : "Unknown signal");
    write_text(STDOUT_FILENO, "\n");

    if (saved_errno_on_failure != 0)
    {
        write_text(STDERR_FILENO, "couldn't get backtrace: ");
        const char* error_text = ::strerrordesc_np(saved_errno_on_failure);
        write_text(STDERR_FILENO, error_text ? error_text : "Unknown error");
        write_text(STDERR_FILENO, "\n");
        ::_exit(1);
    }

    restore_previous_actions();

    // Addresses: inside the executable, relative to where it is loaded (what
    // the symboliser expects); elsewhere the offset that the symbol text
    // gives, or the frame's own address. Only the executable's frames go to
    // the symboliser, which reads the executable alone.
    std::uintptr_t addresses[max_frames];
    bool symbolised[max_frames];
    for (int j = 0; j < count; ++j)
    {
        const auto frame = reinterpret_cast<std::uintptr_t>(frames[j]);
        std::uintptr_t offset = 0;
        const bool in_executable = is_executable_frame(frame_texts[j]);
        if (offset_in_symbol_text(frame_texts[j], offset))
            addresses[j] = offset;
        else if (in_executable && frame >= exe_base)
            addresses[j] = frame - exe_base;
        else
            addresses[j] = frame;
        symbolised[j] = in_executable;
    }

    int symboliser_fd = -1;
    pid_t child = -1;
    if (find_executable_path() && symboliser_path[0] != '\0')
    {
        symboliser_fd = start_symboliser(addresses, symbolised, count, child);
    }

    write_text(STDOUT_FILENO, "Backtrace:\n");
    bool symboliser_open = symboliser_fd >= 0;
    for (int j = 0; j < count; ++j)
    {
        const char* text = frame_texts[j];
        std::size_t text_length = std::strlen(text);
        const bool ask = symboliser_open && symbolised[j];
        if (ask && read_line(symboliser_fd))
        {
            std::size_t length = std::strlen(line_buffer);
            if (length > 0 && line_buffer[length - 1] == '\n')
                --length;
            if (!(length == 2 && line_buffer[0] == '?' && line_buffer[1] == '?'))
            {
                text = line_buffer;
                text_length = length;
            }
            print_frame_line(j, addresses[j], text, text_length);
            if (read_line(symboliser_fd))
            {
                // An unknown place reads "??:0" (or "??:?" from newer
                // symbolisers) and gets no line.
                if (std::strcmp(line_buffer, "??:0\n") != 0 &&
                    std::strcmp(line_buffer, "??:?\n") != 0)
                {
                    write_blanks(STDOUT_FILENO, 23);
                    write_text(STDOUT_FILENO, "at ");
                    write_text(STDOUT_FILENO, line_buffer);
                    const auto at_length = std::strlen(line_buffer);
                    if (at_length == 0 || line_buffer[at_length - 1] != '\n')
                        write_text(STDOUT_FILENO, "\n");
                }
            }
            else
            {
                symboliser_open = false;
            }
        }
        else
        {
            if (ask)
                symboliser_open = false;
            print_frame_line(j, addresses[j], text, text_length);
        }
    }

    if (symboliser_fd >= 0)
    {
        ::close(symboliser_fd);
        int status;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR)
        {
        }
    }

    ::raise(signal_number);
}



void find_symboliser()
{
    symboliser_path[0] = '\0';
    const char* path_variable = std::getenv("PATH");
    std::string search = path_variable && *path_variable ? path_variable : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= search.size())
    {
        auto end = search.find(':', start);
        if (end == std::string::npos)
            end = search.size();
        const std::string_view dir{search.data() + start, end - start};
        const std::string candidate =
            (dir.empty() ? std::string{"."} : std::string{dir}) + "/addr2line";
        if (candidate.size() < sizeof(symboliser_path) && ::access(candidate.c_str(), X_OK) == 0)
        {
            std::memcpy(symboliser_path, candidate.c_str(), candidate.size() + 1);
            return;
        }
        start = end + 1;
    }
}

void find_executable_module()
{
    exe_module[0] = '\0';
    Dl_info info{};
    link_map* map = nullptr;
    if (::dladdr1(reinterpret_cast<void*>(&lib::setup_backtrace), &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP)
            != 0
        && info.dli_fname)
    {
        const auto length = std::strlen(info.dli_fname);
        if (length < sizeof(exe_module))
        {
            std::memcpy(exe_module, info.dli_fname, length + 1);
            // The symboliser reads addresses as linked: subtract the load
            // bias, not the start of the mapping, which for an executable
            // linked at a fixed address is not zero.
            exe_base = map ? static_cast<std::uintptr_t>(map->l_addr)
                           : reinterpret_cast<std::uintptr_t>(info.dli_fbase);
        }
    }
}

} // namespace



namespace lib
{

void setup_backtrace()
{
    // Once only: a second install would take the handler itself for the
    // action to restore.
    static bool installed = false;
    if (installed)
    {
        return;
    }
    installed = true;

    // Everything that may allocate or load libraries happens here, outside
    // the handler: the first backtrace loads the unwinder.
    void* warm_up[1];
    ::backtrace(warm_up, 1);
    if (symbols_fd < 0)
    {
        symbols_fd = ::memfd_create("quarn-backtrace", MFD_CLOEXEC);
    }
    find_executable_module();
    find_symboliser();

    struct sigaction action
    {
    };
    action.sa_handler = &handle_signal;
    ::sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    for (int i = 0; i < handled_signal_count; ++i)
    {
        ::sigaction(handled_signals[i], &action, &previous_actions[i]);
    }
}

} // namespace lib
