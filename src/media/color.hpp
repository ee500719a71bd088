#pragma once

#include <cstdint>

namespace quarn::snail
{
// Alpha 255 is opaque.
struct Color
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    friend bool operator==(const Color&, const Color&) = default;
};

// Values other than these three may be stored; they are applied nowhere.
enum class BlendMode : int
{
    none = 0,
    blend = 1,
    add = 2,
};

struct Rect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};
} // namespace quarn::snail
