#pragma once

// Running the real game program with a window on the virtual X server that
// the test script starts (its display in QUARN_XVFB_DISPLAY), and answering
// its language prompt with keys sent through xdotool.

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <boost/filesystem/operations.hpp>

#include "process_support.hpp"
#include "support/display_lock.hpp"
#include "startup_test_support.hpp"

namespace quarn::testing
{

inline const char* xvfb_display()
{
    return std::getenv("QUARN_XVFB_DISPLAY");
}

// Runs a command on the virtual display and gives what it printed.
inline std::string output_on_display(const std::string& display, std::vector<std::string> args)
{
    auto argv = exec_argv(args);
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::setenv("DISPLAY", display.c_str(), 1);
        ::dup2(pipe_ends[1], STDOUT_FILENO);
        ::dup2(pipe_ends[1], STDERR_FILENO);
        ::close(pipe_ends[0]);
        ::close(pipe_ends[1]);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipe_ends[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof(buffer))) != 0;)
    {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipe_ends[0]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return text;
}

// Runs a command on the virtual display and gives its exit status.
inline int run_on_display(const std::string& display, std::vector<std::string> args)
{
    auto argv = exec_argv(args);
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::setenv("DISPLAY", display.c_str(), 1);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0)
        {
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
        }
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = -1;
    if (child > 0)
        ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The game program started with a real window. The X11 and GL libraries
