#pragma once

#include <iosfwd>
#include <string>
#include <unordered_map>

#include "lua_env/semver.hpp"

namespace quarn
{
namespace lua
{

/// The profile's wanted mods ("mods.json") with a version requirement each.
/// After reading it always holds "core".
struct ModList
{
    std::unordered_map<std::string, semver::VersionRequirement> mods;
};

} // namespace lua
} // namespace quarn
