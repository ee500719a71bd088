#pragma once

// Stands in for the game state's `Position` until it lands on main; then
// this file goes and its users include the game's header instead.

#include <string>

namespace quarn
{

/// An {x, y} pair of ints on the current map.
struct Position
{
    int x = 0;
    int y = 0;

    bool operator==(const Position&) const = default;

    /// "(x, y)".
    std::string to_string() const
    {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
};

} // namespace quarn
