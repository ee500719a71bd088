#pragma once

// Running a program as a child process in tests.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "startup_test_support.hpp"

namespace quarn::testing
{

struct ProcessResult
{
    int status = -1;  // as waitpid reports it
    std::string out;
    std::string err;

    bool exited_with(int code) const
    {
        return WIFEXITED(status) && WEXITSTATUS(status) == code;
    }
};

// The argument vector for exec of `args`, which must outlive it.
inline std::vector<char*> exec_argv(std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (auto& a : args)
    {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    return argv;
}

// The program followed by its arguments.
inline std::vector<std::string> command_line(
    const lib::filesystem::path& program,
    const std::vector<std::string>& args)
{
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), args.begin(), args.end());
    return all;
}

// The files "out" and "err" of a capture folder, named before the fork so
// that the child allocates nothing.
struct CaptureFiles
{
    explicit CaptureFiles(const lib::filesystem::path& capture)
        : out((capture / "out").string())
        , err((capture / "err").string())
    {
    }

    std::string out;
    std::string err;
};

// In a forked child: standard output and error go to the capture files,
// and the working folder becomes `cwd`. A child that cannot do so ends
// with status 126.
inline void child_capture_output(const CaptureFiles& files, const lib::filesystem::path& cwd)
{
    const int out = ::open(files.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(files.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || ::chdir(cwd.c_str()) != 0)
    {
        ::_exit(126);
    }
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
}

// The result of a child that ended with `status` after writing into the
// capture files.
inline ProcessResult captured_result(int status, const CaptureFiles& files)
{
    ProcessResult result;
    result.status = status;
    result.out = read_file(files.out);
    result.err = read_file(files.err);
    return result;
}

// Runs program with the arguments (without the program itself) in the
// folder cwd, and collects its standard output and error.
inline ProcessResult run_process(
    const lib::filesystem::path& program,
    const std::vector<std::string>& args,
    const lib::filesystem::path& cwd)
{
    TempDir capture;
    const CaptureFiles files{capture.path()};
    auto all = command_line(program, args);
    auto argv = exec_argv(all);

    const pid_t child = ::fork();
    if (child == 0)
    {
        child_capture_output(files, cwd);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = -1;
    if (child > 0)
    {
        ::waitpid(child, &status, 0);
    }
    return captured_result(status, files);
}

} // namespace quarn::testing
