#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fcntl.h>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include "app/backtrace.hpp"
#include "startup_test_support.hpp"

namespace
{

// Neither inlined nor left by a jump, so that it keeps a frame of its own.
__attribute__((noinline, optimize("no-optimize-sibling-calls"))) void crash_here(
    int signal_number)
{
    ::raise(signal_number);
    // Keeps the call above from being the function's last act.
    asm volatile("" ::: "memory");
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size())
    {
        auto end = text.find('\n', start);
        if (end == std::string::npos)
        {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// "%-3d %*p %s": the frame number left-aligned in 3 columns, a blank, the
// address right-aligned in 18 columns, a blank, the function.
bool is_frame_line(const std::string& line, int number, const std::string& function = "")
{
    if (number < 0 && !line.empty())
    {
        number = std::atoi(line.c_str());
    }
    if (line.size() < 24 || line[3] != ' ' || line[22] != ' ')
    {
        return false;
    }
    auto number_text = std::to_string(number);
    number_text.resize(3, ' ');
    const auto address = line.substr(4, 18);
    const auto digits = address.find_first_not_of(' ');
    return line.compare(0, 3, number_text) == 0 && digits != std::string::npos &&
        address.compare(digits, 2, "0x") == 0 &&
        (function.empty() || line.substr(23) == function);
}

struct CrashResult
{
    int status;
    std::string out;
};

// A child installs the handler and takes the signal; its standard output is
// the crash report.
CrashResult crash_child(int signal_number)
{
    quarn::testing::TempDir tmp;
    const auto out_path = (tmp.path() / "out").string();
    const pid_t child = ::fork();
    if (child == 0)
    {
        const int fd = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDOUT_FILENO);
        // The sanitizer runtime keeps its own handler for some signals; the
        // report must end with the default action.
        ::signal(signal_number, SIG_DFL);
        lib::setup_backtrace();
        crash_here(signal_number);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return {status, quarn::testing::read_file(out_path)};
}

} // namespace

TEST(CrashHandler, ReportsASymbolisedBacktraceAndDiesOfTheSignal)
{
    struct Case
    {
        int signal_number;
        const char* first_line;
    };
    const Case cases[] = {
        {SIGSEGV, "Received signal 11: Segmentation fault\n"},
        {SIGABRT, "Received signal 6: Aborted\n"},
        {SIGTERM, "Received signal 15: Terminated\n"},
    };
    for (const auto& c : cases)
    {
        const auto result = crash_child(c.signal_number);
        SCOPED_TRACE(result.out);
        ASSERT_TRUE(WIFSIGNALED(result.status)) << result.status;
        EXPECT_EQ(WTERMSIG(result.status), c.signal_number);

        EXPECT_EQ(result.out.rfind(c.first_line, 0), 0u);
        const auto lines = lines_of(result.out);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[1], "Backtrace:");
        EXPECT_TRUE(is_frame_line(lines[2], 0)) << lines[2];

        // The symboliser names the function of this file, and where it is.
        bool found = false;
        for (std::size_t i = 2; i + 1 < lines.size(); ++i)
        {
            if (lines[i].find("crash_here") != std::string::npos)
            {
                found = true;
                EXPECT_TRUE(
                    is_frame_line(lines[i], -1, "(anonymous namespace)::crash_here(int)"))
                    << lines[i];
                EXPECT_EQ(lines[i + 1].rfind(std::string(23, ' ') + "at /", 0), 0u);
                EXPECT_NE(lines[i + 1].find("backtrace_test.cpp:"), std::string::npos);
            }
            // No line for an unknown place.
            EXPECT_EQ(lines[i].find("at ??"), std::string::npos) << lines[i];
        }
        EXPECT_TRUE(found);
    }
}
