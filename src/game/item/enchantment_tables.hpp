#pragma once

// The enchantment source files' own view of the tables (not for other
// subsystems: they go through enchantment.hpp).

#include "app/quarn_vector.hpp"

namespace quarn
{

inline constexpr int encref_rows = 62;
inline constexpr int ego_count = 11;

/// Per row: level, value factor, draw weight, two category filters.
extern quarn_vector2<int> encref;
/// Per ego: level and category filter.
extern quarn_vector2<int> egoref;
/// Per ego: up to ten {id, base power} pairs, ended by an id of 0.
extern quarn_vector2<int> egoenc;
/// The number of minor ego names.
extern int maxegominorn;

/// A cell of `encref`; 0 for rows outside the table.
int encref_at(int col, int row);

} // namespace quarn
