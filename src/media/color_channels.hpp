#pragma once

// Colours from plain ints, as the drawing routines take them: each channel
// is held to 0..255.

#include <algorithm>
#include <cstdint>

#include "media/color.hpp"

namespace quarn::snail
{
inline std::uint8_t clamp_channel(int value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

inline Color clamped_color(int r, int g, int b, int a = 255)
{
    return {clamp_channel(r), clamp_channel(g), clamp_channel(b), clamp_channel(a)};
}
} // namespace quarn::snail
