/*
 * Writes timestamped lines to 0.log through one shared Logger, keeping earlier logs under higher
 * numbers. init shifts the old files and opens the new one, so it has to run before lines can
 * reach that file. Each of info, warn, error and fatal returns a short-lived object that writes
 * the line's prefix when built and ends the line when destroyed.
 */
#include "app/log.hpp"

#include <ios>
#include <string>

#include <boost/filesystem/operations.hpp>

namespace fs = boost::filesystem;

namespace quarn::log
{

namespace
{

constexpr int log_file_count = 10;

lib::filesystem::path log_file(const lib::filesystem::path& dir, int number)
{
    return dir / (std::to_string(number) + ".log");
}

} // namespace



// Words are padded to six characters so that the tags line up.
std::string_view level_word(Logger::Level level)
{
    switch (level)
    {
    case Logger::Level::info: return "INFO  ";
    case Logger::Level::warn: return "WARN  ";
    case Logger::Level::error: return "ERROR ";
    case Logger::Level::fatal: return "FATAL ";
    }
    return "INFO  ";
}



Logger::_OneLineLogger::_OneLineLogger(
    std::ostream& out,
    double seconds,
    Level level,
    std::string_view tag)
    : _out(out)
{
    _out << seconds << ' ' << level_word(level) << '[' << tag << "] ";
}

Logger::_OneLineLogger::~_OneLineLogger()
{
    _out << '\n';
    _out.flush();
}



// Reads the parameter, not _now, so the result does not depend on member order.
Logger::Logger(ClockFunction now)
    : _start_time(now())
    , _now(now)
{
}

Logger::~Logger() = default;

Logger& Logger::instance()
{
    static Logger the_logger;
    return the_logger;
}

void Logger::init()
{
    init(filesystem::dirs::log());
}

void Logger::init(const lib::filesystem::path& log_dir)
{
    // Restarts the clock, so times count from init and not from construction.
    _start_time = _now();

    if (!fs::exists(log_dir))
    {
        // Creates the last path component only; the parent must exist.
        fs::create_directory(log_dir);
    }

    const auto oldest = log_file(log_dir, log_file_count - 1);
    if (fs::exists(oldest))
    {
        // Frees 9.log, as the loop below skips a file whose target exists.
        fs::remove(oldest);
    }
    // From the oldest down, so that each file moves into the place its
    // elder has just left; a gap in the numbers moves up with the files.
    for (int n = log_file_count - 2; n >= 0; --n)
    {
        const auto from = log_file(log_dir, n);
        const auto to = log_file(log_dir, n + 1);
        if (fs::exists(from) && !fs::exists(to))
        {
            fs::rename(from, to);
        }
    }

    if (_out.is_open())
    {
        // Opening a stream that is already open fails, so a repeated init closes it first.
        _out.close();
    }
    _out.clear();
    _out.open(log_file(log_dir, 0).string(), std::ios::out | std::ios::trunc);
    // These settings stay on the stream: 1.23456 seconds prints as 1.235.
    _out << std::fixed;
    _out.precision(3);
}

Logger::_OneLineLogger Logger::_get_one_line_logger(
    std::string_view tag,
    Level level)
{
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(
        _now() - _start_time);
    const auto seconds = static_cast<double>(elapsed.count()) / 1e9;
    // Built directly in the caller's result without a copy, so the destructor ends the line just
    // once.
    return _OneLineLogger{_out, seconds, level, tag};
}



Logger::_OneLineLogger info(std::string_view tag)
{
    return Logger::instance()._get_one_line_logger(tag, Logger::Level::info);
}

Logger::_OneLineLogger warn(std::string_view tag)
{
    return Logger::instance()._get_one_line_logger(tag, Logger::Level::warn);
}

Logger::_OneLineLogger error(std::string_view tag)
{
    return Logger::instance()._get_one_line_logger(tag, Logger::Level::error);
}

Logger::_OneLineLogger fatal(std::string_view tag)
{
    return Logger::instance()._get_one_line_logger(tag, Logger::Level::fatal);
}

} // namespace quarn::log
