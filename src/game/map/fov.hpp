#pragma once

#include "app/quarn_vector.hpp"

namespace quarn
{

class Character;
struct Position;

/// The view disc: 17 rows of {start, end}; `fovlist(0, r)` and
/// `fovlist(1, r)` bound the columns [start, end) of row r, column c being
/// the viewer's x + (c - 8) and row r its y + (r - 8).
extern quarn_vector2<int> fovlist;

/// Builds `fovlist`: column c of row r lies inside when the integer part
/// of sqrt((r - 8)^2 + (c - 8)^2) is below 8.
void init_fovlist();

/// The cell was taken into view by the current view pass.
bool is_in_fov(const Position& position);

/// The character was seen by the current view pass, or is the ridden
/// mount (the player too while nothing is ridden).
bool is_in_fov(const Character& character);

/// Whether sight passes between two cells of the map; neighbours always
/// see each other, and the end cells are never tested.
bool fov_los(const Position& from, const Position& to);

/// Builds `route` (`route(0, k)` axis 1 x or 2 y, `route(1, k)` direction)
/// from (x1, y1) to (x2, y2) and sets `maxroute` when it completes; 0 when
/// a sight-blocking cell lies on the way.
int get_route(int x1, int y1, int x2, int y2);

/// Advances (x, y) by step `step` of the current route: 1 a new cell was
/// reached, -1 not yet (half a diagonal move, or no route), 0 the route
/// ends here (past the target it leaves the screen or the map or meets a
/// sight-blocking cell).
int route_info(int& x, int& y, int step);

/// Fills `breathlist` and `maxbreath` with the cells of a breath from
/// `position` along the current route, its range from the ability of the
/// current effect `efid`. Without a route the list stays empty. Always 1.
int breath_list(const Position& position);

/// The cell (x, y) blocks sight by its chip or its feat's chip.
bool cell_blocks_sight(int x, int y);

} // namespace quarn
