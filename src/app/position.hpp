#pragma once

#include <iosfwd>
#include <string>

namespace quarn
{

/// A cell of the current map; y grows towards the south.
struct Position
{
    int x = 0;
    int y = 0;

    /// "(x, y)", as in "(3, 14)".
    std::string to_string() const;

    friend bool operator==(const Position&, const Position&) = default;
};

std::ostream& operator<<(std::ostream& out, const Position& pos);



/// Where (x2, y2) lies as seen from (x1, y1): 0 south, 1 west, 2 east,
/// 3 north. A tie between the axes goes to the vertical.
int direction(int x1, int y1, int x2, int y2);

} // namespace quarn
