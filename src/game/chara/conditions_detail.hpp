#pragma once

// Small steps the condition rules share: messages in a colour, the player's
// sight, and breaking off an activity.

#include <string>

#include "app/enums.hpp"

namespace quarn
{
class Character;
}

namespace quarn::conditions_detail
{

/// Prints a text in the message window in a colour.
void say(const std::string& text, ColorIndex color = ColorIndex::none);
/// The same with the colour index's number.
void say(const std::string& text, int color);

/// The player sees the character (the characters' sight seam).
bool in_sight(const Character& chara);

/// The character stops what it is busy with.
void break_off_activity(Character& chara);

} // namespace quarn::conditions_detail
