#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "lua_env/semver.hpp"

namespace quarn
{
namespace lua
{

struct ModList;
struct ModIndex;

/// Reserved for pinning versions; nothing fills or reads it yet.
struct ModLock
{
};

/// One chosen version per mod, and the order in which to load them.
struct ResolvedModList
{
    std::unordered_map<std::string, semver::Version> versions;
    /// Every mod after the mods it depends on.
    std::vector<std::string> sorted_mods;
};

class ModVersionResolver
{
public:
    /// The chosen versions and load order, or the error text.
    either::either<std::string, ResolvedModList> resolve(
        const ModList& list,
        const ModLock& lock,
        const ModIndex& index) const;
};

} // namespace lua
} // namespace quarn
