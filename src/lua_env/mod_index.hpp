#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/filesystem.hpp"
#include "lua_env/semver.hpp"

namespace quarn
{
namespace lua
{

/// Mod folders directly inside `mod_dir`: folders named "<id>-<d>.<d>.<d>"
/// (single-digit version parts) that hold a "mod.json", in listing order.
/// A folder whose name fits no mod folder name is logged once as skipped.
std::vector<lib::filesystem::path> all_mod_dirs(
    const lib::filesystem::path& mod_dir);
/// The mod folders whose name begins with "template_".
std::vector<lib::filesystem::path> template_mod_dirs(
    const lib::filesystem::path& mod_dir);
/// The other mod folders.
std::vector<lib::filesystem::path> normal_mod_dirs(
    const lib::filesystem::path& mod_dir);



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

    /// Reads the manifest of every normal mod folder and files it under the
    /// manifest's id and version (the folder's name is not compared). Throws
    /// what the listing and the manifest reader throw.
    static ModIndex traverse(const lib::filesystem::path& mod_dir);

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