// keep allocations to the end, so the child's leak report is switched off;
// the address and undefined-behaviour checks stay on.
class WindowedProgram
{
public:
    WindowedProgram(
        const lib::filesystem::path& program,
        const std::vector<std::string>& args,
        const lib::filesystem::path& cwd,
        const std::string& display)
        : _display(display)
    {
        hold_display_for_this_process(display);
        const CaptureFiles files{_capture.path()};
        auto all = command_line(program, args);
        auto argv = exec_argv(all);

        _pid = ::fork();
        if (_pid == 0)
        {
            child_capture_output(files, cwd);
            ::setenv("DISPLAY", display.c_str(), 1);
            ::unsetenv("SDL_VIDEODRIVER");
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            std::string asan = "detect_leaks=0";
            if (const char* old = std::getenv("ASAN_OPTIONS"))
                asan = std::string{old} + ":" + asan;
            ::setenv("ASAN_OPTIONS", asan.c_str(), 1);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }

    ~WindowedProgram()
    {
        if (_pid > 0 && !_result)
        {
            ::kill(_pid, SIGKILL);
            int status;
            ::waitpid(_pid, &status, 0);
        }
    }

    WindowedProgram(const WindowedProgram&) = delete;
    WindowedProgram& operator=(const WindowedProgram&) = delete;

    // True once the program has ended.
    bool poll()
    {
        if (_result)
            return true;
        int status = 0;
        if (::waitpid(_pid, &status, WNOHANG) == _pid)
        {
            _result = captured_result(status, CaptureFiles{_capture.path()});
            return true;
        }
        return false;
    }

    // True once the program's window is there. Windows are told apart by
    // the process that made them: other tests may run programs on the same
    // display at the same time.
    bool has_window()
    {
        return run_on_display(_display, {"xdotool", "search", "--all", "--pid", std::to_string(_pid),
                                         "--name", "^Quarn vantor"}) == 0;
    }

    // Sends a key to the program's window; false when it is not there yet.
    bool send_key(const std::string& key)
    {
        return run_on_display(
                   _display,
                   {"xdotool", "search", "--all", "--pid", std::to_string(_pid), "--name",
                    "^Quarn vantor", "key", "--window", "%1", key}) == 0;
    }

    // Holds a key down for a moment, so that a screen that polls the held
    // keys once a frame sees it; false when the window is not there yet.
    bool press_key(const std::string& key, std::chrono::milliseconds hold = std::chrono::milliseconds{60})
    {
        // Real key events to the focused window: a key sent to a window
        // that lacks the focus may never be seen released.
        const auto seconds = std::to_string(static_cast<double>(hold.count()) / 1000.0);
        if (on_window({"windowfocus", "--sync", "%1", "keydown", key, "sleep", seconds, "keyup", key}))
            return true;
        // A window another test process just opened or closed on the shared
        // server can leave the focus nowhere for a moment: send the key to
        // the window itself then.
        ++_focus_failures;
        return send_key(key);
    }

    // How many presses found the window without the focus.
    int focus_failures() const
    {
        return _focus_failures;
    }

    // Types the text into the program's window, one short tap a character
    // (letters and digits: their key names are themselves). Each tap finds
    // the focus again: a window another test opens on the shared server
    // while a whole word is typed would take the rest of it.
    bool type_text(const std::string& text)
    {
        for (const char c : text)
        {
            if (!press_key(std::string(1, c)))
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        return true;
    }

    // Waits until the program ends, at most `limit`; false when it did not.
    bool wait(std::chrono::seconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!poll())
        {
            if (std::chrono::steady_clock::now() >= until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return true;
    }

    // Presses `key` once a second until the program ends, at most `limit`:
    // the window opens a while before the prompt reads the keyboard.
    bool answer_until_done(const std::string& key, std::chrono::seconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!poll())
        {
            if (std::chrono::steady_clock::now() >= until)
                return false;
            press_key(key);
            for (int i = 0; i < 10 && !poll(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return true;
    }

    // A new game opens with its scene and the story characters' talk:
    // presses Return (which pages through both), then `key`, until `done`
    // holds, at most `limit`.
    bool page_through_opening_then(
        const std::string& key, const std::function<bool()>& done, std::chrono::seconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!poll() && std::chrono::steady_clock::now() < until)
        {
            press_key("Return");
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            press_key(key);
            for (int i = 0; i < 30; ++i)
            {
                if (done())
                    return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
        return done();
    }

    // What a test that waited in vain prints beside the log: which window
    // had the focus, how many presses found the program's window without
    // it, whether the program was busy or waiting for two seconds, and
    // where its main thread stood.
    std::string diagnosis()
    {
        if (poll())
            return "the program has ended\n";
        const auto pid = std::to_string(_pid);
        std::string text = "window of the program: " +
            output_on_display(_display, {"xdotool", "search", "--all", "--pid", pid, "--name", "^Quarn vantor"});
        text += "window with the focus: " + output_on_display(_display, {"xdotool", "getwindowfocus"});
        text += "presses that found the window without the focus: " + std::to_string(_focus_failures) + "\n";
        const auto cpu_ticks = [&] {
            std::ifstream stat{"/proc/" + pid + "/stat"};
            std::string line;
            std::getline(stat, line);
            const auto after_name = line.rfind(')');
            if (after_name == std::string::npos)
                return -1L;
            // After the name: the state and ten more fields, then the user
            // and the system time.
            std::istringstream fields{line.substr(after_name + 2)};
            std::string field;
            for (int i = 0; i < 11 && fields >> field; ++i)
            {
            }
            long utime = 0;
            long stime = 0;
            fields >> utime >> stime;
            return utime + stime;
        };
        const long before = cpu_ticks();
        std::this_thread::sleep_for(std::chrono::seconds{2});
        const long after = cpu_ticks();
        text += "processor time in two seconds: " + std::to_string(after - before) + " of " +
            std::to_string(2 * ::sysconf(_SC_CLK_TCK)) + " ticks\n";
        text += output_on_display(
            _display,
            {"timeout", "60", "gdb", "-iex", "set print thread-events off", "-p", pid, "-batch", "-ex", "thread 1",
             "-ex", "bt 40"});
        return text;
    }

    pid_t pid() const
    {
        return _pid;
    }

    const ProcessResult& result() const
    {
        return *_result;
    }

private:
    bool on_window(std::vector<std::string> command)
    {
        std::vector<std::string> args{"xdotool", "search", "--all", "--pid", std::to_string(_pid), "--name",
                                      "^Quarn vantor"};
        args.insert(args.end(), command.begin(), command.end());
        return run_on_display(_display, args) == 0;
    }

    TempDir _capture;
    std::string _display;
    pid_t _pid = -1;
    int _focus_failures = 0;
    std::optional<ProcessResult> _result;
};

// Answers the language prompt with Enter until the title menu is up (its
// first step is in the log), then takes the title menu's last entry, Exit;
// false when the program did not end within `limit`.
// Without `answer_language` it only waits for the title menu.
inline bool answer_language_and_quit(
    WindowedProgram& game,
    const lib::filesystem::path& log_file,
    std::chrono::seconds limit,
    bool answer_language = true)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (read_file(log_file).find("[title] Step 0") == std::string::npos)
    {
        if (game.poll() || std::chrono::steady_clock::now() >= until)
            return game.poll();
        if (answer_language)
            game.press_key("Return");
        std::this_thread::sleep_for(std::chrono::seconds{1});
    }
    // On a loaded machine a Return pressed while the prompt was closing can
    // reach the title and open one of its entries: go back to the title.
    for (int attempt = 0; answer_language && attempt < 10; ++attempt)
    {
        std::this_thread::sleep_for(std::chrono::seconds{1});
        const auto log = read_file(log_file);
        if (log.rfind("[title] Step ") == log.rfind("[title] Step 0"))
            break;
        game.press_key("Escape");
    }
    return game.answer_until_done("g", limit);
}

} // namespace quarn::testing
