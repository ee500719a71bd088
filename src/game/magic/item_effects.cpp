// The three tables from an item kind to the effect of reading, zapping or
// drinking it.

#include "game/magic/item_effects.hpp"

#include <algorithm>
#include <utility>
#include <optional>

#include "game/command/read.hpp"
#include "game/item/item_verbs.hpp"
#include "game/menu/town_board.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

namespace
{

// Static tables and lookups turn an item kind into an effect id and a power, left in the shared
// `efid` and `efp`. Reading and drinking work in two steps: an `_effect` function sets those
// globals and returns an `ItemAction`, then the matching `_on_` function switches on it and runs
// the command routine. Zapping only sets the globals and runs nothing itself. A kind found in no
// table leaves both globals as they were, so a caller that wants to detect this has to reset
// `efid` first.
struct KindEffect
{
    int kind;
    int efid;
    // Power of the effect. The same effect can be listed at several strengths: kinds 14 and 362
    // both give 411, at 100 and 2000. For ids above 660, `magic` rescales it by `efstatus`, so the
    // 180 of kind 501 becomes 270 at status 1 and 50 at a negative one.
    int efp;
};

// Scrolls: the effect, then the scroll is read.
constexpr KindEffect scroll_effects[] = {
    {14, 411, 100}, {15, 413, 100}, {16, 408, 100}, {17, 458, 300}, {209, 412, 100},
    {236, 428, 100}, {242, 429, 500}, {243, 1105, 100}, {244, 1104, 100}, {245, 408, 100},
    {288, 1114, 100}, {362, 411, 2000}, {363, 412, 2500}, {384, 451, 250}, {388, 406, 300},
    {389, 407, 300}, {390, 621, 250}, {395, 1117, 250}, {398, 453, 250}, {411, 430, 500},
    {430, 1119, 500}, {431, 1107, 300}, {479, 1122, 100}, {500, 1127, 10}, {501, 1127, 180},
    {502, 1127, 350}, {505, 1123, 100}, {506, 1124, 200}, {507, 1124, 400}, {508, 1125, 200},
    {509, 1125, 400}, {515, 1129, 300}, {549, 404, 400}, {621, 1136, 100}, {623, 1138, 100},
    {624, 1137, 100}, {632, 1140, 150}, {638, 1141, 100}, {708, 461, 2500}, {709, 462, 1500},
    {737, 1145, 100},
};
// The scroll whose power is its own first parameter.
constexpr int scroll_of_own_power = 511;
constexpr int scroll_of_own_power_effect = 1128;

// Spellbooks: the spell they teach, read at power 100.
constexpr std::pair<int, int> spellbook_spells[] = {
    {20, 408}, {21, 411}, {22, 412}, {32, 419}, {33, 420}, {34, 421}, {116, 410}, {118, 424},
    {246, 429}, {247, 413}, {248, 428}, {249, 400}, {250, 401}, {251, 402}, {252, 403},
    {257, 414}, {263, 415}, {264, 417}, {265, 416}, {267, 422}, {268, 423}, {269, 431},
    {270, 432}, {271, 434}, {272, 433}, {289, 441}, {365, 442}, {367, 443}, {369, 444},
    {371, 445}, {373, 446}, {374, 447}, {378, 448}, {380, 449}, {381, 450}, {383, 451},
    {386, 406}, {387, 407}, {396, 452}, {397, 453}, {410, 430}, {434, 454}, {481, 435},
    {484, 436}, {546, 438}, {548, 404}, {550, 405}, {564, 455}, {569, 456}, {582, 457},
    {628, 458}, {660, 418}, {696, 460}, {697, 459}, {710, 462}, {731, 463}, {732, 464},
};

constexpr int ancient_book = 687;
constexpr int recipe = 783;
constexpr int city_chart = 700;
constexpr int deed_effect = 1115;
// These kinds only set `efid`. The action stays `none`, so no read routine runs for them.
constexpr int deeds[] = {344, 521, 522, 542, 543, 572, 712};
// Plain books, and the text the two numbered ones show.
constexpr int plain_books[] = {24, 563, 668, 742, 747};
// Each pair is the kind, then the value written to the item's `param1`.
constexpr std::pair<int, int> numbered_books[] = {{23, 1}, {25, 2}};

// Rods: the effect, zapped at power 100.
constexpr std::pair<int, int> rod_effects[] = {
    {18, 411}, {19, 409}, {119, 400}, {120, 414}, {121, 424}, {122, 419}, {123, 420},
    {125, 402}, {175, 421}, {176, 447}, {202, 429}, {203, 401}, {290, 441}, {366, 443},
    {377, 446}, {385, 407}, {391, 621}, {412, 412}, {480, 435}, {485, 436}, {517, 628},
    {518, 1132}, {545, 438}, {551, 405}, {565, 455}, {570, 456}, {581, 457},
};

// Potions: the effect, then the potion is drunk. A power of 0 keeps the
// power already set.
constexpr int keep_power = 0;
// An `efp` equal to `keep_power` is a marker, not a strength: kind 26 sets effect 1130 and leaves
// `efp` untouched.
constexpr KindEffect potion_effects[] = {
    {26, 1130, keep_power}, {27, 1111, 200}, {28, 1109, 150}, {29, 1110, 200}, {30, 1112, 200},
    {31, 1102, 300}, {68, 400, 100}, {69, 400, 300}, {70, 401, 100}, {71, 401, 300},
    {72, 401, 400}, {74, 402, 100}, {75, 402, 300}, {76, 403, 100}, {205, 1102, 500},
    {253, 1102, 200}, {262, 1108, 200}, {285, 439, 100}, {286, 440, 100}, {287, 1113, 100},
    {364, 442, 200}, {368, 443, 400}, {370, 444, 300}, {372, 445, 250}, {375, 446, 250},
    {376, 447, 400}, {379, 448, 250}, {382, 449, 250}, {392, 1116, 100}, {429, 1118, 100},
    {432, 454, 100}, {433, 1121, 200}, {516, 1103, 100}, {519, 1108, 150}, {559, 1131, 200},
    {566, 1116, 250}, {574, 1101, 100}, {577, 1133, 100}, {587, 1103, 100}, {620, 1135, 100},
    {626, 1139, 500}, {698, 1142, 100}, {704, 1130, 100}, {706, 1143, 100}, {711, 1144, 100},
    {736, 1116, 250}, {770, 1146, 100}, {771, 1147, 100},
};
constexpr int wells[] = {109, 173, 602, 650};

// Linear search in which the first match wins, so a second row for the same kind would never be
// reached. The result points into the table, or is null when the kind is missing, so the table
// must outlive its use; the static tables here do.
template <class Table>
const KindEffect* find_kind(const Table& table, int kind)
{
    const auto it = std::find_if(std::begin(table), std::end(table),
                                 [kind](const KindEffect& e) { return e.kind == kind; });
    return it == std::end(table) ? nullptr : &*it;
}

// Same search for tables of pairs, returning the second value by copy, or nothing when the kind is
// not listed.
template <class Table>
std::optional<int> find_pair(const Table& table, int kind)
{
    for (const auto& [k, value] : table)
    {
        if (k == kind)
        {
            return value;
        }
    }
    return std::nullopt;
}

template <class Table>
bool listed(const Table& table, int kind)
{
    return std::find(std::begin(table), std::end(table), kind) != std::end(table);
}

} // namespace



