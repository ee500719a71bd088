#include "lua_env/mod_resolver.hpp"

#include <algorithm>
#include <map>

#include "lua_env/mod_index.hpp"
#include "lua_env/mod_list.hpp"
#include "lua_env/topological_sorter.hpp"

namespace quarn
{
namespace lua
{

namespace
{

using Result = either::either<std::string, ResolvedModList>;

// A requirement on a mod and who made it: the profile's mod list, or a mod
// through its manifest.
struct Need
{
    semver::VersionRequirement requirement;
    std::string by;
};

// Every requirement that has reached one id, in arrival order. Kept whole so
// that none of them is dropped on the way.
using PendingMap = std::map<std::string, std::vector<Need>>;

semver::VersionRequirement merged(const std::vector<Need>& needs)
{
    semver::VersionRequirement all;
    for (const auto& need : needs)
    {
        all.requirements.insert(
            all.requirements.end(),
            need.requirement.requirements.begin(),
            need.requirement.requirements.end());
    }
    return all;
}

std::string needed_by(const std::string& id, const semver::Version& version)
{
    const auto text = version.to_string();
    return "mod " + id + " " + text + " (mod/" + id + "-" + text + "/mod.json)";
}

// A failure with who asked for the mod, so that a player can tell which mod
// or file to look at.
std::string with_askers(std::string text, const std::vector<Need>& needs)
{
    std::vector<std::string> askers;
    for (const auto& need : needs)
    {
        if (std::find(askers.begin(), askers.end(), need.by) == askers.end())
            askers.push_back(need.by);
    }
    for (std::size_t i = 0; i < askers.size(); ++i)
        text += (i == 0 ? "; asked for by " : " and by ") + askers[i];
    return text;
}

} // namespace



Result ModVersionResolver::resolve(
    const ModList& list,
    const ModLock&,
    const ModIndex& index) const
{
    // Sorted maps keep the passes (and so the reported error, when several
    // exist) the same from run to run.
    PendingMap pending;
    for (const auto& [id, requirement] : list.mods)
        pending[id].push_back(Need{requirement, "the profile's mods.json"});

    std::map<std::string, semver::Version> chosen;

    while (!pending.empty())
    {
        PendingMap working;
        working.swap(pending);

        for (const auto& [id, needs] : working)
        {
            if (const auto it = chosen.find(id); it != chosen.end())
            {
                for (const auto& need : needs)
                {
                    if (!need.requirement.is_satisfied(it->second))
                    {
                        return Result::left_of(with_askers(
                            "failed to resolve mod dependencies: " + id + " (" +
                                need.requirement.to_string() + ")",
                            {need}));
                    }
                }
                continue;
            }

            // Every requirement that reached the id in this pass takes part
            // in the choice, so the chosen version meets all of them.
            const auto entry = index.query_latest(id, merged(needs));
            if (entry.is_left())
                return Result::left_of(with_askers(entry.left(), needs));

            const auto& found = entry.right().get();
            chosen.emplace(id, found.version);
            for (const auto& [dependency, requirement] : found.dependencies)
                pending[dependency].push_back(Need{requirement, needed_by(id, found.version)});
        }
    }

    TopologicalSorter<std::string> sorter;
    for (const auto& [id, version] : chosen)
    {
        sorter.add(id);
        for (const auto& dependency : index.get_dependencies(id, version))
            sorter.add_dependency(id, dependency);
    }

    auto [order, unplaced] = sorter.sort();
    if (!unplaced.empty())
    {
        std::string text = "cyclic dependencies are detected: ";
        for (size_t i = 0; i < unplaced.size(); ++i)
        {
            if (i != 0)
                text += " -> ";
            text += unplaced[i];
        }
        return Result::left_of(text);
    }

    ResolvedModList resolved;
    resolved.versions.insert(chosen.begin(), chosen.end());
    resolved.sorted_mods = std::move(order);
    return Result::right_of(resolved);
}

} // namespace lua
} // namespace quarn
