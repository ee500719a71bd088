/*
 * Turns positions into text such as "(3, 4)" and finds the main direction between two points.
 */
#include "app/position.hpp"

#include <cstdlib>
#include <ostream>

namespace quarn
{

std::string Position::to_string() const
{
    std::string text{"("};
    text += std::to_string(x);
    text += ", ";
    text += std::to_string(y);
    text += ')';
    return text;
}



std::ostream& operator<<(std::ostream& out, const Position& pos)
{
    return out << pos.to_string();
}



int direction(int x1, int y1, int x2, int y2)
{
    // Widened so that the distance of far-apart points cannot overflow.
    const long long dx = static_cast<long long>(x1) - x2;
    const long long dy = static_cast<long long>(y1) - y2;
    // The longer axis wins and a tie goes to the vertical: (5, 5) to (2, 3) gives 1, and identical
    // points give 0.
    if (std::llabs(dx) > std::llabs(dy))
    {
        return dx > 0 ? 1 : 2;
    }
    return dy > 0 ? 3 : 0;
}

} // namespace quarn
