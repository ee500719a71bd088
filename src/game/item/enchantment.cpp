// The enchantment operations on the fifteen slots of an item.

#include "game/item/enchantment.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/random.hpp"
#include "database/item_db.hpp"
#include "game/chara/character.hpp"
#include "game/combat/element.hpp"
#include "game/item/enchantment_tables.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

namespace
{

// Rolls enchantments for new items and keeps their slots and value in step as enchantments come
// and go. add_enchantments reads the creation globals, sets egolv and picks a path by quality; the
// paths draw a row and a power and pass them to enchantment_add. That function turns a bare kind
// into a concrete id, stores it, scales the value and sorts. The sort keeps used slots in front,
// which the item lookup relies on to stop early. Draws come from the shared random engine, so
// reordering them changes the results.
constexpr int ammunition_category = 25000;

bool filter_passes(int category, int filter)
{
    // Codes 1 to 3 stand for groups of categories; other nonzero codes must match exactly. Code 2
    // ends at 23999, so 24000 needs a filter of its own.
    switch (filter)
    {
    case 0: return true;
    case 1: return category >= 30000 && category <= 49999;
    case 2: return category >= 12000 && category <= 23999;
    case 3: return category == 10000 || (category >= 12000 && category <= 23999);
    default: return category == filter;
    }
}

std::optional<int> category_of(const Item& item)
{
    if (const auto* data = the_item_db[static_cast<int>(item.id)])
    {
        return data->category;
    }
    return std::nullopt;
}

bool is_weapon_category(int category)
{
    return category == 24000 || category == 10000;
}

// Kind 8: a proc row drawn by weight among those allowed on the category;
// 0 when none (row 0 itself counts as none).
// Draws one row of a weighted table by the running sums of its weights
// (`sum` is the last one); 0 when nothing carries weight.
int enchantment_pick_row(const std::vector<std::pair<int, int>>& entries, int sum)
{
    // The sum test also keeps rnd from being called with 0.
    if (entries.empty() || sum == 0)
    {
        return 0;
    }
    const int drawn = rnd(sum);
    for (const auto& [row, running] : entries)
    {
        // Weights 10, 0 and 30 give running sums 10, 10 and 40: draws 0 to 9 take the first row,
        // 10 to 39 the third, and the weightless row is never reached.
        if (running > drawn)
        {
            return row;
        }
    }
    return 0;
}

int draw_proc_row(int category)
{
    std::vector<std::pair<int, int>> entries; // row, running sum
    int sum = 0;
    for (int row = 0; row < 26; ++row)
    {
        const auto r = static_cast<std::size_t>(row);
        if (enchantment_category_filters_pass(
                category, encprocref(3, r), encprocref(4, r)))
        {
            // Column 2 is the weight; columns 3 and 4 are the two filters.
            sum += encprocref(2, r);
            entries.emplace_back(row, sum);
        }
    }
    return enchantment_pick_row(entries, sum);
}

int negative_power(int power, int negative_chance)
{
    // The chance is a percentage, and a hit doubles the power as well as flipping it: 100 becomes
    // -200.
    return rnd(100) < negative_chance ? -2 * power : power;
}

void multiply_value(Item& item, int factor)
{
    // Widened to 64 bits because value times factor can exceed an int.
    const std::int64_t v = static_cast<std::int64_t>(item.value) * factor;
    // A product below 100 would round the value down to 0, so the old value stays. A factor of 0
    // changes nothing for the same reason.
    if (v > 99)
    {
        item.value = static_cast<int>(std::min<std::int64_t>(v / 100, INT_MAX));
    }
}

// An add of a generated row with a generated power, drawn in that order.
void add_generated(const ItemRef& item, int level, int negative_chance, int power_bonus = 0)
{
    // The row may be 0 when nothing fits; enchantment_add then refuses it, so a call can leave the
    // item unchanged.
    const int id = enchantment_generate(level);
    const int power = enchantment_gen_p(100) + power_bonus;
    enchantment_add(item, id, power, negative_chance);
}

int drawn_level(int e)
{
    return e == 0 ? 0 : rnd(e + 1);
}

void add_minor_ego(const ItemRef& item, int e)
{
    // The nested roll favours small n. The loop makes n + 1 attempts, from 1 to 5.
    const int n = rnd(1 + rnd(5));
    for (int k = 0; k < n + 1; ++k)
    {
        add_generated(item, drawn_level(e), 8);
    }
    // The base tells the name kinds apart: 20000 for minor egos, 10000 for major ones, 40000 to
    // 69999 for artifacts.
    item->subname = 20000 + rnd(maxegominorn);
}

void add_major_ego(const ItemRef& item, int e)
{
    std::vector<int> candidates;
    for (int ego = 0; ego < ego_count; ++ego)
    {
        const auto r = static_cast<std::size_t>(ego);
        // The ego's level must equal egolv exactly; lower egos do not qualify.
        if (egoref(0, r) == egolv && filter_passes(reftype, egoref(1, r)))
        {
            candidates.push_back(ego);
        }
    }
    // Without a match the item gets no ego name, and the two extra draws below are skipped too.
    if (candidates.empty())
    {
        return;
    }
    const int ego = choice(candidates);
    item->subname = 10000 + ego;
    const auto r = static_cast<std::size_t>(ego);
    // Columns hold pairs of id and base power, at most ten, and the first id of 0 ends the list.
    for (std::size_t col = 0; col < 20; col += 2)
    {
        const int id = egoenc(col, r);
        if (id == 0)
        {
            break;
        }
        enchantment_add(item, id, enchantment_gen_p(egoenc(col + 1, r)));
    }
    if (rnd(2) == 0)
    {
        add_generated(item, drawn_level(e), 20);
    }
    if (rnd(4) == 0)
    {
        add_generated(item, drawn_level(e), 25);
    }
}

// Miracle and godly items; false when the item came alive, which ends the
// whole operation.
bool add_artifact_enchantments(const ItemRef& item, int e)
{
    const bool godly = fixlv == static_cast<int>(Quality::godly);
    item->subname = 40000 + rnd(30000);
    // Godly items are sure of one draw at level 99; miracles get it one time in ten.
    if (godly || rnd(10) == 0)
    {
        add_generated(item, 99, 0);
    }
    // The draw comes before the category test, so it is used up for non-weapons too.
    if (rnd(100) == 0 && is_weapon_category(reftype))
    {
        item->set_flag(ItemFlag::is_alive);
        item->param1 = 1;
        return false;
    }
    const int a = rnd(1 + rnd(10));
    // a is 0 to 9 and leans low, so the count runs from 3 to 14 for miracles and from 6 to 17 for
    // godly items. Attempts that need a new slot once all are taken are refused.
    const int count = rnd(a + 3) + (godly ? 6 : 3);
    p(0) = count;
    if (count > 11 && is_weapon_category(reftype) && rnd(10) == 0)
    {
        item->set_flag(ItemFlag::is_eternal_force);
        add_generated(item, 99, 0);
        item->curse_state = CurseState::blessed;
    }
    const bool eternal = item->has_flag(ItemFlag::is_eternal_force);
    const int bonus_power = (godly ? 100 : 0) + (eternal ? 100 : 0);
    // With eternal force the chance falls to 0 for miracles and -10 for godly items, so kinds 1 to
    // 3 never turn negative here.
    const int negative_chance = (godly ? 10 : 20) - (eternal ? 20 : 0);
    for (int k = 0; k < count; ++k)
    {
        add_generated(item, drawn_level(e), negative_chance, bonus_power);
    }
    return true;
}

void add_curse_enchantments(const ItemRef& item, int e)
{
    const bool doomed = item->curse_state == CurseState::doomed;
    {
        const int id = enchantment_generate(drawn_level(e));
        // The floor makes the first enchantment of a cursed item strong: at least 312 when cursed
        // and 375 when doomed.
        const int p = std::clamp(enchantment_gen_p(100), 250, 10000);
        enchantment_add(item, id, doomed ? p * 150 / 100 : p * 125 / 100);
    }
    // Cursed items get 1 or 2 drawbacks, doomed ones 2 or 3.
    const int times = 1 + (doomed ? 1 : 0) + rnd(2);
    for (int k = 0; k < times; ++k)
    {
        if (rnd(3) == 0)
        {
            // A negative chance of 100 makes the flip certain: a drawn 100 becomes 150 and is
            // stored as -300 in a new slot. This branch comes up 1 time in 3, the next 2 in 9 and
            // the last 4 in 9.
            enchantment_add(item, 2, enchantment_gen_p(100) * 3 / 2, 100);
        }
        else if (rnd(3) == 0)
        {
            enchantment_add(item, 1, enchantment_gen_p(100) * 5 / 2, 100);
        }
        else
        {
            add_generated(item, -1, 0);
        }
    }
}

} // namespace



