#pragma once

// The program's log: ten rotating files log/0.log (newest) to log/9.log in
// the program folder. One statement writes one line:
//
//     log::info("profile") << "Load '" << id << "'.";
//
// which reads "<seconds since start> INFO  [profile] Load 'default'.".
// The line is ended and flushed when the line writer is destroyed.

#include <chrono>
#include <fstream>
#include <ostream>
#include <string_view>

#include "app/filesystem.hpp"

namespace quarn::log
{

class Logger
{
public:
    enum class Level
    {
        info = 0,
        warn = 1,
        error = 2,
        fatal = 3,
    };

    using Clock = std::chrono::steady_clock;
    using ClockFunction = Clock::time_point (*)();

    // Writes one line; streams values as the standard stream does.
    class _OneLineLogger
    {
    public:
        _OneLineLogger(
            std::ostream& out,
            double seconds,
            Level level,
            std::string_view tag);
        ~_OneLineLogger();

        _OneLineLogger(const _OneLineLogger&) = delete;
        _OneLineLogger(_OneLineLogger&&) = delete;
        _OneLineLogger& operator=(const _OneLineLogger&) = delete;
        _OneLineLogger& operator=(_OneLineLogger&&) = delete;

        template <typename T>
        _OneLineLogger& operator<<(const T& value)
        {
            _out << value;
            return *this;
        }

    private:
        std::ostream& _out;
    };

    explicit Logger(ClockFunction now = &Clock::now);
    virtual ~Logger();

    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    static Logger& instance();

    // Rotates the log files of the program folder's log/ folder and opens
    // 0.log. Before this, lines are dropped.
    void init();
    // The same on a folder of the caller's choice.
    void init(const lib::filesystem::path& log_dir);

    _OneLineLogger _get_one_line_logger(std::string_view tag, Level level);

private:
    std::ofstream _out;
    Clock::time_point _start_time;
    ClockFunction _now;
};

// The six-character level word: "INFO  ", "WARN  ", "ERROR ", "FATAL ".
std::string_view level_word(Logger::Level level);

// Short forms of Logger::instance()._get_one_line_logger(tag, level).
Logger::_OneLineLogger info(std::string_view tag);
Logger::_OneLineLogger warn(std::string_view tag);
Logger::_OneLineLogger error(std::string_view tag);
Logger::_OneLineLogger fatal(std::string_view tag);

} // namespace quarn::log
