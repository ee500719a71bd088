#pragma once

#include <iosfwd>
#include <string>
#include <unordered_map>

#include "app/filesystem.hpp"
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

    /// Never throws for a missing or broken file: a broken one is logged and
    /// the default list (core "= 0.2.6") is used.
    static ModList from_file(const lib::filesystem::path& path);
    static ModList from_stream(std::istream& in, const std::string& filename);
    static ModList from_string(const std::string& text);

    /// For rewriting the file: a missing file gives the default list, but a
    /// file that exists and cannot be read or parsed throws
    /// std::runtime_error naming it, so that it is never written over.
    static ModList from_file_for_update(const lib::filesystem::path& path);

    /// Writes the list, replacing the old file only once the new one is
    /// complete. Throws std::runtime_error on failure.
    void save(const lib::filesystem::path& path) const;

    /// The text `save` writes.
    std::string to_json5() const;
};

} // namespace lua
} // namespace quarn
