/*
 * Gives the input tests their common ground: reading and writing whole files, a scratch folder
 * that stands in for the program folder, and a fixture that puts the keybind registry back to its
 * defaults. ScratchProgramFolder redirects the program folder while it lives, so it has to outlast
 * the loads and saves a test does. The action table and the KeybindManager instance are shared by
 * the whole process, which is why the fixture refills them before each test.
 */
#pragma once

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "app/filesystem.hpp"
#include "input/keybind.hpp"
#include "input/keybind_manager.hpp"

namespace quarn::testing
{

inline std::string read_file(const lib::filesystem::path& path)
{
    std::ifstream in{path.native(), std::ios::binary};
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

inline void write_file(const lib::filesystem::path& path, const std::string& text)
{
    std::ofstream out{path.native(), std::ios::binary | std::ios::trunc};
    out << text;
}

/// A scratch program folder (so keybindings.json lands there), removed with
/// everything in it afterwards.
class ScratchProgramFolder
{
public:
    ScratchProgramFolder()
    {
        // The process id keeps test processes running at the same time apart, and the counter
        // keeps apart the folders made within one process.
        static std::atomic<int> counter{0};
        _path = boost::filesystem::temp_directory_path() /
            ("quarn-input-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        boost::filesystem::remove_all(_path);
        boost::filesystem::create_directories(_path);
        filesystem::testing::override_program_folder(_path);
    }
    ~ScratchProgramFolder()
    {
        filesystem::testing::override_program_folder(std::nullopt);
        // A destructor must not throw, so the overload with an error code is used and a failed
        // removal is ignored.
        boost::system::error_code ec;
        boost::filesystem::remove_all(_path, ec);
    }
    ScratchProgramFolder(const ScratchProgramFolder&) = delete;
    ScratchProgramFolder& operator=(const ScratchProgramFolder&) = delete;

    const lib::filesystem::path& path() const
    {
        return _path;
    }

private:
    lib::filesystem::path _path;
};

/// The real action table and the default bindings in the registry, before
/// each test.
class DefaultBindingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        initialize_keybind_actions(keybind::actions);
        manager().clear();
        manager().load_default_bindings(keybind::actions);
    }

    static KeybindManager& manager()
    {
        return KeybindManager::instance();
    }
};

} // namespace quarn::testing
