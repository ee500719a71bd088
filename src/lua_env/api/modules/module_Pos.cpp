#include <cmath>

#include "game/map/position.hpp"
#include "lua_env/api/modules/modules.hpp"

namespace quarn::lua::api::modules::module_Pos
{

/// The distance between two cells, as the game measures it for ranges.
int Pos_dist_xy(int x1, int y1, int x2, int y2)
{
    const double dx = static_cast<double>(x1 - x2);
    const double dy = static_cast<double>(y1 - y2);
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

int Pos_dist(const Position& from, const Position& to)
{
    return Pos_dist_xy(from.x, from.y, to.x, to.y);
}

void bind(const Table& module)
{
    module.set_function("dist", overload(&Pos_dist, &Pos_dist_xy));
}

} // namespace quarn::lua::api::modules::module_Pos
