// The enchantment, proc, ammunition and ego tables, and how an enchantment
// reads to the player.

#include <cstdlib>
#include <initializer_list>

#include "database/ability_db.hpp"
#include "game/item/enchantment.hpp"
#include "game/item/enchantment_tables.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

// Holds the fixed enchantment data as rows, copies it into shared two-dimensional tables, and
// turns an enchantment id and power into text. enchantment_init and initialize_ego_data give the
// tables and name lists their contents, so both must run before anything reads those.
// get_enchantment_description is the entry point for text: it handles plain ids itself and hands
// larger ones to describe_compound, which looks up encprocref and ammoname for some kinds. The
// answer comes back in the shared rtval(0), rtval(1) and s(0), so a caller must read them before
// the next call.
struct EncRow
{
    int row;
    int level;
    int value;
    int weight;
    int filter1;
    int filter2;
};

// Level -1 marks the negative rows, 99 the artifact-only ones and 100 the
// ones never drawn.
constexpr EncRow enc_rows[] = {
    {1, 1, 120, 3000, 0, 0},        {2, 2, 150, 2500, 0, 0},
    {3, 0, 120, 4500, 0, 0},        {6, 0, 120, 4500, 0, 0},
    {7, 1, 120, 300, 10000, 24000}, {8, 99, 300, 15000, 0, 0},
    {9, 1, 120, 50000, 25000, 0},   {21, -1, 50, 75, 0, 0},
    {22, 1, 150, 150, 0, 0},        {23, 1, 120, 400, 0, 0},
    {24, 2, 120, 300, 0, 0},        {25, 1, 120, 400, 0, 0},
    {26, 1, 120, 600, 0, 0},        {27, 1, 120, 600, 0, 0},
    {28, 2, 120, 500, 0, 0},        {29, 3, 200, 25, 18000, 0},
    {30, 3, 200, 25, 20000, 0},     {31, 2, 200, 40, 32000, 0},
    {32, 1, 130, 250, 0, 0},        {33, 3, 160, 200, 0, 0},
    {34, 3, 170, 250, 10000, 0},    {35, 2, 170, 100, 12000, 32000},
    {36, 99, 450, 1000, 10000, 24000}, {37, 99, 100, 1000, 10000, 24000},
    {38, 99, 450, 1000, 10000, 24000}, {39, 99, 500, 500, 10000, 22000},
    {40, 99, 550, 500, 10000, 24000}, {41, 99, 300, 1500, 0, 0},
    {42, 99, 300, 2000, 0, 0},      {43, 99, 150, 2000, 0, 0},
    {44, 99, 300, 10000, 10000, 34000}, {45, -1, 50, 100, 0, 0},
    {46, -1, 50, 100, 0, 0},        {47, -1, 50, 50, 0, 0},
    {48, 1, 120, 300, 0, 0},        {49, 100, 120, 300, 60000, 0},
    {50, 3, 180, 150, 32000, 34000}, {51, 3, 180, 150, 32000, 34000},
    {52, 1, 140, 750, 14000, 0},    {53, 2, 160, 500, 14000, 0},
    {54, 3, 180, 250, 14000, 16000}, {55, 3, 130, 40, 19000, 34000},
    {56, 0, 200, 30, 0, 0},         {57, 2, 170, 200, 10000, 24000},
    {58, 2, 170, 200, 10000, 24000}, {59, 0, 200, 30, 0, 0},
    {60, 100, 120, 300, 60000, 0},  {61, 2, 170, 150, 10000, 24000},
};

