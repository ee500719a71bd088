#pragma once

// The steps the item effects of the handler by id share: messages (plain
// and coloured), *nothing happens*, the curse state of the effect, the
// item choice of the inventory menu and the stamina that a skill action
// costs the player. The effect files beside this one build on them:
//
//     const auto chosen = effect_choose_item(23, 3);
//     if (!chosen) { obvious = 0; return true; }

#include <functional>
#include <optional>
#include <string>

#include "game/core/enums.hpp"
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

/// Where the item effects reach screens and subsystems that tests replace;
/// the game's wiring installs each one.
struct ItemEffectSteps
{
    /// The item choice of the inventory menu for `invctrl`, run for the
    /// character given (none: the player's own items); empty: the game's
    /// inventory menu.
    std::function<std::optional<ItemRef>(Character* chara)> choose_item;
    /// The yes/no prompt: true for yes; empty: the game's prompt.
    std::function<bool()> yes_no;
    /// Shows the paper of a treasure map around the spot (x, y) and waits
    /// for a key; empty: the game's drawing.
    std::function<void(int x, int y)> show_treasure_map;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("choose_item", choose_item);
        v("yes_no", yes_no);
        v("show_treasure_map", show_treasure_map);
    }
};

ItemEffectSteps& item_effect_steps();

/// Installs the game's inventory menu and yes/no prompt in the steps.
void connect_item_effect_steps();

/// The yes/no prompt through the step: true for yes.
bool effect_yes_no();

} // namespace quarn
