#include "lua_env/mod_index.hpp"

#include <algorithm>
#include <stdexcept>

namespace quarn
{
namespace lua
{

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
    for (auto entry = list.rbegin(); entry != list.rend(); ++entry)
    {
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