// Effect, target (2000 the one hit, 3000 the wielder), weight, two
// category filters and the chance per hit in percent.
constexpr int proc_rows[26][6] = {
    {450, 2000, 1000, 10000, 24000, 10}, {620, 2000, 6000, 24000, 0, 50},
    {452, 2000, 1000, 10000, 24000, 10}, {434, 2000, 800, 10000, 24000, 12},
    {433, 2000, 600, 10000, 24000, 12},  {625, 3000, 400, 10000, 24000, 2},
    {627, 3000, 1000, 10000, 24000, 50}, {619, 2000, 4000, 24000, 0, 50},
    {604, 2000, 1000, 10000, 24000, 15}, {609, 2000, 1000, 10000, 24000, 15},
    {608, 2000, 1000, 10000, 24000, 15}, {453, 3000, 1000, 10000, 24000, 4},
    {451, 3000, 1000, 10000, 24000, 4},  {448, 3000, 1000, 10000, 24000, 4},
    {446, 3000, 400, 10000, 24000, 1},   {444, 3000, 1000, 10000, 24000, 3},
    {442, 3000, 1000, 10000, 24000, 2},  {443, 2000, 800, 10000, 24000, 10},
    {436, 2000, 1000, 10000, 24000, 10}, {421, 2000, 1000, 10000, 24000, 15},
    {422, 2000, 1000, 10000, 24000, 15}, {423, 2000, 1000, 10000, 24000, 15},
    {419, 2000, 1000, 10000, 24000, 15}, {404, 3000, 800, 10000, 24000, 2},
    {655, 2000, 200, 10000, 24000, 90},  {658, 2000, 1000, 10000, 0, 100},
};

// Base charges, extra charges at full power, stamina per shot.
constexpr int ammo_rows[6][3] = {
    {30, 70, 1}, {5, 15, 10}, {15, 30, 2}, {20, 35, 2}, {2, 5, 25}, {2, 5, 15},
};

// The enchantments are {id, power} pairs, at most ten, because initialize_ego_data spends two of
// egoenc's twenty columns on each. The initializer_list is only a view; its pairs live as long as
// ego_rows because that array is initialised in place at namespace scope.
struct EgoRow
{
    int level;
    int filter;
    std::initializer_list<std::pair<int, int>> enchantments;
};

// The order is tied to the texts: row i takes the name numbered i under item_ego.major, so
// inserting a row in the middle shifts the names after it. A new row also needs ego_count raised.
const EgoRow ego_rows[ego_count] = {
    {1, 3, {{20050, 150}, {70050, 150}}},
    {0, 1, {{30157, 100}, {22, 100}}},
    {1, 3, {{20051, 150}, {70051, 150}}},
    {1, 3, {{20052, 150}, {70052, 150}}},
    {3, 10000, {{20050, 100}, {20051, 100}, {20052, 100}}},
    {1, 1, {{30154, 100}}},
    {1, 1, {{23, 100}}},
    {2, 1, {{24, 100}}},
    {1, 1, {{25, 100}}},
    {0, 1, {{26, 100}}},
    {0, 1, {{27, 100}}},
};

// Plain ids whose strength shows as marks of power / 50, and of power /
// 100.
bool marked_by_50(int id)
{
    // Ids 29 and 40 use the coarser power / 100 and are picked out by the caller instead. An id in
    // neither group, such as 23, shows no marks whatever its power.
    switch (id)
    {
    case 21: case 34: case 36: case 38: case 39: case 43: case 44: case 45:
    case 46: case 47: case 50: case 51: case 52: case 53: case 54: case 57:
    case 58: case 61: return true;
    default: return false;
    }
}

std::string ability_name(int legacy_id)
{
    return the_ability_db.get_text(legacy_id, "name");
}

// The ability's own description wins and is returned whole, without name being put in. Only when
// the database has none is the fallback text formatted with name.
std::string ability_text_or(int legacy_id, const std::string& fallback_key, const std::string& name)
{
    if (auto text =
            the_ability_db.get_text_optional(legacy_id, "enchantment_description"))
    {
        return *text;
    }
    return i18n::s.get(fallback_key, name);
}

