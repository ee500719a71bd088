#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "app/filesystem.hpp"
#include "app/json5.hpp"
#include "lua_env/semver.hpp"

namespace quarn
{
namespace lua
{

/// The record of a mod folder's "mod.json".
struct ModManifest
{
    using Dependencies =
        std::unordered_map<std::string, semver::VersionRequirement>;

    std::string id;
    std::string name;
    std::string author;
    std::string description;
    std::string license;
    semver::Version version;
    /// The folder holding the mod.json that was read; absent for a record
    /// built in memory.
    std::optional<lib::filesystem::path> path;
    Dependencies dependencies;

    /// Reads the manifest file at `path` (a mod folder joined with
    /// "mod.json"). Throws json5::syntax_error, json5::invalid_type_error or
    /// std::runtime_error for a bad file.
    static ModManifest load(const lib::filesystem::path& path);

    /// Writes "mod.json" into the folder `path`, replacing the old file only
    /// once the new one is complete. Throws std::runtime_error on failure.
    void save() const;

    /// The text `save` writes.
    std::string to_json5() const;

private:
    static std::string _read_string(
        const std::string& key,
        const json5::object_type& object,
        const lib::filesystem::path& path);
};

} // namespace lua
} // namespace quarn
