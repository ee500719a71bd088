#pragma once

// The ally list: one menu for every place where the player picks an ally
// (calling one back, selling one, the pet-arena party, leaving one to stay
// or work, investigating, gene engineering). The operation decides who is
// listed, what the window says and what a row shows:
//
//     const int slot = ctrl_ally(ControlAllyOperation::staying);   // -1: none
//
// For the pet arena the party is marked in `followerin` and the result is 1
// when the player confirms it.

#include <string>

#include "app/enums.hpp"

namespace quarn
{

class Character;


/// Whether the operation lists the ally; `target` is the gene-engineering
/// receiver (null otherwise).
bool ally_list_shows(ControlAllyOperation operation, const Character& ally, const Character* target);

/// The price shown for selling the ally.
int ally_list_sell_price(const Character& ally);

/// Builds the list of the operation in `list` and `listmax`, highest level
/// first, with the pet arena's preselection in `followerin`.
void ally_list_populate(ControlAllyOperation operation, const Character* target);

/// What choosing a row of the pet-arena list did.
enum class PetArenaChoice
{
    confirmed, // the party goes to the match
    toggled, // an ally was marked or unmarked; the list stays as it is
    refused, // told why in the message window; the list is updated
};

/// The pet-arena choice of list entry `slot` (99: proceed).
PetArenaChoice ally_list_select_pet_arena(int slot);

/// Runs the menu: the chosen slot (1 for a confirmed pet-arena party), or
/// -1 when cancelled.
int ctrl_ally(ControlAllyOperation operation, Character* target = nullptr);

} // namespace quarn
