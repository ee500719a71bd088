#pragma once

// Small operations on items that commands, menus and other subsystems
// share: dropping (and building a shelter, a special drop), the cargo
// check, the body part an item occupies, the wielding messages, the
// regeneration of a duplicated artifact and the enchantment slots an item
// passes on as an ingredient.

#include <string>
#include <vector>

#include "app/enums.hpp"
#include "game/item/item.hpp"

namespace quarn
{

class Character;

/// Prints an item message in the message window in a colour (none: the
/// pending one); with `no_repeat` a text equal to the last guarded one is
/// not printed again.
void item_message(const std::string& text, ColorIndex color = ColorIndex::none, bool no_repeat = false);

/// Moves `n` pieces of `item` to the ground under the player; the dropped
/// stack (merged with an equal one lying there) is returned.
ItemRef item_drop(const ItemRef& item, int n, bool building_shelter = false);

/// Builds a shelter: drops one piece as a numbered shelter.
ItemRef item_build_shelter(const ItemRef& item);

/// Whether the item may be used here: anything but cargo, and cargo only
/// on the world map, in towns and the other map types 1 to 6. A refusal is
/// told and sounded.
bool cargocheck(const ItemRef& item);

/// The body part type an item of this kind is worn on (1 to 11); 0 when
/// it cannot be worn.
int iequiploc(const Item& item);
int iequiploc(const ItemRef& item);

/// Counts the character's melee weapons into `attacknum` and tells how
/// they suit its wielding style.
void equip_melee_weapon(Character& chara);

/// Replaces a carried special item that another member of the player's
/// party (or, unless `skip_ground`, the ground) already holds with a newly
/// generated miracle item of its class; anything else is returned as it
/// is. The generation is bounded: when it never yields an ordinary item,
/// the original stays.
ItemRef item_convert_artifact(const ItemRef& item, bool skip_ground = false);

/// The enchantment slots (1 to 14, at most ten) that the item passes on
/// when used as an ingredient; the same item always yields the same list.
std::vector<int> item_get_inheritance(const ItemRef& item);

/// The god data id of an altar's god number (1 to 7); empty for any other
/// number.
std::string god_id_of_altar(int param1);

} // namespace quarn
