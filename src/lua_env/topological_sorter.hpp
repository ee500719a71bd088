#pragma once

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace quarn
{

/// Orders nodes so that every node comes after the nodes it depends on.
/// Ties are broken by the nodes' own order, so the result is deterministic.
template <typename T>
class TopologicalSorter
{
public:
    struct Data
    {
        /// How many distinct nodes this node depends on.
        size_t pending_dependencies{0};
        /// Nodes that depend on this node.
        std::set<T> dependents;
    };

    /// Ordered nodes first, then the nodes that could not be placed (those
    /// on a cycle and everything depending on one), both ascending where the
    /// order leaves a choice.
    using Result = std::pair<std::vector<T>, std::vector<T>>;

    void add(const T& node)
    {
        nodes.try_emplace(node);
    }

    /// `node` depends on `dependency`. A self-edge is ignored, a repeated
    /// edge counted once.
    void add_dependency(const T& node, const T& dependency)
    {
        if (node == dependency)
            return;
        add(node);
        add(dependency);
        auto& dependents = nodes.at(dependency).dependents;
        if (dependents.insert(node).second)
        {
            ++nodes.at(node).pending_dependencies;
        }
    }

    Result sort() const
    {
        auto work = nodes;
        std::vector<T> queue;
        for (const auto& [node, data] : work)
        {
            if (data.pending_dependencies == 0)
                queue.push_back(node);
        }
        for (size_t i = 0; i < queue.size(); ++i)
        {
            // Copy: push_back may move the element that `queue[i]` names.
            const T current = queue[i];
            for (const auto& dependent : work.at(current).dependents)
            {
                auto& count = work.at(dependent).pending_dependencies;
                --count;
                if (count == 0)
                    queue.push_back(dependent);
            }
        }
        std::vector<T> unplaced;
        for (const auto& [node, data] : work)
        {
            if (data.pending_dependencies != 0)
                unplaced.push_back(node);
        }
        return {std::move(queue), std::move(unplaced)};
    }

    std::map<T, Data> nodes;
};

} // namespace quarn