// Splits id into a kind and a detail: 20050 is kind 2, detail 50. The text goes straight into
// s(0), which the caller has cleared, so an unknown kind leaves it empty. Divisions of power round
// towards zero.
void describe_compound(int id, int power, bool food)
{
    const int kind = id / 10000;
    const int detail = id % 10000;
    std::string& text = s(0);
    switch (kind)
    {
    case 1: {
        // Power 120 gives level 2 and reads as an increase of 3; power -100 gives level -2 and
        // reads as a decrease of 1. Food shows no number, only marks for the same level.
        const int level = power / 50;
        const bool negative = level < -1;
        rtval(0) = negative ? 9 : 2;
        const auto name = ability_name(detail);
        if (!food)
        {
            text = negative
                ? i18n::s.get("core.enchantment.with_parameters.attribute.other.decreases", name, -level - 1)
                : i18n::s.get("core.enchantment.with_parameters.attribute.other.increases", name, level + 1);
        }
        else
        {
            text = negative
                ? i18n::s.get("core.enchantment.with_parameters.attribute.in_food.decreases", name)
                : i18n::s.get("core.enchantment.with_parameters.attribute.in_food.increases", name);
            text += enchantment_level_string(level);
        }
        break;
    }
    case 2: {
        // The sign is tested on power itself here, not on a level: -2 already reads as a decrease,
        // though -2 / 100 is 0 and shows a single mark.
        const bool negative = power < -1;
        rtval(0) = negative ? 9 : 3;
        const auto name = ability_name(detail);
        text = negative
            ? i18n::s.get("core.enchantment.with_parameters.resistance.decreases", name)
            : ability_text_or(detail, "core.enchantment.with_parameters.resistance.increases", name);
        text += enchantment_level_string(power / 100);
        break;
    }
    case 3: {
        // Five levels make one further mark: power 450 gives level 10, 10 / 5 is 2, and three
        // marks appear. The decreasing text starts at power -100, where -2 + 1 first falls below
        // 0.
        const int level = power / 50 + 1;
        const bool negative = level < 0;
        rtval(0) = negative ? 9 : 1;
        const auto name = ability_name(detail);
        text = negative
            ? i18n::s.get("core.enchantment.with_parameters.skill.decreases", name)
            : ability_text_or(detail, "core.enchantment.with_parameters.skill.increases", name);
        text += enchantment_level_string(level / 5);
        break;
    }
    case 6: {
        rtval(0) = 8;
        const auto name = ability_name(detail);
        if (!food)
        {
            text = i18n::s.get("core.enchantment.with_parameters.skill_maintenance.other", name);
        }
        else
        {
            text = i18n::s.get("core.enchantment.with_parameters.skill_maintenance.in_food", name);
            text += enchantment_level_string(power / 50);
        }
        break;
    }
    case 7: {
        rtval(0) = 4;
        text = ability_text_or(
            detail,
            "core.enchantment.with_parameters.extra_damage",
            ability_name(detail));
        text += enchantment_level_string(power / 100);
        break;
    }
    case 8: {
        rtval(0) = 4;
        // The detail is a row of encprocref, whose column 0 holds the ability to name, so it must
        // lie within 0 to 25. Id 80003 reads row 3 and names ability 434.
        text = i18n::s.get(
            "core.enchantment.with_parameters.invokes",
            ability_name(encprocref(0, static_cast<std::size_t>(detail))));
        text += enchantment_level_string(power / 50);
        break;
    }
    case 9: {
        rtval(0) = 4;
        // The detail indexes ammoname, so it must lie within 0 to 5. The maximum shown is power /
        // 1000, with the lower three digits dropped.
        text = i18n::s.get(
            "core.enchantment.with_parameters.ammo.text",
            ammoname(static_cast<std::size_t>(detail)));
        text += " [";
        text += i18n::s.get("core.enchantment.with_parameters.ammo.max", power / 1000);
        text += "]";
        break;
    }
    default: rtval(0) = 4; break;
    }
}

} // namespace



// Eight columns are allocated though enc_rows fills only the first five. Row numbers without an
// entry, such as 4, 5 and 10 to 20, stay at 0.
quarn_vector2<int> encref;
quarn_vector2<int> egoref;
quarn_vector2<int> egoenc;
int maxegominorn = 0;



// The tables take the column first and the row second, the reverse of the source arrays. The
// bounds 26 and 6 repeat the sizes of proc_rows and ammo_rows, and each r.row must stay below
// encref_rows, so growing an array means changing these with it.
void enchantment_init()
{
    encref.allocate_and_clear(8, encref_rows);
    for (const auto& r : enc_rows)
    {
        const auto row = static_cast<std::size_t>(r.row);
        encref(0, row) = r.level;
        encref(1, row) = r.value;
        encref(2, row) = r.weight;
        encref(3, row) = r.filter1;
        encref(4, row) = r.filter2;
    }

    encprocref.allocate_and_clear(6, 26);
    for (std::size_t row = 0; row < 26; ++row)
    {
        for (std::size_t col = 0; col < 6; ++col)
        {
            encprocref(col, row) = proc_rows[row][col];
        }
    }

    encammoref.allocate_and_clear(3, 6);
    for (std::size_t row = 0; row < 6; ++row)
    {
        for (std::size_t col = 0; col < 3; ++col)
        {
            encammoref(col, row) = ammo_rows[row][col];
        }
    }

    // The names are copied from the i18n texts at this moment, so those must be loaded first, and
    // a change of language shows here only after another call.
    ammoname.vector().assign(6, std::string{});
    for (int k = 0; k < 6; ++k)
    {
        ammoname(static_cast<std::size_t>(k)) =
            i18n::s.get_enum("core.enchantment.with_parameters.ammo.kinds", k);
    }
}



