#pragma once

// What the combat topics share among themselves and nobody else reads.

#include <optional>
#include <string>

#include "app/enums.hpp"

namespace quarn
{

class Character;
struct Position;

namespace lua
{
class BaseEvent;
class EventResult;
} // namespace lua

namespace combat_detail
{

/// A hit's element and source are numbers: an element's legacy id (0 for
/// none), a character slot or a negative cause of damage.
constexpr bool is_element(int element, Element which)
{
    return element == static_cast<int>(which);
}

constexpr bool is_source(int source, DamageSource which)
{
    return source == static_cast<int>(which);
}

/// The damage of the current `damage_hp` call, as the death sequence and
/// the sand bag's readout see it.
int current_damage();

/// The common tail of a damage call that did not end by a Lua block: the
/// sand bag's readout and the reset of the damage-message state.
void end_dmghp(const Character& victim);

/// The death of a character whose hit points fell below zero; the result
/// of `damage_hp` (always false).
bool character_dies(
    Character& victim,
    Character* attacker,
    int damage,
    int element,
    int element_power,
    int source,
    int wording_txt3rd);

/// Fires a Lua event when the Lua environment is running.
std::optional<lua::EventResult> fire_event(const lua::BaseEvent& event);

/// Prints a text in a colour (no colour: the message window's default).
void say(const std::string& text, ColorIndex color = ColorIndex::none);

/// Sets the message window's flag that keeps the next message's first
/// letter small (it continues a sentence).
void continue_sentence();

/// The first half of a blow's sentence ("You stab", 「あなたはプチを突き、」)
/// waits for the wound that ends it: a blow that does no harm joins its
/// halves otherwise in Japanese (「突いたが、」), and only the damage tells
/// which. `harmful` and `harmless` are the two forms of the first half.
void hold_blow(std::string harmful, std::string harmless);

/// Prints the held first half, if one waits, in the form of the outcome.
void say_held_blow(bool harmless);

/// Plays a sound at a cell, and a sound for the whole screen.
void sound_at(const std::string& id, const Position& at, bool allow_duplicate = true);
void sound(const std::string& id, bool allow_duplicate = true);

/// Marks the character's running activity (any kind but 3) interrupted.
void rowact_check(Character& c);

/// The character's fighting style: a shield worn, a two-handed weapon
/// wielded, two weapons wielded.
bool wears_shield(const Character& c);
bool two_handed(const Character& c);
bool dual_wielding(const Character& c);

/// The game clock in hours.
int now_hours();

/// The damage popup's colour of an element's message colour.
void damage_popup(const std::string& text, const Character& over, ColorIndex color);

} // namespace combat_detail

} // namespace quarn
