#pragma once

// Enchantments: the fixed tables that say which enchantments exist, where
// they may sit, what they are worth and how they read; the ego tables that
// name great items; and the operations that add, remove, find, draw and
// sort the fifteen enchantment slots of an item.
//
// The tables are built once at start-up (`enchantment_init`,
// `initialize_ego_data`) after the localisation store is ready, and read by
// item creation, item names and descriptions, ranged attacks and weapon
// procs. The operations call the item database for an item's category, the
// element draw of the combat formulas, and the global random engine.
//
// Ids: 21 to 61 are plain enchantments (the id is its table row); larger
// ids are kind * 10000 + detail, the kind being the row: 1 attribute,
// 2 resistance, 3 skill, 6 sustain, 7 elemental damage, 8 spell invoked on
// hit, 9 special ammunition. Passing a bare kind 1 to 9 to
// `enchantment_add` draws the detail.

#include <optional>
#include <string>

#include "game/item/item.hpp"

namespace quarn
{

class Character;

/// Builds `encprocref`, `encammoref`, `ammoname` and the private value,
/// level and filter table of every enchantment row.
void enchantment_init();

/// Builds `egoname`, `egominorn` and the private ego level, filter and
/// enchantment tables.
void initialize_ego_data();

/// Writes the player-facing text of an enchantment into `s(0)`, its display
/// kind into `rtval(0)` and, for the trait form, its level into `rtval(1)`.
/// The trait form describes plain ids only (compound ids leave `s(0)`
/// empty).
void get_enchantment_description(
    int id,
    int power,
    ItemCategory category,
    bool trait_form = false);

/// The level marks: |n| + 1 marks, at most five, then "+" beyond.
std::string enchantment_print_level(int n);

/// " [" + the level marks + "]".
std::string enchantment_level_string(int n);

/// Whether an enchantment row may sit on an item of the category.
bool check_enchantment_filters(int category, int row);

/// The shared two-filter rule of the enchantment, proc and ego tables. A
/// first filter of 0 admits any category; a second filter of 0 admits none.
bool enchantment_category_filters_pass(int category, int first, int second);

/// Adds (or, with `dry_run`, tries) an enchantment. A bare kind 1 to 9 is
/// made concrete first. Adding to an id already present adds half the power
/// unless `full_power`. Returns whether it was (or would be) added; a
/// refused add leaves the item as it was. A trial leaves the id and power
/// it would store in `rtval(0)` and `rtval(1)`.
bool enchantment_add(
    const ItemRef& item,
    int id,
    int power,
    int negative_chance = 0,
    bool full_power = false,
    bool dry_run = false,
    bool ignore_filters = false);

/// Takes `power` from the first slot with `id` and clears the slot when
/// nothing is left; the value factor that the enchantment brought is then
/// taken back from the item's value. An id the item lacks changes nothing.
void enchantment_remove(const ItemRef& item, int id, int power);

/// The power of the enchantment on the item; empty when absent.
std::optional<int> enchantment_find(const ItemRef& item, int id);

/// The highest power of the enchantment over the character's equipped
/// items; empty when none carries it.
std::optional<int> enchantment_find(const Character& chara, int id);

/// A random enchantment row allowed for `reftype` at `level`; 0 when none.
/// Level -1 draws only the negative rows, 99 reaches the artifact rows.
int enchantment_generate(int level);

/// A random level from 0 to n (n clamped to 0..4).
int enchantment_gen_level(int n);

/// A random power from a base percentage; favours small values.
int enchantment_gen_p(int base);

/// The random enchantments, ego, identification difficulty, value rise and
/// curse enchantments of a newly created item, after `fixlv`, `objlv`,
/// `reftype` and `reftypeminor` are set.
void add_enchantments(const ItemRef& item);

/// Sorts the slots by id, largest first; free slots end up last.
void enchantment_sort(const ItemRef& item);

/// The value factor (percent) of an enchantment row; 0 for rows without an
/// entry.
int enchantment_value_factor(int row);

/// The table row of an enchantment id: the id itself below 10000, else its
/// kind.
inline int enchantment_row(int id)
{
    return id < 10000 ? id : id / 10000;
}

} // namespace quarn
