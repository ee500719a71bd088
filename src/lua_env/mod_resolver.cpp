#include "lua_env/mod_resolver.hpp"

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

// Every requirement that has reached one id, in arrival order. Kept whole so
// that none of them is dropped on the way.
using PendingMap =
    std::map<std::string, std::vector<semver::VersionRequirement>>;

semver::VersionRequirement merged(
    const std::vector<semver::VersionRequirement>& requirements)
{
    semver::VersionRequirement all;
    for (const auto& requirement : requirements)
    {
        all.requirements.insert(
            all.requirements.end(),
            requirement.requirements.begin(),
            requirement.requirements.end());
    }
    return all;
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
        pending[id].push_back(requirement);

    std::map<std::string, semver::Version> chosen;

    while (!pending.empty())
    {
        PendingMap working;
        working.swap(pending);

        for (const auto& [id, requirements] : working)
        {
            if (const auto it = chosen.find(id); it != chosen.end())
            {
                for (const auto& requirement : requirements)
                {
                    if (!requirement.is_satisfied(it->second))
                    {
                        return Result::left_of(
                            "failed to resolve mod dependencies: " + id +
                            " (" + requirement.to_string() + ")");
                    }
                }
                continue;
            }

            // Every requirement that reached the id in this pass takes part
            // in the choice, so the chosen version meets all of them.
            const auto entry = index.query_latest(id, merged(requirements));
            if (entry.is_left())
                return Result::left_of(entry.left());

            const auto& found = entry.right().get();
            chosen.emplace(id, found.version);
            for (const auto& [dependency, requirement] : found.dependencies)
                pending[dependency].push_back(requirement);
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
