#pragma once

namespace quarn
{

/// The game's own settings that are saved with the game in a file of
/// their own.
struct VantorData
{
    bool is_autodig_enabled = false; // digging by walking into walls
};

extern VantorData vantor_data;

} // namespace quarn