bool enchantment_category_filters_pass(int category, int first, int second)
{
    if (filter_passes(category, first))
    {
        return true;
    }
    // Without the zero test, filter_passes would read an unused second filter as admitting
    // everything.
    return second != 0 && filter_passes(category, second);
}

bool check_enchantment_filters(int category, int row)
{
    return enchantment_category_filters_pass(
        category, encref_at(3, row), encref_at(4, row));
}



bool enchantment_add(
    const ItemRef& item,
    int id,
    int power,
    int negative_chance,
    bool full_power,
    bool dry_run,
    bool ignore_filters)
{
    if (id == 0)
    {
        return false;
    }
    const auto category = category_of(*item);
    if (!category)
    {
        return false;
    }
    // Taken before the id is made concrete, and still right afterwards: kind 2 is row 2, and so is
    // 20000 plus its detail.
    const int row = enchantment_row(id);
    if (!ignore_filters)
    {
        if (encref_at(3, row) == 0)
        {
            // Rows open to all categories are kept off ammunition unless full_power is set.
            if (*category == ammunition_category && !full_power)
            {
                return false;
            }
        }
        else if (!check_enchantment_filters(*category, row))
        {
            return false;
        }
    }

    switch (id)
    {
    case 1:
        id = 10010 + rnd(10);
        power = negative_power(power, negative_chance);
        break;
    case 2:
        id = 20000 + randomele();
        power = negative_power(power, negative_chance);
        break;
    case 3:
        id = 30150 + rnd(40);
        power = negative_power(power, negative_chance);
        break;
    case 6: id = 60010 + rnd(10); break;
    case 7: id = 70000 + randomele(); break;
    case 8: {
        const int proc = draw_proc_row(*category);
        if (proc == 0)
        {
            return false;
        }
        id = 80000 + proc;
        break;
    }
    case 9: {
        // The nested roll gives 0 to 5 and favours the low kinds.
        const int kind = rnd(1 + rnd(6));
        id = 90000 + kind;
        const auto k = static_cast<std::size_t>(kind);
        const int p = std::clamp(power, 0, 500);
        // Multiplying by 1001 packs the same number twice, in the thousands and in the last three
        // digits. With base 20, range 40 and power 250 it is 40, stored as 40040.
        power = (encammoref(1, k) * p / 500 + encammoref(0, k)) * 1001;
        break;
    }
    default: break;
    }

    auto& slots = item->enchantments;
    // Searches for the concrete id, so this has to follow the switch.
    auto slot = std::find_if(slots.begin(), slots.end(), [id](const Enchantment& e) {
        return e.id == id;
    });
    const bool present = slot != slots.end();
    if (!present)
    {
        // A new slot is needed just for a new id; an id already present can grow even when all
        // slots are taken.
        slot = std::find_if(slots.begin(), slots.end(), [](const Enchantment& e) {
            return e.id == 0;
        });
        if (slot == slots.end())
        {
            return false;
        }
    }
    if (present)
    {
        // A repeated ammunition id is refused instead of merged.
        if (*category == ammunition_category)
        {
            return false;
        }
        if (!full_power)
        {
            // Adding 100 to a slot that holds 80 gives 130, or 180 with full_power.
            power /= 2;
        }
    }
    // A trial stops before the item changes, but its random draws are spent. For an id already
    // present the power reported is the amount to add, not the new total.
    if (dry_run)
    {
        rtval(0) = id;
        rtval(1) = power;
        return true;
    }

    *slot = Enchantment{id, present ? slot->power + power : power};
    // Runs for merges too, so strengthening an enchantment raises the value again.
    multiply_value(*item, enchantment_value_factor(row));
    enchantment_sort(item);
    return true;
}



