#pragma once

// Helpers for the tests of the mod layer: scratch folders, copies of the
// fixture mods and a look into the log.

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "app/log.hpp"
#include "lua_env/binding/binding.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_api/game_host.hpp"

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

/// A scratch program folder whose mod/ folder is a copy of one fixture
/// scenario, a profile with the given mods.json (none when empty), the log
/// captured, and a fresh `lua::lua` while the object lives.
class ModProgramFolder
{
public:
    explicit ModProgramFolder(
        const std::string& scenario,
        const std::string& mods_json = "")
    {
        // An empty scenario leaves mod/ empty, for a test that brings its own mods.
        if (scenario.empty())
            boost::filesystem::create_directories(_dir.path() / "mod");
        else
            copy_tree(mod_fixture(scenario), _dir.path() / "mod");
        // The kernel and prelude scripts of the build, as the program
        // folder holds them.
        copy_tree(
            lib::filesystem::get_executable_path()->parent_path() / "data",
            _dir.path() / "data");
        // The fonts the message window writes in.
        boost::filesystem::create_directory_symlink(
            lib::filesystem::get_executable_path()->parent_path() / "font", _dir.path() / "font");
        const auto profile = _dir.path() / "profile" / "test";
        boost::filesystem::create_directories(profile);
        if (!mods_json.empty())
            write_file(profile / "mods.json", mods_json);
        filesystem::testing::override_program_folder(_dir.path());
        filesystem::dirs::set_profile_directory(profile);
        lua::lua = std::make_unique<lua::LuaEnv>(quarn::lua::api::game_host());
    }

    ~ModProgramFolder()
    {
        lua::lua.reset();
        filesystem::testing::override_program_folder(std::nullopt);
        filesystem::dirs::set_current_profile_directory({});
        filesystem::dirs::set_base_save_directory({});
        filesystem::dirs::set_base_user_directory({});
    }

    ModProgramFolder(const ModProgramFolder&) = delete;
    ModProgramFolder& operator=(const ModProgramFolder&) = delete;

    const lib::filesystem::path& path() const
    {
        return _dir.path();
    }

    lua::LuaEnv& env() const
    {
        return *lua::lua;
    }

    std::string log_text() const
    {
        return _log.text();
    }

private:
    ScratchDir _dir;
    LogCapture _log;
};

/// Runs Lua text in a table's environment; the test fails on a Lua error.
inline lua::Object run_in(const lua::Table& env, const std::string& code)
{
    auto result = lua::lua->get_state()->safe_script(code, env, lua::script_pass_on_error);
    EXPECT_TRUE(result.valid()) << result.error();
    return result.valid() ? result.get<lua::Object>(0) : lua::Object{};
}

/// The error text of Lua text that must fail in a table's environment.
inline std::string error_in(const lua::Table& env, const std::string& code)
{
    auto result = lua::lua->get_state()->safe_script(code, env, lua::script_pass_on_error);
    EXPECT_FALSE(result.valid()) << "expected an error from: " << code;
    return result.valid() ? std::string{} : result.error();
}

} // namespace quarn::testing
