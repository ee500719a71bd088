// docs/lua-api.md and the example files that docs/modding.md shows are
// written by scripts/lua-api-doc from the game's own registration of its
// Lua bindings and events: the committed files must be what it writes now.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "app/filesystem.hpp"

namespace
{

struct Run
{
    int status;
    std::string output;
};

Run run(const std::string& command)
{
    Run result{-1, {}};
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer{};
    while (const auto n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        result.output.append(buffer.data(), n);
    result.status = ::pclose(pipe);
    return result;
}

} // namespace

using namespace quarn;

TEST(LuaApiReference, CommittedDocsAreWhatTheScriptWrites)
{
    const auto tool = lib::filesystem::get_executable_path()->parent_path() / "lua-api-catalogue";
    const auto script = std::string{QUARN_SOURCE_DIR} + "/scripts/lua-api-doc";
    const auto done = run("python3 '" + script + "' --check --tool '" + tool.string() + "'");
    EXPECT_EQ(done.status, 0) << done.output;
}
