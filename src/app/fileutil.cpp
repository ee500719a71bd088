#include "app/fileutil.hpp"

#include <sys/stat.h>

#include <stdexcept>

#include <boost/filesystem/operations.hpp>

namespace fileutil
{

ByLineReader::ByLineReader(const boost::filesystem::path& path)
    : std::ifstream(path.string(), std::ios::in)
{
    // A folder opens as a stream on this platform but yields no lines; it
    // is no text file, so it is refused like a file that cannot be opened.
    boost::system::error_code ec;
    if (!is_open() || boost::filesystem::is_directory(path, ec))
    {
        throw std::runtime_error{"Could not open file " + path.string()};
    }

    char head[3]{};
    read(head, sizeof(head));
    const bool has_bom = gcount() == 3 &&
        static_cast<unsigned char>(head[0]) == 0xEF &&
        static_cast<unsigned char>(head[1]) == 0xBB &&
        static_cast<unsigned char>(head[2]) == 0xBF;
    if (!has_bom)
    {
        // Shorter files set eof/fail above; they are read from their start
        // all the same.
        clear();
        seekg(0);
    }
}

std::optional<FileFacts> file_facts(const boost::filesystem::path& path)
{
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return FileFacts{static_cast<std::uintmax_t>(st.st_size), st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

} // namespace fileutil
