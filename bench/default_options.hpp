#pragma once

// The game's option store at the defaults of a new profile, for the
// benchmarks that run game rules reading an option (wizard mode and its
// flags): the core mod's option schema in the Lua environment, made here
// when there is none.

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "config/config.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_api/game_host.hpp"

namespace quarn_bench
{

inline void start_default_options()
{
    if (!quarn::lua::lua)
        quarn::lua::lua = std::make_unique<quarn::lua::LuaEnv>(quarn::lua::api::game_host());
    for (const auto& entry : boost::filesystem::directory_iterator{quarn::filesystem::dirs::mod()})
    {
        const auto name = entry.path().filename().string();
        if (name != "core" && name.rfind("core-", 0) != 0)
            continue;
        std::ifstream in{(entry.path() / "config-schema.lua").string(), std::ios::binary};
        const std::string source{std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{}};
        quarn::config_load_schema(source, "core");
    }
}

} // namespace quarn_bench
