#pragma once

// What the HUD's drawing shares between its files and with tests: the
// status labels in the order they stack, and the step that prepares the
// leash icon.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "media/color.hpp"

namespace quarn
{

class Character;

/// One status label down the left edge.
struct StatusLabel
{
    std::string text;
    snail::Color colour;
};

/// The labels that the player's state shows, bottom first.
std::vector<StatusLabel> status_labels(const Character& pc);

} // namespace quarn

namespace quarn::hud_seams
{

/// Prepares the leash icon (item chip 631 in colour 2) at (0, 960) of
/// buffer 1 and gives its display width and height; nothing when the chip
/// has no picture.
std::function<std::optional<std::pair<int, int>>()>& prepare_leash_icon();

} // namespace quarn::hud_seams
