#pragma once

// The spells and special actions that no ability type describes, run by
// the handler of the effects by id: hexes lifted and items uncursed or
// cursed, restoration and mana, identification and detection, clouds,
// walls, doors, meteors and mines, return, wishes, the four-dimensional
// pocket, harvests and charges, domination, change, vanishing and
// resurrection, and the monsters' swarms, gazes, cheers and finishing
// blows. `connect_spell_effects_by_id` installs one routine per id with
// `set_effect_by_id`; the dispatcher reaches them through `magic`:
//
//     efid = 429; efp = 500; efstatus = 0;
//     magic(player, player); // maps the surroundings
//
// The screens and menus these effects open (the inventory menu, the
// self-analysis, the list of dead allies, the return's destinations) and
// their animations are called directly.

namespace quarn
{

/// The capacity of the four-dimensional pocket at a power.
int four_dimensional_pocket_capacity(int power);

/// Installs the routines of these effects in the handler by id.
void connect_spell_effects_by_id();

} // namespace quarn
