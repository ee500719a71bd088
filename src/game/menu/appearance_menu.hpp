#pragma once

// The looks of a character: the appearance editor (portrait, the parts and
// colours of the composed sprite, whether an ally shows that sprite) and
// the dresser's switches of the equipment layers drawn on it. Every change
// is written into the character and `pcc` at once.

#include <string>

namespace quarn
{

class Character;

/// The editor: 0 left with "done", 1 with "cancel" on the first page, 2
/// when F1 asked for the help during character making.
int menu_change_appearance(Character& chara);

/// The dresser: which of the chest, leg, belt, glove and mantle layers
/// (`pcc` slots 20 to 24, 0 shown) are drawn.
void change_appearance_equipment(Character& chara);

} // namespace quarn