// The checks run in order and the first hit returns, so a kind added to two tables would take the
// earlier one. The globals are set before the action is returned because `item_db_on_read` starts
// the routine straight afterwards.
ItemAction item_db_read_effect(const ItemRef& item, int id)
{
    if (const auto* scroll = find_kind(scroll_effects, id))
    {
        efid = scroll->efid;
        efp = scroll->efp;
        return ItemAction::read_scroll;
    }
    if (id == scroll_of_own_power)
    {
        efid = scroll_of_own_power_effect;
        // The power comes from the item itself, so two scrolls of this kind can differ in
        // strength.
        efp = item->param1;
        return ItemAction::read_scroll;
    }
    if (const auto spell = find_pair(spellbook_spells, id))
    {
        efid = *spell;
        efp = 100;
        return ItemAction::decode_book;
    }
    // These two kinds go to the same routine as spellbooks but set neither `efid` nor `efp`, which
    // keep whatever they held before.
    if (id == ancient_book || id == recipe)
    {
        return ItemAction::decode_book;
    }
    if (const auto text = find_pair(numbered_books, id))
    {
        // This changes the item itself: kind 23 gets 1 and kind 25 gets 2 before the book is
        // opened.
        item->param1 = *text;
        return ItemAction::read_normal_book;
    }
    if (listed(plain_books, id))
    {
        return ItemAction::read_normal_book;
    }
    if (id == city_chart)
    {
        menucycle = 1;
        return ItemAction::show_city_chart;
    }
    if (listed(deeds, id))
    {
        // Falls through to `none` on purpose of the table: the caller learns of the deed from
        // `efid` alone, and `efp` is not set.
        efid = deed_effect;
    }
    return ItemAction::none;
}

void item_db_on_read(Character& reader, const ItemRef& item, int id)
{
    switch (item_db_read_effect(item, id))
    {
    case ItemAction::read_scroll: read_scroll(reader, item); break;
    case ItemAction::decode_book: decode_book(reader, item); break;
    case ItemAction::read_normal_book: read_normal_book(reader, item); break;
    case ItemAction::show_city_chart: show_city_chart(); break;
    default: break;
    }
}

// Nothing is performed here; the caller has to act on `efid` and `efp` afterwards. The item is not
// consulted, only its kind.
void item_db_on_zap(const ItemRef& item, int id)
{
    (void)item;
    if (const auto effect = find_pair(rod_effects, id))
    {
        efp = 100;
        efid = *effect;
    }
}

ItemAction item_db_drink_effect(int id)
{
    if (const auto* potion = find_kind(potion_effects, id))
    {
        efid = potion->efid;
        // Without this test the marker would overwrite the caller's power with 0.
        if (potion->efp != keep_power)
        {
            efp = potion->efp;
        }
        return ItemAction::drink_potion;
    }
    if (listed(wells, id))
    {
        // A well sets no effect here, so `efid` and `efp` stay as they were when `drink_well`
        // starts.
        return ItemAction::drink_well;
    }
    return ItemAction::none;
}

void item_db_on_drink(Character& drinker, const OptionalItemRef& item, int id)
{
    switch (item_db_drink_effect(id))
    {
    case ItemAction::drink_potion: drink_potion(drinker, item); break;
    // A well needs a real item, hence the unwrap, while a potion's optional reference is passed on
    // as it is.
    case ItemAction::drink_well: drink_well(drinker, item.unwrap()); break;
    default: break;
    }
}

} // namespace quarn
