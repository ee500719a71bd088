#pragma once

// Elements of damage: the weighted random draw, names, message colours,
// resistance changes and the element-specific damage and death messages.
// The element ids are also the ids of the resistance abilities.

#include <string>

#include "app/enums.hpp"

namespace quarn
{

class Character;

/// A random element from fire to magic (50..60), the commoner the lower its
/// resistance's difficulty.
int randomele();

/// The display name of an element (during a few effects a fixed word).
std::string elename(int element);

/// The message colour of an element.
ColorIndex element_color_id(int element);

/// Changes the character's resistance to the element by `amount`, within
/// 50 to 200, with a message for a change of 50 or more.
void chara_gain_registance(Character& chara, int element, int amount);

/// Prints the damage (kind 0), killing (kind 1) or dying (kind 2) message
/// of an element in `color`; `attacker` is null when no character caused
/// it.
void txteledmg(
    int kind,
    const Character* attacker,
    const Character& victim,
    int element,
    ColorIndex color = ColorIndex::none);

} // namespace quarn