void enchantment_remove(const ItemRef& item, int id, int power)
{
    if (id == 0)
    {
        return;
    }
    auto& slots = item->enchantments;
    const auto slot = std::find_if(slots.begin(), slots.end(), [id](const Enchantment& e) {
        return e.id == id;
    });
    // An enchantment the item lacks never raised its value (its add was
    // refused or it is long gone), so taking it away leaves the value be;
    // dividing anyway would cheapen an item on every material change.
    if (slot == slots.end())
    {
        return;
    }
    slot->power -= power;
    // Only an exact 0 frees the slot; a remainder of either sign stays.
    if (slot->power == 0)
    {
        slot->id = 0;
    }
    const int factor = enchantment_value_factor(enchantment_row(id));
    // Rows without a value entry have factor 0, which would otherwise divide by zero.
    if (factor != 0)
    {
        // Undoes multiply_value up to rounding: with factor 150, 1000 rises to 1500 and returns to
        // 1000, but 101 rises to 151 and returns to 100.
        const std::int64_t v = static_cast<std::int64_t>(item->value) * 100 / factor;
        item->value = static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
    }
    // Moves a freed slot to the end; a gap would hide later enchantments from enchantment_find.
    enchantment_sort(item);
}



std::optional<int> enchantment_find(const ItemRef& item, int id)
{
    for (const auto& e : item->enchantments)
    {
        if (e.id == 0)
        {
            break;
        }
        if (e.id == id)
        {
            return e.power;
        }
    }
    return std::nullopt;
}

