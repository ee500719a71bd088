#pragma once

// What characters wear: the starting equipment every new character gets
// from its class and kind, the new pieces NPCs find later, putting on the
// most valuable of what one carries, and the two primitives that put an
// item into a body-part slot and take it out again. Worn items stay in the
// owner's inventory and record their slot in `body_part` (100 + slot).

#include <cstddef>

#include "game/item/item.hpp"

namespace quarn
{

class Character;

/// Creates, equips and keeps the character's starting equipment.
void supply_initial_equipments(Character& chara);

/// Gives the character up to 100 new pieces for its empty weapon, head,
/// body, ranged and ammunition slots, one per pass.
void supply_new_equipment(Character& chara);

/// Wears `item` where it fits when it is worth more than what is worn
/// there (with two slots of a type, the cheaper piece is replaced).
void wear_most_valuable_equipment(Character& chara, const ItemRef& item);

/// The same for every item the character carries and does not wear.
void wear_most_valuable_equipment_for_all_body_parts(Character& chara);

/// Puts one piece of `item` into equipment slot `slot` (below 30); an
/// occupied slot or an item already worn changes nothing.
void equip_item(Character& chara, std::size_t slot, const ItemRef& item);

/// Takes the item of slot `slot` back into the inventory (stacking it
/// with an equal one); an empty slot is left alone.
void unequip_item(Character& chara, std::size_t slot);

} // namespace quarn
