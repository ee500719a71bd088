/*
 * Gathers one log message in a temporary object and writes it as a single line when that object is
 * destroyed. warn() asks the shared Logger for a _OneLineLogger, which refers to the Logger's
 * stream but buffers text by itself until then. Lines finished before init() has opened the file
 * are lost.
 */
#pragma once

// TEMPORARY stand-in for app/log.hpp (the logger), removed when that header
// lands: the same names for the part used here.

#include <boost/filesystem/path.hpp>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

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

    class _OneLineLogger
    {
    public:
        _OneLineLogger(std::ofstream& out, Level level, std::string_view tag);
        ~_OneLineLogger();
        // Not copyable, since each copy's destructor would write the line again.
        _OneLineLogger(const _OneLineLogger&) = delete;
        _OneLineLogger& operator=(const _OneLineLogger&) = delete;

        template <typename T>
        _OneLineLogger& operator<<(const T& value)
        {
            _line << value;
            return *this;
        }

    private:
        std::ofstream& _out;
        std::ostringstream _line;
    };

    static Logger& instance();
    void init(const boost::filesystem::path& log_dir);
    _OneLineLogger _get_one_line_logger(std::string_view tag, Level level);

private:
    std::ofstream _out;
};

Logger::_OneLineLogger warn(std::string_view tag);
} // namespace quarn::log