std::optional<int> enchantment_find(const Character& chara, int id)
{
    std::optional<int> best;
    for (const auto& slot : chara.equipment_slots)
    {
        if (!slot.equipment)
        {
            continue;
        }
        if (const auto power = enchantment_find(slot.equipment.unwrap(), id))
        {
            // Powers are compared by sign as well: of -50 and -20, the result is -20. The empty
            // start keeps a negative power distinct from none.
            if (!best || *power > *best)
            {
                best = power;
            }
        }
    }
    return best;
}



int enchantment_generate(int level)
{
    std::vector<std::pair<int, int>> entries; // row, running sum
    int sum = 0;
    for (int row = 0; row < encref_rows; ++row)
    {
        const int row_level = encref_at(0, row);
        // The filter uses the global reftype, while enchantment_add checks the item's own
        // category.
        if (row_level > level || !check_enchantment_filters(reftype, row))
        {
            continue;
        }
        // Negative rows pass the level test for any higher level, so they are shut out here unless
        // a negative level was asked for.
        if (level >= 0 && row_level < 0)
        {
            continue;
        }
        sum += encref_at(2, row);
        entries.emplace_back(row, sum);
    }
    return enchantment_pick_row(entries, sum);
}

int enchantment_gen_level(int n)
{
    return rnd(std::clamp(n, 0, 4) + 1);
}

int enchantment_gen_p(int base)
{
    const int range = trait(163) != 0 ? 550 : 500;
    const int m = rnd(range);
    // Two nested rolls give 1 to 500 percent of the base, or up to 550 when trait 163 is nonzero.
    // Base 100 yields 1 to 500, leaning low.
    return base * (rnd(m + 1) + 1) / 100;
}



void add_enchantments(const ItemRef& item)
{
    // Comes before the quality check, so plain ammunition gets this count too.
    if (reftype == ammunition_category)
    {
        item->count = -1;
    }
    if (fixlv < static_cast<int>(Quality::great))
    {
        return;
    }

    if (fixlv == static_cast<int>(Quality::special))
    {
        // Special items have a fixed level and keep their value and identification difficulty.
        egolv = 4;
    }
    else
    {
        egolv = 0;
        // The guard keeps the argument of rnd at 2 or more: at -19 it is -1 + 3.
        if (objlv > -20)
        {
            const int a = rnd(objlv / 10 + 3);
            egolv = rnd(std::min(a, 4) + 1);
        }
        item->value *= 3;
        item->identify_difficulty = rnd(std::abs(fixlv - 2) * 100 + 100) + 50;
    }
    const int e = std::clamp(egolv, 0, 4);

    if (reftypeminor == 10006)
    {
        if (rnd(10) == 0)
        {
            enchantment_add(item, 34, enchantment_gen_p(100));
        }
        if (rnd(10) == 0)
        {
            enchantment_add(item, 10016, enchantment_gen_p(100));
        }
        // These three exclude one another, with chances of 10%, 9% and 8.1%; the two rolls above
        // are independent.
        if (rnd(10) == 0)
        {
            enchantment_add(item, 30172, enchantment_gen_p(100));
        }
        else if (rnd(10) == 0)
        {
            enchantment_add(item, 10003, enchantment_gen_p(100));
        }
        else if (rnd(10) == 0)
        {
            enchantment_add(item, 30164, enchantment_gen_p(100));
        }
    }

    switch (static_cast<Quality>(fixlv))
    {
    case Quality::great:
        if (rnd(2) == 1)
        {
            add_minor_ego(item, e);
        }
        else
        {
            add_major_ego(item, e);
        }
        break;
    case Quality::miracle:
    case Quality::godly:
        // An item that came alive returns here and so skips the curse enchantments.
        if (!add_artifact_enchantments(item, e))
        {
            return;
        }
        break;
    case Quality::special: {
        const int times = rnd(3);
        for (int k = 0; k < times; ++k)
        {
            add_generated(item, rnd(e + 1), 10);
        }
        break;
    }
    default: break;
    }

    // The state is read after the artifact step, which may have blessed the item; a cursed item
    // blessed there gets no curse enchantments.
    if (item->curse_state == CurseState::cursed
        || item->curse_state == CurseState::doomed)
    {
        add_curse_enchantments(item, e);
    }
}



void enchantment_sort(const ItemRef& item)
{
    std::stable_sort(
        item->enchantments.begin(),
        item->enchantments.end(),
        [](const Enchantment& a, const Enchantment& b) {
            // Free slots last whatever the sign of the used ids.
            if ((a.id == 0) != (b.id == 0))
            {
                // True when a is used and b is free, which puts a first.
                return b.id == 0;
            }
            return a.id > b.id;
        });
}

} // namespace quarn
