#pragma once

// Shared steps of the effect animations' sources.

#include <string>

namespace quarn
{
namespace ui
{
class Platform;
}

/// The asset drawn centred on (x, y), scaled by `scale` and turned by
/// `angle` degrees clockwise.
void draw_rotated(const std::string& asset, int x, int y, double scale, double angle);

namespace animation_detail
{

ui::Platform& cv();
/// The animation wait in milliseconds.
int wait_ms();
/// The screen pixel of a map cell's left and top edges.
int cell_left(int x);
int cell_top(int y);
/// Copies the rectangle of the screen into buffer 4 at (0, 0).
void save_area(int x, int y, int width, int height);
/// Copies it back from buffer 4.
void restore_area(int x, int y, int width, int height);
/// Loads an effect sheet into buffer 7, resized to it; buffer 0 is selected.
void load_sheet(const std::string& file);

} // namespace animation_detail

} // namespace quarn
