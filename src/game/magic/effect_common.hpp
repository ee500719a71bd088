#pragma once

// The steps the item effects of the handler by id share: messages (plain
// and coloured), *nothing happens*, the curse state of the effect, the
// item choice of the inventory menu and the stamina that a skill action
// costs the player. The effect files beside this one build on them:
//
//     const auto chosen = effect_choose_item(23, 3);
//     if (!chosen) { obvious = 0; return true; }

#include <optional>
#include <string>

#include "app/enums.hpp"
#include "game/item/item.hpp"

namespace quarn
{

class Character;

/// Prints a message (through the message window), plain or in a colour.
void effect_say(const std::string& text);
void effect_say(ColorIndex color, const std::string& text);

/// "Nothing happens": the message, and the effect is no longer obvious.
void effect_nothing_happens();

/// The curse state of the effect's source: cursed or doomed, blessed.
bool effect_cursed();
bool effect_blessed();

/// Whether the player sees the character.
bool effect_seen(const Character& c);

/// The sound of a data id and a small animation over a character.
void effect_sound(const std::string& id);
void effect_anime(int kind, const Character& c);

/// Recomputes the character after a change.
void effect_refresh(Character& c);

/// The item choice of the inventory menu in operation `mode` with the
/// sub-mode `sub` (a negative `sub` leaves `invctrl(1)` alone); the chosen
/// item, or none when nothing was chosen.
std::optional<ItemRef> effect_choose_item(int mode, int sub);

/// The stamina a skill action of ability `efid` costs the player; false
/// when the player was too exhausted (half the cost and one more is paid)
/// and the action does not happen. Anyone but the player pays nothing.
bool skill_action_stamina(Character& actor, int efid);

/// The yes/no prompt: true for yes.
bool effect_yes_no();

} // namespace quarn
