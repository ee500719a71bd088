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
