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

#include <functional>

#include "game/item/item.hpp"

namespace quarn
{

class Character;

/// The routines of the commands that perform an item's effect. Each is
/// installed by its command; an empty one is a step left out.
struct ItemEffectActions
{
    std::function<bool(Character&, const ItemRef&)> read_scroll;
    std::function<bool(Character&, const ItemRef&)> decode_book;
    std::function<bool(Character&, ItemRef)> read_normal_book;
    /// Left out until drinking is built.
    std::function<void(Character&, const OptionalItemRef&)> drink_potion;
    /// Left out until drinking is built.
    std::function<void(Character&, const ItemRef&)> drink_well;
    /// Left out until the city chart menu is built.
    std::function<void()> show_city_chart;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("read_scroll", read_scroll);
        v("decode_book", decode_book);
        v("read_normal_book", read_normal_book);
        v("drink_potion", drink_potion);
        v("drink_well", drink_well);
        v("show_city_chart", show_city_chart);
    }
};

ItemEffectActions& item_effect_actions();

/// The effect a kind has when read, or none; for a scroll, a spellbook or
/// a deed.
struct ItemEffect
{
    int efid;
    int efp;
};

void item_db_on_read(Character& reader, const ItemRef& item, int id);
void item_db_on_zap(const ItemRef& item, int id);
void item_db_on_drink(Character& drinker, const OptionalItemRef& item, int id);

} // namespace quarn
