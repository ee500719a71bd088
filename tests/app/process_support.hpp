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

// Runs program with the arguments (without the program itself) in the
// folder cwd, and collects its standard output and error.
inline ProcessResult run_process(
    const lib::filesystem::path& program,
    const std::vector<std::string>& args,
    const lib::filesystem::path& cwd)
{
    TempDir capture;
    const auto out_path = (capture.path() / "out").string();
    const auto err_path = (capture.path() / "err").string();

    std::vector<std::string> all{program.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
    {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0)
    {
        const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::chdir(cwd.c_str()) != 0)
        {
            ::_exit(126);
        }
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ProcessResult result;
    if (child > 0)
    {
        ::waitpid(child, &result.status, 0);
    }
    result.out = read_file(out_path);
    result.err = read_file(err_path);
    return result;
}

} // namespace quarn::testing
