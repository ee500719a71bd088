/*
 * Finds the mod folders in a directory and builds from their manifests a table of installed
 * versions that dependency queries read. all_mod_dirs filters by name and by mod.json, and the
 * template and normal listings each keep one side of its result. traverse loads the manifests of
 * the normal folders and passes them to add, whose version order lets query_latest stop at its
 * first match. A failed lookup comes back as text from query_latest but as an exception from
 * get_dependencies.
 */
#include "lua_env/mod_index.hpp"

#include <algorithm>
#include <set>
#include <stdexcept>

#include <boost/filesystem/operations.hpp>

#include "app/log.hpp"
#include "lua_env/mod_id.hpp"
#include "lua_env/mod_manifest.hpp"

namespace quarn
{
namespace lua
{

namespace
{

bool is_template_name(const std::string& name)
{
    return name.size() >= 9 && name.compare(0, 9, "template_") == 0;
}

} // namespace



std::vector<lib::filesystem::path> all_mod_dirs(
    const lib::filesystem::path& mod_dir)
{
    // Folders already reported, so that repeated listings in one run do not
    // repeat the warning.
    static std::set<std::string> reported;

    // A mod folder that cannot be listed raises the listing's error.
    std::vector<lib::filesystem::path> dirs;
    for (const auto& entry : lib::filesystem::glob_dirs(mod_dir))
    {
        const auto name =
            lib::filesystem::to_u8string(entry.path().filename());
        if (!is_mod_folder_name(name))
        {
            // The set is keyed by the full path, so a folder of the same name in another mod
            // directory still gets its own warning. The insertion reports true only for a path not
            // seen before.
            if (reported.insert(lib::filesystem::to_u8string(entry.path()))
                    .second)
            {
                log::warn("lua.mod")
                    << "Skipped folder \"" << name
                    << "\" in the mod folder: a mod folder is named "
                       "<id>-<major>.<minor>.<patch>";
            }
            continue;
        }
        // A well-named folder without a manifest is left out with no log line.
        if (!boost::filesystem::exists(entry.path() / "mod.json"))
            continue;
        dirs.push_back(entry.path());
    }
    return dirs;
}



std::vector<lib::filesystem::path> template_mod_dirs(
    const lib::filesystem::path& mod_dir)
{
    auto dirs = all_mod_dirs(mod_dir);
    std::erase_if(dirs, [](const auto& dir) {
        return !is_template_name(lib::filesystem::to_u8string(dir.filename()));
    });
    return dirs;
}



std::vector<lib::filesystem::path> normal_mod_dirs(
    const lib::filesystem::path& mod_dir)
{
    auto dirs = all_mod_dirs(mod_dir);
    std::erase_if(dirs, [](const auto& dir) {
        return is_template_name(lib::filesystem::to_u8string(dir.filename()));
    });
    return dirs;
}



ModIndex ModIndex::traverse(const lib::filesystem::path& mod_dir)
{
    ModIndex index;
    for (const auto& dir : normal_mod_dirs(mod_dir))
    {
        // The index goes by the manifest, whatever the folder's name: the
        // loader looks a chosen mod's folder up by its id and version.
        auto manifest = ModManifest::load(dir / "mod.json");
        // Only the dependencies are moved out of the manifest; its id stays intact for this call.
        index.add(
            manifest.id,
            IndexEntry{manifest.version, std::move(manifest.dependencies)});
    }
    return index;
}



void ModIndex::add(const std::string& id, IndexEntry entry)
{
    auto& list = entries[id];
    // After every entry of a lower or equal version: versions ascend and a
    // later folder of an equal version stays behind the earlier one.
    const auto at = std::upper_bound(
        list.begin(),
        list.end(),
        entry.version,
        [](const semver::Version& v, const IndexEntry& e) {
            return v < e.version;
        });
    // With 1.0.0 and 1.2.0 filed, a second 1.0.0 finds 1.2.0 as the first greater version and goes
    // in just before it. Inserting can move the entries, so a reference from query_latest must not
    // be kept across an add.
    list.insert(at, std::move(entry));
}



either::either<std::string, std::reference_wrapper<const ModIndex::IndexEntry>>
ModIndex::query_latest(
    const std::string& id,
    const semver::VersionRequirement& requirement) const
{
    using Result = either::either<
        std::string,
        std::reference_wrapper<const ModIndex::IndexEntry>>;

    const auto it = entries.find(id);
    if (it == entries.end())
        return Result::left_of("Mod not found: " + id);

    const auto& list = it->second;
    // Walks from the highest version down, so the first entry that fits is the newest. With 1.0.0,
    // 1.1.0 and 2.0.0 filed and a requirement that admits only the first two, 2.0.0 is passed over
    // and 1.1.0 is returned.
    for (auto entry = list.rbegin(); entry != list.rend(); ++entry)
    {
        // The entry is handed out by reference, so the index must outlive the result.
        if (requirement.is_satisfied(entry->version))
            return Result::right_of(std::cref(*entry));
    }
    return Result::left_of(
        "Mod not found: " + id + " (" + requirement.to_string() + ")");
}



std::vector<std::string> ModIndex::get_dependencies(
    const std::string& id,
    const semver::Version& version) const
{
    const auto it = entries.find(id);
    if (it == entries.end())
        throw std::runtime_error{"Mod not found: " + id};

    for (const auto& entry : it->second)
    {
        if (entry.version == version)
        {
            std::vector<std::string> ids;
            ids.reserve(entry.dependencies.size());
            // The dependencies sit in an unordered map, so callers cannot count on the order of
            // the ids.
            for (const auto& [dependency, _] : entry.dependencies)
                ids.push_back(dependency);
            return ids;
        }
    }
    throw std::runtime_error{
        "Mod '" + id + "' does not have the version: " + version.to_string()};
}



std::string ModIndex::to_string() const
{
    std::string text = "Mod Index\n=========\n";
    for (const auto& [id, list] : entries)
    {
        for (const auto& entry : list)
        {
            text += "* " + id + "-" + entry.version.to_string() + "\n";
            for (const auto& [dependency, requirement] : entry.dependencies)
            {
                text += "  -> " + dependency + " (" +
                    requirement.to_string() + ")\n";
            }
        }
        text += "\n";
    }
    return text;
}

} // namespace lua
} // namespace quarn
