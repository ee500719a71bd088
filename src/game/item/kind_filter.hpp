#pragma once

// What the random choice of an item kind and of a character kind share: the
// kinds of a database in a fixed order, and the tag test of the generation
// filter (`filtern(0)` to `filtern(filtermax - 1)`).

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "game/state/variables.hpp"

namespace quarn
{

/// Every kind of `db`, by legacy id, so that a seeded draw picks the same
/// kind on every run.
template <typename Database>
auto kinds_by_legacy_id(Database& db)
{
    using Data = std::remove_reference_t<decltype(db.storage.begin()->second)>;
    db.load_all();
    std::vector<const Data*> kinds;
    kinds.reserve(db.storage.size());
    for (const auto& entry : db.storage)
    {
        kinds.push_back(&entry.second);
    }
    std::sort(kinds.begin(), kinds.end(), [](const auto* a, const auto* b) {
        return a->legacy_id < b->legacy_id;
    });
    return kinds;
}

/// True when `tags` holds every tag the filter asks for.
inline bool has_every_filter_tag(const std::string& tags)
{
    for (int i = 0; i < filtermax; ++i)
    {
        const auto& tag = filtern(static_cast<std::size_t>(i));
        if (!tag.empty() && tags.find(tag) == std::string::npos)
        {
            return false;
        }
    }
    return true;
}

} // namespace quarn
