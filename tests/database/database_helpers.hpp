#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/log.hpp"
#include "lua_env/config_table.hpp"
#include "lua_env/binding/binding.hpp"
#include "lua_env/data_table.hpp"

namespace quarn::testing
{

// The message of the exception that `f` throws, or "<no error>".
inline std::string failure_of(const std::function<void()>& f)
{
    try
    {
        f();
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    return "<no error>";
}


/// The C++ sources and headers under src/ of the source tree.
inline std::vector<std::filesystem::path> source_files()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator{std::filesystem::path{QUARN_SOURCE_DIR} / "src"})
    {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".hpp"))
            files.push_back(entry.path());
    }
    return files;
}

/// Calls `f` with every line of `file`, cut at its first "//".
template <class F>
void for_each_code_line(const std::filesystem::path& file, F&& f)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
    {
        if (const auto comment = line.find("//"); comment != std::string::npos)
            line.erase(comment);
        f(line);
    }
}


/// A Lua state with the standard libraries, and helpers to build tables.
struct LuaStateTest : ::testing::Test
{
    lua::State state;

    LuaStateTest()
    {
        state.open_libraries();
    }

    lua::Object eval(const std::string& code)
    {
        auto result = state.safe_script(code, state.globals(), lua::script_pass_on_error);
        EXPECT_TRUE(result.valid()) << result.error();
        return result.get<lua::Object>(0);
    }

    lua::Table table(const std::string& code)
    {
        return lua::Table{eval("return " + code)};
    }

    /// A definition table named after the entry.
    lua::ConfigTable definition(const std::string& code, const std::string& name = "core.x")
    {
        return lua::ConfigTable{table(code), name};
    }

    /// A data table whose storage is built by the Lua expression `code`.
    lua::DataTable data_table(const std::string& code)
    {
        return lua::DataTable{table(code)};
    }
};



/// A folder under the system's temporary folder, removed at the end.
struct TempDir
{
    std::filesystem::path path;

    explicit TempDir(const std::string& prefix = "quarn_database")
    {
        path = std::filesystem::temp_directory_path() /
            (prefix + "_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }

    void write(const std::string& relative, const std::string& text) const
    {
        const auto file = path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
};



/// Points the log at a temporary folder; `lines` gives what was written.
struct CapturedLog
{
    TempDir dir{"quarn_database_log"};

    CapturedLog()
    {
        log::Logger::instance().init(lib::filesystem::path{dir.path.string()});
    }

    std::string text() const
    {
        std::ifstream in(dir.path / "0.log");
        return std::string{std::istreambuf_iterator<char>{in}, {}};
    }
};

} // namespace quarn::testing
