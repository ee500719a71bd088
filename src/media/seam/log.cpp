// TEMPORARY: see log.hpp.
#include "media/seam/log.hpp"

namespace quarn::log
{
Logger::_OneLineLogger::_OneLineLogger(std::ofstream& out, Level level, std::string_view tag)
    : _out(out)
{
    // Indexed by the level's number, so the order must follow Level: warn is 1 and picks "WARN  ".
    static constexpr const char* words[] = {"INFO  ", "WARN  ", "ERROR ", "FATAL "};
    _line << "0.000 " << words[static_cast<int>(level)] << "[" << tag << "] ";
}

Logger::_OneLineLogger::~_OneLineLogger()
{
    // Without an open log file the finished line is dropped.
    if (_out.is_open())
        _out << _line.str() << std::endl;
}

Logger& Logger::instance()
{
    static Logger the_instance;
    return the_instance;
}

void Logger::init(const boost::filesystem::path& log_dir)
{
    // open() fails on a stream that is already open, so closing first lets init() switch folders.
    _out.close();
    _out.open((log_dir / "0.log").string());
}

Logger::_OneLineLogger Logger::_get_one_line_logger(std::string_view tag, Level level)
{
    return _OneLineLogger{_out, level, tag};
}

Logger::_OneLineLogger warn(std::string_view tag)
{
    return Logger::instance()._get_one_line_logger(tag, Logger::Level::warn);
}
} // namespace quarn::log
