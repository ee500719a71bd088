/*
 * Gives a new item its curse state, material and enchantments, and exchanges the material of an
 * existing one. determine_item_material turns a request for metal or leather into a material
 * number; apply_item_material then scales the item's numbers by that material's record and
 * finishes with its enchantments and flags. Applying multiplies the present numbers, so a second
 * run would compound them; change_item_material therefore resets the basic stats in between. The
 * outcome also depends on shared variables such as `cm`, `mode`, `objlv`, `objfix` and `fixlv`,
 * which must be set before the call. `objfix` is used up by one determination.
 */
#include "game/item/item_material.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include "app/log.hpp"
#include "app/random.hpp"
#include "database/item_db.hpp"
#include "database/item_material_db.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/item/enchantment.hpp"
#include "game/item/kind_data.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

namespace
{

constexpr int furniture_category = 60000;
// Values from here up stand in `material` as requests still to be settled, not as materials;
// determine_item_material replaces them.
constexpr int metal_request = 1000;
constexpr int leather_request = 1001;
constexpr int raw_food_material = 35;
constexpr int soft_furniture_replacement = 43;
constexpr int material_choosing_kind = 630;

using MaterialTable = std::array<std::array<int, 5>, 4>;

// Rows are the tier, 0 to 3, and columns the level, 0 to 4. determine_item_material keeps both in
// range.
const MaterialTable leather_table{{
    {3, 1, 19, 27, 17},
    {2, 4, 26, 32, 28},
    {16, 5, 22, 14, 15},
    {18, 20, 7, 24, 8},
}};

const MaterialTable metal_table{{
    {12, 10, 9, 30, 29},
    {34, 25, 26, 11, 13},
    {21, 5, 22, 23, 15},
    {33, 20, 7, 31, 8},
}};

int category_of(const ItemRef& item)
{
    return the_item_db.ensure(static_cast<int>(item->id)).category;
}

// Limits an oversized result to the int range instead of letting it wrap to the other sign.
int clamp_to_int(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

// The record of a material; null (reported once per id) when the data have
// none, in which case the material leaves the item's numbers alone.
const ItemMaterialData* material_record(int material)
{
    const auto* record = the_item_material_db[material];
    if (!record)
    {
        static std::vector<int> reported;
        if (std::find(reported.begin(), reported.end(), material) ==
            reported.end())
        {
            reported.push_back(material);
            log::warn("item") << "No material with legacy id " << material
                              << "; the item keeps its numbers.";
        }
    }
    return record;
}

// Multiplies everything in 64 bits before the one division, so a fraction is cut off only once. A
// stat of 10 with factor 12, multiplier 9 and divisor 120 gives 1080 / 120 = 9.
int scaled(int stat, int factor, int multiplier, int divisor)
{
    return clamp_to_int(
        static_cast<std::int64_t>(factor) * stat * multiplier / divisor);
}

} // namespace



// A tier or level outside the table makes at() throw.
int item_material_lookup_leather(int tier, int level)
{
    return leather_table.at(static_cast<std::size_t>(tier))
        .at(static_cast<std::size_t>(level));
}

int item_material_lookup_metal(int tier, int level)
{
    return metal_table.at(static_cast<std::size_t>(tier))
        .at(static_cast<std::size_t>(level));
}



void init_item_quality_curse_state_material_and_equipments(const ItemRef& item)
{
    const int category = category_of(item);

    if (category < furniture_category)
    {
        if (rnd(12) == 0)
        {
            item->curse_state = CurseState::blessed;
        }
        // Drawn separately from the blessing and after it, so a curse replaces a blessing. One
        // cursed item in four becomes doomed, but only up to category 50000.
        if (rnd(13) == 0)
        {
            item->curse_state = CurseState::cursed;
            if (category <= 50000 && rnd(4) == 0)
            {
                item->curse_state = CurseState::doomed;
            }
        }
    }
    // Clears the state only after the draws above, so these cases use as many random numbers as
    // the others.
    if (cm != 0 || mode == 1 || item->quality == Quality::special)
    {
        item->curse_state = CurseState::none;
    }

    // Kinds up to category 50000 always go through this, furniture only one time in five.
    if (category <= 50000 || (category == furniture_category && rnd(5) == 0))
    {
        if (category == furniture_category || item->material >= metal_request)
        {
            determine_item_material(item);
            apply_item_material(item);
        }
        else
        {
            // The item already has a settled material, so it gets that material's enchantments and
            // flags while its numbers stay unscaled.
            set_material_specific_attributes(item);
        }
    }

    if (fixeditemenc(0) != 0)
    {
        // The array holds up to ten pairs of enchantment id and power; an id of 0 ends the list
        // early.
        for (std::size_t pair = 0; pair < 10; ++pair)
        {
            const int id = fixeditemenc(pair * 2);
            if (id == 0)
            {
                break;
            }
            enchantment_add(
                item, id, fixeditemenc(pair * 2 + 1), 0, false, false, true);
        }
    }

    // Kinds above this limit get no drawn enchantments, and their quality is set to good unless it
    // is special.
    if (category <= 51999)
    {
        add_enchantments(item);
    }
    else if (item->quality != Quality::special)
    {
        item->quality = Quality::good;
    }
}



void determine_item_material(const ItemRef& item)
{
    int level;
    if (cm != 0)
    {
        // `cm` is a character index plus one, with 0 for nobody. A character of level 45 gives 45
        // / 15 = 3.
        level = cdata.at(cm - 1).level / 15;
    }
    else
    {
        // Without a character the object level decides by chance: 40 draws 0 to 40 and so gives a
        // level of 0 to 4.
        level = objlv > 0 ? rnd(objlv + 1) / 10 : 0;
    }

    int m = level + 1;
    // This kind drops whatever material it came with and asks for leather one time in three,
    // otherwise for metal. Its column limit is redrawn as well.
    if (static_cast<int>(item->id) == material_choosing_kind)
    {
        m = rnd(level + 2);
        item->material = rnd(3) == 0 ? leather_request : metal_request;
    }

    const int t = rnd(100);
    // Tier 3 comes up 5 times in a hundred, tier 2 20 times, tier 1 30 times and tier 0 the
    // remaining 45.
    int tier = t < 5 ? 3 : t < 25 ? 2 : t < 55 ? 1 : 0;

    int column;
    if (mode == 1)
    {
        tier = 0;
        column = 0;
    }
    else
    {
        // A level of 1 makes `m` 2 and so draws column 0, 1 or 2. The cap of 4 matches the last
        // column.
        column = rnd(std::min(m, 4) + 1);
    }
    // `objfix` shifts the column for this one item and is then reset, so it cannot leak into the
    // next. Column 3 with a shift of 2 is held at 4.
    column = std::clamp(column + objfix, 0, 4);
    objfix = 0;

    if (category_of(item) == furniture_category)
    {
        // Furniture always gets a fresh request here, whatever material it had.
        item->material = rnd(2) == 1 ? leather_request : metal_request;
    }

    if (item->material == metal_request)
    {
        // One request in ten is answered from the other table. An item holding neither request
        // keeps its material through this step.
        item->material = rnd(10) == 0
            ? item_material_lookup_leather(tier, column)
            : item_material_lookup_metal(tier, column);
    }
    else if (item->material == leather_request)
    {
        item->material = rnd(10) == 0
            ? item_material_lookup_metal(tier, column)
            : item_material_lookup_leather(tier, column);
    }

    // One item in 25 turns out to be of the material of raw food. A new
    // character's kit does not: character making would hand a player
    // armour that is food (its name says so and the eat menu offers it),
    // a plainly wrong kit. The draw is made all the same, so that the rest
    // of character making draws as before.
    if (rnd(25) == 0 && mode != 1)
    {
        item->material = raw_food_material;
    }
}



void apply_item_material(const ItemRef& item)
{
    const int category = category_of(item);
    if (category == furniture_category)
    {
        const int m = item->material;
        // The swap happens before the record is looked up, so weight, value and colour all come
        // from the replacement.
        if (m == 2 || m == 3 || m == 16 || m == 21)
        {
            item->material = soft_furniture_replacement;
        }
    }

    const auto* material = material_record(item->material);
    if (!material)
    {
        return;
    }

    item->weight = scaled(item->weight, material->weight, 1, 100);
    if (category == furniture_category)
    {
        // Furniture adds twice the material's value, where other items take it as a percentage.
        // change_item_material reverses each of the two in its own way.
        item->value = clamp_to_int(
            static_cast<std::int64_t>(item->value) + 2LL * material->value);
    }
    else
    {
        item->value = scaled(item->value, material->value, 1, 100);
    }
    // A colour the item already has wins over the material's.
    if (item->color == 0)
    {
        item->color = material->color;
    }

    // Base of the divisor for the combat numbers, so a smaller one gives larger results. The
    // bonuses take up to 29 off it, while the dice add up to 24: with 120 that is 91 to 120 and
    // 120 to 144.
    int d = 120;
    if (fixlv == static_cast<int>(Quality::bad))
    {
        d = 150;
    }
    else if (fixlv == static_cast<int>(Quality::great))
    {
        d = 100;
    }
    else if (fixlv >= static_cast<int>(Quality::miracle))
    {
        d = 80;
    }

    // A zero stat would stay zero anyway, but skipping it also skips its random draw, so the
    // number of draws depends on the item.
    if (item->hit_bonus != 0)
    {
        item->hit_bonus =
            scaled(item->hit_bonus, material->hit_bonus, 9, d - rnd(30));
    }
    if (item->damage_bonus != 0)
    {
        item->damage_bonus =
            scaled(item->damage_bonus, material->damage_bonus, 5, d - rnd(30));
    }
    if (item->dv != 0)
    {
        item->dv = scaled(item->dv, material->dv, 7, d - rnd(30));
    }
    if (item->pv != 0)
    {
        item->pv = scaled(item->pv, material->pv, 9, d - rnd(30));
    }
    if (item->dice_y != 0)
    {
        item->dice_y = scaled(item->dice_y, material->dice_y, 1, d + rnd(25));
    }

    set_material_specific_attributes(item);
}



void set_material_specific_attributes(const ItemRef& item)
{
    const auto* material = material_record(item->material);
    if (!material)
    {
        return;
    }
    for (const auto& [id, power] : material->enchantments)
    {
        enchantment_add(item, id, power, 0, true, false, false);
    }
    if (material->fireproof)
    {
        item->set_flag(ItemFlag::is_fireproof);
    }
    if (material->acidproof)
    {
        item->set_flag(ItemFlag::is_acidproof);
    }
}



void initialize_item_material(const ItemRef& item)
{
    determine_item_material(item);
    apply_item_material(item);
}



void change_item_material(const ItemRef& item, int new_material)
{
    // Cleared so that apply_item_material takes the new material's colour.
    item->color = 0;
    // Makes the item's own quality choose the divisor in apply_item_material. `fixlv` keeps this
    // value after the call.
    fixlv = static_cast<int>(item->quality);

    const auto* old_material = material_record(item->material);
    const int old_value = old_material ? old_material->value : 100;
    if (old_material)
    {
        // Must run while the old record is at hand, with the same ids and powers that
        // set_material_specific_attributes added.
        for (const auto& [id, power] : old_material->enchantments)
        {
            enchantment_remove(item, id, power);
        }
    }

    const bool furniture = category_of(item) == furniture_category;
    std::int64_t v = static_cast<std::int64_t>(item->value) * 100;
    if (furniture)
    {
        // Undoes calc_furniture_value first and the added material value second, the reverse of
        // how they were applied. With `subname` 3 the factor is 140, so a value of 1400 goes back
        // to 1000 before the subtraction.
        v = v / (std::max(item->subname, 1) * 20 + 80) - 2LL * old_value;
    }
    else
    {
        // A material worth nothing would divide by zero; such an item
        // keeps its value as it is.
        v = v / (old_value != 0 ? old_value : 100);
    }

    item_db_set_basic_stats(item, static_cast<int>(item->id));
    // Set after the reset of the basic stats, so that the value worked back from the old material
    // is the one that gets scaled.
    item->value = clamp_to_int(v);

    // A non-zero number is taken as it stands and so has to be a real material, not a request;
    // zero leaves the choice to determine_item_material.
    if (new_material != 0)
    {
        item->material = new_material;
        fixmaterial = 0;
    }
    else
    {
        determine_item_material(item);
    }
    apply_item_material(item);

    // Puts back the furniture factor that was divided out above, now on top of the new material's
    // value.
    if (furniture && item->subname != 0)
    {
        calc_furniture_value(item);
    }
    // Refreshes the player whoever holds the item.
    chara_refresh(cdata.player());
}



// Multiplies the present value, so it must run once per computed value. A `subname` of 1 is
// neutral at 100 percent, and 3 gives 140 percent.
void calc_furniture_value(const ItemRef& item)
{
    if (item->subname != 0 && category_of(item) == furniture_category)
    {
        item->value = clamp_to_int(
            static_cast<std::int64_t>(item->value) * (item->subname * 20 + 80) /
            100);
    }
}

} // namespace quarn
