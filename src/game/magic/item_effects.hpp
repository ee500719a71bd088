#pragma once

// What reading, zapping and drinking an item does, by its kind's legacy
// id: each table turns the kind into an effect of `magic` (`efid` and
// `efp`) and hands the item to the routine of the command that performs
// it. A kind that no table lists is left alone: `efid` and `efp` keep
// their values.
//
//     efid = 0;
//     item_db_on_read(reader, scroll, static_cast<int>(scroll->id));
//     // a teleport scroll has set efid 408, efp 100 and been read

#include "game/item/item.hpp"

namespace quarn
{

class Character;

/// The routine that performs a kind's effect when read or drunk.
enum class ItemAction
{
    none,
    read_scroll,
    decode_book,
    read_normal_book,
    show_city_chart,
    drink_potion,
    drink_well,
};

/// The effect a kind has when read, or none; for a scroll, a spellbook or
/// a deed.
struct ItemEffect
{
    int efid;
    int efp;
};

/// Sets `efid` and `efp` (and a numbered book's text in `param1`, the
/// menu cycle for the city chart) for kind `id` read, and names the routine
/// that performs it; `item_db_on_read` then runs that routine.
ItemAction item_db_read_effect(const ItemRef& item, int id);
void item_db_on_read(Character& reader, const ItemRef& item, int id);
void item_db_on_zap(const ItemRef& item, int id);
/// Sets `efid` and `efp` for kind `id` drunk and names the routine;
/// `item_db_on_drink` then runs it.
ItemAction item_db_drink_effect(int id);
void item_db_on_drink(Character& drinker, const OptionalItemRef& item, int id);

} // namespace quarn
