#pragma once

// Helpers for the tests of the mod layer: scratch folders, copies of the
// fixture mods and a look into the log.

#include <atomic>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "app/log.hpp"

namespace quarn::testing
{

inline lib::filesystem::path mod_fixture(const std::string& scenario)
{
    return lib::filesystem::path{QUARN_TEST_FIXTURES} / "mods" / scenario;
}

/// A fresh folder under the system's temporary folder, removed with
/// everything in it when the object goes away.
class ScratchDir
{
public:
    ScratchDir()
    {
        static std::atomic<int> counter{0};
        _path = boost::filesystem::temp_directory_path() /
            ("quarn-mods-test-" + std::to_string(::getpid()) + "-" +
             std::to_string(counter++) + "-" +
             boost::filesystem::unique_path("%%%%%%%%").string());
        boost::filesystem::create_directories(_path);
        _path = boost::filesystem::canonical(_path);
    }
    ~ScratchDir()
    {
        boost::system::error_code ec;
        boost::filesystem::remove_all(_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const lib::filesystem::path& path() const
    {
        return _path;
    }

private:
    lib::filesystem::path _path;
};

inline void copy_tree(
    const lib::filesystem::path& from,
    const lib::filesystem::path& to)
{
    boost::filesystem::create_directories(to);
    for (const auto& entry : boost::filesystem::directory_iterator{from})
    {
        const auto target = to / entry.path().filename();
        if (boost::filesystem::is_directory(entry.path()))
            copy_tree(entry.path(), target);
        else
            boost::filesystem::copy_file(entry.path(), target);
    }
}

inline std::string read_file(const lib::filesystem::path& p)
{
    std::ifstream in{p.string(), std::ios::binary};
    return std::string{
        std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{}};
}

inline void write_file(const lib::filesystem::path& p, const std::string& text)
{
    boost::filesystem::create_directories(p.parent_path());
    std::ofstream out{p.string(), std::ios::binary};
    out << text;
}

/// Sends the log into a scratch folder while the object lives.
class LogCapture
{
public:
    LogCapture()
    {
        log::Logger::instance().init(_dir.path());
    }

    std::string text() const
    {
        return read_file(_dir.path() / "0.log");
    }

private:
    ScratchDir _dir;
};

} // namespace quarn::testing
