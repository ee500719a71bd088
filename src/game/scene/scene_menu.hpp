#pragma once

// The scene menu: every scene of the scene script up to the furthest one
// played, twelve a page on an open book; a chosen scene plays and the menu
// opens again.

#include <string>
#include <vector>

#include "game/turn/turn_result.hpp"

namespace quarn
{

/// A listed scene: its number and the position of its marker in the script.
struct SceneEntry
{
    int id;
    int position;
};

/// The scenes 0 to 199 present in the script, not above `played`.
std::vector<SceneEntry> scene_menu_entries(const std::string& script, int played);

/// Turn step 5: the menu; play_scene again after a scene was played, the
/// player's turn without time when it was cancelled.
TurnResult play_scene_menu();

} // namespace quarn
