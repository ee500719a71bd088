#pragma once

// What a new item becomes after its kind's stats: blessed, cursed or
// doomed, the material it is made of (which scales its stats and lends it
// the material's enchantments and resistances), its fixed and random
// enchantments; and the change of an existing item's material.

#include "game/item/item.hpp"

namespace quarn
{

/// The whole step after the kind's stats of a new item: curse state,
/// material, fixed enchantments (`fixeditemenc`) and random enchantments.
void init_item_quality_curse_state_material_and_equipments(const ItemRef& item);

/// Chooses the item's material from the generation level (`objlv`, or the
/// level of the character being created), the hint `objfix` (consumed) and
/// the pseudo materials 1000 (mostly metal) and 1001 (mostly leather).
void determine_item_material(const ItemRef& item);

/// Scales weight, value, bonuses, DV, PV and dice by the item's material
/// and the quality being created (`fixlv`), then adds the material's
/// enchantments and resistances.
void apply_item_material(const ItemRef& item);

/// The material's enchantments and resistance flags (flags are only set,
/// never cleared).
void set_material_specific_attributes(const ItemRef& item);

/// determine_item_material, then apply_item_material.
void initialize_item_material(const ItemRef& item);

/// Gives an existing item a new material (0: a random one), undoing the
/// old material's value factor and enchantments first.
void change_item_material(const ItemRef& item, int material);

/// The furniture value rule: a furniture kind with a furniture word
/// (`subname`) is worth (subname * 20 + 80) percent.
void calc_furniture_value(const ItemRef& item);

/// The material of a rarity tier (0 common to 3 rare) and level column (0
/// to 4); throws std::out_of_range outside the tables.
int item_material_lookup_leather(int tier, int level);
int item_material_lookup_metal(int tier, int level);

} // namespace quarn
