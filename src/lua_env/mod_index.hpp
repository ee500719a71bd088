#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "lua_env/semver.hpp"

namespace quarn
{
namespace lua
{

/// Which versions of which mods are installed, and what each requires.
struct ModIndex
{
    struct IndexEntry
    {
        semver::Version version;
        std::unordered_map<std::string, semver::VersionRequirement>
            dependencies;
    };

    /// Entries of one id are kept in ascending version order (folders of
    /// equal version in listing order), whatever order the directory
    /// listing gave.
    std::unordered_map<std::string, std::vector<IndexEntry>> entries;

    /// Files an entry under `id`, keeping the id's entries in version order.
    void add(const std::string& id, IndexEntry entry);

    /// The newest entry of `id` that meets `requirement`, or the error text.
    either::either<std::string, std::reference_wrapper<const IndexEntry>>
    query_latest(
        const std::string& id,
        const semver::VersionRequirement& requirement) const;

    /// Ids that the entry of `id` at `version` depends on. Throws
    /// std::runtime_error when there is no such entry.
    std::vector<std::string> get_dependencies(
        const std::string& id,
        const semver::Version& version) const;

    /// A multi-line description of the whole index, for debugging.
    std::string to_string() const;
};

} // namespace lua
} // namespace quarn