void initialize_ego_data()
{
    clear_texts(egoname);
    for (int i = 0; i < ego_count; ++i)
    {
        egoname(static_cast<std::size_t>(i)) =
            i18n::s.get_enum("core.enchantment.item_ego.major", i);
    }
    clear_texts(egominorn);
    for (int j = 0; j < 10; ++j)
    {
        egominorn(static_cast<std::size_t>(j)) =
            i18n::s.get_enum("core.enchantment.item_ego.minor", j);
    }
    maxegominorn = static_cast<int>(egominorn.size());

    egoref.allocate_and_clear(2, ego_count);
    egoenc.allocate_and_clear(20, ego_count);
    for (std::size_t ego = 0; ego < ego_count; ++ego)
    {
        egoref(0, ego) = ego_rows[ego].level;
        egoref(1, ego) = ego_rows[ego].filter;
        std::size_t col = 0;
        for (const auto& [id, power] : ego_rows[ego].enchantments)
        {
            // Ego 1 fills columns 0 to 3 with 30157, 100, 22 and 100; the cleared column 4 then
            // reads as id 0 and ends the list. Ten pairs would fill the whole row and leave no end
            // mark.
            egoenc(col++, ego) = id;
            egoenc(col++, ego) = power;
        }
    }
}



// Only the row is checked; col must be below 8. The row check lets a caller pass a compound id
// such as 20050 and read 0 rather than index past the table.
int encref_at(int col, int row)
{
    if (row < 0 || row >= encref_rows)
    {
        return 0;
    }
    return encref(static_cast<std::size_t>(col), static_cast<std::size_t>(row));
}

// Row 7 gives 120, while an id without an entry gives 0, so the result must not be used as a
// divisor unchecked.
int enchantment_value_factor(int row)
{
    return encref_at(1, row);
}



// Shows one mark more than the magnitude of n, up to five: 0 gives one mark, 2 and -2 both give
// three, 4 gives five. From 5 on it is five marks and a plus sign. The sign of n is lost, so the
// wording around the marks has to carry it.
std::string enchantment_print_level(int n)
{
    std::string marks;
    const int magnitude = std::abs(n);
    for (int i = 0; i < 5; ++i)
    {
        marks += i18n::s.get("core.enchantment.level");
        if (i >= magnitude)
        {
            return marks;
        }
    }
    return marks + "+";
}

std::string enchantment_level_string(int n)
{
    return " [" + enchantment_print_level(n) + "]";
}



// Both rtval slots and s(0) are reset first, so no path leaves a value from an earlier call
// behind.
void get_enchantment_description(
    int id,
    int power,
    ItemCategory category,
    bool trait_form)
{
    rtval(0) = 4;
    rtval(1) = 0;
    s(0).clear();

    if (id >= -9999 && id <= 9999)
    {
        if (id == 0)
        {
            s(0) = "?????";
            return;
        }
        s(0) = i18n::s.get_enum("core.enchantment.no_parameters", id);
        int level = 0;
        bool marked = false;
        if (marked_by_50(id))
        {
            level = power / 50;
            marked = true;
        }
        else if (id == 29 || id == 40)
        {
            level = power / 100;
            marked = true;
        }
        if (marked)
        {
            // The trait form hands the bare level back in rtval(1) and leaves the marks off the
            // text. Power 170 on id 34 gives level 3.
            if (trait_form)
            {
                rtval(1) = level;
            }
            else
            {
                s(0) += enchantment_level_string(level);
            }
        }
        return;
    }

    // Compound ids have no trait form: the caller gets an empty s(0) and the default 4 in
    // rtval(0).
    if (trait_form)
    {
        return;
    }
    describe_compound(id, power, static_cast<int>(category) == 57000);
}

} // namespace quarn
