#pragma once

// Helpers for the tests of the program core: scratch folders and a scratch
// program folder.

#include <atomic>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"

namespace quarn::testing
{

// A fresh folder under the system's temporary folder, removed with
// everything in it when the object goes away.
class TempDir
{
public:
    TempDir()
    {
        static std::atomic<int> counter{0};
        _path = boost::filesystem::temp_directory_path() /
            ("quarn-test-" + std::to_string(::getpid()) + "-" +
             std::to_string(counter++) + "-" +
             boost::filesystem::unique_path("%%%%%%%%").string());
        boost::filesystem::create_directories(_path);
        _path = boost::filesystem::canonical(_path);
    }
    ~TempDir()
    {
        boost::system::error_code ec;
        boost::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const lib::filesystem::path& path() const
    {
        return _path;
    }

private:
    lib::filesystem::path _path;
};

// Copies the Lua kernel and prelude scripts of the built program folder (the
// test program's own folder) into the program folder `to`: start-up runs them
// when it creates the Lua environment.
inline void copy_lua_scripts(const lib::filesystem::path& to)
{
    const auto from =
        lib::filesystem::get_executable_path()->parent_path() / "data" / "script";
    boost::filesystem::create_directories(to / "data");
    lib::filesystem::copy_recursively(from, to / "data" / "script");
}

// Puts the file `from` at `to` as a hard link where the file system allows
// it, as a copy elsewhere. The test build's executables are large: several
// tests side by side each copying one can fill a small temporary folder.
inline void link_or_copy(const lib::filesystem::path& from, const lib::filesystem::path& to)
{
    boost::system::error_code ec;
    boost::filesystem::create_hard_link(from, to, ec);
    if (ec)
        boost::filesystem::copy_file(from, to);
}

// Gives the program folder `to` the built program folder's pictures and
// sounds, which data initialisation reads.
inline void link_pictures_and_sounds(const lib::filesystem::path& to)
{
    const auto from = lib::filesystem::get_executable_path()->parent_path();
    for (const char* folder : {"graphic", "sound"})
    {
        boost::filesystem::create_directories(to / folder);
        for (const auto& entry : boost::filesystem::directory_iterator{from / folder})
            link_or_copy(entry.path(), to / folder / entry.path().filename());
    }
}

// Makes `to` a copy of the built program folder for running the real game:
// the executable and the files that start-up reads beside it, the large
// executable, pictures and sounds linked rather than copied.
inline void copy_program_folder(const lib::filesystem::path& to)
{
    const auto built = lib::filesystem::get_executable_path()->parent_path();
    link_or_copy(built / "Quarn vantor", to / "Quarn vantor");
    for (const char* dir : {"data", "font", "map", "mod"})
    {
        if (boost::filesystem::exists(built / dir))
            lib::filesystem::copy_recursively(built / dir, to / dir);
    }
    link_pictures_and_sounds(to);
}

// A scratch program folder: filesystem::path() answers from it while the
// object lives, and no profile is selected before or after.
class ScratchProgramFolder : public TempDir
{
public:
    ScratchProgramFolder()
    {
        copy_lua_scripts(path());
        filesystem::testing::override_program_folder(path());
        clear_profile();
    }
    ~ScratchProgramFolder()
    {
        filesystem::testing::override_program_folder(std::nullopt);
        clear_profile();
    }

private:
    static void clear_profile()
    {
        filesystem::dirs::set_current_profile_directory({});
        filesystem::dirs::set_base_save_directory({});
        filesystem::dirs::set_base_user_directory({});
    }
};

inline std::string read_file(const lib::filesystem::path& p)
{
    std::ifstream in{p.string(), std::ios::binary};
    return std::string{
        std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{}};
}

inline void write_file(const lib::filesystem::path& p, const std::string& text)
{
    std::ofstream out{p.string(), std::ios::binary};
    out << text;
}

} // namespace quarn::testing
