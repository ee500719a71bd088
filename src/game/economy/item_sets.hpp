#pragma once

#include "app/random.hpp"
#include "app/quarn_vector.hpp"

namespace quarn
{

/// A random entry of one of the generation sets (a repeated entry weighs
/// more); 0 for a set not filled.
inline int pick_from_item_set(quarn_vector1<int>& set)
{
    auto& entries = set.vector();
    return entries.empty() ? 0 : choice(entries);
}

} // namespace quarn
